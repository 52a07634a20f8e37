// The spin cost, the reel roll with its exact draws, resonance (points, tuning, chains, burst),
// and the charms: their hits, the offer of a boss stage, taking, replacing and evolving.
#include "scripts/battle_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/record.hpp"
#include "engine/core/rng.hpp"

namespace {

using engine::Record;
using orvane::BattleModel;
namespace db = orvane::ContentDB;
using Reels = std::vector<std::string>;

// A model on a scripted generator; the script stays owned by the model.
struct Scripted {
    // Points into the generator that the model owns, so it is valid only as long as the model
    // lives.
    engine::ScriptedRng* script = nullptr;
    std::unique_ptr<BattleModel> model;
    std::string start_state;

    Scripted() {
        auto rng = std::make_unique<engine::ScriptedRng>(11);
        // The pointer has to be taken before the move, because the unique_ptr is empty afterwards.
        script = rng.get();
        model = std::make_unique<BattleModel>(std::move(rng));
        // The state is noted once the model is built, so draws made during construction would not
        // count against a test.
        start_state = script->state_text();
    }
    // True when every draw came from the script (none from the fallback stream).
    bool only_scripted_draws() const {
        // Unchanged state text shows that the fallback stream was not touched, and the two empty
        // queues show that nothing queued was left over. Together they pin the exact number of
        // draws: one too few or one too many both fail.
        return script->state_text() == start_state && script->reals_left() == 0 && script->ints_left() == 0;
    }
};

// A monster that takes every hit whole and never dies in these tests.
Record dummy(std::int64_t hp = 100000) {
    // Starts from a table record, so the fields the rules read are present, and then overrides
    // those that would absorb damage or end the monster.
    Record monster = db::monster("crawler_fungus");
    monster["hp"] = hp;
    monster["max_hp"] = hp;
    monster["shield"] = 0;
    monster["alive"] = true;
    monster["phase_two"] = false;
    return monster;
}

// Picks the damage events of one kind in the order they happened. The events are copied out, so
// the result passed in may be a temporary, as in of_kind(model.spin(...), kind).
std::vector<Record> of_kind(const Record& result, std::string_view kind) {
    std::vector<Record> hits;
    for (const Record& event : engine::get_list(result, "events"))
        if (engine::get_text(event, "type") == "damage" && engine::get_text(event, "kind") == kind)
            hits.push_back(event);
    return hits;
}

// Lists event types of all kinds, in order, for tests that check that an event is absent.
std::vector<std::string> types_of(const Record& result) {
    std::vector<std::string> types;
    for (const Record& event : engine::get_list(result, "events")) types.push_back(engine::get_text(event, "type"));
    return types;
}

// --- Cost ---------------------------------------------------------------------------------------

// Debt cycles count the run's spins: the coming spin is spin_count + 1.
TEST(BattleModelCost, BaseCostByDebtTuneAndSpinNumber) {
    struct Case {
        std::int64_t debt;
        std::int64_t spins_made;
        bool tuned;
        std::int64_t cost;
    };
    // The base is 2, and a tune adds 1. With debt 4 the rows add 1 at spins 2 and 4 (spins_made 1
    // and 3) but not at spin 1. With debt 1 they add it at spins 6 and 12 but not at spin 5. The
    // tuned row at spin 12 takes both: 2 + 1 + 1 = 4.
    const std::vector<Case> cases = {
        {0, 0, false, 2}, {0, 5, false, 2}, {0, 0, true, 3},  {4, 0, false, 2}, {4, 1, false, 3},
        {4, 3, false, 3}, {1, 4, false, 2}, {1, 5, false, 3}, {1, 11, true, 4}, {5, 1, false, 3},
    };
    BattleModel model(1);
    for (const Case& c : cases) {
        // The run is started first and the counters are set after it, so that starting cannot
        // overwrite the values of the case.
        model.start_new_run(Record::object(), c.debt);
        model.spin_count = c.spins_made;
        model.resonance_tuned_icon = c.tuned ? "fire" : "";
        EXPECT_EQ(model.preview_spin_cost(), c.cost) << c.debt << " " << c.spins_made << " " << c.tuned;
    }
}

// With two spins made the coming one is the third, so tide makes it 2 + 1 = 3. The same count
// under murk stays at 2, which shows that the rise belongs to the pollution and not to the action.
TEST(BattleModelCost, TideRaisesEveryThirdSpinOfTheAction) {
    BattleModel model(1);
    model.start_purification_action(Record::object(), "tide");
    model.spin_count = 2;
    EXPECT_EQ(model.preview_spin_cost(), 3);
    model.start_purification_action(Record::object(), "murk");
    model.spin_count = 2;
    EXPECT_EQ(model.preview_spin_cost(), 2);
}

TEST(BattleModelCost, MonsterCostsCountLivingMonstersAndTheStageSpin) {
    BattleModel model(1);
    model.start_stage(56);  // timekeeper: every 3rd spin of the stage costs 2 more
    // The run counter is set to a value whose next spin, 11, is no multiple of 3, so the surcharge
    // below can only come from the stage counter.
    model.spin_count = 10;
    // Two stage spins made means the third is coming: 2 + 2 = 4. At three made, the fourth is
    // coming and the cost is back to 2.
    model.stage_spin_count = 2;
    EXPECT_EQ(model.preview_spin_cost(), 4);
    model.stage_spin_count = 3;
    EXPECT_EQ(model.preview_spin_cost(), 2);
    model.start_stage(4);  // spore_fungus: an aura of 1
    EXPECT_EQ(model.preview_spin_cost(), 3);
    // Slot 2 carries the aura. Once that monster is dead it no longer adds its 1, although its
    // record stays in the list.
    model.monsters[2]["alive"] = false;
    EXPECT_EQ(model.preview_spin_cost(), 2);
    model.start_stage(60);  // clock_boss: cycle 3 cost 3, cycle 2 in phase two
    // The coming stage spin is the second. It misses the cycle of 3, so the cost is 2, but it
    // meets the cycle of 2 in phase two, where it costs 2 + 3 = 5.
    model.stage_spin_count = 1;
    EXPECT_EQ(model.preview_spin_cost(), 2);
    model.monsters[0]["phase_two"] = true;
    EXPECT_EQ(model.preview_spin_cost(), 5);
    model.start_stage(5);  // fungus_king: 1 more in phase two
    // The flag is set by hand, which reaches phase two without having to wear the boss down first.
    model.monsters[0]["phase_two"] = true;
    EXPECT_EQ(model.preview_spin_cost(), 3);
}

// The buffer saves up fractions of a point. Each spin costs 2, so 10% adds 20 hundredths: 20, 40,
// 60, 80, then 100 on the fifth spin, which takes a whole point off and leaves a remainder of 0.
TEST(BattleModelCost, BufferCarriesItsRemainder) {
    BattleModel model(1);
    model.equipment_snapshot["cost_buffer_pct"] = 10;
    model.monsters[0] = dummy();
    std::vector<std::int64_t> costs;
    // Pairs leave the resonance alone, so nothing else moves the cost.
    for (int i = 0; i < 5; ++i) costs.push_back(engine::get_int(model.spin({"blade", "blade", "fire"}), "cost"));
    EXPECT_EQ(costs, (std::vector<std::int64_t>{2, 2, 2, 2, 1}));
    EXPECT_EQ(model.equipment_cost_remainder, 0);
}

// The cycle makes every second spin 1 cheaper, but only from a base of 3 up. One spin made means
// the second is coming: a base of 2 stays 2, while the tuned base of 3 drops to 2. The third spin
// is off the cycle and costs the full 3.
TEST(BattleModelCost, CostCycleNeedsABaseOfThree) {
    BattleModel model(1);
    model.equipment_snapshot["specials"] = Record{{"cost_cycle", 2}};
    model.spin_count = 1;
    EXPECT_EQ(model.preview_spin_cost(), 2);
    model.resonance_tuned_icon = "blade";
    EXPECT_EQ(model.preview_spin_cost(), 2);  // 3 less 1
    model.spin_count = 2;
    EXPECT_EQ(model.preview_spin_cost(), 3);
}

TEST(BattleModelCost, ReductionsStopAtOneAndAFreeSpinPassesOverThem) {
    BattleModel model(1);
    model.monsters[0] = dummy();
    // The tuned base is 3, and the two reductions come to 4. The plain sum would be -1, so the
    // floor of 1 is what shows.
    model.resonance_tuned_icon = "blade";
    model.equipment_next_cost_reduction = 1;
    model.resonance_next_cost_reduction = 3;
    EXPECT_EQ(model.preview_spin_cost(), 1);

    // A free spin is the one case that goes below the floor of 1, and it is decided ahead of the
    // reductions.
    model.resonance_free_spin = true;
    EXPECT_EQ(model.preview_spin_cost(), 0);
    const Record free_spin = model.spin({"blade", "fire", "frost"});
    EXPECT_EQ(engine::get_int(free_spin, "cost"), 0);
    // The cost is paid in health, so even a free spin reports a player_hurt event, with amount 0,
    // as its first event.
    EXPECT_EQ(engine::dump_record(engine::get_list(free_spin, "events")[0]), R"({"amount":0,"type":"player_hurt"})");
    // The free spin leaves both pending reductions for the next paid spin.
    EXPECT_EQ(model.equipment_next_cost_reduction, 1);
    EXPECT_EQ(model.resonance_next_cost_reduction, 3);
    EXPECT_EQ(model.player_hp, 100);
    // Without the tune the base is 2, and 2 - 1 - 3 again stops at 1. Both reductions are spent by
    // this one spin, including the part that the floor left without effect.
    model.resonance_tuned_icon.clear();
    EXPECT_EQ(engine::get_int(model.spin({"blade", "fire", "frost"}), "cost"), 1);
    EXPECT_EQ(model.equipment_next_cost_reduction, 0);
    EXPECT_EQ(model.resonance_next_cost_reduction, 0);
}

// --- Reel roll ----------------------------------------------------------------------------------

TEST(BattleModelRoll, PairDrawsRedrawsTheThirdIconThenShuffles) {
    // Draw order for a rolled spin: one real for the lucky triple, one real for pair or different,
    // then the integers for icons and shuffles. The queued values must follow that order.
    Scripted s;
    s.model->monsters[0] = dummy();
    s.script->queue_real(0.5);                                                 // no lucky triple
    // 0.65 is the first value that gives a pair; the next test uses 0.6499 for the other side of
    // the border.
    s.script->queue_real(0.65);                                                // pair
    // The pair icon is blade. The third icon is drawn again while it equals the pair icon, so two
    // zeros are thrown away before 3 gives time. Shuffling blade, blade, time with j = 0 at i = 2
    // gives time, blade, blade, and j = 1 at i = 1 changes nothing.
    for (std::int64_t value : {0, 0, 0, 3, 0, 1}) s.script->queue_int(value);  // blade; blade, blade, time; j = 0, 1
    const Record result = s.model->spin();
    EXPECT_EQ(engine::dump_record(engine::get_list(result, "icons")), R"(["time","blade","blade"])");
    EXPECT_EQ(engine::get_text(result, "pattern"), "pair");
    EXPECT_TRUE(s.only_scripted_draws());
}

TEST(BattleModelRoll, DifferentShufflesThePoolThenTheThree) {
    Scripted s;
    s.model->monsters[0] = dummy();
    s.script->queue_real(0.5);
    s.script->queue_real(0.6499);
    // The first four draws shuffle the five icons. j = 0 at i = 4 moves vortex to the front, j = 3
    // at i = 3 changes nothing, and 0 and 0 leave fire, frost, vortex as the first three. The last
    // two draws shuffle those: j = 1 gives fire, vortex, frost, and j = 0 gives vortex, fire,
    // frost.
    for (std::int64_t value : {0, 3, 0, 0, 1, 0}) s.script->queue_int(value);
    const Record result = s.model->spin();
    EXPECT_EQ(engine::dump_record(engine::get_list(result, "icons")), R"(["vortex","fire","frost"])");
    // A different roll earns one resonance point.
    EXPECT_EQ(s.model->all_different_streak, 1);
    EXPECT_TRUE(s.only_scripted_draws());
}

// The tuned icon is set aside, so the pool to shuffle holds four icons and takes three draws where
// the untuned roll takes four. The final shuffle of three still takes two.
TEST(BattleModelRoll, DifferentWithATunedIconAlwaysShowsIt) {
    Scripted s;
    s.model->monsters[0] = dummy();
    s.model->all_different_streak = 3;
    s.model->resonance_tuned_icon = "time";
    s.script->queue_real(0.5);
    s.script->queue_real(0.1);
    for (std::int64_t value : {0, 0, 0, 0, 0}) s.script->queue_int(value);  // 3 pool draws, 2 final
    const Record result = s.model->spin();
    EXPECT_EQ(engine::get_text(result, "pattern"), "different");
    const std::string icons = engine::dump_record(engine::get_list(result, "icons"));
    // Only the presence of the tuned icon is checked, since its place depends on the final
    // shuffle.
    EXPECT_NE(icons.find("time"), std::string::npos) << icons;
    EXPECT_EQ(s.model->all_different_streak, 4);
    EXPECT_TRUE(s.only_scripted_draws());
}

// A lucky triple neither adds to the streak nor resets it, unlike a burst. A tuned icon decides
// what the triple shows; without a tune one integer picks it.
TEST(BattleModelRoll, LuckyTripleKeepsTheStreakAndDrawsAnIconOnlyWithoutTuning) {
    Scripted s;
    s.model->monsters[0] = dummy();
    s.model->all_different_streak = 4;
    s.model->resonance_tuned_icon = "time";
    // 0.039 is just under the 4% chance. No integer is queued, so an icon draw here would come
    // from the fallback stream and fail the check below.
    s.script->queue_real(0.039);
    Record result = s.model->spin();
    EXPECT_TRUE(engine::get_bool(result, "lucky_triple"));
    EXPECT_EQ(engine::dump_record(engine::get_list(result, "icons")), R"(["time","time","time"])");
    EXPECT_EQ(s.model->all_different_streak, 4);
    EXPECT_TRUE(s.only_scripted_draws());

    Scripted t;
    t.model->monsters[0] = dummy();
    t.script->queue_real(0.0);
    // Icon number 2, counted from 0 in blade, fire, frost, time, vortex, is frost.
    t.script->queue_int(2);
    result = t.model->spin();
    EXPECT_EQ(engine::dump_record(engine::get_list(result, "icons")), R"(["frost","frost","frost"])");
    EXPECT_TRUE(t.only_scripted_draws());
}

// At five points the triple is certain, so no chance is rolled; the script is left empty and must
// stay untouched. The burst still pays the tuned cost of 3, then resets the points and clears the
// tune.
TEST(BattleModelRoll, BurstMakesNoRealDrawAndEndsTheResonance) {
    Scripted s;
    s.model->monsters[0] = dummy();
    s.model->all_different_streak = 5;
    s.model->resonance_tuned_icon = "frost";
    EXPECT_DOUBLE_EQ(s.model->resonance_triple_chance(), 1.0);
    const Record result = s.model->spin();
    EXPECT_EQ(engine::dump_record(engine::get_list(result, "icons")), R"(["frost","frost","frost"])");
    EXPECT_TRUE(engine::get_bool(result, "resonance_burst"));
    EXPECT_EQ(engine::get_int(result, "cost"), 3);
    EXPECT_EQ(engine::get_text(result, "resonance_chain_icon"), "frost");
    // The chain takes its stage from the points held before the spin: 5 - 2 = 3. The streak of 0
    // afterwards does not lower it.
    EXPECT_EQ(engine::get_int(result, "resonance_chain_stage"), 3);
    EXPECT_EQ(s.model->all_different_streak, 0);
    EXPECT_EQ(s.model->resonance_tuned_icon, "");
    // This is the frost chain's effect at stage III, kept for the next spin even though the tune
    // itself is gone.
    EXPECT_EQ(s.model->resonance_next_cost_reduction, 3);
    EXPECT_TRUE(s.only_scripted_draws());
}

// A forced result bypasses the roll only if it has exactly three known icons. With two icons, or
// with an unknown one, it is ignored and the spin rolls as usual.
TEST(BattleModelRoll, ForcedResultDrawsNothingAndOnlyThreeIconsCount) {
    Scripted s;
    s.model->monsters[0] = dummy();
    s.model->spin({"time", "time", "time"});
    EXPECT_TRUE(s.only_scripted_draws());
    EXPECT_EQ(s.model->last_pattern, "triple");
    // A forced triple counts as a triple in pattern but not as a lucky one, because that flag
    // belongs to the chance draw.
    EXPECT_FALSE(s.model->last_lucky_triple);

    for (const Reels& ignored : {Reels{"blade", "fire"}, Reels{"blade", "fire", "wind"}}) {
        s.script->queue_real(0.5);
        s.script->queue_real(0.9);
        // Integer 1 makes the pair fire. The third icon is blade at the first try, so no redraw is
        // needed, and two draws remain for the shuffle.
        for (std::int64_t value : {1, 0, 0, 0}) s.script->queue_int(value);
        const Record result = s.model->spin(ignored);
        // Both reals being used up shows that a real roll took place in spite of the list passed
        // in.
        EXPECT_EQ(s.script->reals_left(), 0u);
        EXPECT_EQ(engine::get_text(result, "pattern"), "pair");
    }
}

// The seed is fixed, so the counts are the same on each run and the test cannot fail by chance.
TEST(BattleModelRoll, SeededRollsMatchTheStatedChances) {
    BattleModel model(2024);
    // The health is far above what 1500 spins can deal, so the stage does not end and no charm
    // offer interrupts the loop.
    model.monsters[0] = dummy(1'000'000'000);
    std::map<std::string, int> counts;
    const int spins = 1500;
    for (int i = 0; i < spins; ++i) {
        // Health is refilled before each spin, because costs and damage taken would otherwise end
        // the run early.
        model.player_hp = 1000;
        model.all_different_streak = 0;  // keep the resonance out of it
        model.resonance_tuned_icon.clear();
        ++counts[engine::get_text(model.spin(), "pattern")];
    }
    // 4%, 33.6% and 62.4%, within about three standard deviations of a fixed sample.
    EXPECT_NEAR(counts["triple"] / double(spins), 0.04, 0.016);
    // The second draw is made only when the first misses: 0.96 * 0.35 = 0.336 for a pair and 0.96
    // * 0.65 = 0.624 for a different roll.
    EXPECT_NEAR(counts["pair"] / double(spins), 0.336, 0.037);
    EXPECT_NEAR(counts["different"] / double(spins), 0.624, 0.038);
}

// --- Resonance ----------------------------------------------------------------------------------

TEST(BattleModelResonance, ThirdPointTunesBladeAndTheNextSpinChains) {
    BattleModel model(1);
    model.monsters[0] = dummy();
    // One point short of the threshold, so this different roll reaches 3 and triggers the default
    // tune.
    model.all_different_streak = 2;
    Record result = model.spin({"fire", "frost", "time"});
    EXPECT_EQ(model.all_different_streak, 3);
    // The tune comes after the reels of this spin have been dealt with, so the chain can start
    // with the next spin at the earliest.
    EXPECT_EQ(engine::get_int(result, "resonance_chain_stage"), 0);
    EXPECT_EQ(model.resonance_tuned_icon, "blade");
    EXPECT_EQ(model.preview_spin_cost(), 3);

    result = model.spin({"blade", "fire", "frost"});
    EXPECT_EQ(engine::get_int(result, "cost"), 3);
    EXPECT_EQ(engine::get_text(result, "resonance_chain_icon"), "blade");
    // The stage is the points before the spin less 2, so three points give stage 1.
    EXPECT_EQ(engine::get_int(result, "resonance_chain_stage"), 1);
    EXPECT_EQ(of_kind(result, "blade_chain").size(), 1u);
}

// Enough points and a tune are not sufficient. The reels must show the tuned icon, or the spin has
// neither a chain icon nor a chain event.
TEST(BattleModelResonance, ChainNeedsItsIconOnTheReels) {
    BattleModel model(1);
    model.monsters[0] = dummy();
    model.all_different_streak = 4;
    model.resonance_tuned_icon = "vortex";
    const Record result = model.spin({"blade", "fire", "frost"});
    EXPECT_EQ(engine::get_text(result, "resonance_chain_icon"), "");
    for (const std::string& type : types_of(result)) EXPECT_NE(type, "resonance_chain");
}

// Each icon's chain at stages I..III: its secondary hits, then the cost shift.
TEST(BattleModelResonance, ChainEffectsByIconAndStage) {
    // The amount is that of each single hit, not the sum over the hits.
    struct Case {
        std::string icon;
        std::int64_t stage;
        std::size_t hits;
        std::int64_t amount;
        std::int64_t reduction;  // -1: none; 0 with free: the free spin
        bool free_spin;
    };
    const std::vector<Case> cases = {
        {"blade", 1, 1, 8, -1, false},  {"blade", 2, 2, 8, -1, false},  {"blade", 3, 3, 14, -1, false},
        {"fire", 1, 1, 4, -1, false},   {"fire", 2, 2, 5, -1, false},   {"fire", 3, 3, 8, -1, false},
        {"frost", 1, 1, 4, 1, false},   {"frost", 2, 1, 8, 2, false},   {"frost", 3, 1, 18, 3, false},
        {"time", 1, 0, 0, 1, false},    {"time", 2, 0, 0, 2, false},    {"time", 3, 0, 0, 0, true},
        {"vortex", 1, 2, 2, -1, false}, {"vortex", 2, 3, 3, -1, false}, {"vortex", 3, 5, 4, -1, false},
    };
    const std::vector<std::string> titles_blade = {"追刃标记", "双刃追猎", "断界三斩"};
    for (const Case& c : cases) {
        // A new model for each row, since reductions, the tune and free spins left by one row
        // would leak into the next.
        BattleModel model(1);
        model.monsters[0] = dummy();
        // Inverts the rule that the stage is points less 2: stages 1, 2 and 3 need 3, 4 and 5
        // points.
        model.all_different_streak = c.stage + 2;
        model.resonance_tuned_icon = c.icon;
        // A different roll holding the icon; at 5 points the spin is a burst of it anyway.
        Reels reels = {c.icon, c.icon == "blade" ? "fire" : "blade", c.icon == "frost" ? "fire" : "frost"};
        // Five points make the triple certain, so the reels passed in are given as the triple that
        // the burst would show.
        if (c.stage == 3) reels = {c.icon, c.icon, c.icon};
        const Record result = model.spin(reels);
        const std::vector<Record> hits = of_kind(result, c.icon + "_chain");
        ASSERT_EQ(hits.size(), c.hits) << c.icon << c.stage;
        for (const Record& hit : hits) EXPECT_EQ(engine::get_int(hit, "amount"), c.amount) << c.icon << c.stage;

        std::vector<Record> shifts, chains;
        for (const Record& event : engine::get_list(result, "events")) {
            if (engine::get_text(event, "type") == "resonance_cost_shift") shifts.push_back(event);
            if (engine::get_text(event, "type") == "resonance_chain") chains.push_back(event);
        }
        ASSERT_EQ(chains.size(), 1u);
        EXPECT_EQ(engine::get_int(chains[0], "stage"), c.stage);
        if (c.icon == "blade") {
            // The titles are listed by stage, and stages count from 1.
            EXPECT_EQ(engine::get_text(chains[0], "title"), titles_blade[static_cast<std::size_t>(c.stage - 1)]);
        }
        // Blade, fire and vortex chains only hit, so a cost shift event from them would be wrong.
        // The checks below apply to frost and time.
        if (c.reduction < 0) {
            EXPECT_TRUE(shifts.empty());
            continue;
        }
        ASSERT_EQ(shifts.size(), 1u) << c.icon << c.stage;
        EXPECT_EQ(engine::get_int(shifts[0], "amount"), c.reduction);
        EXPECT_EQ(engine::get_bool(shifts[0], "free"), c.free_spin);
        EXPECT_EQ(model.resonance_free_spin, c.free_spin);
        // The time chain at stage III gives the free spin in place of a reduction, so the pending
        // reduction stays at 0.
        EXPECT_EQ(model.resonance_next_cost_reduction, c.free_spin ? 0 : c.reduction);
    }
}

TEST(BattleModelResonance, TimeChainTwoTakesTwoOffTheNextSpin) {
    BattleModel model(1);
    model.monsters[0] = dummy();
    model.all_different_streak = 4;
    model.resonance_tuned_icon = "time";
    model.spin({"time", "blade", "fire"});
    EXPECT_EQ(model.preview_spin_cost(), 1);  // 3 with the tune, less 2
}

// The burst leaves two benefits behind: a free spin from the chain and 1 off from the equipment.
// The free spin goes first and the equipment reduction stays at 1; the spin after that costs 2 - 1
// = 1.
TEST(BattleModelResonance, TimeBurstGivesAFreeSpinAndEquipmentReductionWaits) {
    BattleModel model(1);
    model.monsters[0] = dummy();
    model.equipment_snapshot["specials"] = Record{{"time_rewind", 8}};
    model.all_different_streak = 5;
    model.resonance_tuned_icon = "time";
    const Record burst = model.spin();
    EXPECT_TRUE(engine::get_bool(burst, "resonance_burst"));
    EXPECT_EQ(model.equipment_next_cost_reduction, 1);
    EXPECT_EQ(engine::get_int(model.spin({"blade", "fire", "frost"}), "cost"), 0);
    EXPECT_EQ(model.equipment_next_cost_reduction, 1);
    EXPECT_EQ(engine::get_int(model.spin({"blade", "fire", "frost"}), "cost"), 1);
}

TEST(BattleModelResonance, Tuning) {
    BattleModel model(1);
    model.monsters[0] = dummy();
    int changes = 0;
    model.state_changed.connect([&] { ++changes; });
    model.all_different_streak = 2;
    // Two points are too few to tune, and the refused call returns false.
    EXPECT_FALSE(model.can_tune_resonance());
    EXPECT_FALSE(model.tune_resonance("fire"));
    model.all_different_streak = 4;
    EXPECT_TRUE(model.ensure_default_resonance_selection());
    // The default is chosen once. The second call finds a tune in place and reports that it
    // changed nothing.
    EXPECT_FALSE(model.ensure_default_resonance_selection());
    // Choosing the icon already tuned succeeds but is no change, so state_changed stays silent.
    // The count of 0 below also covers the default selection.
    EXPECT_TRUE(model.tune_resonance("blade"));
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(model.tune_resonance("wind"));
    EXPECT_TRUE(model.tune_resonance("frost"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(model.preview_spin_cost(), 3);
    // While a charm offer is open the tune is locked, even with enough points.
    model.awaiting_charm = true;
    EXPECT_FALSE(model.tune_resonance("fire"));
    EXPECT_EQ(model.resonance_points(), 4);
    model.all_different_streak = 9;
    // The streak itself may run higher, but points are capped at 5, which keeps the chain stage at
    // 3 or less.
    EXPECT_EQ(model.resonance_points(), 5);
}

// --- Charm effects ------------------------------------------------------------------------------

TEST(BattleModelCharms, EffectsByCharm) {
    // Hits is the number of damage events of the given kind, and amount is what each of them
    // deals.
    struct Case {
        std::string charm;
        Reels reels;
        std::string kind;
        std::size_t hits;
        std::int64_t amount;
    };
    // The evolved charms have two rows because they hit in the kinds of both ingredients.
    // Storm_blade_core keeps the 3 blade and 2 pair hits that blade_shard and double_reed have on
    // the same reels, but deals 15 each where those deal 4 and 5. Where hits is 0 the amount is
    // not checked.
    const std::vector<Case> cases = {
        {"blade_shard", {"blade", "blade", "fire"}, "blade_charm", 3, 4},
        {"ember_jar", {"fire", "blade", "frost"}, "fire_charm", 1, 2},
        {"frost_needle", {"frost", "frost", "frost"}, "frost_charm", 3, 8},
        {"frost_needle", {"frost", "blade", "fire"}, "frost_charm", 1, 4},
        {"echo_coil", {"time", "time", "time"}, "time_charm", 7, 4},
        {"return_impeller", {"vortex", "vortex", "blade"}, "vortex_charm", 3, 2},
        {"double_reed", {"blade", "blade", "fire"}, "pair_charm", 2, 5},
        {"double_reed", {"blade", "fire", "frost"}, "pair_charm", 0, 5},
        {"tri_phase_ring", {"fire", "fire", "fire"}, "triple_charm", 3, 5},
        {"overload_lamp", {"time", "time", "time"}, "overload_charm", 2, 4},
        {"targeting_lens", {"blade", "fire", "frost"}, "time_charm", 1, 18},
        {"arc_capacitor", {"blade", "fire", "frost"}, "vortex_charm", 1, 6},
        {"storm_blade_core", {"blade", "blade", "fire"}, "blade_charm", 3, 15},
        {"storm_blade_core", {"blade", "blade", "fire"}, "pair_charm", 2, 15},
        {"solar_furnace", {"fire", "time", "time"}, "fire_charm", 1, 8},
        {"solar_furnace", {"fire", "time", "time"}, "overload_charm", 1, 15},
        {"absolute_zero_coil", {"frost", "frost", "time"}, "frost_charm", 2, 20},
        {"absolute_zero_coil", {"frost", "frost", "time"}, "time_charm", 1, 20},
        {"orvane_turbine", {"vortex", "vortex", "vortex"}, "vortex_charm", 6, 8},
        {"orvane_turbine", {"vortex", "vortex", "vortex"}, "triple_charm", 3, 16},
        {"thunder_sight", {"blade", "fire", "frost"}, "time_charm", 3, 18},
        {"thunder_sight", {"blade", "fire", "frost"}, "vortex_charm", 2, 12},
        {"no_such_charm", {"blade", "fire", "frost"}, "time_charm", 0, 0},
    };
    for (const Case& c : cases) {
        BattleModel model(1);
        model.monsters[0] = dummy();
        model.charms = {c.charm};
        const std::vector<Record> hits = of_kind(model.spin(c.reels), c.kind);
        ASSERT_EQ(hits.size(), c.hits) << c.charm << " " << c.kind;
        for (const Record& hit : hits) {
            EXPECT_EQ(engine::get_int(hit, "amount"), c.amount) << c.charm;
            // The default of true makes an event without the original field fail too, so charm
            // hits must state that they are secondary.
            EXPECT_FALSE(engine::get_bool(hit, "original", true));
        }
    }
}

TEST(BattleModelCharms, FirstSlotAndEvolvedBonusesFollowTheSlots) {
    BattleModel model(1);
    model.monsters[0] = dummy();
    // The first two bonuses add up on slot 0 only: 100 + 50 + 50 = 200%. The third applies to
    // evolved charms in whatever slot they sit.
    model.equipment_snapshot["specials"] = Record{{"first_charm", 50}, {"charm_repeat", 50}, {"evolved_charm", 25}};
    model.charms = {"blade_shard", "targeting_lens", "thunder_sight"};
    Record result = model.spin({"blade", "fire", "frost"});
    EXPECT_EQ(engine::get_int(of_kind(result, "blade_charm").at(0), "amount"), 8);  // 4 at 200%
    const std::vector<Record> lens_and_sight = of_kind(result, "time_charm");
    // One hit from targeting_lens and three from thunder_sight, in slot order.
    ASSERT_EQ(lens_and_sight.size(), 4u);
    EXPECT_EQ(engine::get_int(lens_and_sight[0], "amount"), 18);
    EXPECT_EQ(engine::get_int(lens_and_sight[1], "amount"), 23);  // 18 at 125%: 22.5 rounds up

    // Now the lens is first and gets 18 * 200% = 36, while blade_shard falls back to its plain 4.
    // The bonus goes with the slot and not with the charm.
    model.reorder_charm(1, 0);
    EXPECT_EQ(model.charms, (std::vector<std::string>{"targeting_lens", "blade_shard", "thunder_sight"}));
    result = model.spin({"blade", "fire", "frost"});
    EXPECT_EQ(engine::get_int(of_kind(result, "blade_charm").at(0), "amount"), 4);
    EXPECT_EQ(engine::get_int(of_kind(result, "time_charm").at(0), "amount"), 36);
    // The bonus percentage is a shared field set while a charm acts. It must be back at 0 after
    // the spin, or later secondary hits would be raised too.
    EXPECT_EQ(model.equipment_secondary_context_pct, 0);
}

// --- Charm offer --------------------------------------------------------------------------------

struct OfferCase {
    std::vector<std::string> held;
    std::size_t draws;               // partner shuffle (candidates - 1) and the base shuffle (9)
    std::vector<std::string> first;  // the offers that do not depend on the draws, in order
};

TEST(BattleModelOffer, EvolutionsFirstThenAPartnerThenBaseCharms) {
    // Three held charms that each lack a partner give three candidates: 2 draws plus 9 for the
    // base charms make 11. A single candidate needs no draw, which is why one held charm still
    // takes 9.
    const std::vector<OfferCase> cases = {
        {{}, 9, {}},
        {{"ember_jar"}, 9, {"overload_lamp"}},
        {{"blade_shard", "double_reed"}, 9, {"storm_blade_core"}},
        {{"blade_shard", "ember_jar", "frost_needle"}, 11, {}},
        // Two evolutions and one partner already make three; both shuffles still draw.
        {{"blade_shard", "double_reed", "ember_jar", "overload_lamp", "frost_needle"},
         9,
         {"storm_blade_core", "solar_furnace", "echo_coil"}},
        {{"blade_shard", "double_reed", "ember_jar", "overload_lamp", "frost_needle", "return_impeller"},
         10,
         {"storm_blade_core", "solar_furnace"}},
    };
    for (const OfferCase& c : cases) {
        Scripted s;
        s.model->start_stage(5);
        // One hit ends the boss, so the forced spin below clears the stage and opens the offer.
        // The forced reels draw nothing, which leaves the whole script to the offer.
        s.model->monsters[0]["hp"] = 1;
        s.model->charms = c.held;
        for (std::size_t i = 0; i < c.draws; ++i) s.script->queue_int(0);
        s.model->spin({"blade", "fire", "frost"});
        EXPECT_TRUE(s.only_scripted_draws()) << c.held.size();
        ASSERT_EQ(s.model->charm_choices.size(), 3u);
        std::set<std::string> ids;
        for (const orvane::CharmRecord& offer : s.model->charm_choices) {
            ids.insert(offer.id);
            // A base charm already held must not be offered again. Evolved offers are left out of
            // this check.
            EXPECT_FALSE(offer.is_base() && std::count(c.held.begin(), c.held.end(), offer.id)) << offer.id;
        }
        EXPECT_EQ(ids.size(), 3u);
        for (std::size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(s.model->charm_choices[i].id, c.first[i]);
    }
}

TEST(BattleModelOffer, PartnerShuffleDecidesWhichPartner) {
    // Candidates in slot order: double_reed, overload_lamp, echo_coil. j = 0 at i = 2 swaps the
    // first and the last; j = 1 at i = 1 keeps the order: echo_coil comes first.
    Scripted s;
    s.model->start_stage(10);
    s.model->monsters[0]["hp"] = 1;
    s.model->charms = {"blade_shard", "ember_jar", "frost_needle"};
    s.script->queue_int(0);
    s.script->queue_int(1);
    // Ten base charms need nine draws, from i = 9 down to 1.
    for (int i = 9; i >= 1; --i) s.script->queue_int(i);  // j = i: the base order stays
    s.model->spin({"blade", "fire", "frost"});
    ASSERT_EQ(s.model->charm_choices.size(), 3u);
    EXPECT_EQ(s.model->charm_choices[0].id, "echo_coil");
    // Then the base charms in table order that are neither held nor offered.
    EXPECT_EQ(s.model->charm_choices[1].id, "return_impeller");
    // Only one partner is offered as such. Double_reed lost that place but returns here as an
    // ordinary base charm, by its position in the table.
    EXPECT_EQ(s.model->charm_choices[2].id, "double_reed");
    EXPECT_TRUE(s.only_scripted_draws());
}

// --- Taking an offer ----------------------------------------------------------------------------

BattleModel& with_choice(BattleModel& model, std::vector<std::string> held, std::vector<std::string> offers) {
    // The stage is started first, then the choice is laid over it by hand, so the tests reach an
    // open offer with known contents and without a fight.
    model.start_stage(5);
    model.charms = std::move(held);
    model.awaiting_charm = true;
    model.charm_choices.clear();
    for (const std::string& id : offers) model.charm_choices.push_back(db::charm_by_id(id));
    return model;
}

TEST(BattleModelChoice, EvolutionTakesTheLeftmostIngredientsSlot) {
    BattleModel model(1);
    // The ingredients sit in slots 1 and 3. The evolved charm takes slot 1 and slot 3 is removed,
    // so four charms become three and the other two keep their order.
    with_choice(model, {"echo_coil", "double_reed", "ember_jar", "blade_shard"}, {"storm_blade_core"});
    EXPECT_TRUE(model.choice_is_evolution(0));
    // There is only one offer, so index 1 is out of range and counts as no evolution.
    EXPECT_FALSE(model.choice_is_evolution(1));
    model.choose_charm(0);
    EXPECT_EQ(model.charms, (std::vector<std::string>{"echo_coil", "storm_blade_core", "ember_jar"}));
    EXPECT_FALSE(model.awaiting_charm);
    EXPECT_EQ(model.stage_number, 6);
}

// An evolution needs both ingredients. Without double_reed the choice changes nothing and stays
// open, as it does for an index beyond the offers. A base charm taken with a slot free is added at
// the end.
TEST(BattleModelChoice, FailedEvolutionKeepsTheChoiceOpen) {
    BattleModel model(1);
    with_choice(model, {"echo_coil", "blade_shard"}, {"storm_blade_core", "ember_jar"});
    model.choose_charm(0);
    EXPECT_TRUE(model.awaiting_charm);
    EXPECT_EQ(model.stage_number, 5);
    EXPECT_EQ(model.charms.size(), 2u);
    model.choose_charm(7);
    EXPECT_TRUE(model.awaiting_charm);
    model.choose_charm(1);
    EXPECT_EQ(model.charms, (std::vector<std::string>{"echo_coil", "blade_shard", "ember_jar"}));
}

TEST(BattleModelChoice, FullSetReplacesOrGivesUp) {
    const std::vector<std::string> five = {"blade_shard", "ember_jar", "frost_needle", "echo_coil", "double_reed"};
    BattleModel model(1);
    with_choice(model, five, {"arc_capacitor"});
    // Slot -1 on a full set gives the offer up: the charms stay as they are, but the run still
    // moves on to the next stage.
    model.choose_charm(0, -1);
    EXPECT_EQ(model.charms, five);
    EXPECT_EQ(model.stage_number, 6);

    with_choice(model, five, {"arc_capacitor"});
    model.choose_charm(0, 2);
    EXPECT_EQ(model.charms[2], "arc_capacitor");
    EXPECT_EQ(model.charms.size(), 5u);

    // More than five (a save can hold them) is a full set too.
    std::vector<std::string> six = five;
    six.push_back("tri_phase_ring");
    with_choice(model, six, {"arc_capacitor"});
    // With the slot left out, a full set gives the offer up just as -1 does.
    model.choose_charm(0);
    EXPECT_EQ(model.charms, six);
}

TEST(BattleModelChoice, ReorderNeedsTwoValidSlots) {
    BattleModel model(1);
    model.charms = {"a", "b", "c"};
    int changes = 0;
    model.state_changed.connect([&] { ++changes; });
    model.reorder_charm(0, 3);
    model.reorder_charm(-1, 0);
    EXPECT_EQ(changes, 0);
    // The charm is taken out and put back at the target, so the ones between move up: a, b, c
    // becomes b, c, a. A swap would give c, b, a.
    model.reorder_charm(0, 2);
    EXPECT_EQ(model.charms, (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(changes, 1);
}

}  // namespace
