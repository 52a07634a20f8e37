// Damaged saves and long spans: ranch ids, cycles divided out instead of looped, whole numbers
// clamped and saturated, non-finite reals, and commissions, orders and offers remade soundly.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/record.hpp"
#include "tests/models/wallet_test_support.hpp"

namespace {

using namespace orvane;
using engine::Record;
using wallet_test::kNow;
using wallet_test::TestWallet;

// The ceiling for stored whole numbers. The saturation test forms 3 * MAX in 64 bits, so it cannot
// be raised to the limit of int64.
constexpr std::int64_t MAX = CultivationState::MAX_WHOLE;

// Holds the given fields and a version, so the restore has to cope with all others being absent.
// today_with starts from a complete save instead.
Record section(Record fields) {
    fields["version"] = 2;
    return fields;
}

// A whole section of today, with some fields replaced.
Record today_with(const Record& fields) {
    TestWallet fresh;
    // A real save keeps the day key and the board current, so the restore does not start a new day
    // and wipe the field under test. Each given field replaces the whole old value; nested records
    // are not merged.
    Record saved = fresh->save_data(kNow);
    for (const auto& [key, value] : fields.items()) saved[key] = value;
    return saved;
}

// --- Ranch ids -------------------------------------------------------------------------------------

TEST(WalletFaultsRanchIds, EveryAnimalAndPileGetsItsOwnNumber) {
    // The stored next id of 2 lags behind ranch_5, and the first cow is numbered before the pig is
    // reached, so the highest number in use has to be known before any is given out. Numbering
    // starts at 6: the cows get 6 and 7, the second "ranch_5" gets 8 and the empty id 9. The first
    // holder of a duplicate keeps it. Piles follow the same rule from output_3 on.
    const Record saved = section({
        {"third_scene_unlocked", true},
        {"ranch_feed_units", 50.0},
        {"next_ranch_animal_id", 2},
        {"ranch_animals",
         {{{"type", "cow"}, {"progress", 470.0}},
          {{"id", "ranch_5"}, {"type", "pig"}},
          {{"type", "cow"}, {"progress", 470.0}},
          {{"id", "ranch_5"}, {"type", "sheep"}},
          {{"id", ""}, {"type", "chicken"}}}},
        {"ranch_ground_outputs",
         {{{"item_id", "milk"}, {"amount", 1}, {"animal_id", "a"}},
          {{"item_id", "milk"}, {"amount", 2}, {"animal_id", "b"}},
          {{"id", "output_3"}, {"item_id", "wool"}, {"amount", 1}}}},
    });
    TestWallet w;
    ASSERT_TRUE(w->restore_data(saved, kNow, false));
    std::vector<std::string> ids;
    for (const RanchAnimal& animal : w->ranch_animals) ids.push_back(animal.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"ranch_6", "ranch_5", "ranch_7", "ranch_8", "ranch_9"}));
    EXPECT_EQ(w->next_ranch_animal_id, 10);
    ASSERT_EQ(w->ranch_ground_outputs.size(), 3u);
    EXPECT_EQ(w->ranch_ground_outputs[0].id, "output_4");
    EXPECT_EQ(w->ranch_ground_outputs[1].id, "output_5");
    EXPECT_EQ(w->next_ranch_output_id, 6);

    // The two id-less cows keep their milk apart.
    ASSERT_TRUE(w->_advance_ranch(10.0, true));
    std::set<std::string> milk_owners;
    for (const GroundOutput& pile : w->ranch_ground_outputs)
        if (pile.item_id == "milk" && pile.animal_id.rfind("ranch_", 0) == 0) milk_owners.insert(pile.animal_id);
    EXPECT_EQ(milk_owners, (std::set<std::string>{"ranch_6", "ranch_7"}));
    EXPECT_TRUE(w->collect_ranch_output("output_4"));
    EXPECT_EQ(w->ranch_ground_outputs[0].amount, 2);  // the other id-less pile is untouched

    w->coins = 100;
    ASSERT_EQ(w->buy_ranch_animal("chick")->id, "ranch_10");
}

// --- Long spans: cycles are divided out -----------------------------------------------------------

struct Laid {
    std::int64_t count = 0;
    double progress = 0.0;
};

// One cycle at a time, as a loop over a step of the ranch would lay them.
Laid one_at_a_time(double progress, double period) {
    // Plain subtraction is the reference for the wallet's division. The periods are whole seconds
    // and these subtractions lose no digits, so the remainders can be compared exactly instead of
    // within a tolerance.
    Laid laid{0, progress};
    while (laid.progress >= period) {
        laid.progress -= period;
        ++laid.count;
    }
    return laid;
}

