// The "cultivation" save section: the round trip, versions, clamps and drops of damaged entries,
// the offline time of a restore and the day check that follows it.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/record.hpp"
#include "tests/models/wallet_test_support.hpp"

namespace {

using namespace orvane;
using engine::Record;
using wallet_test::animal;
using wallet_test::kNow;
using wallet_test::open_ranch;
using wallet_test::TestWallet;

// A wallet that uses every part of the section.
void play_a_while(CultivationState& w) {
    // The calls build on one another: a crop has to grow before it can be harvested, and the ranch
    // purchases come after the third scene is unlocked.
    w.begin_arrival();
    w.add_random_seed_drop();
    w.add_seed("beet", 3);
    w.plant_all();
    w.advance_online(61.5);
    w.harvest_all();
    // Coins and produce are written straight into the fields, so the steps below start from known
    // amounts whatever the harvest yielded.
    w.coins = 500;
    w.produce["carrot"] = 40;
    w.produce["potato"] = 30;
    w.unlock_third_scene();
    w.use_arrival_feed();
    w.buy_ranch_animal("pig");
    w.buy_ranch_animal("chick");
    w.add_ranch_feed("potato", 5);
    w.advance_online(500.25);
    w.pet_level("pet_a");
    w.feed_pet("pet_a", "carrot", "moss_mouse");
    w.refresh_daily_task(2);
    w.record_daily_event("beaver_talks", 1);
    w.submit_daily_produce(2);
    w.claim_daily_stage(3);
    w.refresh_codex_seed_offer();
    w.ranch_inventory["wool"] = 2;
}

TEST(WalletSave, RoundTripKeepsTheSectionUnchanged) {
    TestWallet original;
    play_a_while(*original);
    const Record saved = original->save_data(kNow);
    EXPECT_EQ(saved["version"], 2);
    EXPECT_EQ(saved["saved_at_unix"], kNow);
    // These checks give the comparison below its weight: two saves with empty lists would be equal
    // too and would prove little about animals, outputs or task baselines.
    EXPECT_FALSE(saved["ranch_animals"].empty());
    EXPECT_FALSE(saved["ranch_ground_outputs"].empty());
    EXPECT_TRUE(saved["daily_tasks"][2].contains("baseline"));

    // The clock of the copy is two hours later, 08:13 local time and still the same day. Its seed
    // is 1234 instead of the default 7, so equal draws further down have to come from the restored
    // generator state.
    TestWallet copy(kNow + 7200.0, wallet_test::kBias, 1234);
    copy.clear_signals();
    ASSERT_TRUE(copy->restore_data(saved, kNow, false));
    EXPECT_EQ(copy->save_data(kNow), saved);
    EXPECT_TRUE(copy.signals.empty());  // the same day: no roll-over
    // The generator continues the saved sequence.
    EXPECT_EQ(copy->rng().randi_range(0, 1000000), original->rng().randi_range(0, 1000000));

    // Text of the save file, as the root screen writes and reads it.
    const auto parsed = engine::parse_record(engine::dump_record(saved));
    ASSERT_TRUE(parsed);
    TestWallet reloaded;
    ASSERT_TRUE(reloaded->restore_data(*parsed, kNow, false));
    // The comparison is with the saved record and not with original, whose generator has moved on
    // by the draw above.
    EXPECT_EQ(reloaded->save_data(kNow), saved);
}

TEST(WalletSave, VersionsAndEmptySections) {
    TestWallet w;
    w->coins = 77;
    // The reference for the five calls below. Refused and empty sections both leave the wallet as
    // it was, so coins stay at 77 and do not become 5.
    const Record before = w->save_data(kNow);
    EXPECT_FALSE(w->restore_data(Record{{"version", 3}, {"coins", 5}}, kNow, false));
    EXPECT_FALSE(w->restore_data(Record{{"coins", 5}}, kNow, false));  // no version: 0
    EXPECT_FALSE(w->restore_data(Record::array(), kNow, false));
    // An empty object and a null record count as success with nothing to restore, while the empty
    // array above is refused.
    EXPECT_TRUE(w->restore_data(Record::object(), kNow, false));
    EXPECT_TRUE(w->restore_data(Record(), kNow, false));
    EXPECT_EQ(w->save_data(kNow), before);

    EXPECT_TRUE(w->restore_data(Record{{"version", 1}, {"coins", 5}}, kNow, false));
    EXPECT_EQ(w->coins, 5);
    EXPECT_FALSE(w->arrival);  // a save from before the guide never starts it
}

TEST(WalletSave, EntriesAreClampedOrDropped) {
    Record plots = Record::array();
    // There are five entries more than the wallet has plots. Index 19, with 10.0 * 19 = 190.0, is
    // the last one kept; 20 to 24 are dropped.
    for (int i = 0; i < 25; ++i) plots.push_back(Record{{"crop_id", "onion"}, {"remaining", 10.0 * i}});
    plots[0] = Record{{"crop_id", "tomato"}, {"remaining", 5}};
    plots[1] = Record{{"crop_id", "corn"}, {"remaining", -8}};
    plots[2] = 42;
    // Each group mixes usable entries with damaged ones, because a bad entry must not cost its
    // neighbours or fail the restore as a whole.
    const Record saved{
        {"version", 2},
        {"plots", plots},
        {"pet_progress", {{"big", {{"level", 35}, {"xp", -5}}}, {"bare", Record::object()}, {"num", 3}}},
        {"ranch_animals",
         {{{"id", "ranch_1"}, {"type", "pig"}, {"weight", 20}, {"x", 1.7}, {"y", -0.4}},
          {{"id", "ranch_2"}, {"type", "pig"}, {"weight", 500}, {"age", -3}, {"progress", 12.5}},
          {{"id", "ranch_3"}, {"type", "goat"}},
          "not an animal"}},
        {"ranch_inventory", {{"chicken_meat", 4}, {"white_chicken_meat", 2}, {"wool", -3}, {"gold", 9}}},
        {"ranch_ground_outputs",
         {{{"id", "output_4"}, {"item_id", "milk"}, {"amount", 0}},
          {{"id", "output_5"}, {"item_id", "chicken_meat"}, {"amount", 2}},
          {{"id", "output_6"}, {"item_id", "wool"}, {"amount", 3}, {"x", 1.5}}}},
        {"ranch_feed_units", -4},
        {"seeds", {{"carrot", 3.9}, {"tomato", 4}, {"beet", -2}}},
    };
    TestWallet w;
    ASSERT_TRUE(w->restore_data(saved, kNow, false));

    ASSERT_EQ(w->plots.size(), 20u);
    // A crop name the wallet does not take empties the plot but keeps its place, so the later
    // plots do not move up.
    EXPECT_TRUE(w->plots[0].empty());
    EXPECT_EQ(w->plots[1], (PlotRecord{"corn", 0.0}));  // negative remaining: mature
    EXPECT_TRUE(w->plots[2].empty());
    EXPECT_EQ(w->plots[19], (PlotRecord{"onion", 190.0}));

    // Level 35 comes down to 20 and xp -5 goes up to 0. An empty object gets the starting values,
    // level 1 and xp 0, but a plain number in place of an object is dropped.
    EXPECT_EQ(w->pet_progress.at("big"), (PetEntry{20, 0}));
    EXPECT_EQ(w->pet_progress.at("bare"), (PetEntry{1, 0}));
    EXPECT_EQ(w->pet_progress.count("num"), 0u);

    ASSERT_EQ(w->ranch_animals.size(), 2u);
    // Weights are held between 50 and 300: 20 is raised to 50, and 500 further down is cut to 300.
    EXPECT_EQ(w->ranch_animals[0].weight, 50.0);
    EXPECT_EQ(w->ranch_animals[0].x, 1.7);  // positions stay as saved
    EXPECT_EQ(w->ranch_animals[0].y, -0.4);
    EXPECT_EQ(w->ranch_animals[1].weight, 300.0);
    EXPECT_EQ(w->ranch_animals[1].age, 0.0);
    EXPECT_EQ(w->ranch_animals[1].progress, 12.5);
    // The next number follows the animals that were kept. The goat ranch_3 was dropped, so 3 is
    // free again.
    EXPECT_EQ(w->next_ranch_animal_id, 3);

    // The chicken_meat entry is added to white_chicken_meat, 4 + 2 = 6, and the old key is gone
    // from the next save.
    EXPECT_EQ(w->ranch_inventory["white_chicken_meat"], 6);
    EXPECT_EQ(w->ranch_inventory["wool"], 0);
    // Absence is checked with count, since operator[] would insert a zero for a missing key and
    // hide the difference.
    EXPECT_EQ(w->ranch_inventory.count("gold"), 0u);
    const Record resaved = w->save_data(kNow);
    EXPECT_FALSE(resaved["ranch_inventory"].contains("chicken_meat"));

    ASSERT_EQ(w->ranch_ground_outputs.size(), 1u);
    // Here chicken_meat is not renamed as in the inventory: output_5 is dropped, as is output_4
    // with its amount of 0. Unlike an animal's position, an output's x is clamped, 1.5 to 0.95,
    // and the missing y becomes 0.5.
    EXPECT_EQ(w->ranch_ground_outputs[0], (GroundOutput{"output_6", "wool", 3, "", 0.95, 0.5}));
    // The counter goes on from the number in the kept id, 6 + 1 = 7, not from the count of kept
    // outputs, which would give 2.
    EXPECT_EQ(w->next_ranch_output_id, 7);
    EXPECT_EQ(w->ranch_feed_units, 0.0);
    // Fractions are cut off and not rounded, so 3.9 seeds become 3.
    EXPECT_EQ(w->seeds["carrot"], 3);
    EXPECT_EQ(w->seeds["beet"], 0);
    EXPECT_EQ(w->seeds.count("tomato"), 0u);
}

TEST(WalletSave, CountersContinueAfterTheRestoredAnimals) {
    const Record saved{{"version", 2},
                       {"ranch_animals",
                        {{{"id", "ranch_1"}, {"type", "cow"}},
                         {{"id", "ranch_2"}, {"type", "cow"}},
                         {{"id", "ranch_3"}, {"type", "cow"}}}}};
    TestWallet w;
    ASSERT_TRUE(w->restore_data(saved, kNow, false));
    EXPECT_EQ(w->next_ranch_animal_id, 4);
    // The two counters are separate: three restored animals do not move the output numbers.
    EXPECT_EQ(w->next_ranch_output_id, 1);
}

TEST(WalletSave, CoinOperations) {
    TestWallet w;
    w->coins = 30;
    w.clear_signals();
    // The balance stops at zero, 30 - 50 giving 0 and not -20, and the return value is the new
    // balance.
    EXPECT_EQ(w->add_coins(-50), 0);
    EXPECT_EQ(w->coins, 0);
    w->coins = 30;
    EXPECT_FALSE(w->spend_coins(31));
    // A negative price has to be refused, or spending would add coins.
    EXPECT_FALSE(w->spend_coins(-1));
    EXPECT_EQ(w->coins, 30);
    EXPECT_TRUE(w->spend_coins(0));
    EXPECT_TRUE(w->spend_coins(30));
    EXPECT_EQ(w->coins, 0);
    // One signal for each call that went through: the add, the spend of 0 and the spend of 30.
    // Refused spends raise none.
    EXPECT_EQ(w.changes(), 3);
    EXPECT_EQ(w->add_coins(std::numeric_limits<std::int64_t>::max()), CultivationState::MAX_WHOLE);
    EXPECT_EQ(w->add_coins(std::numeric_limits<std::int64_t>::min()), 0);
}

TEST(WalletSave, OfflineTimeAndTheDayCheckOfARestore) {
    TestWallet saver;
    open_ranch(*saver);
    saver->ranch_animals = {animal("ranch_1", "chicken", 0.0, 600.0, 50.0, "black")};
    saver->ranch_feed_units = 100.0;
    saver->plots[0] = PlotRecord{"corn", 3000.0};
    // The stamp lies 1000 s before the time given to the restores below, which makes the time away
    // exactly 1000 s.
    const Record saved = saver->save_data(kNow - 1000.0);

    TestWallet away;
    away.clear_signals();
    ASSERT_TRUE(away->restore_data(saved, kNow, true));
    EXPECT_EQ(away->plots[0].remaining, 2500.0);  // 1000 s away grow 500 s
    EXPECT_EQ(away->ranch_animals[0].progress, 20.0);
    ASSERT_EQ(away->ranch_ground_outputs.size(), 1u);
    EXPECT_EQ(away->ranch_ground_outputs[0].amount, 2);
    EXPECT_TRUE(away.outputs.empty());  // offline outputs are laid silently

    // The same section with the last argument false: the 1000 s are not applied and the crop keeps
    // its 3000 s.
    TestWallet stayed;
    ASSERT_TRUE(stayed->restore_data(saved, kNow, false));
    EXPECT_EQ(stayed->plots[0].remaining, 3000.0);

    // A section from an earlier day is rolled over by the restore itself; the offer renews
    // with the board.
    Record yesterday = saved;
    yesterday["daily_key"] = saved["daily_key"].get<std::int64_t>() - 1;
    yesterday["daily_claimed"] = {1, 2};
    yesterday["codex_seed_offer_claimed"] = true;
    TestWallet next_day;
    next_day.clear_signals();
    ASSERT_TRUE(next_day->restore_data(yesterday, kNow, false));
    EXPECT_EQ(next_day->daily_key, saved["daily_key"].get<std::int64_t>());
    EXPECT_TRUE(next_day->daily_claimed.empty());
    EXPECT_FALSE(next_day->codex_seed_offer_claimed);
    // The roll-over raises this one signal; a restore on the same day raises none, as the round
    // trip shows.
    EXPECT_EQ(next_day.changes(), 1);

    // An offer saved for another day than its board is renewed on its next use.
    Record stale_offer = saved;
    // Only the offer's day is changed. The board still carries today's key, so the day check of
    // the restore finds nothing to roll over and the claimed flag survives it.
    stale_offer["codex_seed_offer_day"] = saved["daily_key"].get<std::int64_t>() - 2;
    stale_offer["codex_seed_offer_claimed"] = true;
    TestWallet renewed;
    ASSERT_TRUE(renewed->restore_data(stale_offer, kNow, false));
    // This has to be read before current_codex_seed_offer() is called, because that call renews
    // the offer and clears the flag.
    EXPECT_TRUE(renewed->codex_seed_offer_claimed);
    const std::int64_t today = renewed->daily_key;
    EXPECT_EQ(renewed->current_codex_seed_offer(), CultivationState::_make_codex_seed_offer(today, 0));
    EXPECT_FALSE(renewed->codex_seed_offer_claimed);
    EXPECT_FALSE(renewed->codex_seed_offer_refreshed);
}

TEST(WalletSave, GeneratorState) {
    TestWallet a;
    Record saved = a->save_data(kNow);
    const std::string state = saved["rng_state"].get<std::string>();
    TestWallet b(kNow, wallet_test::kBias, 555);
    const std::int64_t own = b->rng().state();
    // The last text is a number above 2^64, about 1.8e19, so it does not fit a 64-bit state. A bad
    // state does not fail the restore; the rest of the section is still taken.
    for (const Record& bad : {Record("12x"), Record(""), Record(17), Record("99999999999999999999")}) {
        saved["rng_state"] = bad;
        ASSERT_TRUE(b->restore_data(saved, kNow, false));
        EXPECT_EQ(b->rng().state(), own) << bad.dump();  // ignored: the generator keeps its state
    }
    saved["rng_state"] = state;
    ASSERT_TRUE(b->restore_data(saved, kNow, false));
    EXPECT_EQ(b->rng().state_text(), state);
}

}  // namespace
