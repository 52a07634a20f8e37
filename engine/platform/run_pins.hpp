// The environment variables that pin a run so that tests and captures repeat exactly:
//   ORVANE_FAKE_NOW          the wall clock at start, Unix seconds (a real)
//   ORVANE_FAKE_TZ_MINUTES   the time zone, minutes east of UTC (a whole number, ±1440 at most)
//   ORVANE_SEED              the seed of the random sources (a whole number ≥ 0)
// An unset, empty or malformed variable pins nothing. Everything that reads the environment
// takes an EnvLookup, so tests pass their own table instead of changing the process's.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace engine {

// The value of a variable, or null when it is unset.
using EnvLookup = std::function<const char*(const char* name)>;
// The process's own environment (std::getenv).
const char* system_env(const char* name);

struct RunPins {
    std::optional<double> fake_now;               // Unix seconds
    std::optional<std::int64_t> fake_tz_minutes;  // minutes east of UTC
    std::optional<std::uint64_t> seed;
};

RunPins read_run_pins(const EnvLookup& env = system_env);

// The parsers behind it: the whole text must be the number, surrounding blanks aside.
std::optional<double> parse_finite_real(std::string_view text);
std::optional<std::int64_t> parse_whole(std::string_view text);

}  // namespace engine
