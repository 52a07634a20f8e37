// The weekly action: the week key and its pollution, and an action begun, won, lost and left
// with the main run given back untouched.
#include <gtest/gtest.h>

#include <string>

#include "tests/models/town_test_support.hpp"

namespace {

using namespace orvane;
using engine::Record;
using town_test::Town;

// Sunday 31 December 2023, 23:59:59 at UTC+8: the last second of week 2817.
constexpr double kLastSecondOf2817 = 1704038399.0;
// Seven days in seconds, 7 × 86400. It is a double so that whole weeks can be added straight to
// the clock's times.
constexpr double kWeek = 604800.0;

// The expected boundary follows from shifting the time by 28800 + 259200 = 288000 seconds and
// dividing by a week. For kLastSecondOf2817 that gives 1704326399 / 604800, just under 2818, so
// the key is 2817; one second later the division comes out at exactly 2818.
TEST(PurificationWeek, TheWeekTurnsOnMondayMidnightInBeijing) {
    struct Key {
        // Seconds since the epoch, with fractions allowed: half a second before the boundary still
        // belongs to the old week.
        double now;
        std::int64_t week;
        const char* pollution;
    };
    // The expected ids agree with the week's remainder by three: 2817 = 3 × 939 leaves 0 for tide,
    // 2818 leaves 1 for bloom and 2819 leaves 2 for murk. Week 0 leaves 0 as well, so it is tide
    // again.
    const Key keys[] = {
        {kLastSecondOf2817, 2817, "tide"},
        {kLastSecondOf2817 + 1.0, 2818, "bloom"},
        {kLastSecondOf2817 + 0.5, 2817, "tide"},
        {kLastSecondOf2817 + 1.0 + kWeek, 2819, "murk"},
        {kLastSecondOf2817 + 1.0 + kWeek - 1.0, 2818, "bloom"},
        {0.0, 0, "tide"},  // the epoch's Thursday is in week 0
    };
    for (const Key& key : keys) {
        // Names the time of the failing row, since the checks below are the same for each row.
        SCOPED_TRACE(key.now);
        EXPECT_EQ(PurificationState::week_key(key.now), key.week);
        EXPECT_EQ(PurificationState::pollution(key.week).id, key.pollution);
    }
    // Week n begins at n × 604800 − 28800 − 259200.
    EXPECT_EQ(2818 * kWeek - 28800 - 259200, kLastSecondOf2817 + 1.0);
    EXPECT_EQ(PurificationState::pollution(2817).name, "时间回潮");
    EXPECT_EQ(PurificationState::pollution(2818).desc, "所有敌人生命增加 25%。");
}

// A negative time or week is a request to read the given clock. Both -1 and -7 are tried, so the
// sign decides and not one special value.
TEST(PurificationWeek, NegativeArgumentsMeanTheClocksTime) {
    engine::FakeClock clock(kLastSecondOf2817 + 1.0);
    EXPECT_EQ(PurificationState::week_key(-1.0, clock), 2818);
    EXPECT_EQ(PurificationState::pollution(-1, clock).id, "bloom");
    // Moving the clock on by a full week changes the answer from 2818 to 2819, which shows that
    // the clock is read at each call.
    clock.set_now(kLastSecondOf2817 + 1.0 + kWeek);
    EXPECT_EQ(PurificationState::pollution(-7, clock).id, "murk");
}

// A main run some spins in, held aside while an action runs.
struct ActionRig {
    // An hour before the week's last second, so an action begun without a time of its own falls in
    // week 2817.
    Town town{kLastSecondOf2817 - 3600.0};
    BattleModel battle{9};
    // The saved state of the main run after its spins; the tests compare it with what the station
    // holds and with what the battle becomes after leaving.
    Record main_run;

