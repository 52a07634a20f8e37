/*
 * Steps one 64-bit state word and derives the numbers from it. The draws of Rng all go through
 * next_u32: randf takes one step, randi_range none, one or two depending on the width of the
 * range. Changing how many steps a call takes would therefore shift all later results from a saved
 * state. ScriptedRng leaves the state alone while it has queued values.
 */
#include "engine/core/rng.hpp"

#include <charconv>
#include <random>

namespace engine {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;

std::uint64_t entropy_seed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

Rng::Rng() { randomize(); }

Rng::Rng(std::uint64_t seed_value) { seed(seed_value); }

void Rng::seed(std::uint64_t seed_value) {
    // The PCG reference seeding: mixes the seed so nearby seeds give unrelated streams.
    state_ = 0;
    next_u32();
    state_ += seed_value;
    next_u32();
}

void Rng::randomize() { seed(entropy_seed()); }

std::string Rng::state_text() const { return std::to_string(state()); }

bool Rng::set_state_text(std::string_view text) {
    std::int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first == last) return false;
    if (*first == '+') return false;  // plain signed decimal only, as written by state_text
    auto [end, error] = std::from_chars(first, last, value);
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 and only the
    // end check rejects it.
    if (error != std::errc() || end != last) return false;
    set_state(value);
    return true;
}

std::uint32_t Rng::next_u32() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask handles rotation 0, where a shift by 32 would be undefined; both halves are then
    // the same value.
    return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

double Rng::randf() {
    return static_cast<double>(next_u32()) / 4294967296.0;
}

std::int64_t Rng::randi_range(std::int64_t a, std::int64_t b) {
    if (a > b) std::swap(a, b);
    // Subtracting as unsigned cannot overflow, even from INT64_MIN to INT64_MAX.
    const std::uint64_t span = static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a);
    if (span == 0) return a;
    if (span < 0xFFFFFFFFULL) {
        // Multiply-shift: maps 32 random bits onto [0, span] without a modulo.
        const std::uint64_t offset = (static_cast<std::uint64_t>(next_u32()) * (span + 1)) >> 32;
        // For 1 to 6 the span is 5: a draw of 2^31 times 6, shifted down by 32, gives offset 3 and
        // the result 4.
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + offset);
    }
    const std::uint64_t wide = (static_cast<std::uint64_t>(next_u32()) << 32) | next_u32();
    // For the full range span + 1 would wrap to 0 and make every offset 0, so the 64 bits are used
    // as they are.
    const std::uint64_t offset = span == UINT64_MAX
        ? wide
        : static_cast<std::uint64_t>((static_cast<unsigned __int128>(wide) * (span + 1)) >> 64);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + offset);
}

double ScriptedRng::randf() {
    if (reals_.empty()) return Rng::randf();
    double value = reals_.front();
    reals_.pop_front();
    // Negated so that NaN, which fails every comparison, becomes 0 too.
    if (!(value >= 0.0)) value = 0.0;
    if (value >= 1.0) value = 0.9999999999;
    return value;
}

std::int64_t ScriptedRng::randi_range(std::int64_t a, std::int64_t b) {
    if (ints_.empty()) return Rng::randi_range(a, b);
    // The clamp below needs the ends in order; the base class swaps its own copies.
    if (a > b) std::swap(a, b);
    std::int64_t value = ints_.front();
    ints_.pop_front();
    return value < a ? a : (value > b ? b : value);
}

}  // namespace engine
