/*
 * Fixes the results of the integer division, percentage, modulo and real conversion helpers at the
 * inputs where plain C++ arithmetic would round the other way, turn negative or be undefined. Zero
 * divisors are expected to give 0, and reals beyond the 64-bit range to stop at its ends. The
 * helpers are free functions without shared state; the one running value, the carry, is kept by
 * the caller and passed in again.
 */
#include "engine/core/numbers.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(Numbers, RoundDivRoundsHalvesAwayFromZero) {
    struct Case { std::int64_t n, d, expected; };
    const Case cases[] = {
        {5, 2, 3}, {-5, 2, -3}, {5, -2, -3}, {4, 2, 2}, {7, 3, 2}, {8, 3, 3},
        {2445, 10, 245},      // 163 × 1.5
        {4125, 10, 413},      // 165 × 2.5
        {90 * 35, 100, 32},   // 90 × 0.35 = 31.5 exactly in integers
        {1, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::round_div(c.n, c.d), c.expected) << c.n << "/" << c.d;
}

TEST(Numbers, CeilAndFloorDivisionFollowTheirDirection) {
    EXPECT_EQ(engine::ceil_div(7, 2), 4);
    EXPECT_EQ(engine::ceil_div(-7, 2), -3);
    EXPECT_EQ(engine::ceil_div(6, 2), 3);
    EXPECT_EQ(engine::ceil_div(7, -2), -3);
    EXPECT_EQ(engine::floor_div(-7, 2), -4);
    EXPECT_EQ(engine::floor_div(7, 2), 3);
    EXPECT_EQ(engine::ceil_div(5, 0), 0);
    EXPECT_EQ(engine::percent_ceil(3, 25), 1);  // a 25% reduction of 3 still takes 1
    EXPECT_EQ(engine::percent_round(163, 150), 245);
}

TEST(Numbers, PercentWithCarryLosesNothingOverManyCalls) {
    std::int64_t carry = 0, total = 0;
    // The carry is counted in hundredths and must start at 0. Each call adds 7 × 15 = 105, so ten
    // calls make 1050: 10 paid out and 50 kept.
    for (int i = 0; i < 10; ++i) total += engine::percent_with_carry(7, 15, carry);  // 1.05 each
    EXPECT_EQ(total, 10);
    EXPECT_EQ(carry, 50);
    EXPECT_EQ(engine::percent_with_carry(7, 15, carry), 1);  // 1.05 + 0.5 carried
    EXPECT_EQ(carry, 55);
}

TEST(Numbers, PositiveModNeverGoesNegative) {
    EXPECT_EQ(engine::positive_mod(-1, 5), 4);
    EXPECT_EQ(engine::positive_mod(-5, 5), 0);
    EXPECT_EQ(engine::positive_mod(7, 5), 2);
    EXPECT_EQ(engine::positive_mod(-7, -5), 3);
    EXPECT_EQ(engine::positive_mod(3, 0), 0);
    // The minimum cannot be negated in 64 bits, so the remainder must be taken first: it is -8,
    // and adding 30 gives 22.
    EXPECT_EQ(engine::positive_mod(std::numeric_limits<std::int64_t>::min(), 30), 22);
}

TEST(Numbers, RealConversionsSaturateAndRejectNaN) {
    const auto max = std::numeric_limits<std::int64_t>::max();
    const auto min = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(engine::saturating_trunc(1e300), max);
    EXPECT_EQ(engine::saturating_trunc(-1e300), min);
    EXPECT_EQ(engine::saturating_trunc(INFINITY), max);
    EXPECT_EQ(engine::saturating_trunc(NAN, -7), -7);
    // This is 2^63, one above the largest value, and casting it would be undefined. The negative
    // one below is exactly the minimum and fits.
    EXPECT_EQ(engine::saturating_trunc(9223372036854775808.0), max);
    EXPECT_EQ(engine::saturating_trunc(-9223372036854775808.0), min);
    EXPECT_EQ(engine::saturating_trunc(-2.9), -2);
    EXPECT_EQ(engine::round_half_away(2.5), 3);
    EXPECT_EQ(engine::round_half_away(-2.5), -3);
    EXPECT_EQ(engine::round_half_away(NAN), 0);
}

}  // namespace