    // The order matters: the run is started, then moved on, then saved. A snapshot taken before
    // the spins would not match the state that begin() hands to the station.
    explicit ActionRig(std::int64_t stage) {
        town.open_station(stage);
        battle.start_new_run(EquipmentDB::empty_combat_snapshot(), 2);
        // Up to three spins, fewer if the run stops accepting them, so the held run is not just a
        // fresh one.
        for (int i = 0; i < 3 && battle.can_spin(); ++i) battle.spin({"blade", "blade", "fire"});
        main_run = battle.save_state();
    }

    // What the root screen does around the model's calls.
    bool begin(double now = -1.0) {
        // The station goes first because it has to take the main run out of the battle before the
        // action overwrites it. A refusal returns here, with the battle untouched.
        if (!town.station.begin_action(battle, now)) return false;
        // The pollution comes from the week the station recorded in begin_action, not from the
        // clock, so both sides agree even when `now` lies in another week.
        battle.start_purification_action(EquipmentDB::empty_combat_snapshot(),
                                         PurificationState::pollution(town.station.action_week).id);
        return true;
    }
    // Ends the action on the station and loads the run it gives back into the battle. The record
    // is returned too, so a test can compare it with main_run.
    Record leave() {
        const Record held = town.station.end_action();
        EXPECT_TRUE(battle.restore_state(held));
        return held;
    }
};

// A win at stage 5 in an unclaimed week adds 60 coins, two carrot and two potato seeds, 8 parts
// and one badge, and records the week as claimed.
TEST(PurificationAction, AWonActionAtStageFivePaysTheWeeklyRewardOnce) {
    ActionRig rig(5);
    // Starting from 7 and not 0 shows that the reward is added to the purse: 7 + 60 = 67.
    rig.town.wallet->coins = 7;
    rig.town.clear_signals();
    ASSERT_TRUE(rig.begin());
    EXPECT_TRUE(rig.town.signals.empty());  // beginning emits nothing
    EXPECT_TRUE(rig.town.station.action_active);
    EXPECT_FALSE(rig.town.station.action_practice);
    EXPECT_EQ(rig.town.station.action_week, 2817);
    EXPECT_EQ(rig.town.station.suspended_run, rig.main_run);
    EXPECT_EQ(rig.battle.purification_limit, 5);
    EXPECT_EQ(rig.battle.pollution_id, "tide");
    EXPECT_FALSE(rig.begin());  // one action at a time

    const auto result = rig.town.station.finish_action(true, *rig.town.wallet);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->won);
    EXPECT_TRUE(result->rewarded);
    EXPECT_FALSE(result->practice);
    EXPECT_EQ(rig.town.wallet->coins, 67);
    EXPECT_EQ(rig.town.wallet->seeds["carrot"], 2);
    EXPECT_EQ(rig.town.wallet->seeds["potato"], 2);
    EXPECT_EQ(rig.town.station.materials["parts"], 8);
    EXPECT_EQ(rig.town.station.badges, 1);
    EXPECT_EQ(rig.town.station.claimed_week, 2817);

    // Asking again returns the recorded result and pays nothing.
    const auto again = rig.town.station.finish_action(true, *rig.town.wallet);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->rewarded);
    EXPECT_EQ(rig.town.wallet->coins, 67);
    EXPECT_EQ(rig.town.station.badges, 1);

    // The result stays readable until end_action, which clears it together with the held run. The
    // week is kept.
    EXPECT_EQ(rig.leave(), rig.main_run);
    EXPECT_EQ(rig.battle.save_state(), rig.main_run);
    EXPECT_FALSE(rig.town.station.action_active);
    EXPECT_TRUE(rig.town.station.action_result.empty());
    EXPECT_TRUE(rig.town.station.suspended_run.empty());
    EXPECT_EQ(rig.town.station.action_week, 2817);  // kept
    EXPECT_FALSE(rig.town.station.finish_action(true, *rig.town.wallet));  // no action runs
}

