// The arrival guide inside the wallet: the starter kit, the quick plot, the one-time coin
// rewards, the gift chicken and its feed, and the goal of each step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/models/wallet_test_support.hpp"

namespace {

using namespace orvane;
using wallet_test::open_ranch;
using wallet_test::TestWallet;

// The exact text the player sees. It must match the kit's amounts, so a change to the kit has to
// be made here too.
const std::string kKitMessage = "启程物资：胡萝卜种子 3、土豆种薯 2、金币 10";

// The first drop after the guide begins pays the kit as well as its own seed. The kit flag then
// blocks a second payment.
TEST(WalletArrivalKit, FirstSeedDropGrantsTheKitOnce) {
    TestWallet w;
    w->begin_arrival();
    // The two queued numbers fix the random drop as one carrot seed, which makes the totals below
    // exact.
    w.rng->queue_int(0);
    w.rng->queue_int(1);
    w.clear_signals();
    const SeedDrop drop = w->add_random_seed_drop();
    EXPECT_EQ(drop.crop_id, "carrot");
    EXPECT_EQ(w->seeds["carrot"], 4);  // the kit's 3 and the drop's 1
    EXPECT_EQ(w->seeds["potato"], 2);
    EXPECT_EQ(w->coins, 10);
    EXPECT_TRUE(w->arrival->kit);
    // The kit emits its reward and a change, then the drop emits its own change.
    EXPECT_EQ(w.signals, (std::vector<std::string>{"arrival_rewarded", "changed", "changed"}));
    EXPECT_EQ(w.messages, std::vector<std::string>{kKitMessage});

    w.clear_signals();
    EXPECT_FALSE(w->grant_arrival_kit());
    EXPECT_EQ(w->coins, 10);
    EXPECT_TRUE(w.signals.empty());

    // A copy of the flags, taken so that the second begin_arrival has something to be compared
    // with.
    const ArrivalFlags before = *w->arrival;
    w->begin_arrival();  // a running guide is left as it is
    EXPECT_EQ(*w->arrival, before);
}

// The same actions are tried before and after the kit: the quick plot and the harvest reward both
// wait for it.
TEST(WalletArrivalFarm, QuickPlotAndFirstHarvest) {
    TestWallet w;
    w->begin_arrival();
    w->seeds["corn"] = 3;
    // Nothing remains to grow, so plot 0 can be harvested at once.
    w->plots[0] = PlotRecord{"beet", 0.0};
    w.rng->queue_int(2);
    w.clear_signals();
    ASSERT_TRUE(w->harvest(0));  // before the kit: no reward
    EXPECT_EQ(w->coins, 0);
    // The early harvest does not set the flag, so the reward is still open for the first harvest
    // after the kit.
    EXPECT_FALSE(w->arrival->harvest);
    EXPECT_EQ(w.signals, std::vector<std::string>{"changed"});
    EXPECT_TRUE(w->plant(1, "corn"));
    EXPECT_EQ(w->plots[1].remaining, 3000.0);  // no quick plot before the kit either

    // The kit puts carrot and potato seeds in the bag, which gives plant_all something for the
    // free plots besides the corn.
    ASSERT_TRUE(w->grant_arrival_kit());
    const auto planted = w->plant_all();
    ASSERT_FALSE(planted.empty());
    EXPECT_EQ(planted[0].plot, 0);
    // The first plot planted after the kit gets 60 seconds in place of its crop's own time. Plot
    // 2, planted in the same call, grows at the normal pace, so the speed-up applies once.
    EXPECT_EQ(w->plots[0].remaining, 60.0);  // whatever the crop
    EXPECT_EQ(w->plots[2].remaining, CultivationDB::crop(w->plots[2].crop_id).grow_seconds);
    EXPECT_TRUE(w->arrival->quick_plot);

    // Exactly the quick plot's time, so it is ripe while the slower plots are still growing.
    ASSERT_TRUE(w->advance_online(60.0));
    w.clear_signals();
    // The coins are read just before the harvest, so the check measures the reward of 20 alone.
    const std::int64_t coins = w->coins;
    ASSERT_TRUE(w->harvest(0));
    EXPECT_EQ(w->coins, coins + 20);
    EXPECT_EQ(w.signals, (std::vector<std::string>{"arrival_rewarded", "changed"}));
    EXPECT_EQ(w.messages, std::vector<std::string>{"主线奖励：首次收获 · 金币 +20"});
    EXPECT_FALSE(w->_award_arrival("harvest", 20));  // once
    // A name that is no flag is refused like a reward already paid.
    EXPECT_FALSE(w->_award_arrival("no_such_flag", 20));
}

// Opening the ranch during the guide brings a chicken and a feed pack, even before the kit. The
// coin reward for collecting still needs the kit.
TEST(WalletArrivalRanch, GiftChickenFeedAndFirstCollection) {
    TestWallet w;
    w->begin_arrival();
    w->record_daily_event("beaver_talks", 1);  // sets `talked` even before the kit
    EXPECT_TRUE(w->arrival->talked);
    EXPECT_FALSE(w->use_arrival_feed());  // the ranch is closed
    // Enough coins and produce for unlock_third_scene to succeed.
    w->coins = 20;
    w->produce["carrot"] = 6;
    w->produce["potato"] = 4;
    ASSERT_TRUE(w->unlock_third_scene());
    ASSERT_EQ(w->ranch_animals.size(), 1u);
    // The gift is compared as a whole record, so any field that changes shows up.
    RanchAnimal gift;
    gift.id = "ranch_1";
    gift.type = "chicken";
    gift.variant = "white";
    gift.age = 600.0;
    // Half of the 240 seconds a chicken needs, so the first egg comes early.
    gift.progress = 120.0;
    gift.x = 0.48;
    gift.y = 0.44;
    EXPECT_EQ(w->ranch_animals[0], gift);
    EXPECT_EQ(w->next_ranch_animal_id, 2);  // the gift takes its number like a purchase
    EXPECT_TRUE(w->arrival->ranch_gift);
    EXPECT_TRUE(w->arrival->feed_pack);

    w.clear_signals();
    EXPECT_TRUE(w->use_arrival_feed());
    // The pack is worth 8 units. At 240 seconds a unit, the 360 seconds run below use 1.5 of them,
    // so the chicken does not go hungry in this test.
    EXPECT_EQ(w->ranch_feed_units, 8.0);
    EXPECT_FALSE(w->arrival->feed_pack);
    EXPECT_FALSE(w->use_arrival_feed());
    // The refused second use adds no signal of its own.
    EXPECT_EQ(w.changes(), 1);

    // The gift's 120 and these 120 seconds make 240, and the first pile drops.
    ASSERT_TRUE(w->advance_online(120.0));
    ASSERT_EQ(w->ranch_ground_outputs.size(), 1u);
    const std::string pile = w->ranch_ground_outputs[0].id;
    ASSERT_TRUE(w->collect_ranch_output(pile));  // before the kit: no reward
    // The flag stays clear, so this collection does not use up the reward.
    EXPECT_FALSE(w->arrival->ranch_output);

    ASSERT_TRUE(w->grant_arrival_kit());
    // A full round of 240 seconds, since the progress started again after the first pile.
    ASSERT_TRUE(w->advance_online(240.0));
    w.clear_signals();
    const std::int64_t coins = w->coins;
    ASSERT_TRUE(w->collect_ranch_output(w->ranch_ground_outputs[0].id));
    EXPECT_EQ(w->coins, coins + 30);
    EXPECT_EQ(w.messages, std::vector<std::string>{"主线奖励：首次牧场收集 · 金币 +30"});
    EXPECT_EQ(w.signals, (std::vector<std::string>{"arrival_rewarded", "changed"}));
    // One egg from each of the two piles. The first was collected without a reward but still
    // entered the store.
    EXPECT_EQ(w->ranch_inventory["white_egg"], 2);
}

// Without begin_arrival the wallet has no flags at all. Planting and opening the ranch work as
// usual, but with no quick plot, gift or coins.
TEST(WalletArrivalIdle, WithoutTheGuideEveryRewardIsRefused) {
    TestWallet w;
    w->seeds["corn"] = 1;
    w->coins = 20;
    w->produce["carrot"] = 6;
    w->produce["potato"] = 4;
    EXPECT_FALSE(w->grant_arrival_kit());
    EXPECT_FALSE(w->_award_arrival("harvest", 20));
    ASSERT_TRUE(w->plant(0, "corn"));
    EXPECT_EQ(w->plots[0].remaining, 3000.0);
    // With no guide the goal depends on the scenes alone: first the ranch gate, then the station
    // gate, then the station.
    ArrivalGoal goal = w->arrival_goal();
    EXPECT_EQ(goal.title, "继续修复河湾");
    EXPECT_EQ(goal.route, "ranch_gate");
    ASSERT_TRUE(w->unlock_third_scene());
    EXPECT_TRUE(w->ranch_animals.empty());
    EXPECT_FALSE(w->use_arrival_feed());
    EXPECT_EQ(w->arrival_goal().route, "station_gate");
    w->fourth_scene_unlocked = true;
    goal = w->arrival_goal();
    EXPECT_EQ(goal.title, "让清水流回河湾");
    EXPECT_EQ(goal.route, "station");
    EXPECT_EQ(goal.action, "前往净水工程");
    // None of the calls above may start the guide by themselves.
    EXPECT_FALSE(w->arrival);
}

// The goal is the first unmet step in a fixed order, and each row here meets one more.
TEST(WalletArrivalGoal, OneRowPerMissingStep) {
    struct Step {
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*apply)(CultivationState&);
        const char* title;
        const char* route;
        const char* action;
    };
    // The changes add up on one wallet, so the rows cannot be reordered. The feed step is set by
    // opening the ranch with a pack in hand, and using the pack moves the goal on.
    const Step steps[] = {
        {[](CultivationState&) {}, "带回第一份希望", "battle", "继续战斗"},
        {[](CultivationState& w) { w.arrival->kit = true; }, "种下第一株作物", "farm", "前往农场"},
        {[](CultivationState& w) { w.arrival->quick_plot = true; }, "收获第一份口粮", "farm", "查看农场"},
        {[](CultivationState& w) { w.arrival->harvest = true; }, "去认识狸宝", "town", "前往河狸湾"},
        {[](CultivationState& w) { w.arrival->talked = true; }, "修复牧场入口", "ranch_gate", "查看开放条件"},
        {[](CultivationState& w) {
             w.third_scene_unlocked = true;
             w.arrival->feed_pack = true;
         },
         "给新伙伴添上食物", "feed", "去投放饲料"},
        {[](CultivationState& w) { w.arrival->feed_pack = false; }, "收起第一枚鸡蛋", "third", "前往牧场"},
        {[](CultivationState& w) { w.arrival->ranch_output = true; }, "发现废弃净水站", "station_gate", "查看净水工程"},
        {[](CultivationState& w) { w.fourth_scene_unlocked = true; }, "让清水流回河湾", "station", "前往净水工程"},
    };
    // Made outside the loop so that each step starts from the flags left by the one before.
    TestWallet w;
    w->begin_arrival();
    for (const Step& step : steps) {
        step.apply(*w);
        const ArrivalGoal goal = w->arrival_goal();
        EXPECT_EQ(goal.title, step.title);
        EXPECT_EQ(goal.route, step.route);
        EXPECT_EQ(goal.action, step.action);
        EXPECT_FALSE(goal.body.empty());
    }
    // A row stays the goal until its own condition is met, whatever came later.
    TestWallet skipped;
    skipped->begin_arrival();
    *skipped->arrival = ArrivalFlags{true, true, true, false, true, false, true, false, false, false};
    // The ranch is already open, yet talking to the beaver is still missing, so that earlier step
    // remains the goal.
    skipped->third_scene_unlocked = true;
    EXPECT_EQ(skipped->arrival_goal().title, "去认识狸宝");
    EXPECT_EQ(skipped->arrival_goal().body,
              "到河狸湾和狸宝说句话。最初的 10 金币可以帮他修复河狸之家，听听伙伴们的故事。");
}

}  // namespace
