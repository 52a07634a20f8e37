// The beavers' time step: idle and closed-game decay, work booking, the home's countdown and
// the red-hat beaver's watering, each as a table of steps and what they leave.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/models/town_test_support.hpp"

namespace {

using namespace orvane;
using town_test::Town;

// Steps the beavers' clock and checks what passing time costs them. advance covers time in the
// running game and advance_offline covers time while it was closed; both share the home's
// countdown and the booking of assigned work, but they use different idle timers and different
// idle rates. Most tests run a table of starting states through one or both calls and compare
// hearts, timers, signals and the returned flag. That flag reports a change worth announcing,
// which a growing idle timer alone is not.
constexpr double kHour = 3600.0;

TEST(BeaverTime, EmptyOrNegativeStepsDoNothing) {
    Town town;
    town.beavers.building_stage = 1;  // even a home with no time left waits for a real step
    town.beavers.construction_remaining = 0.0;
    // NaN and infinity need a check of their own: a comparison such as delta <= 0 is false for
    // both, and a single such step would spoil the clock and the timers for good.
    for (double delta : {0.0, -5.0, std::nan(""), HUGE_VAL}) {
        EXPECT_FALSE(town.beavers.advance(delta));
        EXPECT_FALSE(town.beavers.advance_offline(delta));
    }
    EXPECT_EQ(town.beavers.clock_unix, town_test::kNow);
    EXPECT_EQ(town.beavers.building_stage, 1);
    EXPECT_TRUE(town.signals.empty());
}

// Describes one step from a fresh idle timer. The expected timer is the remainder after whole
// hearts have been paid for, and warnings counts the hearts lost.
struct DecayStep {
    bool offline;
    std::int64_t hearts;
    double delta;
    std::int64_t hearts_after;
    double timer_after;  // idle_seconds online, offline_seconds offline
    int warnings;
};

// Idle time is charged in whole blocks and the rest is carried over. Online, 40 h is two blocks of
// 16 h with 8 h left; offline, 70 h is three blocks of 20 h with 10 h left. The block counts as
// full at exactly 16 h, while one second less costs nothing.
TEST(BeaverTime, IdleDecayIsSixteenHoursOnlineAndTwentyOffline) {
    const DecayStep steps[] = {
        {false, 2, 16 * kHour - 1, 2, 16 * kHour - 1, 0},
        {false, 2, 16 * kHour, 1, 0.0, 1},
        {false, 2, 32 * kHour + 5, 0, 5.0, 2},
        {false, 5, 40 * kHour, 3, 8 * kHour, 2},
        {true, 2, 16 * kHour, 2, 16 * kHour, 0},
        {true, 2, 20 * kHour, 1, 0.0, 1},
        {true, 5, 70 * kHour, 2, 10 * kHour, 3},
        // At 0 hearts the timer goes on growing and costs nothing more.
        {true, 0, 100 * kHour, 0, 100 * kHour, 0},
        {false, 0, 100 * kHour, 0, 100 * kHour, 0},
    };
    for (const DecayStep& step : steps) {
        SCOPED_TRACE(std::to_string(step.delta) + (step.offline ? " offline" : " online"));
        Town town;
        town.settle("libao", step.hearts);
        const bool updated = step.offline ? town.beavers.advance_offline(step.delta) : town.beavers.advance(step.delta);
        const BeaverEntry& libao = town.beavers.beavers["libao"];
        EXPECT_EQ(libao.loyalty, step.hearts_after);
        EXPECT_DOUBLE_EQ(step.offline ? libao.offline_seconds : libao.idle_seconds, step.timer_after);
        // The two timers are separate, so online time does not shorten the offline block or the
        // other way round.
        EXPECT_EQ(step.offline ? libao.idle_seconds : libao.offline_seconds, 0.0);
        EXPECT_EQ(town.count_prefix("loyalty_warning libao"), step.warnings);
        // Growing timers alone are no update.
        EXPECT_EQ(updated, step.warnings > 0);
        // Losing several hearts in one step still gives a single change signal.
        EXPECT_EQ(town.count("beavers.changed"), step.warnings > 0 ? 1 : 0);
        EXPECT_DOUBLE_EQ(town.beavers.clock_unix, town_test::kNow + step.delta);
    }
}

// Dali must equal a newly made locked beaver after 1000 h. Libao's loss of both hearts shows that
// the step really ran.
TEST(BeaverTime, LockedBeaversDoNotAge) {
    Town town;
    town.beavers.advance_offline(1000 * kHour);
    EXPECT_EQ(town.beavers.beavers["dali"], BeaverState::_new_beaver(false));
    EXPECT_EQ(town.beavers.loyalty("libao"), 0);
}

// Describes one step with assigned work. The bonus is a fraction that lengthens the hours per
// heart, and assigned is the work requested, which may exceed the step or the beaver's capacity or
// be negative.
struct WorkStep {
    std::int64_t hearts;
    double bonus;
    double booked;    // work_seconds before the step
    double delta;
    double assigned;
    std::int64_t hearts_after;
    double work_after;
    double idle_after;
};

// Capacity is hearts × 8 h × (1 + bonus) less the work already booked. In 143999 s, four hearts
// pay for 115200 s and 28799 s stay booked against the last one. With three hearts and 5 h booked,
// 19 h of the 24 h can be worked and the other 5 h count as idle.
TEST(BeaverTime, WorkCostsAHeartPerEightHoursUpToTheCapacity) {
    const WorkStep steps[] = {
        {5, 0.0, 0.0, 144000.0, 144000.0, 0, 0.0, 0.0},          // exactly the capacity: strikes
        {5, 0.0, 0.0, 143999.0, 143999.0, 1, 28799.0, 0.0},      // a second short keeps a heart
        {5, 0.1, 0.0, 158400.0, 158400.0, 0, 0.0, 0.0},          // 44 h with the codex bonus
        {2, 0.0, 0.0, 57600.0, 57600.0, 0, 0.0, 0.0},            // 16 h for two hearts
        {3, 0.0, 5 * kHour, 24 * kHour, 24 * kHour, 0, 0.0, 5 * kHour},  // 19 h left, 5 h idle
        {5, 0.0, 0.0, 200000.0, 200000.0, 0, 0.0, 56000.0},      // work beyond capacity is idle
        {5, 0.0, 0.0, 100.0, 500.0, 5, 100.0, 0.0},              // never more than the step
        {5, 0.0, 0.0, 100.0, -50.0, 5, 0.0, 100.0},              // negative work is none
    };
    for (const WorkStep& step : steps) {
        SCOPED_TRACE(std::to_string(step.delta) + " assigned " + std::to_string(step.assigned));
        for (bool offline : {false, true}) {
            Town town;
            town.settle("libao", step.hearts);
            town.beavers.set_codex_work_duration_bonus(step.bonus);
            town.beavers.beavers["libao"].work_seconds = step.booked;
            const AssignedWork work = {{"libao", step.assigned}};
            const bool updated = offline ? town.beavers.advance_offline(step.delta, work)
                                         : town.beavers.advance(step.delta, work);
            const BeaverEntry& libao = town.beavers.beavers["libao"];
            // Work is booked alike online and offline; only the idle timer differs.
            EXPECT_EQ(libao.loyalty, step.hearts_after);
            // The comparison allows a small error because the bonus of 0.1 has no exact binary
            // value.
            EXPECT_NEAR(libao.work_seconds, step.work_after, 1e-6);
            const double idle = offline ? libao.offline_seconds : libao.idle_seconds;
            EXPECT_NEAR(idle, step.idle_after, 1e-6);
            // Booked work is reported as an update even when it costs no heart, as in the row that
            // works 100 s.
            EXPECT_EQ(updated, step.assigned > 0.0);
        }
    }
}

TEST(BeaverTime, WorkCapacityFollowsHeartsBonusAndBookedWork) {
    Town town;
    town.settle("dali", 5);
    EXPECT_DOUBLE_EQ(town.beavers.work_capacity_seconds("dali"), 144000.0);
    town.beavers.set_codex_work_duration_bonus(0.1);
    EXPECT_DOUBLE_EQ(town.beavers.work_capacity_seconds("dali"), 158400.0);
    town.beavers.set_codex_work_duration_bonus(7.0);  // clamped to 1
    EXPECT_DOUBLE_EQ(town.beavers.codex_work_duration_bonus, 1.0);
    // The bonus is taken back to 0 so that two hearts give plain 2 × 28800 = 57600 s. The 60000 s
    // booked next exceed that, and the capacity stops at 0 instead of turning negative.
    town.beavers.set_codex_work_duration_bonus(0.0);
    town.settle("dali", 2);
    EXPECT_DOUBLE_EQ(town.beavers.work_capacity_seconds("dali"), 57600.0);
    town.beavers.beavers["dali"].work_seconds = 60000.0;
    EXPECT_EQ(town.beavers.work_capacity_seconds("dali"), 0.0);
    EXPECT_EQ(town.beavers.work_capacity_seconds("aili"), 0.0);   // locked
    EXPECT_EQ(town.beavers.work_capacity_seconds("otter"), 0.0);  // no beaver
    town.settle("redhat", 0);
    EXPECT_EQ(town.beavers.work_capacity_seconds("redhat"), 0.0);  // striking
}

struct HomeStep {
    double remaining;
    double delta;
    std::int64_t stage_after;
    double remaining_after;
};

// The countdown stops at 0 however long the step is: 3600 s against 20 s left still leaves 0 and
// completes the home once.
TEST(BeaverTime, HomeCountdownRunsAlikeOnlineAndOffline) {
    const HomeStep steps[] = {
        {20.0, 5.0, 1, 15.0},
        {20.0, 20.0, 2, 0.0},
        {20.0, 3600.0, 2, 0.0},
        {0.5, 0.25, 1, 0.25},
    };
    for (const HomeStep& step : steps) {
        for (bool offline : {false, true}) {
            SCOPED_TRACE(std::to_string(step.delta) + (offline ? " offline" : " online"));
            Town town;
            town.beavers.building_stage = 1;
            town.beavers.construction_remaining = step.remaining;
            town.settle("libao", 5);
            // The step counts as an update even if the home is not finished, because the remaining
            // time itself has changed.
            EXPECT_TRUE(offline ? town.beavers.advance_offline(step.delta) : town.beavers.advance(step.delta));
            EXPECT_EQ(town.beavers.building_stage, step.stage_after);
            EXPECT_DOUBLE_EQ(town.beavers.construction_remaining, step.remaining_after);
            EXPECT_EQ(town.count("building_completed"), step.stage_after == 2 ? 1 : 0);
            EXPECT_EQ(town.count("beavers.changed"), 1);
        }
    }
}

TEST(BeaverTime, RestoredHomeWithNoTimeLeftCompletesInTheNextStep) {
    // A home at stage 1 whose construction time is missing from the save.
    for (bool offline : {false, true}) {
        Town town;
        ASSERT_TRUE(town.beavers.restore_data({{"version", 2}, {"building_stage", 1}}, town_test::kNow, false));
        // The missing value is read as 0 and the restore leaves the home at stage 1. Completion
        // waits for the next positive step, however short, so that its signal is emitted there.
        EXPECT_EQ(town.beavers.construction_remaining, 0.0);
        town.clear_signals();
        EXPECT_TRUE(offline ? town.beavers.advance_offline(0.001) : town.beavers.advance(0.001));
        EXPECT_EQ(town.beavers.building_stage, 2);
        EXPECT_EQ(town.count("building_completed"), 1);
        EXPECT_EQ(town.count("beavers.changed"), 1);
        // Once built, nothing more happens to the home, and the chain goes on.
        town.clear_signals();
        EXPECT_FALSE(town.beavers.advance(1.0));
        EXPECT_EQ(town.count("building_completed"), 0);
        EXPECT_TRUE(town.beavers.finish_gratitude());
        EXPECT_TRUE(town.beavers.is_unlocked("dali"));
    }
}

// Without the upper limit a damaged save would hold the home at stage 1 practically for ever, and
// with it the thanks that unlock dali.
TEST(BeaverTime, RestoredConstructionTimeIsAtMostTheBuildTime) {
    Town town;
    ASSERT_TRUE(town.beavers.restore_data(
        {{"version", 2}, {"building_stage", 1}, {"construction_remaining", 1e300}}, town_test::kNow, false));
    EXPECT_DOUBLE_EQ(town.beavers.construction_remaining, BeaverDB::BUILD_SECONDS);
    town.beavers.advance_offline(BeaverDB::BUILD_SECONDS);
    EXPECT_EQ(town.beavers.building_stage, 2);
}

TEST(BeaverTime, WateringCostsAHeartPerEightHoursOnlineAndNothingOffline) {
    Town town;
    town.settle("redhat", 2);
    ASSERT_TRUE(town.beavers.set_watering_active(true));
    town.clear_signals();

    // The watered hours are booked as work, so redhat pays one heart for eight hours and her idle
    // timer stays at 0.
    EXPECT_TRUE(town.beavers.advance(8 * kHour));  // a heart, and no idle heart
    const BeaverEntry& redhat = town.beavers.beavers["redhat"];
    EXPECT_EQ(redhat.loyalty, 1);
    EXPECT_EQ(redhat.idle_seconds, 0.0);
    EXPECT_TRUE(town.beavers.watering_active);
    // The bonus is 30% of the given growth, here 3 of 10, and having one heart left does not
    // reduce it.
    EXPECT_DOUBLE_EQ(town.beavers.watering_growth_bonus(10.0), 3.0);

    // Watering that costs no heart is no update (libao's idle timer only grows).
    town.clear_signals();
    EXPECT_FALSE(town.beavers.advance(kHour));

    // Her last heart goes and watering stops in the same step.
    EXPECT_TRUE(town.beavers.advance(7 * kHour));
    EXPECT_EQ(redhat.loyalty, 0);
    EXPECT_FALSE(town.beavers.watering_active);
    // The warning is counted by its full text, beaver and hearts left included. Libao reaches 16
    // idle hours in the same step and loses a heart too.
    EXPECT_EQ(town.count("loyalty_warning redhat 0"), 1);
    EXPECT_EQ(town.beavers.watering_growth_bonus(10.0), 0.0);
}

TEST(BeaverTime, WateringWithTheCodexBonusLastsEightPointEightHoursPerHeart) {
    Town town;
    town.settle("redhat", 1);
    town.beavers.set_codex_work_duration_bonus(0.1);
    ASSERT_TRUE(town.beavers.set_watering_active(true));
    // One heart lasts 8 h × 1.1 = 8.8 h. A second before that the heart is still there, and the
    // next second takes it and stops the watering.
    town.beavers.advance(8.8 * kHour - 1.0);
    EXPECT_EQ(town.beavers.loyalty("redhat"), 1);
    town.beavers.advance(1.0);
    EXPECT_EQ(town.beavers.loyalty("redhat"), 0);
    EXPECT_FALSE(town.beavers.watering_active);
}

TEST(BeaverTime, ClosedGameTimeNeitherCostsNorGivesWatering) {
    Town town;
    town.settle("redhat", 2);
    ASSERT_TRUE(town.beavers.set_watering_active(true));
    // After 19 h offline nothing is booked as work and no heart is gone, although watering is on.
    // One more hour completes the 20 h offline block, which costs a heart but leaves watering
    // switched on.
    town.beavers.advance_offline(19 * kHour);
    const BeaverEntry& redhat = town.beavers.beavers["redhat"];
    EXPECT_EQ(redhat.work_seconds, 0.0);
    EXPECT_EQ(redhat.loyalty, 2);
    town.beavers.advance_offline(kHour);  // she decays like any idle beaver: 20 h per heart
    EXPECT_EQ(redhat.loyalty, 1);
    EXPECT_TRUE(town.beavers.watering_active);
}

}  // namespace