// The reward is tied to action_week, fixed at the beginning, and compared with claimed_week. The
// clock at the finish plays no part.
TEST(PurificationAction, OneRewardPerWeekCountedByTheWeekTheActionStarted) {
    ActionRig rig(5);
    // Started in week W and won after Monday: pays for W.
    ASSERT_TRUE(rig.begin(kLastSecondOf2817 - 10.0));
    // The clock is now in week 2818 while the action still counts for 2817.
    rig.town.wallet.clock.set_now(kLastSecondOf2817 + 100.0);
    EXPECT_TRUE(rig.town.station.finish_action(true, *rig.town.wallet)->rewarded);
    rig.leave();
    // A second win started in week W pays nothing.
    ASSERT_TRUE(rig.begin(kLastSecondOf2817 - 5.0));
    // The clock stands in 2818, yet the given start time lies in 2817, which is already claimed.
    // The win is reported and the payment withheld.
    const auto second = rig.town.station.finish_action(true, *rig.town.wallet);
    EXPECT_TRUE(second->won);
    EXPECT_FALSE(second->rewarded);
    rig.leave();
    // A win started in week W + 1 pays again.
    ASSERT_TRUE(rig.begin(kLastSecondOf2817 + 200.0));
    EXPECT_EQ(rig.town.station.action_week, 2818);
    EXPECT_TRUE(rig.town.station.finish_action(true, *rig.town.wallet)->rewarded);
    EXPECT_EQ(rig.town.station.badges, 2);
    EXPECT_EQ(rig.town.station.claimed_week, 2818);
}

// Stage 4 allows an action as practice, where even a win leaves the purse alone; at stage 5 the
// action counts, but a loss pays nothing.
TEST(PurificationAction, PracticeRunsAndLostActionsPayNothing) {
    ActionRig practice(4);
    ASSERT_TRUE(practice.begin());
    EXPECT_TRUE(practice.town.station.action_practice);
    const auto won = practice.town.station.finish_action(true, *practice.town.wallet);
    EXPECT_TRUE(won->won);
    EXPECT_TRUE(won->practice);
    EXPECT_FALSE(won->rewarded);
    EXPECT_EQ(practice.town.wallet->coins, 0);
    EXPECT_EQ(practice.leave(), practice.main_run);

    ActionRig lost(5);
    ASSERT_TRUE(lost.begin());
    const auto result = lost.town.station.finish_action(false, *lost.town.wallet);
    EXPECT_FALSE(result->won);
    EXPECT_FALSE(result->rewarded);
    EXPECT_EQ(lost.town.station.badges, 0);
    // Still the value for no claimed week, so a loss does not use up the week's reward.
    EXPECT_EQ(lost.town.station.claimed_week, -1);
    EXPECT_EQ(lost.leave(), lost.main_run);
    EXPECT_EQ(lost.battle.save_state(), lost.main_run);
}

// Here leave() is called without finish_action, so no result exists and the station must still
// return the held run.
TEST(PurificationAction, LeavingBeforeTheEndGivesTheMainRunBackAndPaysNothing) {
    ActionRig rig(5);
    ASSERT_TRUE(rig.begin());
    rig.battle.spin({"fire", "fire", "fire"});  // the action run moves on
    // Proves that the two states really differ before leaving; without it the equality below could
    // hold for a battle that never changed.
    EXPECT_NE(rig.battle.save_state(), rig.main_run);
    EXPECT_EQ(rig.leave(), rig.main_run);
    EXPECT_EQ(rig.battle.save_state(), rig.main_run);
    EXPECT_EQ(rig.battle.stage_number, rig.main_run["stage_number"]);
    EXPECT_EQ(rig.town.station.badges, 0);
    EXPECT_EQ(rig.town.wallet->coins, 0);
    EXPECT_EQ(rig.town.station.claimed_week, -1);
}

// Stage 3 is the last one without actions. The station must refuse before it stores anything, so
// suspended_run stays empty.
TEST(PurificationAction, BeginIsRefusedBelowStageFourAndKeepsTheMainRun) {
    ActionRig rig(3);
    EXPECT_FALSE(rig.begin());
    EXPECT_FALSE(rig.town.station.action_active);
    EXPECT_TRUE(rig.town.station.suspended_run.empty());
    EXPECT_EQ(rig.battle.save_state(), rig.main_run);
}

}  // namespace
