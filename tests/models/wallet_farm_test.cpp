// The wallet's farm and pets: seed drops, planting, plant-all, growth, harvest, feeding, fusion.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "tests/models/wallet_test_support.hpp"

namespace {

using namespace orvane;
using wallet_test::TestWallet;

TEST(WalletFarmSeeds, RandomDropAndAddSeed) {
    TestWallet w;
    // Queued numbers are drawn in order: the first picks the crop, the second the amount.
    w.rng->queue_int(7);  // corn
    w.rng->queue_int(2);
    w.clear_signals();
    const SeedDrop drop = w->add_random_seed_drop();
    EXPECT_EQ(drop.crop_id, "corn");
    EXPECT_EQ(drop.amount, 2);
    EXPECT_EQ(drop.name, "玉米种子");
    EXPECT_EQ(w->seeds["corn"], 2);
    EXPECT_EQ(w.signals, std::vector<std::string>{"changed"});

    w.clear_signals();
    // An id that is no crop is ignored and gets no entry. That is checked with count, because
    // reading it through [] would create one.
    w->add_seed("tomato", 3);
    w->add_seed("beet", 0);
    w->add_seed("beet", -4);
    EXPECT_EQ(w->seeds["beet"], 0);
    EXPECT_EQ(w->seeds.count("tomato"), 0u);
    EXPECT_TRUE(w.signals.empty());
    w->add_seed("beet", 3);
    EXPECT_EQ(w->seeds["beet"], 3);
    EXPECT_EQ(w.changes(), 1);
}

TEST(WalletFarmPlant, RefusalsChangeNothing) {
    TestWallet w;
    w->seeds["carrot"] = 2;
    w->plots[3] = PlotRecord{"potato", 100.0};  // growing
    // A mature plot is still occupied and has to be harvested before it takes a new seed. With two
    // carrot seeds in stock, the refusals for carrot come from the plot and not from a lack of
    // seeds.
    w->plots[4] = PlotRecord{"potato", 0.0};    // mature
    const auto plots_before = w->plots;
    w.clear_signals();
    const std::pair<std::int64_t, const char*> refused[] = {
        {-1, "carrot"}, {20, "carrot"}, {0, "tomato"}, {3, "carrot"}, {4, "carrot"}, {0, "beet"},  // no beet seeds
    };
    for (const auto& [plot, crop] : refused) EXPECT_FALSE(w->plant(plot, crop)) << plot << " " << crop;
    EXPECT_EQ(w->plots, plots_before);
    EXPECT_EQ(w->seeds["carrot"], 2);
    EXPECT_TRUE(w.signals.empty());

    EXPECT_TRUE(w->plant(0, "carrot"));
    EXPECT_EQ(w->plots[0], (PlotRecord{"carrot", 300.0}));
    EXPECT_EQ(w->seeds["carrot"], 1);
    EXPECT_EQ(w->daily_counters["seeds_planted"], 1);
    EXPECT_EQ(w.signals, std::vector<std::string>{"changed"});
}

TEST(WalletFarmPlant, PlantAllEvensOutTheExpectedStock) {
    TestWallet w;
    w->seeds["carrot"] = 5;
    w->seeds["potato"] = 1;
    // Each free plot in turn gets the crop with the lowest expected stock among those with seeds
    // left. Both start at 0 and the tie goes to the carrot; its expected yield then leaves the
    // potato lower, so the potato is second. With that seed used up, the other four plots take
    // carrots.
    const std::vector<PlantingEntry> planted = w->plant_all();
    ASSERT_EQ(planted.size(), 6u);
    const char* crops[] = {"carrot", "potato", "carrot", "carrot", "carrot", "carrot"};
    for (std::size_t i = 0; i < planted.size(); ++i) {
        EXPECT_EQ(planted[i].plot, static_cast<std::int64_t>(i));
        EXPECT_EQ(planted[i].crop_id, crops[i]);
        EXPECT_EQ(w->plots[i].crop_id, crops[i]);
    }
    for (std::size_t i = 6; i < w->plots.size(); ++i) EXPECT_TRUE(w->plots[i].empty());
    EXPECT_EQ(w->daily_counters["seeds_planted"], 6);

    TestWallet stocked;
    // Stored produce counts too: 4 potatoes against no carrots put the carrot first. Plot 0 is
    // taken, so planting starts at plot 1.
    stocked->produce["potato"] = 4;
    stocked->seeds["carrot"] = 1;
    stocked->seeds["potato"] = 1;
    stocked->plots[0] = PlotRecord{"corn", 50.0};  // a planted plot counts its mean yield
    const auto entries = stocked->plant_all();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].plot, 1);
    EXPECT_EQ(entries[0].crop_id, "carrot");
    EXPECT_EQ(entries[1].crop_id, "potato");

    TestWallet empty;
    empty.clear_signals();
    EXPECT_TRUE(empty->plant_all().empty());
    EXPECT_TRUE(empty.signals.empty());
}