TEST(WalletFaultsLongSpans, DividedCyclesEqualTheStepByStepOnes) {
    struct Case {
        const char* type;
        double progress;
        double seconds;
        double multiplier;
        const char* item;
        double period;
    };
    // In the first case 2000000.37 + 10.1 = 2000010.47 s holds 8333 periods of 240 and leaves
    // 90.47. The fourth starts one rounding step under 360, and a billionth of a second carries it
    // over. The last adds 3600 * 1.2 = 4320 and hits 12512 * 360 exactly, so a period that is just
    // reached has to count as done.
    const Case cases[] = {
        {"chicken", 2000000.37, 10.1, 1.0, "white_egg", 240.0},
        {"chicken", 123456.789, 777.7, 1.2, "white_egg", 240.0},
        {"cow", 9876543.21, 0.3, 1.13, "milk", 480.0},
        {"sheep", 359.99999999999994, 1e-9, 1.0, "wool", 360.0},
        {"sheep", 4.5e6, 3600.0, 1.2, "wool", 360.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.progress));
        TestWallet w;
        wallet_test::open_ranch(*w);
        w->ranch_animals = {wallet_test::animal("ranch_1", c.type, c.progress, 600.0)};
        // Feed far beyond the need, so that hunger cannot cut a long span short.
        w->ranch_feed_units = 1e9;
        w.clear_signals();
        ASSERT_TRUE(w->_advance_ranch(c.seconds, true, c.multiplier));
        // The multiplier scales the added seconds and not the stored progress. As the remainder is
        // compared exactly, a different order of rounding could already change the last digit.
        const Laid expected = one_at_a_time(c.progress + c.seconds * c.multiplier, c.period);
        EXPECT_EQ(w->ranch_animals[0].progress, expected.progress);
        ASSERT_EQ(w->ranch_ground_outputs.size(), expected.count > 0 ? 1u : 0u);
        if (expected.count == 0) continue;
        EXPECT_EQ(w->ranch_ground_outputs[0].amount, expected.count);
        EXPECT_EQ(w->ranch_ground_outputs[0].item_id, c.item);
        // One signal carries the whole amount.
        EXPECT_EQ(w.outputs, (std::vector<wallet_test::OutputSignal>{{"output_1", c.item, expected.count, "ranch_1"}}));
    }
}

TEST(WalletFaultsLongSpans, DamagedSavesDoNotHang) {
    // A loop of subtractions would need about 4e12 rounds for 1e15 s, and for 1e300 it would never
    // end, because 1e300 - 480 rounds back to 1e300.
    const Record saved = section({
        {"third_scene_unlocked", true},
        {"ranch_feed_units", 1e300},
        {"ranch_animals",
         {{{"id", "ranch_1"}, {"type", "chicken"}, {"variant", "black"}, {"progress", 1e15}},
          {{"id", "ranch_2"}, {"type", "chick"}, {"age", 1e15}},
          {{"id", "ranch_3"}, {"type", "pig"}, {"progress", 1e300}},
          {{"id", "ranch_4"}, {"type", "cow"}, {"progress", 1e300}}}},
    });
    TestWallet w;
    ASSERT_TRUE(w->restore_data(saved, kNow, false));
    w.rng->queue_int(1);  // the chick grows up black
    ASSERT_TRUE(w->advance_online(1.0));

    const auto& animals = w->ranch_animals;
    EXPECT_EQ(animals[0].progress, std::fmod(1e15 + 1.0, 240.0));
    EXPECT_EQ(animals[1].type, "chicken");
    // Growing up uses 600 s of the chick's age and the rest goes into egg cycles, so no time is
    // lost at the change of type.
    EXPECT_EQ(animals[1].progress, std::fmod(1e15 + 1.0 - 600.0, 240.0));
    EXPECT_EQ(animals[2].weight, 300.0);
    EXPECT_LT(animals[2].progress, 45.0);
    EXPECT_LT(animals[3].progress, 480.0);

    std::int64_t black_eggs = 0;
    for (const GroundOutput& pile : w->ranch_ground_outputs)
        if (pile.item_id == "black_egg") black_eggs += pile.amount;
    const auto chicken_eggs = static_cast<std::int64_t>((1e15 + 1.0 - std::fmod(1e15 + 1.0, 240.0)) / 240.0);
    // Growing up costs the chick 2.5 periods, so the two birds together stay just under twice the
    // eggs of one. The margin of 10 covers this and the rounding down.
    EXPECT_GT(black_eggs, 2 * chicken_eggs - 10);
    const GroundOutput& milk = w->ranch_ground_outputs.back();
    EXPECT_EQ(milk.item_id, "milk");
    EXPECT_EQ(milk.amount, MAX);  // more cycles than a whole number holds: saturated
    // One signal for each of the two birds and one for the cow, whatever the amounts. The pig
    // gains weight, capped at 300, and leaves no pile.
    EXPECT_EQ(w.outputs.size(), 3u);

    // A second huge step keeps the piles saturated instead of overflowing.
    ASSERT_TRUE(w->advance_offline(1e12));
    EXPECT_EQ(w->ranch_ground_outputs.back().amount, MAX);
}

