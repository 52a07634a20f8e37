// Reading the run pins.
#include "engine/platform/run_pins.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

namespace {

// Turns the environment's text into a RunPins. read_run_pins fetches each variable through lookup,
// which treats unset and empty alike, and hands the text to a parser that accepts it only when the
// whole of it is a number. The time zone and the seed then pass a range check. Whatever fails
// leaves its own field empty, so one bad variable does not disturb the others.
constexpr std::int64_t MAX_TZ_MINUTES = 1440;

std::string_view trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<std::string_view> lookup(const EnvLookup& env, const char* name) {
    // Calling an empty std::function throws, so an EnvLookup without a target reads as if every
    // variable were unset.
    const char* value = env ? env(name) : nullptr;
    if (!value || !*value) return std::nullopt;
    return std::string_view(value);
}

}  // namespace

const char* system_env(const char* name) { return std::getenv(name); }

std::optional<double> parse_finite_real(std::string_view text) {
    text = trim(text);
    if (text.empty()) return std::nullopt;
    // strtod, not from_chars: one of the two standard libraries we build on lacks the
    // floating-point from_chars. The copy gives it the terminator it needs.
    const std::string copy(text);
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success; a stale ERANGE would
    // reject a good number.
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    // Text left over, as in "12s", stops end short of the terminator. strtod also reads "inf" and
    // "nan", which isfinite turns away.
    if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::int64_t> parse_whole(std::string_view text) {
    text = trim(text);
    // from_chars takes a leading minus but no plus, so "+60" is cut to "60" first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

RunPins read_run_pins(const EnvLookup& env) {
    RunPins pins;
    if (auto text = lookup(env, "ORVANE_FAKE_NOW")) pins.fake_now = parse_finite_real(*text);
    if (auto text = lookup(env, "ORVANE_FAKE_TZ_MINUTES")) {
        const auto minutes = parse_whole(*text);
        if (minutes && *minutes >= -MAX_TZ_MINUTES && *minutes <= MAX_TZ_MINUTES) pins.fake_tz_minutes = minutes;
    }
    if (auto text = lookup(env, "ORVANE_SEED")) {
        const auto seed = parse_whole(*text);
        // A negative number would wrap to a huge seed in the unsigned cast, so it pins nothing.
        if (seed && *seed >= 0) pins.seed = std::uint64_t(*seed);
    }
    return pins;
}

}  // namespace engine