TEST(WalletFarmGrowth, PlotStatesOnlineAndOffline) {
    // One carrot (300 s) through growing, mature and harvested; each step online or away.
    struct Step {
        bool offline;
        double seconds;
        bool changed;
        double remaining;
    };
    // The steps build on each other, so their order matters. Online time counts in full and
    // offline time at half: 200 - 200 / 2 = 100, then 100 - 90 = 10, and 10 - 25 stops at 0. The
    // return value tells whether a plot moved, so zero, negative and idle steps give false.
    const Step steps[] = {
        {false, 0.0, false, 300.0},   {false, -5.0, false, 300.0}, {false, 100.0, true, 200.0},
        {true, 200.0, true, 100.0},   // half rate away
        {false, 90.0, true, 10.0},    {false, 25.0, true, 0.0},    // not below 0: mature
        {false, 50.0, false, 0.0},    {true, 3600.0, false, 0.0},  // mature plots do not grow
    };
    TestWallet w;
    w->seeds["carrot"] = 1;
    ASSERT_TRUE(w->plant(0, "carrot"));
    w.clear_signals();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.seconds);
        const bool changed = step.offline ? w->advance_offline(step.seconds) : w->advance_online(step.seconds);
        EXPECT_EQ(changed, step.changed);
        EXPECT_EQ(w->plots[0].remaining, step.remaining);
        EXPECT_EQ(w->plots[0].crop_id, "carrot");
    }
    EXPECT_TRUE(w.signals.empty());  // time steps emit nothing
    EXPECT_TRUE(w->plots[0].mature());

    w.rng->queue_int(3);
    const auto harvested = w->harvest(0);
    ASSERT_TRUE(harvested);
    // Mature and empty plots both have 0 left. The crop id tells them apart, so harvesting has to
    // clear it.
    EXPECT_TRUE(w->plots[0].empty());
    EXPECT_EQ(w->plots[0].remaining, 0.0);
    EXPECT_FALSE(w->advance_online(10.0));  // empty plots do not grow

    TestWallet away;
    away->plots[0] = PlotRecord{"corn", 3000.0};
    away->plots[1] = PlotRecord{"beet", 2700.0};
    // At half rate, 3600 s away take 1800 off each plot.
    EXPECT_TRUE(away->advance_offline(3600.0));
    EXPECT_EQ(away->plots[0].remaining, 1200.0);
    EXPECT_EQ(away->plots[1].remaining, 900.0);
    EXPECT_FALSE(away->accelerate_crops(-30.0));
    EXPECT_EQ(away->plots[0].remaining, 1200.0);
    // accelerate_crops takes its seconds in full: 1200 - 200 = 1000.
    EXPECT_TRUE(away->accelerate_crops(200.0));
    EXPECT_EQ(away->plots[0].remaining, 1000.0);
    // Ordered comparisons with NaN are false, so a guard that looks for seconds <= 0 would let it
    // through, and the remaining time could become NaN for good.
    EXPECT_FALSE(away->advance_online(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(away->plots[0].remaining, 1000.0);
}

TEST(WalletFarmHarvest, YieldCountsAndRefusals) {
    TestWallet w;
    w->plots[0] = PlotRecord{"potato", 0.0};
    w->plots[1] = PlotRecord{"carrot", 5.0};
    w->plots[2] = PlotRecord{"beet", 0.0};
    w.clear_signals();
    EXPECT_FALSE(w->harvest(1));  // growing
    EXPECT_FALSE(w->harvest(5));  // empty
    EXPECT_FALSE(w->harvest(-1));
    EXPECT_FALSE(w->harvest(20));
    EXPECT_TRUE(w.signals.empty());

    // Each mature plot draws one number: plot 0 takes the 4 and plot 2 the 1. The growing carrot
    // between them draws nothing, or the beet would miss its number.
    w.rng->queue_int(4);
    w.rng->queue_int(1);
    const std::vector<HarvestResult> results = w->harvest_all();  // yields drawn in plot order
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].crop_id, "potato");
    EXPECT_EQ(results[0].amount, 4);
    EXPECT_EQ(results[0].name, "土豆");
    EXPECT_EQ(results[1].crop_id, "beet");
    EXPECT_EQ(results[1].amount, 1);
    EXPECT_EQ(w->produce["potato"], 4);
    EXPECT_EQ(w->produce["beet"], 1);
    EXPECT_EQ(w->daily_counters["crops_harvested"], 5);  // produce, not plots
    // harvest_all signals once for each plot it harvests, not once for the whole call.
    EXPECT_EQ(w.changes(), 2);
    EXPECT_EQ(w->plots[1], (PlotRecord{"carrot", 5.0}));

    w.clear_signals();
    EXPECT_TRUE(w->harvest_all().empty());
    EXPECT_TRUE(w.signals.empty());
}