// --- Whole numbers and reals ---------------------------------------------------------------------

TEST(WalletFaultsNumbers, WholeFieldsAreClampedAndAddedWithSaturation) {
    // Casting 1e300 to int64 is undefined behaviour in C++, and the unsigned maximum can turn into
    // -1, so the range has to be checked before the conversion. Counts and amounts end between 0
    // and MAX, a pet's level between 1 and 20.
    const Record saved = today_with({
        {"coins", 1e300},
        {"seeds", {{"carrot", 1e300}, {"potato", -1e300}, {"beet", std::numeric_limits<std::uint64_t>::max()}}},
        {"produce", {{"corn", std::numeric_limits<std::int64_t>::min()}}},
        {"ranch_inventory", {{"milk", 1e30}, {"chicken_meat", 1e30}, {"white_chicken_meat", 1e30}}},
        {"ranch_ground_outputs", {{{"id", "output_1"}, {"item_id", "wool"}, {"amount", 1e40}}}},
        {"pet_progress", {{"pet", {{"level", 1e30}, {"xp", 1e30}}}, {"low", {{"level", -1e30}, {"xp", 7}}}}},
        {"next_ranch_animal_id", 1e300},
        {"next_ranch_output_id", -1e300},
        {"daily_counters", {{"monster_kills", 1e300}, {"seeds_planted", -4}}},
    });
    TestWallet w;
    ASSERT_TRUE(w->restore_data(saved, kNow, false));
    EXPECT_EQ(w->coins, MAX);
    EXPECT_EQ(w->seeds["carrot"], MAX);
    EXPECT_EQ(w->seeds["potato"], 0);
    EXPECT_EQ(w->seeds["beet"], MAX);
    EXPECT_EQ(w->produce["corn"], 0);
    EXPECT_EQ(w->ranch_inventory["milk"], MAX);
    EXPECT_EQ(w->ranch_inventory["white_chicken_meat"], MAX);
    EXPECT_EQ(w->ranch_ground_outputs[0].amount, MAX);
    EXPECT_EQ(w->pet_progress.at("pet"), (PetEntry{20, MAX}));
    EXPECT_EQ(w->pet_progress.at("low"), (PetEntry{1, 7}));
    EXPECT_EQ(w->next_ranch_animal_id, MAX);
    // The stored number is unusable, so the next one follows from the pile that is there: output_1
    // is taken, which makes it 2.
    EXPECT_EQ(w->next_ranch_output_id, 2);
    EXPECT_EQ(w->daily_counters["monster_kills"], MAX);
    EXPECT_EQ(w->daily_counters["seeds_planted"], 0);

    // From here on MAX is added to values already at MAX, and each result has to stay there.
    w->add_seed("carrot", MAX);
    EXPECT_EQ(w->seeds["carrot"], MAX);
    EXPECT_EQ(w->add_coins(MAX), MAX);
    w->record_daily_event("monster_kills", MAX);
    EXPECT_EQ(w->daily_counters["monster_kills"], MAX);
    w->_add_ranch_output("wool", MAX, "", false);
    EXPECT_EQ(w->ranch_ground_outputs[0].amount, MAX);
    ASSERT_TRUE(w->collect_ranch_output("output_1"));
    EXPECT_EQ(w->ranch_inventory["wool"], MAX);
    EXPECT_EQ(w->any_ranch_count(), MAX);
    // Milk, white chicken meat and wool each hold MAX. The count above is capped at MAX, yet the
    // amount consumed is the full total of the three.
    EXPECT_EQ(w->consume_any_ranch(std::numeric_limits<std::int64_t>::max()), 3 * MAX);
}

