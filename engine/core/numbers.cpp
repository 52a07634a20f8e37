/*
 * Builds the integer helpers from C++ division, which truncates toward zero, plus a correction
 * read off the remainder. The percent helpers multiply first and pass the product to the matching
 * division, while round_half_away passes its rounded double to saturating_trunc. Nothing is stored
 * here: a leftover lives in the caller's carry.
 */
#include "engine/core/numbers.hpp"

#include <cmath>
#include <limits>

namespace engine {

std::int64_t round_div(std::int64_t numerator, std::int64_t denominator) {
    if (denominator == 0) return 0;
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const std::int64_t quotient = numerator / denominator;
    const std::int64_t remainder = numerator % denominator;
    // |remainder| * 2 >= denominator means the fraction is a half or more: step away from zero.
    const std::int64_t twice = remainder < 0 ? -remainder * 2 : remainder * 2;
    // The sign comes from the numerator because the quotient may be 0: -1 / 2 has quotient 0 and
    // becomes -1.
    if (twice >= denominator) return numerator < 0 ? quotient - 1 : quotient + 1;
    return quotient;
}

std::int64_t ceil_div(std::int64_t numerator, std::int64_t denominator) {
    if (denominator == 0) return 0;
    std::int64_t quotient = numerator / denominator;
    const std::int64_t remainder = numerator % denominator;
    // Truncation already rounds a negative result up, so only matching signs need the step: 7 / 2
    // goes from 3 to 4, -7 / 2 stays -3.
    if (remainder != 0 && ((remainder > 0) == (denominator > 0))) ++quotient;
    return quotient;
}

std::int64_t floor_div(std::int64_t numerator, std::int64_t denominator) {
    if (denominator == 0) return 0;
    std::int64_t quotient = numerator / denominator;
    const std::int64_t remainder = numerator % denominator;
    if (remainder != 0 && ((remainder > 0) != (denominator > 0))) --quotient;
    return quotient;
}

std::int64_t percent_round(std::int64_t value, std::int64_t percent) {
    return round_div(value * percent, 100);
}

std::int64_t percent_ceil(std::int64_t value, std::int64_t percent) {
    return ceil_div(value * percent, 100);
}

std::int64_t percent_with_carry(std::int64_t value, std::int64_t percent, std::int64_t& carry) {
    const std::int64_t total = value * percent + carry;
    // With value 5, percent 30 and carry 0 the total is 150: 1 is returned and 50 carried, so the
    // same call next time totals 200 and returns 2.
    const std::int64_t whole = floor_div(total, 100);
    carry = total - whole * 100;
    return whole;
}

std::int64_t positive_mod(std::int64_t value, std::int64_t modulus) {
    if (modulus == 0) return 0;
    if (modulus < 0) modulus = -modulus;
    const std::int64_t remainder = value % modulus;
    return remainder < 0 ? remainder + modulus : remainder;
}

std::int64_t saturating_trunc(double value, std::int64_t fallback) {
    if (std::isnan(value)) return fallback;
    // 2^63 is exactly representable; anything at or above it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
    // -2^63 itself fits, so this test is strict while the upper one is not.
    if (value < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

std::int64_t round_half_away(double value) {
    if (std::isnan(value)) return 0;
    return saturating_trunc(std::round(value));
}

}  // namespace engine