TEST(WalletPets, FeedingByTypeAndLevel) {
    struct Case {
        const char* type;
        const char* crop;
        std::int64_t level;
        std::int64_t xp;
        PetFeedResult result;
    };
    // A level costs 20 + 10 * level xp and the surplus carries over. Level 1 with 100 + 8 = 108
    // pays 30, then 40, and stands at level 3 with 38. Level 10 with 110 + 18 = 128 pays 120 and
    // keeps 8. At the top level of 20 the surplus, 228 - 210 = 18, is dropped. A preferred crop
    // gives more: a carrot is worth 8 to basket_fungus and 12 to moss_mouse.
    const Case cases[] = {
        {"basket_fungus", "carrot", 1, 0, {1, 8, 0, 8, false}},
        {"basket_fungus", "cabbage", 1, 0, {1, 27, 0, 27, true}},
        {"basket_fungus", "cabbage", 1, 20, {2, 17, 1, 27, true}},
        {"basket_fungus", "carrot", 1, 100, {3, 38, 2, 8, false}},  // 108: two levels at once
        {"moss_mouse", "carrot", 5, 0, {5, 12, 0, 12, true}},
        {"pipe_mole", "potato", 10, 110, {11, 8, 1, 18, true}},
        {"rain_sparrow", "beet", 3, 0, {3, 38, 0, 38, true}},
        {"rain_sparrow", "corn", 19, 200, {20, 0, 1, 28, false}},  // xp 0 at the top, not 18
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.crop);
        TestWallet w;
        w->produce[c.crop] = 2;
        w->pet_progress["pet"] = PetEntry{c.level, c.xp};
        w.clear_signals();
        const auto fed = w->feed_pet("pet", c.crop, c.type);
        ASSERT_TRUE(fed);
        EXPECT_EQ(fed->level, c.result.level);
        EXPECT_EQ(fed->xp, c.result.xp);
        EXPECT_EQ(fed->levels_gained, c.result.levels_gained);
        EXPECT_EQ(fed->xp_gain, c.result.xp_gain);
        EXPECT_EQ(fed->preferred, c.result.preferred);
        EXPECT_EQ(w->pet_level("pet"), c.result.level);
        EXPECT_EQ(w->pet_xp("pet"), c.result.xp);
        EXPECT_EQ(w->produce[c.crop], 1);
        EXPECT_EQ(w.signals, std::vector<std::string>{"changed"});
    }
}

TEST(WalletPets, RefusalsLookupsAndFusion) {
    TestWallet w;
    w->produce["carrot"] = 1;
    w->pet_progress["top"] = PetEntry{20, 0};
    w.clear_signals();
    EXPECT_FALSE(w->feed_pet("top", "carrot"));   // level 20 keeps the produce
    EXPECT_FALSE(w->feed_pet("", "carrot"));
    EXPECT_FALSE(w->feed_pet("new", "tomato"));
    EXPECT_FALSE(w->feed_pet("new", "beet"));     // no beet
    EXPECT_EQ(w->produce["carrot"], 1);
    EXPECT_TRUE(w.signals.empty());

    // An empty id reads as a new pet, level 1 with 0 xp, but is not stored.
    EXPECT_EQ(w->pet_level(""), 1);
    EXPECT_EQ(w->pet_xp(""), 0);
    EXPECT_EQ(w->pet_progress.count(""), 0u);
    EXPECT_EQ(w->pet_level("fresh"), 1);  // a lookup stores an entry that the save holds
    EXPECT_TRUE(w->save_data(wallet_test::kNow)["pet_progress"].contains("fresh"));

    // The fused pet takes the best single entry, by level first and xp second: 12/30 beats 12/5,
    // and the 100 xp of the level 9 pet play no part. Nothing is added up. "ghost" has no entry
    // and does not stop the fusion.
    w->pet_progress["a"] = PetEntry{12, 5};
    w->pet_progress["b"] = PetEntry{12, 30};
    w->pet_progress["c"] = PetEntry{9, 100};
    w.clear_signals();
    const auto inherited = w->inherit_pet_fusion({"a", "b", "c", "ghost"}, "fused");
    ASSERT_TRUE(inherited);
    EXPECT_EQ(*inherited, (PetEntry{12, 30}));
    EXPECT_EQ(w->pet_progress.at("fused"), (PetEntry{12, 30}));
    for (const char* gone : {"a", "b", "c", "ghost"}) EXPECT_EQ(w->pet_progress.count(gone), 0u);
    EXPECT_EQ(w.changes(), 1);

    // Materials without entries count as new pets, so the target gets level 1 and 0 xp. The
    // refusal for an empty target leaves "fused" in place: a failed fusion must not use up its
    // materials.
    EXPECT_EQ(*w->inherit_pet_fusion({"x", "y"}, "fresh"), (PetEntry{1, 0}));  // replaces its entry
    EXPECT_FALSE(w->inherit_pet_fusion({"fused"}, ""));
    EXPECT_EQ(w->pet_progress.count("fused"), 1u);
}

}  // namespace