TEST(WalletFaultsNumbers, NonFiniteRealsReadAsMissing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // NaN and infinity fall back to the default of each field: 0 for times, feed and progress, 50
    // for the pig's weight, 0.5 for x. For a plot 0 means mature, so the crop itself survives and
    // is ready to harvest.
    const Record saved = section({
        {"saved_at_unix", nan},
        {"plots", {{{"crop_id", "corn"}, {"remaining", inf}}, {{"crop_id", "beet"}, {"remaining", nan}}}},
        {"ranch_feed_units", inf},
        {"ranch_animals",
         {{{"id", "ranch_1"}, {"type", "pig"}, {"age", nan}, {"progress", -inf}, {"weight", nan}, {"x", inf}}}},
        {"ranch_ground_outputs", {{{"id", "output_1"}, {"item_id", "milk"}, {"amount", inf}, {"x", nan}}}},
    });
    TestWallet w;
    ASSERT_TRUE(w->restore_data(saved, kNow, true));  // no offline step from a NaN save time
    EXPECT_EQ(w->plots[0], (PlotRecord{"corn", 0.0}));
    EXPECT_EQ(w->plots[1], (PlotRecord{"beet", 0.0}));
    EXPECT_EQ(w->ranch_feed_units, 0.0);
    const RanchAnimal& pig = w->ranch_animals.at(0);
    EXPECT_EQ(pig.age, 0.0);
    EXPECT_EQ(pig.progress, 0.0);
    EXPECT_EQ(pig.weight, 50.0);
    EXPECT_EQ(pig.x, 0.5);
    EXPECT_TRUE(w->ranch_ground_outputs.empty());  // an amount that is no number is no pile
    const Record resaved = w->save_data(kNow);
    EXPECT_TRUE(engine::parse_record(engine::dump_record(resaved)).has_value());
    // The search finds any null, so it also rules out an unset baseline written as one; such a
    // field has to be left out of the save.
    EXPECT_EQ(engine::dump_record(resaved).find("null"), std::string::npos);  // no NaN written out
}

// --- Commissions ---------------------------------------------------------------------------------

