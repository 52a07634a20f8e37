#include "engine/core/rng.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

TEST(Rng, SameSeedGivesSameStream) {
    engine::Rng a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const auto x = a.randi_range(0, 1000000);
        EXPECT_EQ(x, b.randi_range(0, 1000000));
        // The third generator draws on every pass; a single difference in a hundred is enough, so
        // chance matches do no harm.
        differs |= x != c.randi_range(0, 1000000);
    }
    EXPECT_TRUE(differs);
}

TEST(Rng, StateRoundTripsThroughTextAndReplaysTheStream) {
    engine::Rng rng(7);
    // One draw moves the state away from its starting point, so the saved text is a position
    // within the stream.
    rng.randf();
    const std::string saved = rng.state_text();
    const double next = rng.randf();
    const auto next_int = rng.randi_range(-5, 5);

    // Starts from another seed, so matching values can only come from the restored state.
    engine::Rng restored(999);
    ASSERT_TRUE(restored.set_state_text(saved));
    EXPECT_EQ(restored.state_text(), saved);
    EXPECT_EQ(restored.randf(), next);
    EXPECT_EQ(restored.randi_range(-5, 5), next_int);
}

TEST(Rng, StateTextCoversTheWholeSignedRange) {
    engine::Rng rng(1);
    for (auto value : {std::numeric_limits<std::int64_t>::min(), std::int64_t{-1}, std::int64_t{0},
                       std::numeric_limits<std::int64_t>::max()}) {
        ASSERT_TRUE(rng.set_state_text(std::to_string(value)));
        EXPECT_EQ(rng.state(), value);
        EXPECT_EQ(rng.state_text(), std::to_string(value));
    }
}

TEST(Rng, InvalidStateTextLeavesTheStateAlone) {
    engine::Rng rng(5);
    const auto before = rng.state();
    // The whole text must be a plain decimal number, with no spaces or plus sign. The two
    // nineteen-digit values lie just one beyond each end of the signed 64-bit range.
    for (const char* text : {"", "abc", "12x", " 12", "12 ", "1.5", "+3", "-", "0x10",
                             "9223372036854775808", "-9223372036854775809", "99999999999999999999"}) {
        EXPECT_FALSE(rng.set_state_text(text)) << text;
        EXPECT_EQ(rng.state(), before) << text;
    }
}

TEST(Rng, RealsStayInTheHalfOpenUnitRange) {
    engine::Rng rng(3);
    // Each extreme starts at the opposite end, so the first draw replaces it. With a fixed seed,
    // the 20000 draws are the same on every run.
    double low = 1.0, high = 0.0;
    for (int i = 0; i < 20000; ++i) {
        const double x = rng.randf();
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        low = std::min(low, x);
        high = std::max(high, x);
    }
    EXPECT_LT(low, 0.01);
    EXPECT_GT(high, 0.99);
}

TEST(Rng, IntegerRangesAreInclusiveAndCoverEveryValue) {
    engine::Rng rng(11);
    int seen[5] = {};
    for (int i = 0; i < 5000; ++i) {
        const auto x = rng.randi_range(0, 4);
        // The bounds have to stop the test on failure, because the value is used as an index into
        // the array of five counts.
        ASSERT_GE(x, 0);
        ASSERT_LE(x, 4);
        ++seen[x];
    }
    for (int count : seen) EXPECT_GT(count, 800);  // roughly uniform: 1000 expected each

    EXPECT_EQ(rng.randi_range(3, 3), 3);
    // Bounds given in the wrong order are treated as the same range, -10 to 10.
    const auto swapped = rng.randi_range(10, -10);
    EXPECT_GE(swapped, -10);
    EXPECT_LE(swapped, 10);
    const auto min = std::numeric_limits<std::int64_t>::min();
    const auto max = std::numeric_limits<std::int64_t>::max();
    // This range holds 2^64 values, a count that itself does not fit in 64 bits.
    rng.randi_range(min, max);  // must not overflow (UBSan watches)
    const auto wide = rng.randi_range(0, std::int64_t{1} << 40);
    EXPECT_GE(wide, 0);
    EXPECT_LE(wide, std::int64_t{1} << 40);
}

TEST(ScriptedRng, HandsOutQueuedValuesThenFallsBack) {
    engine::ScriptedRng rng(1);
    rng.queue_real(0.25);
    rng.queue_int(3);
    rng.queue_int(50);
    EXPECT_EQ(rng.randf(), 0.25);
    EXPECT_EQ(rng.randi_range(0, 4), 3);
    EXPECT_EQ(rng.randi_range(0, 4), 4);  // clamped into the caller's range
    // Reals and integers wait in separate queues: the one real was taken by randf, and the integer
    // draws used up the other queue.
    EXPECT_EQ(rng.reals_left(), 0u);
    const double fallback = rng.randf();
    EXPECT_GE(fallback, 0.0);
    EXPECT_LT(fallback, 1.0);
}

}  // namespace
