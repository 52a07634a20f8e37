// The station's project: stages, materials and submitting, builds, workers, supplies, packing
// and the stage pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/models/town_test_support.hpp"

namespace {

using namespace orvane;
using town_test::Town;

// Pins the whole stage table, including the order of the needs, because the lists are compared as
// sequences.
TEST(PurificationStages, TheFiveStagesAndWhatTheyNeed) {
    // Indexed by stage. Stage 0 needs nothing, which is why its survey can be finished straight
    // away.
    const std::vector<std::vector<std::pair<std::string, std::int64_t>>> needs = {
        {},
        {{"parts", 8}, {"produce", 6}, {"coins", 20}},
        {{"wool", 2}, {"milk", 3}, {"coins", 35}},
        {{"cores", 2}, {"parts", 15}, {"coins", 45}},
        {{"parts", 20}, {"produce", 10}, {"ranch", 5}},
    };
    // Build times in seconds, indexed by stage like the needs. Both lists are read up to
    // STAGES.size(), so a new stage row needs an entry in each.
    const double seconds[] = {0, 12, 25, 30, 35};
    for (std::size_t i = 0; i < PurificationState::STAGES.size(); ++i) {
        const StationStageRecord& row = PurificationState::STAGES[i];
        std::vector<std::pair<std::string, std::int64_t>> listed;
        // The id is copied into a string of its own so that the pair can be compared with the
        // expected list.
        for (const MaterialNeed& need : row.needs) listed.emplace_back(std::string(need.id), need.count);
        EXPECT_EQ(listed, needs[i]);
        EXPECT_EQ(row.seconds, seconds[i]);
    }
    Town town;
    // Five rows have the indexes 0 to 4, so stage 5 must be brought back to the last row instead
    // of reading past the table.
    town.station.stage = 5;
    EXPECT_EQ(town.station.definition().name, "净水站运行");  // the last row at stage 5
    EXPECT_FALSE(town.station.requirements_met());
    // An empty list of needs counts as met.
    town.station.stage = 0;
    EXPECT_TRUE(town.station.requirements_met());
}

// Libao builds at stages 0 and 1, dali from stage 2 on. Stage 5 is asked too, so the finished
// station still has a builder's name to give.
TEST(PurificationStages, TheBuilderIsLibaoThenDali) {
    Town town;
    const char* builders[] = {"libao", "libao", "dali", "dali", "dali", "dali"};
    for (std::int64_t stage = 0; stage <= 5; ++stage) {
        town.station.stage = stage;
        EXPECT_EQ(town.station.builder(), builders[stage]);
    }
}

// Each submit moves the smaller of what is in stock and what is still missing. The need is 8
// parts: first 5 of 5 go, then 3 of the 4 new ones, and 1 part stays behind.
TEST(PurificationMaterials, GivingIsPartialAndComesBackForTheRest) {
    Town town;
    town.open_station(1);
    // An ordinary kill brings one part, so five kills give a stock of 5.
    for (int i = 0; i < 5; ++i) town.station.record_kill(false);
    // The kills emitted signals of their own; they are dropped so that the submit's single signal
    // can be checked.
    town.clear_signals();
    EXPECT_EQ(town.station.submit("parts", *town.wallet), 5);
    EXPECT_EQ(town.signals, std::vector<std::string>{"station.changed"});
    EXPECT_EQ(town.wallet.changes(), 1);
    EXPECT_EQ(town.station.materials["parts"], 0);
    // The stock is empty, so nothing moves and the result is 0, though 3 parts are still missing.
    EXPECT_EQ(town.station.submit("parts", *town.wallet), 0);
    for (int i = 0; i < 4; ++i) town.station.record_kill(false);
    EXPECT_EQ(town.station.submit("parts", *town.wallet), 3);  // only what is still needed
    EXPECT_EQ(town.station.materials["parts"], 1);
    EXPECT_EQ(town.station.submitted["parts"], 8);
    // Refused with one part in stock, because the need of 8 is already full.
    EXPECT_EQ(town.station.submit("parts", *town.wallet), 0);
}

// The need of 6 is taken from several crops: all 4 carrots, no potatoes, then 2 of the 5 cabbages,
// which leaves 3.
TEST(PurificationMaterials, ProduceGoesCropByCropInTableOrder) {
    Town town;
    town.open_station(1);
    town.wallet->produce["carrot"] = 4;
    // An empty crop in the middle must be passed over and not end the collecting.
    town.wallet->produce["potato"] = 0;
    town.wallet->produce["cabbage"] = 5;
    EXPECT_EQ(town.station.available("produce", *town.wallet), 9);
    EXPECT_EQ(town.station.submit("produce", *town.wallet), 6);
    EXPECT_EQ(town.wallet->produce["carrot"], 0);
    EXPECT_EQ(town.wallet->produce["cabbage"], 3);
}

// These needs are paid from the wallet, unlike parts and cores, which the station keeps in its own
// materials.
TEST(PurificationMaterials, CoinsRanchProductsWoolAndMilkComeFromTheWallet) {
    Town town;
    town.open_station(2);
    town.wallet->coins = 100;
    town.wallet->ranch_inventory["wool"] = 5;
    town.wallet->ranch_inventory["milk"] = 1;
    EXPECT_EQ(town.station.submit("coins", *town.wallet), 35);
    EXPECT_EQ(town.wallet->coins, 65);
    EXPECT_EQ(town.station.submit("wool", *town.wallet), 2);
    EXPECT_EQ(town.wallet->ranch_inventory["wool"], 3);
    // One milk is all there is, so it is taken as a part payment. With 1 of 3 given the stage is
    // not ready.
    EXPECT_EQ(town.station.submit("milk", *town.wallet), 1);
    EXPECT_FALSE(town.station.requirements_met());

    // Opening the station again clears what was given but leaves the wallet alone, so 3 wool
    // remain from the first half.
    town.open_station(4);
    town.wallet->ranch_inventory["white_egg"] = 2;
    town.wallet->ranch_inventory["milk"] = 2;
    // The group counts every product together: 2 eggs, 2 milk and the 3 wool left over make 7.
    EXPECT_EQ(town.station.available("ranch", *town.wallet), 7);
    // A single product's id gives that product's own count instead of the group's.
    EXPECT_EQ(town.station.available("milk", *town.wallet), 2);
    EXPECT_EQ(town.station.available("pork", *town.wallet), 0);
    // The need of 5 is met by 2 eggs, 2 milk and 1 wool, so 2 wool are left.
    EXPECT_EQ(town.station.submit("ranch", *town.wallet), 5);  // in the ranch table's order
    EXPECT_EQ(town.wallet->ranch_inventory["white_egg"], 0);
    EXPECT_EQ(town.wallet->ranch_inventory["milk"], 0);
    EXPECT_EQ(town.wallet->ranch_inventory["wool"], 2);
}

// A refusal returns 0, takes nothing from the wallet and emits nothing, whatever its cause.
TEST(PurificationMaterials, UnneededMaterialsAndRunningBuildsAreRefused) {
    Town town;
    town.open_station(1);
    town.wallet->ranch_inventory["wool"] = 3;
    town.wallet->coins = 50;
    // Wool is a real material, but stage 1 does not ask for it.
    EXPECT_EQ(town.station.submit("wool", *town.wallet), 0);
    EXPECT_EQ(town.station.submit("gold", *town.wallet), 0);
    // Stage 1 does need coins, so the running build is the one reason for the refusal here.
    town.station.construction_remaining = 3.0;
    EXPECT_EQ(town.station.submit("coins", *town.wallet), 0);
    town.station.construction_remaining = 0.0;
    town.station.stage = 5;
    EXPECT_EQ(town.station.submit("coins", *town.wallet), 0);
    EXPECT_EQ(town.wallet->coins, 50);
    EXPECT_EQ(town.wallet->ranch_inventory["wool"], 3);
    EXPECT_TRUE(town.signals.empty());
}

// Stage 0 has no needs and takes 0 seconds, so start_build finishes it inside the call and leaves
// no countdown behind. An open fourth scene is still required.
TEST(PurificationBuild, TheSurveyOfStageZeroCompletesAtOnce) {
    Town town;
    EXPECT_FALSE(town.station.start_build(*town.wallet, town.beavers));  // the station is not open
    town.wallet->fourth_scene_unlocked = true;
    town.clear_signals();
    ASSERT_TRUE(town.station.start_build(*town.wallet, town.beavers));
    EXPECT_EQ(town.station.stage, 1);
    EXPECT_EQ(town.station.construction_remaining, 0.0);
    // The completion signal carries the new stage, 1, and comes before both change signals. The
    // exact sequence is pinned, so a reordering shows up here.
    EXPECT_EQ(town.signals, (std::vector<std::string>{"stage_completed 1", "station.changed", "station.changed"}));
}

// Each condition is broken alone and then repaired, so every refusal has one cause: a locked
// builder, one with a job, one on strike, or a missing material.
TEST(PurificationBuild, ABuildNeedsEveryMaterialAndAFreeAvailableBuilder) {
    Town town;
    town.open_station(2);
    town.fill_needs();
    EXPECT_FALSE(town.station.can_build(*town.wallet, town.beavers));  // dali is locked
    town.settle("dali", 3);
    town.settle("redhat", 3);
    EXPECT_TRUE(town.station.can_build(*town.wallet, town.beavers));
    // The builder may not hold a job at the farm or the ranch while a build starts; both slots are
    // tried in turn.
    town.station.farm_worker = "dali";
    EXPECT_FALSE(town.station.can_build(*town.wallet, town.beavers));
    town.station.farm_worker.clear();
    town.station.ranch_worker = "dali";
    EXPECT_FALSE(town.station.can_build(*town.wallet, town.beavers));
    town.station.ranch_worker.clear();
    // No hearts left means a strike. Settling dali again with 3 hearts ends it.
    town.settle("dali", 0);
    EXPECT_FALSE(town.station.can_build(*town.wallet, town.beavers));  // striking
    town.settle("dali", 3);
    // One short of the 3 milk needed, while the other needs stay filled.
    town.station.submitted["milk"] = 2;
    EXPECT_FALSE(town.station.can_build(*town.wallet, town.beavers));
    town.fill_needs();
    town.clear_signals();
    ASSERT_TRUE(town.station.start_build(*town.wallet, town.beavers));
    // The countdown starts at stage 2's full time of 25 seconds. The stage itself is not completed
    // in the same call, as it is in the survey.
    EXPECT_DOUBLE_EQ(town.station.construction_remaining, 25.0);
    EXPECT_EQ(town.signals, std::vector<std::string>{"station.changed"});
    EXPECT_FALSE(town.station.can_build(*town.wallet, town.beavers));  // one build at a time
}

// A boss gives 3 parts and a core, an ordinary enemy 1 part, so the stock is 4 parts and 1 core
// after both.
TEST(PurificationBuild, KillsFeedTheBattleMaterials) {
    Town town;
    const MaterialDrop boss = town.station.record_kill(true);
    EXPECT_EQ(boss.parts, 3);
    EXPECT_EQ(boss.cores, 1);
    town.station.record_kill(false);
    EXPECT_EQ(town.station.materials["parts"], 4);
    EXPECT_EQ(town.station.materials["cores"], 1);
    // One signal for each kill.
    EXPECT_EQ(town.count("station.changed"), 2);
    // The three parts of the next boss find no room, so the stock stays at the limit.
    town.station.materials["parts"] = CultivationState::MAX_WHOLE;  // saturates, never overflows
    town.station.record_kill(true);
    EXPECT_EQ(town.station.materials["parts"], CultivationState::MAX_WHOLE);
}

// Each refusal leaves the produce alone; the last attempt could not succeed with exactly 2 carrots
// and 1 potato if an earlier one had taken any.
TEST(PurificationSupply, CraftingTakesTwoCarrotsAndAPotato) {
    Town town;
    town.wallet->produce["carrot"] = 2;
    town.wallet->produce["potato"] = 1;
    town.station.stage = 1;
    EXPECT_FALSE(town.station.craft_supply(*town.wallet));  // the workshop opens at stage 2
    town.station.stage = 2;
    // The store is full at 99, so nothing is cooked and no produce is spent.
    town.station.supplies = 99;
    EXPECT_FALSE(town.station.craft_supply(*town.wallet));
    town.station.supplies = 3;
    town.clear_signals();
    ASSERT_TRUE(town.station.craft_supply(*town.wallet));
    EXPECT_EQ(town.station.supplies, 4);
    EXPECT_EQ(town.wallet->produce["carrot"], 0);
    EXPECT_EQ(town.wallet->produce["potato"], 0);
    EXPECT_EQ(town.wallet.changes(), 1);
    EXPECT_EQ(town.signals, std::vector<std::string>{"station.changed"});
    // The produce is gone now, and the second soup fails for that reason alone.
    EXPECT_FALSE(town.station.craft_supply(*town.wallet));
}

// Packing moves one soup from the station's store to the run's supply_ready flag. The run must be
// unspun, not lost and without a soup packed or used.
TEST(PurificationSupply, OneSoupPerRunBeforeItsFirstSpin) {
    Town town;
    town.station.stage = 2;
    town.station.supplies = 2;
    BattleModel battle(5);
    ASSERT_TRUE(town.station.pack_supply(battle));
    EXPECT_TRUE(battle.supply_ready);
    EXPECT_EQ(town.station.supplies, 1);
    // One soup is left, so the refusal comes from the run and not from the store.
    EXPECT_FALSE(town.station.pack_supply(battle));  // already packed

    // A new battle for each condition, so that no earlier flag can be the cause. The store still
    // holds one soup through all of them.
    BattleModel spun(5);
    spun.spin({"blade", "fire", "frost"});
    // Makes sure the spin was counted; otherwise the next check would be testing an unspun run.
    ASSERT_EQ(spun.spin_count, 1);
    EXPECT_FALSE(town.station.pack_supply(spun));

    BattleModel used(5);
    used.supply_used = true;
    EXPECT_FALSE(town.station.pack_supply(used));
    BattleModel lost(5);
    lost.game_over = true;
    EXPECT_FALSE(town.station.pack_supply(lost));

    BattleModel fresh(5);
    // An empty store and a stage below 2 each stop the packing for a run that would accept it.
    town.station.supplies = 0;
    EXPECT_FALSE(town.station.pack_supply(fresh));
    town.station.supplies = 1;
    town.station.stage = 1;
    EXPECT_FALSE(town.station.pack_supply(fresh));
    EXPECT_FALSE(fresh.supply_ready);
}

// Walks through the rules on one town, each step building on the jobs set before it, so the order
// of the calls matters.
TEST(PurificationWorkers, AssigningFollowsTheStageTheBuildAndTheOtherJob) {
    Town town;
    town.settle("dali", 3);
    town.settle("redhat", 3);
    town.open_station(2);
    EXPECT_FALSE(town.station.assign("farm", "redhat", town.beavers));  // workers come at stage 3
    town.open_station(3);
    EXPECT_FALSE(town.station.assign("mine", "redhat", town.beavers));
    ASSERT_TRUE(town.station.assign("farm", "redhat", town.beavers));
    // The farm's worker stands first and the ranch's second. An empty string keeps the place of a
    // job with no worker.
    EXPECT_EQ(town.beavers.dispatch_workers, (std::vector<std::string>{"redhat", ""}));
    EXPECT_FALSE(town.station.assign("ranch", "redhat", town.beavers));  // holds the other job
    EXPECT_TRUE(town.station.assign("farm", "redhat", town.beavers));    // the same job again
    EXPECT_FALSE(town.station.assign("ranch", "aili", town.beavers));    // locked
    EXPECT_FALSE(town.station.assign("ranch", "otter", town.beavers));

    // Dali is the builder at stage 3, so a running countdown keeps him from a job until it reaches
    // 0.
    town.station.construction_remaining = 10.0;
    EXPECT_FALSE(town.station.assign("ranch", "dali", town.beavers));  // the builder at work
    town.station.construction_remaining = 0.0;
    ASSERT_TRUE(town.station.assign("ranch", "dali", town.beavers));
    EXPECT_EQ(town.beavers.dispatch_workers, (std::vector<std::string>{"redhat", "dali"}));
    // The dispatched red-hat cannot water.
    EXPECT_FALSE(town.beavers.set_watering_active(true));
    // An empty id frees the job and is passed on to the beaver town, which is why redhat can water
    // afterwards.
    EXPECT_TRUE(town.station.assign("farm", "", town.beavers));
    EXPECT_TRUE(town.beavers.set_watering_active(true));
    // While she waters she is no worker.
    EXPECT_FALSE(town.station.worker_available("redhat", town.beavers));
    EXPECT_FALSE(town.station.assign("farm", "redhat", town.beavers));
    // The empty id clears a job but does not name an available worker.
    EXPECT_FALSE(town.station.worker_available("", town.beavers));
}

// The list is rebuilt from the station at each sync. Below stage 3 it is emptied, which removes
// the stale entry; from stage 3 it has two places, even when both are free.
TEST(PurificationWorkers, DispatchListIsEmptyBelowStageThree) {
    Town town;
    town.beavers.dispatch_workers = {"x"};
    town.station.stage = 2;
    town.station.sync_dispatch_workers(town.beavers);
    EXPECT_TRUE(town.beavers.dispatch_workers.empty());
    town.station.stage = 3;
    town.station.sync_dispatch_workers(town.beavers);
    EXPECT_EQ(town.beavers.dispatch_workers, (std::vector<std::string>{"", ""}));
}

// The stage is first limited to 0 to 5, then placed in an atlas of 512-pixel cells, three to a
// row. Stage 9 becomes 5, which is row 1, column 2, at x 1024 and y 512.
TEST(PurificationPictures, StagesUseTheirOwnPictureOrTheirAtlasCell) {
    const StationTexture nine = PurificationState::station_texture(9);
    EXPECT_TRUE(nine.atlas_cell);
    EXPECT_EQ(nine.path, "assets/purification/station_stages.png");
    EXPECT_EQ(nine.x, 1024);
    EXPECT_EQ(nine.y, 512);
    EXPECT_EQ(nine.width, 512);
    const StationTexture four = PurificationState::station_texture(4);
    EXPECT_EQ(four.x, 512);
    EXPECT_EQ(four.y, 512);
    // A negative stage becomes 0, the first cell.
    const StationTexture below = PurificationState::station_texture(-3);
    EXPECT_EQ(below.x, 0);
    EXPECT_EQ(below.y, 0);
    std::vector<std::string> asked;
    // The callback says whether a stage has its own picture. Answering yes selects the single
    // file, and the list shows that just the limited stage, 5, was asked for.
    const StationTexture own = PurificationState::station_texture(9, [&](const std::string& path) {
        asked.push_back(path);
        return true;
    });
    EXPECT_FALSE(own.atlas_cell);
    EXPECT_EQ(own.path, "assets/purification/stages/stage_5.png");
    EXPECT_EQ(asked, std::vector<std::string>{"assets/purification/stages/stage_5.png"});
}

}  // namespace