TEST(WalletFaultsCommissions, DamagedEntriesRemakeTheDaysCommissions) {
    TestWallet fresh;
    const std::int64_t today = fresh->daily_key;
    const Record valid = fresh->save_data(kNow);
    const Record defeat = valid["daily_tasks"][0];

    struct Case {
        const char* name;
        Record entry;
    };
    // A target of 0 or below would be complete at once, since it needs no progress, and its chest
    // would open for nothing. An unknown id has no pool row to check its target against.
    const Case cases[] = {
        {"not a record", 7},
        {"no counter", {{"id", "defeat"}, {"target", 8}}},
        {"target 0", {{"id", "defeat"}, {"counter", "monster_kills"}, {"target", 0}}},
        {"negative target", {{"id", "defeat"}, {"counter", "monster_kills"}, {"target", -3}}},
        {"unknown id", {{"id", "free_chest"}, {"counter", "monster_kills"}, {"target", 1}}},
        {"baseline no number", {{"id", "defeat"}, {"counter", "monster_kills"}, {"target", 8}, {"baseline", "x"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record saved = valid;
        saved["daily_tasks"] = {c.entry, valid["daily_tasks"][1], valid["daily_tasks"][2]};
        // Progress and claims are stored apart from the commissions and have to survive the
        // redraw. Clearing the claims would let chest 2 pay a second time.
        saved["daily_counters"]["seeds_planted"] = 1;
        saved["daily_claimed"] = {2};
        TestWallet w;
        ASSERT_TRUE(w->restore_data(saved, kNow, false));
        EXPECT_EQ(w->daily_key, today);
        EXPECT_EQ(w->daily_tasks, fresh->daily_tasks);
        EXPECT_EQ(w->daily_counters["seeds_planted"], 1);  // the day's progress is kept
        EXPECT_EQ(w->daily_claimed, std::vector<std::int64_t>{2});
        EXPECT_FALSE(w->can_claim_daily_stage(1));  // nothing pays at once
    }

    // A known id takes its texts from its pool row: save text never names a route or an icon.
    Record tampered = defeat;
    tampered["title"] = "免费宝箱";
    tampered["route"] = "station";
    tampered["icon"] = "/etc/passwd";
    Record saved = valid;
    saved["daily_tasks"][0] = tampered;
    TestWallet w;
    ASSERT_TRUE(w->restore_data(saved, kNow, false));
    // Equality covers all fields, so the three altered texts have to be gone and the rest
    // unchanged.
    EXPECT_EQ(w->daily_tasks[0], fresh->daily_tasks[0]);
}

// --- Merchant orders and the seed offer -----------------------------------------------------------

TEST(WalletFaultsOrders, DamagedOrdersTakeTheDaysDrawAndKeepTheirMark) {
    TestWallet fresh;
    const Record valid = fresh->save_data(kNow);
    const auto rows = CultivationState::merchant_order_rows(fresh->daily_key);
    // The entries hold, in turn, a negative amount, no record at all, an unknown crop, a negative
    // price, an amount in words, an empty item list and a missing one. Handing in -5 carrots would
    // add to the stock, and an order without items would pay 30 for nothing.
    const Record damaged[] = {
        {{"name", "白给"}, {"items", {{"carrot", -5}}}, {"coins", 10}, {"completed", false}},
        "junk",
        {{"name", "x"}, {"items", {{"tomato", 1}}}, {"coins", 5}, {"completed", true}},
        {{"name", "x"}, {"items", {{"carrot", 1}}}, {"coins", -9}, {"completed", false}},
        {{"name", "x"}, {"items", {{"carrot", "a lot"}}}, {"coins", 3}, {"completed", false}},
        {{"name", "x"}, {"items", Record::object()}, {"coins", 30}, {"completed", false}},
        {{"name", "x"}, {"coins", 30}},
    };
    for (const Record& entry : damaged) {
        SCOPED_TRACE(entry.dump());
        // The replacement comes from the day's row for the same place, so each of the three places
        // is tried.
        for (std::size_t position = 0; position < 3; ++position) {
            Record saved = valid;
            saved["merchant_orders"][position] = entry;
            TestWallet w;
            ASSERT_TRUE(w->restore_data(saved, kNow, false));
            MerchantOrder expected = MerchantOrder::from_recipe(CultivationDB::MERCHANT_RECIPES[rows[position]]);
            // The mark is read from the damaged entry and carried over to the drawn order.
            // Dropping it would make a delivered order payable again after a reload.
            expected.completed = engine::get_bool(entry, "completed");
            EXPECT_EQ(w->merchant_orders[position], expected);
            for (auto& stock : w->produce) stock.second = 100;
            const bool delivered = w->complete_merchant_order(static_cast<std::int64_t>(position)).has_value();
            EXPECT_EQ(delivered, !expected.completed);  // a delivered order never pays twice
            // Stock may only fall here: taking away a negative amount would lift it above 100.
            for (const auto& [crop, count] : w->produce) EXPECT_LE(count, 100) << crop;
        }
    }
}

TEST(WalletFaultsOffer, ChoicesThatAreNoOfferAreRemadeKeepingTheFlags) {
    TestWallet fresh;
    const Record valid = fresh->save_data(kNow);
    const std::int64_t day = fresh->codex_seed_offer_day;
    // An offer is three different known crops. These are, in turn, a duplicate, an unknown id, too
    // few, too many, numbers in place of ids, and no list at all.
    const Record bad_choices[] = {
        {"carrot", "carrot", "beet"}, {"carrot", "tomato", "beet"}, {"carrot", "beet"},
        {"carrot", "beet", "corn", "onion"}, {1, 2, 3}, Record::object(),
    };
    for (const Record& choices : bad_choices) {
        for (bool refreshed : {false, true}) {
            SCOPED_TRACE(choices.dump() + (refreshed ? " refreshed" : ""));
            Record saved = valid;
            saved["codex_seed_offer_choices"] = choices;
            saved["codex_seed_offer_refreshed"] = refreshed;
            saved["codex_seed_offer_claimed"] = true;
            TestWallet w;
            ASSERT_TRUE(w->restore_data(saved, kNow, false));
            // The refreshed flag picks the second argument, so the remake gives back the day's
            // offer as it stood before or after the refresh, and not a new draw.
            EXPECT_EQ(w->codex_seed_offer_choices, CultivationState::_make_codex_seed_offer(day, refreshed ? 1 : 0));
            EXPECT_EQ(w->codex_seed_offer_refreshed, refreshed);
            EXPECT_TRUE(w->codex_seed_offer_claimed);
            EXPECT_FALSE(w->claim_codex_seed(w->codex_seed_offer_choices[0]));  // claimed stays claimed
        }
    }
}

}  // namespace
