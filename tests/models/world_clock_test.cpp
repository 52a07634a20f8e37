// The world clock: steps cut where a worker's capacity or the construction time runs out,
// what works in each slice, and where online and closed-game time agree and differ.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/models/town_test_support.hpp"

namespace {

using namespace orvane;
using town_test::Town;
using wallet_test::animal;

constexpr double kHour = 3600.0;

// A station at stage 3 with its ground open; the named beavers live in the town.
void staff(Town& town, std::vector<std::pair<std::string, std::int64_t>> hearts) {
    // The second number of each pair is the beaver's hearts. One heart is worth 8 h of work, which
    // is where the cut points in the tests below come from.
    town.open_station(3);
    for (const auto& [id, count] : hearts) town.settle(id, count);
}

TEST(WorldClock, EmptyStepsReturnFalseBeforeTouchingAnything) {
    Town town;
    staff(town, {{"dali", 3}});
    town.station.farm_worker = "dali";
    // A marker: a step that runs rebuilds this list from the station's workers, so "stale" still
    // being there shows that the call returned before that.
    town.beavers.dispatch_workers = {"stale"};
    town.wallet->plots[0] = PlotRecord{"carrot", 100.0};
    // Zero, negative, not a number and infinite. A NaN is neither above nor below zero, so one
    // simple comparison may not catch it.
    for (double delta : {0.0, -30.0, std::nan(""), HUGE_VAL}) {
        EXPECT_FALSE(town.station.advance_world(delta, false, *town.wallet, town.beavers));
        EXPECT_FALSE(town.station.advance_world(delta, true, *town.wallet, town.beavers));
    }
    EXPECT_EQ(town.beavers.dispatch_workers, std::vector<std::string>{"stale"});
    EXPECT_EQ(town.wallet->plots[0].remaining, 100.0);
    EXPECT_EQ(town.beavers.clock_unix, town_test::kNow);
    EXPECT_TRUE(town.signals.empty());
}

TEST(WorldClock, AFarmWorkerHarvestsUntilItsCapacityRunsOutMidStep) {
    // 30 h closed: a worker of 2 hearts works 16 h, harvests at the end of that slice and
    // strikes; a crop that ripens in the last 14 h stays in its plot.
    Town town;
    staff(town, {{"libao", 2}});
    ASSERT_TRUE(town.station.assign("farm", "libao", town.beavers));
    // At half rate these 100 s take 200 s, well inside the first slice, so the carrot is ready for
    // the harvest at 16 h.
    town.wallet->plots[0] = PlotRecord{"carrot", 100.0};
    town.wallet->plots[1] = PlotRecord{"corn", 10 * kHour};  // ripens after 20 h at half rate
    EXPECT_EQ(town.station._cut_points(30 * kHour, town.beavers), (std::vector<double>{0.0, 16 * kHour, 30 * kHour}));

    town.clear_signals();
    ASSERT_TRUE(town.station.advance_world(30 * kHour, true, *town.wallet, town.beavers));
    EXPECT_TRUE(town.wallet->plots[0].empty());
    EXPECT_TRUE(town.wallet->plots[1].mature());
    EXPECT_GT(town.station.harvest_total, 0);
    EXPECT_EQ(town.wallet->produce["carrot"], town.station.harvest_total);
    EXPECT_TRUE(town.beavers.is_striking("libao"));
    // Once it strikes, the worker's remaining time is booked as time away: 30 h - 16 h = 14 h.
    EXPECT_DOUBLE_EQ(town.beavers.beavers["libao"].offline_seconds, 14 * kHour);
    // One warning for each heart lost, but a single change signal for the whole step, however many
    // slices it has.
    EXPECT_EQ(town.count_prefix("loyalty_warning"), 2);
    EXPECT_EQ(town.count("station.changed"), 1);
    EXPECT_DOUBLE_EQ(town.beavers.clock_unix, town_test::kNow + 30 * kHour);
}

TEST(WorldClock, TheConstructionEndsAtItsCutPointAndTheRestRunsWithTheNextStage) {
    Town town;
    town.open_station(2);
    town.fill_needs();
    town.settle("dali", 2);
    ASSERT_TRUE(town.station.start_build(*town.wallet, town.beavers));
    // The build takes 25 s. The builder's 16 h of capacity lie beyond the 60 s step and add no
    // cut.
    EXPECT_EQ(town.station._cut_points(60.0, town.beavers), (std::vector<double>{0.0, 25.0, 60.0}));
    town.clear_signals();
    ASSERT_TRUE(town.station.advance_world(60.0, true, *town.wallet, town.beavers));
    EXPECT_EQ(town.station.stage, 3);
    EXPECT_EQ(town.station.construction_remaining, 0.0);
    EXPECT_EQ(town.count("stage_completed 3"), 1);
    // The builder works until the cut at 25 s and counts as away for the other 60 - 25 = 35 s.
    EXPECT_DOUBLE_EQ(town.beavers.beavers["dali"].work_seconds, 25.0);
    EXPECT_DOUBLE_EQ(town.beavers.beavers["dali"].offline_seconds, 35.0);
    EXPECT_FALSE(town.station.build_running());  // a completed stage starts no new build
}

TEST(WorldClock, ABuildWithoutItsBuilderDoesNotMove) {
    for (bool offline : {false, true}) {
        Town town;
        town.open_station(3);
        town.fill_needs();
        town.settle("dali", 1);
        ASSERT_TRUE(town.station.start_build(*town.wallet, town.beavers));
        // The hearts are taken after the build has started, so a running build is left without a
        // worker. The step of 1e6 s is far longer than the 30 s still to go, so any progress would
        // show.
        town.settle("dali", 0);  // striking
        town.station.advance_world(1e6, offline, *town.wallet, town.beavers);
        EXPECT_DOUBLE_EQ(town.station.construction_remaining, 30.0);
        EXPECT_EQ(town.station.stage, 3);
        EXPECT_EQ(town.beavers.beavers["dali"].work_seconds, 0.0);
    }
}

TEST(WorldClock, ABuilderThatStrikesMidStepPausesTheBuildWhereItStopped) {
    Town town;
    town.open_station(3);
    town.fill_needs();
    town.settle("dali", 1);
    ASSERT_TRUE(town.station.start_build(*town.wallet, town.beavers));
    town.beavers.beavers["dali"].work_seconds = 8 * kHour - 12.0;  // 12 s of work left
    // The cut at 30 s is where the build would end if the builder lasted. It is worked out up
    // front and stays in the list although the strike at 12 s comes first.
    EXPECT_EQ(town.station._cut_points(100.0, town.beavers), (std::vector<double>{0.0, 12.0, 30.0, 100.0}));
    town.station.advance_world(100.0, false, *town.wallet, town.beavers);
    // 12 of the 30 s were built and 18 are left; the slices after the strike add nothing.
    EXPECT_NEAR(town.station.construction_remaining, 18.0, 1e-9);
    EXPECT_TRUE(town.beavers.is_striking("dali"));
}

TEST(WorldClock, WateringSpeedsCropsOnlineOnly) {
    for (bool offline : {false, true}) {
        Town town;
        town.settle("redhat", 3);
        ASSERT_TRUE(town.beavers.set_watering_active(true));
        town.wallet->plots[0] = PlotRecord{"carrot", 300.0};
        ASSERT_TRUE(town.station.advance_world(10.0, offline, *town.wallet, town.beavers));
        // Online, 10 s count as 13 with watering, so 300 becomes 287. Offline the half rate takes
        // 5 s, the bonus does not apply and no work is booked for the waterer.
        EXPECT_DOUBLE_EQ(town.wallet->plots[0].remaining, offline ? 295.0 : 287.0);
        EXPECT_EQ(town.beavers.beavers["redhat"].work_seconds, offline ? 0.0 : 10.0);
    }
}

TEST(WorldClock, TheSliceThatCostsTheLastHeartStillGetsTheWholeBonus) {
    Town town;
    town.settle("redhat", 1);
    ASSERT_TRUE(town.beavers.set_watering_active(true));
    town.beavers.beavers["redhat"].work_seconds = 8 * kHour - 5.0;
    town.wallet->plots[0] = PlotRecord{"corn", 3000.0};
    town.station.advance_world(10.0, false, *town.wallet, town.beavers);
    // The waterer has 5 s of work left, yet its capacity makes no cut: all 10 s count at 1.3,
    // giving 3000 - 13. A cut at 5 s would leave 3000 - 6.5 - 5 = 2988.5.
    EXPECT_DOUBLE_EQ(town.wallet->plots[0].remaining, 2987.0);
    EXPECT_FALSE(town.beavers.watering_active);
}

// The ranch of the offline tests: laying animals with feed for the whole span.
void stock_ranch(CultivationState& wallet) {
    wallet_test::open_ranch(wallet);
    wallet.ranch_animals = {animal("ranch_1", "chicken", 30.0, 600.0), animal("ranch_2", "cow", 100.0),
                            animal("ranch_3", "sheep", 200.0)};
    // Far more feed than the test spans use, so hunger never changes the outputs and the speed of
    // the worker is what is measured.
    wallet.ranch_feed_units = 1e6;
}

TEST(WorldClock, TheRanchRunsFasterWhileItsWorkerWorksAndNormallyAfterItStrikes) {
    for (bool offline : {false, true}) {
        SCOPED_TRACE(offline ? "offline" : "online");
        Town town;
        staff(town, {{"libao", 1}});
        stock_ranch(*town.wallet);
        ASSERT_TRUE(town.station.assign("ranch", "libao", town.beavers));

        // The same wallet stepped by hand: 8 h at 1.2 with every output picked up, then 2 h at 1.0.
        wallet_test::TestWallet expected;
        stock_ranch(*expected);
        // Set by hand to match the town's wallet, because the two saved sections are compared
        // whole further down.
        expected->fourth_scene_unlocked = true;
        std::int64_t picked = 0;
        offline ? expected->advance_offline(8 * kHour, 1.2) : expected->advance_online(8 * kHour, 1.2);
        // The loop runs over a copy of the list, since collecting an output changes the original.
        // It has to come before the second advance: what is laid later stays on the ground.
        for (const GroundOutput& output : std::vector<GroundOutput>(expected->ranch_ground_outputs))
            picked += expected->collect_ranch_output(output.id)->amount;
        offline ? expected->advance_offline(2 * kHour, 1.0) : expected->advance_online(2 * kHour, 1.0);

        ASSERT_TRUE(town.station.advance_world(10 * kHour, offline, *town.wallet, town.beavers));
        // The section includes the generator state, so both wallets must also have drawn the same
        // random numbers.
        EXPECT_EQ(town.wallet->save_data(town_test::kNow), expected->save_data(town_test::kNow));
        EXPECT_EQ(town.station.pickup_total, picked);
        EXPECT_GT(picked, 0);
        EXPECT_FALSE(town.wallet->ranch_ground_outputs.empty());  // laid after the strike
    }
}

TEST(WorldClock, EqualCapacitiesGiveOneCutAndBothWorkersStrikeThere) {
    Town town;
    staff(town, {{"libao", 1}, {"redhat", 1}});
    ASSERT_TRUE(town.station.assign("farm", "libao", town.beavers));
    ASSERT_TRUE(town.station.assign("ranch", "redhat", town.beavers));
    // Equal capacities stay in the list twice, which makes a slice of zero length between them. It
    // must add nothing: the clock below moves by 10 h and each worker is away for just 2 h.
    EXPECT_EQ(town.station._cut_points(10 * kHour, town.beavers),
              (std::vector<double>{0.0, 8 * kHour, 8 * kHour, 10 * kHour}));
    town.station.advance_world(10 * kHour, true, *town.wallet, town.beavers);
    EXPECT_TRUE(town.beavers.is_striking("libao"));
    EXPECT_TRUE(town.beavers.is_striking("redhat"));
    EXPECT_DOUBLE_EQ(town.beavers.beavers["libao"].offline_seconds, 2 * kHour);
    EXPECT_DOUBLE_EQ(town.beavers.clock_unix, town_test::kNow + 10 * kHour);
}

TEST(WorldClock, DispatchFollowsTheStage) {
    Town town;
    staff(town, {{"dali", 3}});
    // The stage is written directly to take the station back below 3, where no workers are
    // dispatched.
    town.station.stage = 2;
    town.station.advance_world(1.0, false, *town.wallet, town.beavers);
    EXPECT_TRUE(town.beavers.dispatch_workers.empty());
    town.station.stage = 3;
    town.station.farm_worker = "dali";
    town.station.advance_world(1.0, false, *town.wallet, town.beavers);
    // The list has two fixed places, the farm worker first; an unfilled place is an empty string.
    EXPECT_EQ(town.beavers.dispatch_workers, (std::vector<std::string>{"dali", ""}));
}

TEST(WorldClock, OneHugeStepCostsAtMostTheHeartsHeldInAtMostFiveSlices) {
    Town town;
    staff(town, {{"libao", 5}, {"dali", 5}, {"redhat", 5}, {"aili", 4}});
    town.fill_needs();
    ASSERT_TRUE(town.station.assign("farm", "redhat", town.beavers));
    ASSERT_TRUE(town.station.assign("ranch", "libao", town.beavers));
    ASSERT_TRUE(town.station.start_build(*town.wallet, town.beavers));
    // Work already done shortens a capacity: libao has 40 - 3 = 37 h left, redhat 40 - 1 = 39 h
    // and the builder dali the full 40 h.
    town.beavers.beavers["libao"].work_seconds = 3 * kHour;  // three distinct capacities
    town.beavers.beavers["redhat"].work_seconds = 1 * kHour;
    stock_ranch(*town.wallet);
    for (std::size_t i = 0; i < town.wallet->plots.size(); ++i) town.wallet->plots[i] = PlotRecord{"beet", 100.0 * i};

    const std::vector<double> cuts = town.station._cut_points(1e9, town.beavers);
    // Start, end of the build, 37 h, 39 h, 40 h and the end of the step: six points, five slices.
    EXPECT_EQ(cuts.size(), 6u);
    for (bool offline : {true, false}) {
        town.clear_signals();
        town.station.advance_world(1e9, offline, *town.wallet, town.beavers);
        // The town holds 5 + 5 + 5 + 4 = 19 hearts, so the first step can give at most 19
        // warnings. The second, online step finds no hearts left to lose.
        EXPECT_LE(town.count_prefix("loyalty_warning"), offline ? 19 : 0);
    }
    for (std::string_view id : BeaverDB::BEAVER_ORDER) EXPECT_EQ(town.beavers.loyalty(id), 0);
    EXPECT_EQ(town.station.stage, 4);
    // The signals were cleared between the two steps, so a completion counted here would mean the
    // second step had finished a stage again.
    EXPECT_EQ(town.count("stage_completed 4"), 0);  // completed in the first, offline step
    EXPECT_DOUBLE_EQ(town.beavers.clock_unix, town_test::kNow + 2e9);
}

TEST(WorldClock, CountdownsAndWorkBookingAgreeOnlineAndOffline) {
    std::vector<std::string> saved;
    for (bool offline : {false, true}) {
        Town town;
        town.open_station(3);
        town.fill_needs();
        town.settle("dali", 3);
        ASSERT_TRUE(town.station.start_build(*town.wallet, town.beavers));
        // The beavers' own building runs its own countdown next to the station's; both are started
        // so that one step moves both.
        town.beavers.building_stage = 1;
        town.beavers.construction_remaining = 20.0;
        ASSERT_TRUE(town.station.advance_world(12.5, offline, *town.wallet, town.beavers));
        // Construction runs at full speed even when closed, unlike crops: 30 - 12.5 = 17.5 and 20
        // - 12.5 = 7.5 in both modes.
        EXPECT_DOUBLE_EQ(town.station.construction_remaining, 17.5);
        EXPECT_DOUBLE_EQ(town.beavers.construction_remaining, 7.5);
        EXPECT_DOUBLE_EQ(town.beavers.beavers["dali"].work_seconds, 12.5);
        saved.push_back(engine::dump_record(town.station.save_data()));
    }
    // Only the station's section is compared, as text; the first entry comes from the online run
    // and the second from the offline one.
    EXPECT_EQ(saved[0], saved[1]);
}

TEST(WorldClock, CropsGrowAtHalfRateOfflineAndIdleDecayDiffers) {
    Town online;
    Town offline;
    for (Town* town : {&online, &offline}) {
        town->settle("libao", 3);
        town->wallet->plots[0] = PlotRecord{"corn", 3000.0};
    }
    online.station.advance_world(1000.0, false, *online.wallet, online.beavers);
    offline.station.advance_world(1000.0, true, *offline.wallet, offline.beavers);
    EXPECT_DOUBLE_EQ(online.wallet->plots[0].remaining, 2000.0);
    EXPECT_DOUBLE_EQ(offline.wallet->plots[0].remaining, 2500.0);

    // 16 h idle cost a heart online; closed, a heart goes only after 20 h.
    online.station.advance_world(16 * kHour - 1000.0, false, *online.wallet, online.beavers);
    offline.station.advance_world(16 * kHour - 1000.0, true, *offline.wallet, offline.beavers);
    EXPECT_EQ(online.beavers.loyalty("libao"), 2);
    EXPECT_EQ(offline.beavers.loyalty("libao"), 3);
    // 16 h + 4 h reach the 20 h limit exactly, so idle time has to carry over from one step to the
    // next.
    offline.station.advance_world(4 * kHour, true, *offline.wallet, offline.beavers);
    EXPECT_EQ(offline.beavers.loyalty("libao"), 2);
}

TEST(WorldClock, AHomeLeftWithNoConstructionTimeCompletesInTheNextFrame) {
    Town town;
    // The section names no construction time, so the home is left at stage 1 with nothing to count
    // down. The restore leaves it there, and the next step, however short, completes it.
    ASSERT_TRUE(town.beavers.restore_data({{"version", 2}, {"building_stage", 1}}, town_test::kNow, false));
    town.clear_signals();
    EXPECT_TRUE(town.station.advance_world(1.0 / 60.0, false, *town.wallet, town.beavers));
    EXPECT_EQ(town.beavers.building_stage, 2);
    EXPECT_EQ(town.count("building_completed"), 1);
    EXPECT_EQ(town.count("station.changed"), 1);
}

}  // namespace
