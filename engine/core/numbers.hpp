// Whole-number arithmetic for the game's rules: rounding, ceilings, percents and remainders
// done in integers, so results never depend on how a double happens to round.
#pragma once

#include <cstdint>

namespace engine {

// numerator / denominator rounded to the nearest whole number, halves away from zero.
// A zero denominator gives 0.
std::int64_t round_div(std::int64_t numerator, std::int64_t denominator);

// numerator / denominator rounded up (towards +infinity). A zero denominator gives 0.
std::int64_t ceil_div(std::int64_t numerator, std::int64_t denominator);

// numerator / denominator rounded down (towards -infinity). A zero denominator gives 0.
std::int64_t floor_div(std::int64_t numerator, std::int64_t denominator);

// value × percent / 100, rounded half away from zero.
std::int64_t percent_round(std::int64_t value, std::int64_t percent);

// value × percent / 100 rounded up: reductions that must bite on small hits.
std::int64_t percent_ceil(std::int64_t value, std::int64_t percent);

// value × percent / 100 in whole parts, carrying the leftover hundredths to the next call.
// `carry` holds the remainder between calls, in [0, 100) for non-negative inputs.
std::int64_t percent_with_carry(std::int64_t value, std::int64_t percent, std::int64_t& carry);

// The remainder of value / modulus in [0, |modulus|). A zero modulus gives 0.
std::int64_t positive_mod(std::int64_t value, std::int64_t modulus);

// A real rounded to the nearest whole number, halves away from zero, saturated to the 64-bit
// range; NaN gives 0.
std::int64_t round_half_away(double value);

// A real truncated toward zero and saturated to the 64-bit range. NaN gives `fallback`.
std::int64_t saturating_trunc(double value, std::int64_t fallback = 0);

template <typename T>
constexpr T clamp_value(T value, T low, T high) {
    return value < low ? low : (high < value ? high : value);
}

}  // namespace engine
