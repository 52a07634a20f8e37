// The wallet's ranch: its gates, feed, the shop, the production step, ground outputs and their
// pickup, butchering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/models/wallet_test_support.hpp"

namespace {

using namespace orvane;
using wallet_test::animal;
using wallet_test::open_ranch;
using wallet_test::OutputSignal;
using wallet_test::TestWallet;

// The gate costs 20 coins, 6 carrots and 4 potatoes. A refusal must take nothing at all, so every
// failing case also checks that the coins and both stocks are unchanged.
TEST(WalletRanchGate, OpensOnceForProduceAndCoins) {
    struct Case {
        std::int64_t coins, carrots, potatoes;
        bool opens;
    };
    // The first case pays the exact price, the next three are each one unit short in a single
    // currency, and the last has a surplus: 50 coins, 9 carrots and 9 potatoes leave 30, 3 and 5.
    const Case cases[] = {{20, 6, 4, true}, {19, 6, 4, false}, {20, 5, 4, false}, {20, 6, 3, false}, {50, 9, 9, true}};
    for (const Case& c : cases) {
        // Packs the case into one number for the failure message: 20 coins, 6 carrots and 4
        // potatoes show as 200604.
        SCOPED_TRACE(c.coins * 10000 + c.carrots * 100 + c.potatoes);
        TestWallet w;
        w->coins = c.coins;
        w->produce["carrot"] = c.carrots;
        w->produce["potato"] = c.potatoes;
        w.clear_signals();
        EXPECT_EQ(w->can_unlock_third_scene(), c.opens);
        EXPECT_EQ(w->unlock_third_scene(), c.opens);
        EXPECT_EQ(w->third_scene_unlocked, c.opens);
        EXPECT_EQ(w->coins, c.opens ? c.coins - 20 : c.coins);
        EXPECT_EQ(w->produce["carrot"], c.opens ? c.carrots - 6 : c.carrots);
        EXPECT_EQ(w->produce["potato"], c.opens ? c.potatoes - 4 : c.potatoes);
        EXPECT_EQ(w.changes(), c.opens ? 1 : 0);
        EXPECT_TRUE(w->ranch_animals.empty());  // no guide, no gift

        w.clear_signals();
        // A second call on an open ranch answers true without paying or signalling again. In the
        // refused cases nothing has changed since the first try, so the answer is still false.
        EXPECT_EQ(w->unlock_third_scene(), c.opens);  // open stays open and costs nothing more
        EXPECT_TRUE(w.signals.empty());
    }
}

// Takes one produce at a time from the largest stock: the reference for the batch.
CropCounts one_at_a_time(CropCounts produce, std::int64_t limit) {
    // The stock comes in by value, so the countdown below never touches the caller's map. A crop
    // gets an entry here only once one of it is taken, which keeps zero counts out of the
    // comparison with the batch.
    CropCounts consumed;
    for (std::int64_t n = 0; n < limit; ++n) {
        std::string best;
        // The strict comparison lets the earlier crop in CROP_IDS win a tie, so the batch has to
        // break ties in the same order. Testing best.empty() first avoids looking up an empty crop
        // name.
        for (std::string_view id : CultivationDB::CROP_IDS)
            if (produce[std::string(id)] > 0 && (best.empty() || produce[std::string(id)] > produce[best])) best = id;
        // No crop has anything left, so a limit above the total stock ends here with fewer taken
        // than asked.
        if (best.empty()) break;
        --produce[best];
        ++consumed[best];
    }
    return consumed;
}

TEST(WalletRanchFeed, BatchTakesFromTheLargestStocks) {
    // The equal stocks of carrot and potato force a tie at once. After one of each is taken both
    // stand at 4, level with pepper, so a limit of 3 already has to choose among three crops.
    const CropCounts stocks = {{"carrot", 5}, {"potato", 5}, {"cabbage", 2}, {"corn", 1}, {"pepper", 4}};
    // The stocks hold 17 in total: 16 leaves one behind, 17 empties them exactly and 40 asks for
    // more than there is. The limit 0 must consume nothing and stay silent.
    for (std::int64_t limit : {0, 1, 2, 3, 4, 7, 10, 13, 16, 17, 40}) {
        SCOPED_TRACE(limit);
        TestWallet w;
        for (const auto& [id, count] : stocks) w->produce[id] = count;
        w.clear_signals();
        const FeedBatchResult batch = w->add_ranch_feed_batch(limit);
        const CropCounts expected = one_at_a_time(stocks, limit);
        EXPECT_EQ(batch.consumed, expected);
        double units = 0.0;
        for (const auto& [id, count] : expected) {
            units += RanchDB::feed_units(id, count);
            EXPECT_EQ(w->produce[id], stocks.at(id) - count);
        }
        // The sums are compared exactly, not within a tolerance, so the batch has to arrive at the
        // very same double as this crop by crop addition.
        EXPECT_EQ(batch.units, units);
        EXPECT_EQ(w->ranch_feed_units, units);
        EXPECT_EQ(w.changes(), units > 0.0 ? 1 : 0);
    }

    TestWallet hungry;  // a huge limit stops when the produce is gone
    // The expected counts are written by hand here, because one_at_a_time would loop once for
    // every single beet.
    hungry->produce["beet"] = CultivationState::MAX_WHOLE;
    hungry->produce["corn"] = 3;
    const FeedBatchResult all = hungry->add_ranch_feed_batch(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(all.consumed.at("beet"), CultivationState::MAX_WHOLE);
    EXPECT_EQ(all.consumed.at("corn"), 3);
    EXPECT_EQ(hungry->produce["beet"], 0);

    TestWallet bare;
    bare.clear_signals();
    // With no produce the default limit gives an empty result, and a negative limit acts like
    // zero. Neither call may emit a signal.
    EXPECT_TRUE(bare->add_ranch_feed_batch().consumed.empty());
    EXPECT_EQ(bare->add_ranch_feed_batch(-3).units, 0.0);
    EXPECT_TRUE(bare.signals.empty());
}

TEST(WalletRanchFeed, SingleCropFeedAndItsRefusals) {
    TestWallet w;
    w->produce["corn"] = 3;
    w.clear_signals();
    // Asking for 4 of 3 corn is refused whole instead of feeding the 3 there are, unlike the
    // batch, which takes what it can get.
    EXPECT_EQ(w->add_ranch_feed("corn", 4), 0.0);
    EXPECT_EQ(w->add_ranch_feed("corn", 0), 0.0);
    EXPECT_EQ(w->add_ranch_feed("tomato", 1), 0.0);
    EXPECT_TRUE(w.signals.empty());
    EXPECT_EQ(w->add_ranch_feed("corn", 3), 18.0);  // feed needs no open ranch
    EXPECT_EQ(w->produce["corn"], 0);
    EXPECT_EQ(w->ranch_feed_units, 18.0);
    EXPECT_EQ(w.changes(), 1);
}

TEST(WalletRanchShop, BuysAnimalsWithinTheLimits) {
    TestWallet w;
    w->coins = 500;
    // 500 coins would pay for the cow, so only the closed ranch can cause this refusal.
    EXPECT_FALSE(w->buy_ranch_animal("cow"));  // the ranch is closed
    open_ranch(*w, 100);
    w.clear_signals();
    // A grown chicken is not for sale although it is a real ranch type; the shop has chicks, which
    // grow into one. The other two names are no types at all.
    for (const char* type : {"chicken", "goat", ""}) EXPECT_FALSE(w->buy_ranch_animal(type)) << type;
    w->coins = 94;
    EXPECT_FALSE(w->buy_ranch_animal("cow"));
    EXPECT_TRUE(w.signals.empty());

    // The purchase draws x first and y second, so the order of these two queued values decides
    // which coordinate each one lands in.
    w.rng->queue_real(0.5);
    w.rng->queue_real(0.25);
    const auto pig = w->buy_ranch_animal("pig");
    ASSERT_TRUE(pig);
    // The refused purchases above used up no id, so the first animal really bought is number 1.
    EXPECT_EQ(pig->id, "ranch_1");
    EXPECT_EQ(pig->type, "pig");
    EXPECT_EQ(pig->variant, "");
    EXPECT_EQ(pig->weight, 50.0);
    EXPECT_DOUBLE_EQ(pig->x, 0.5);   // 0.15 + 0.7 × 0.5
    EXPECT_DOUBLE_EQ(pig->y, 0.37);  // 0.22 + 0.6 × 0.25
    // The pig costs 45: 94 - 45 = 49.
    EXPECT_EQ(w->coins, 49);
    EXPECT_EQ(w->next_ranch_animal_id, 2);
    EXPECT_EQ(w->ranch_animals.back(), *pig);
    EXPECT_EQ(w.changes(), 1);

    // Plenty of coins, so that the head count is the only thing left that can refuse. The pig and
    // 11 chicks fill the 12 places.
    w->coins = 10000;
    while (w->ranch_animals.size() < RanchDB::MAX_ANIMALS) ASSERT_TRUE(w->buy_ranch_animal("chick"));
    EXPECT_EQ(w->ranch_animals.back().id, "ranch_12");
    EXPECT_FALSE(w->buy_ranch_animal("chick"));
    EXPECT_EQ(w->ranch_count("chick"), 11);
    EXPECT_EQ(w->ranch_count("pig"), 1);
}

// Each fixture runs one production step on a single animal and compares the animal, the trough and
// the piles afterwards.
TEST(WalletRanchProduction, StepFixtures) {
    struct Case {
        const char* name;
        RanchAnimal before;
        double feed;
        double seconds;
        // Speeds up production but not eating, and is held between 1 and 1.2.
        double multiplier;
        // The step's return value: false when no animal was fed, be it for lack of feed, time or
        // appetite.
        bool changed;
        RanchAnimal after;
        double feed_after;
        std::vector<std::pair<std::string, std::int64_t>> piles;  // item and amount
    };
    // The cow only produces for as long as the 10 units last, not for the whole hour. At 1.2 the
    // chicken gains 120 s of progress but eats for 100 s. The sheep goes from 300 to 400 s, drops
    // one wool for 360 and keeps 40. The chick needs 10 s to reach age 600, and the other 240 s
    // make exactly one egg. The pig stops at 300 kg within the step, yet is charged feed for all
    // 100 s.
    const Case cases[] = {
        {"cow, short trough", animal("ranch_1", "cow"), 10.0, 3600.0, 1.0, true, animal("ranch_1", "cow", 240.0), 0.0,
         {{"milk", 2}}},
        {"chicken at 1.2", animal("ranch_1", "chicken", 0.0, 600.0, 50.0, "black"), 10.0, 100.0, 1.2, true,
         animal("ranch_1", "chicken", 120.0, 600.0, 50.0, "black"), 10.0 - 100.0 / 240.0, {}},
        {"multiplier 3 acts as 1.2", animal("ranch_1", "sheep"), 10.0, 100.0, 3.0, true,
         animal("ranch_1", "sheep", 120.0), 10.0 - 100.0 / 180.0, {}},
        {"multiplier 0.5 acts as 1", animal("ranch_1", "sheep", 300.0), 10.0, 100.0, 0.5, true,
         animal("ranch_1", "sheep", 40.0), 10.0 - 100.0 / 180.0, {{"wool", 1}}},
        {"chick grows up", animal("ranch_1", "chick", 0.0, 590.0), 100.0, 250.0, 1.0, true,
         animal("ranch_1", "chicken", 0.0, 840.0, 50.0, "golden"), 100.0 - 250.0 / 180.0, {{"golden_egg", 1}}},
        {"pig reaches 300 kg", animal("ranch_1", "pig", 40.0, 0.0, 299.0), 10.0, 100.0, 1.0, true,
         animal("ranch_1", "pig", 5.0, 0.0, 300.0), 10.0 - 100.0 / 160.0, {}},
        {"full-grown pig eats nothing", animal("ranch_1", "pig", 5.0, 0.0, 300.0), 10.0, 100.0, 1.0, false,
         animal("ranch_1", "pig", 5.0, 0.0, 300.0), 10.0, {}},
        {"no feed", animal("ranch_1", "cow", 470.0), 0.0, 100.0, 1.0, false, animal("ranch_1", "cow", 470.0), 0.0, {}},
        {"no time", animal("ranch_1", "cow", 470.0), 5.0, 0.0, 1.0, false, animal("ranch_1", "cow", 470.0), 5.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWallet w;
        open_ranch(*w);
        w->ranch_animals = {c.before};
        w->ranch_feed_units = c.feed;
        w.rng->queue_int(2);  // golden, for the chick
        w.clear_signals();
        EXPECT_EQ(w->_advance_ranch(c.seconds, true, c.multiplier), c.changed);
        ASSERT_EQ(w->ranch_animals.size(), 1u);
        const RanchAnimal& after = w->ranch_animals[0];
        EXPECT_EQ(after.type, c.after.type);
        EXPECT_EQ(after.variant, c.after.variant);
        EXPECT_DOUBLE_EQ(after.age, c.after.age);
        EXPECT_NEAR(after.progress, c.after.progress, 1e-9);
        EXPECT_EQ(after.weight, c.after.weight);
        // The remaining feed comes from a division such as 100 / 240, so it is compared within a
        // tiny tolerance, while whole weights are compared exactly.
        EXPECT_NEAR(w->ranch_feed_units, c.feed_after, 1e-12);
        ASSERT_EQ(w->ranch_ground_outputs.size(), c.piles.size());
        for (std::size_t i = 0; i < c.piles.size(); ++i) {
            EXPECT_EQ(w->ranch_ground_outputs[i].item_id, c.piles[i].first);
            EXPECT_EQ(w->ranch_ground_outputs[i].amount, c.piles[i].second);
            EXPECT_EQ(w->ranch_ground_outputs[i].animal_id, "ranch_1");
        }
        EXPECT_EQ(w.changes(), 0);  // the step itself emits no `changed`
    }
}

TEST(WalletRanchProduction, ClosedRanchAndOnlyFullPigsKeepTheirFeed) {
    TestWallet w;
    w->ranch_animals = {animal("ranch_1", "cow")};
    w->ranch_feed_units = 5.0;
    EXPECT_FALSE(w->_advance_ranch(100.0, true));  // closed
    open_ranch(*w);
    // Both pigs are at full weight, so nobody eats, the step reports no change and the trough
    // stays at 5.
    w->ranch_animals = {animal("ranch_1", "pig", 0.0, 0.0, 300.0), animal("ranch_2", "pig", 0.0, 0.0, 300.0)};
    EXPECT_FALSE(w->_advance_ranch(100.0, true));
    EXPECT_EQ(w->ranch_feed_units, 5.0);
    w->ranch_animals.push_back(animal("ranch_3", "pig", 0.0, 0.0, 100.0));
    // A growing pig eats one unit in 160 s and gains 3 kg in that time. Had the two full pigs
    // eaten as well, the trough would stand at 2 instead of 4.
    EXPECT_TRUE(w->_advance_ranch(160.0, true));
    EXPECT_EQ(w->ranch_feed_units, 4.0);  // only the growing pig ate
    EXPECT_EQ(w->ranch_animals[2].weight, 103.0);
}

TEST(WalletRanchOutputs, PilesSignalsAndPickup) {
    TestWallet w;
    open_ranch(*w);
    RanchAnimal far = animal("ranch_1", "chicken", 0.0, 600.0);
    // This animal stands outside the pen on both axes, so its pile shows the limits: x is pulled
    // back to 0.95 and y up to 0.08.
    far.x = 1.4;
    far.y = -0.2;
    w->ranch_animals = {far};
    w.clear_signals();
    // An amount of zero lays no pile, and neither does chicken_meat, which is not accepted as a
    // ranch item without its colour. Neither call uses up an output id: the first real pile is
    // still output_1.
    w->_add_ranch_output("white_egg", 0, "ranch_1", true);
    w->_add_ranch_output("chicken_meat", 1, "ranch_1", true);
    EXPECT_TRUE(w->ranch_ground_outputs.empty());

    w->_add_ranch_output("white_egg", 2, "ranch_1", false);  // offline: silent
    ASSERT_EQ(w->ranch_ground_outputs.size(), 1u);
    EXPECT_EQ(w->ranch_ground_outputs[0], (GroundOutput{"output_1", "white_egg", 2, "ranch_1", 0.95, 0.08}));
    EXPECT_TRUE(w.signals.empty());
    w->_add_ranch_output("white_egg", 1, "ranch_1", true);  // same animal and item: the same pile
    w->_add_ranch_output("milk", 3, "nobody", true);        // no such animal: the middle of the pen
    ASSERT_EQ(w->ranch_ground_outputs.size(), 2u);
    EXPECT_EQ(w->ranch_ground_outputs[0].amount, 3);
    EXPECT_EQ(w->ranch_ground_outputs[1], (GroundOutput{"output_2", "milk", 3, "nobody", 0.5, 0.5}));
    // The signal carries the amount just added, not the pile's total: output_1 reports 1 although
    // it now holds 3. The silent 2 never show up.
    EXPECT_EQ(w.outputs, (std::vector<OutputSignal>{{"output_1", "white_egg", 1, "ranch_1"},
                                                     {"output_2", "milk", 3, "nobody"}}));
    EXPECT_EQ(w.changes(), 0);

    w.clear_signals();
    EXPECT_FALSE(w->collect_ranch_output("output_9"));
    // Put in directly, because _add_ranch_output would refuse this item. Pickup has to check the
    // item again on its own.
    w->ranch_ground_outputs.push_back(GroundOutput{"bad", "chicken_meat", 4, "", 0.5, 0.5});
    EXPECT_FALSE(w->collect_ranch_output("bad"));
    EXPECT_EQ(w->ranch_ground_outputs.size(), 3u);  // refused piles stay
    EXPECT_TRUE(w.signals.empty());

    const auto collected = w->collect_ranch_output("output_1");
    ASSERT_TRUE(collected);
    EXPECT_EQ(collected->amount, 3);
    EXPECT_EQ(w->ranch_inventory["white_egg"], 3);
    EXPECT_EQ(w->ranch_ground_outputs.size(), 2u);
    EXPECT_EQ(w.signals, std::vector<std::string>{"changed"});  // no guide: no reward
    EXPECT_EQ(w->coins, 1000);
}

// Butchering removes one animal, stores its meat and pays coins on top of what the wallet has. A
// refusal leaves the animals as they were and emits nothing.
TEST(WalletRanchButcher, YieldsByTypeAndChoice) {
    struct Case {
        const char* name;
        std::vector<RanchAnimal> animals;
        const char* type;
        // The colour wanted for a chicken; an empty string takes any.
        const char* variant;
        const char* removed;  // "" when refused
        const char* item;
        std::int64_t amount, coins;
    };
    // Among pigs the heaviest goes, and the first of equals: b and c both weigh 180, so b is
    // taken. A chicken of missing or unknown colour matches white and yields white meat, but never
    // matches black. A chick has no colour yet and still yields white meat.
    const Case cases[] = {
        {"cow", {animal("a", "sheep"), animal("b", "cow")}, "cow", "", "b", "beef", 6, 60},
        {"sheep", {animal("a", "sheep")}, "sheep", "", "a", "mutton", 4, 48},
        {"heaviest pig, first of equals",
         {animal("a", "pig", 0, 0, 120), animal("b", "pig", 0, 0, 180), animal("c", "pig", 0, 0, 180)}, "pig", "",
         "b", "pork", 7, 62},
        {"pig 50 kg", {animal("a", "pig", 0, 0, 50)}, "pig", "", "a", "pork", 2, 17},
        {"pig 100 kg", {animal("a", "pig", 0, 0, 100)}, "pig", "", "a", "pork", 4, 35},
        {"pig 300 kg", {animal("a", "pig", 0, 0, 300)}, "pig", "", "a", "pork", 12, 105},
        {"chicken by colour",
         {animal("a", "chicken", 0, 600, 50, "white"), animal("b", "chicken", 0, 600, 50, "golden")}, "chicken",
         "golden", "b", "golden_chicken_meat", 2, 8},
        {"any chicken", {animal("a", "chicken", 0, 600, 50, "black")}, "chicken", "", "a", "black_chicken_meat", 2, 8},
        {"chick", {animal("a", "chick", 0, 10)}, "chick", "", "a", "white_chicken_meat", 2, 8},
        {"no black chicken", {animal("a", "chicken", 0, 600, 50, "white")}, "chicken", "black", "", "", 0, 0},
        {"an old save's colourless chicken is white",
         {animal("a", "chicken", 0, 600, 50, ""), animal("b", "chicken", 0, 600, 50, "white")}, "chicken", "white",
         "a", "white_chicken_meat", 2, 8},
        {"an unknown colour is white", {animal("a", "chicken", 0, 600, 50, "purple")}, "chicken", "white", "a",
         "white_chicken_meat", 2, 8},
        {"an unknown colour is not black", {animal("a", "chicken", 0, 600, 50, "")}, "chicken", "black", "", "", 0, 0},
        {"no such type", {animal("a", "cow")}, "goat", "", "", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWallet w;
        open_ranch(*w, 5);
        w->ranch_animals = c.animals;
        w.clear_signals();
        const auto result = w->butcher_ranch_animal(c.type, c.variant);
        if (std::string(c.removed).empty()) {
            EXPECT_FALSE(result);
            EXPECT_EQ(w->ranch_animals, c.animals);
            EXPECT_TRUE(w.signals.empty());
            continue;
        }
        ASSERT_TRUE(result);
        EXPECT_EQ(result->animal.id, c.removed);
        EXPECT_EQ(result->item_id, c.item);
        EXPECT_EQ(result->amount, c.amount);
        EXPECT_EQ(result->coins, c.coins);
        EXPECT_EQ(w->ranch_inventory[c.item], c.amount);
        // Starting from 5 coins instead of 0 shows that the pay is added and does not replace the
        // balance.
        EXPECT_EQ(w->coins, 5 + c.coins);
        EXPECT_EQ(w->ranch_animals.size(), c.animals.size() - 1);
        EXPECT_TRUE(std::none_of(w->ranch_animals.begin(), w->ranch_animals.end(),
                                 [&](const RanchAnimal& a) { return a.id == c.removed; }));
        EXPECT_EQ(w.changes(), 1);
    }
}

TEST(WalletRanchButcher, ChickensOutsideTheColoursCountAsWhiteAndKeepTheirVariant) {
    TestWallet w;
    open_ranch(*w);
    w->ranch_animals = {animal("a", "chicken", 0, 600, 50, ""), animal("b", "chicken", 0, 600, 50, "purple"),
                        animal("c", "chicken", 0, 600, 50, "black"), animal("d", "chick", 0, 10)};
    const std::vector<RanchAnimal> before = w->ranch_animals;
    EXPECT_EQ(w->ranch_count("chicken", "white"), 2);
    EXPECT_EQ(w->ranch_count("chicken", "black"), 1);
    EXPECT_EQ(w->ranch_count("chicken", "golden"), 0);
    EXPECT_EQ(w->ranch_count("chicken"), 3);
    EXPECT_EQ(w->ranch_count("chick", "white"), 0);  // a chick has no colour yet
    EXPECT_EQ(w->ranch_animals, before);            // counting writes nothing back
    // Two chickens count as white, and the first in the list goes. It is handed back with its
    // empty variant, and the purple one moves to the front with its own variant kept.
    const auto taken = w->butcher_ranch_animal("chicken", "white");
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->animal.variant, "");
    EXPECT_EQ(w->ranch_count("chicken", "white"), 1);
    EXPECT_EQ(w->ranch_animals[0].variant, "purple");
}

TEST(WalletRanchButcher, PigPayoutIsTheButchersOwnFigure) {
    struct Case {
        double weight;
        std::int64_t pork, coins;
    };
    // The figures fit one pork per 25 kg, rounded with halves up and at least 2, and 0.35 coins
    // per kg, cut down and at least 1: 168 kg gives 6.72, so 7 pork, and 58.8, so 58 coins. At 180
    // kg the product in doubles falls just below 63 and pays 62, so reordering the arithmetic can
    // change the result. NaN pays like 50 kg.
    const Case cases[] = {{50, 2, 17},  {100, 4, 35}, {168, 7, 58},        {180, 7, 62},
                          {62.5, 3, 21}, {300, 12, 105}, {std::nan(""), 2, 17}, {-4, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weight);
        const PigPayout pay = pig_butcher_payout(c.weight);
        EXPECT_EQ(pay.pork, c.pork);
        EXPECT_EQ(pay.coins, c.coins);
        // Written as a negation so that NaN is skipped along with negative weights; every
        // comparison with NaN is false, so a plain weight < 0 would let it through.
        if (!(c.weight >= 0)) continue;
        TestWallet w;
        open_ranch(*w, 0);
        w->ranch_animals = {animal("a", "pig", 0, 0, c.weight)};
        const auto result = w->butcher_ranch_animal("pig");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->amount, pay.pork);
        EXPECT_EQ(result->coins, pay.coins);
    }
}

// The station costs 30 coins and any 3 ranch items. They are taken in item order, not from the
// largest stock: 2 eggs and 1 milk go, and the 4 mutton stay.
TEST(WalletRanchStation, GateSpendsItemsInItemOrder) {
    TestWallet w;
    w->coins = 30;
    w->ranch_inventory["white_egg"] = 2;
    w->ranch_inventory["milk"] = 1;
    w->ranch_inventory["mutton"] = 4;
    EXPECT_FALSE(w->can_unlock_fourth_scene());  // the ranch is closed
    w->third_scene_unlocked = true;
    // One coin short, with enough goods and the ranch open.
    w->coins = 29;
    EXPECT_FALSE(w->unlock_fourth_scene());
    w->coins = 30;
    EXPECT_EQ(w->any_ranch_count(), 7);
    w.clear_signals();
    EXPECT_TRUE(w->unlock_fourth_scene());
    EXPECT_EQ(w->coins, 0);
    EXPECT_EQ(w->ranch_inventory["white_egg"], 0);
    EXPECT_EQ(w->ranch_inventory["milk"], 0);
    EXPECT_EQ(w->ranch_inventory["mutton"], 4);
    EXPECT_EQ(w.changes(), 1);
    EXPECT_TRUE(w->unlock_fourth_scene());  // open stays open
    EXPECT_EQ(w.changes(), 1);

    // Here the coins suffice but 2 wool are one item too few. The refusal must leave them in
    // place, since the call for 5 below still finds both.
    TestWallet short_stock;
    short_stock->third_scene_unlocked = true;
    short_stock->coins = 40;
    short_stock->ranch_inventory["wool"] = 2;
    EXPECT_FALSE(short_stock->unlock_fourth_scene());
    EXPECT_EQ(short_stock->consume_any_ranch(-1), 0);
    // The return value is the number really taken, so a caller that needs the full amount has to
    // check any_ranch_count first.
    EXPECT_EQ(short_stock->consume_any_ranch(5), 2);  // less than wanted when short
    EXPECT_EQ(short_stock->any_ranch_count(), 0);
}

}  // namespace
