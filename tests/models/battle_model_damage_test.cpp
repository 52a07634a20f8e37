// Reel hits and their scaling, the way each hit reaches a monster (target, interception,
// overflow, blocks, reductions, caps, shields, phase two, residual life, death and its heal),
// the monsters' turn between spins, the equipment specials and the pet chase.
#include "scripts/battle_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/record.hpp"
#include "engine/core/rng.hpp"

namespace {

using engine::Record;
using orvane::BattleModel;
namespace db = orvane::ContentDB;
using Reels = std::vector<std::string>;

// A table monster with its run-time fields, then the overrides.
Record fighter(std::string_view id, const Record& overrides = Record::object()) {
    Record monster = db::monster(id);
    monster["max_hp"] = engine::get_int(monster, "hp");
    monster["shield"] = 0;
    monster["alive"] = true;
    monster["phase_two"] = false;
    monster["residual_left"] = engine::get_int(monster, "residual");
    monster["hatch_left"] = engine::get_int(monster, "hatch");
    monster["block_left"] = engine::get_int(monster, "block_first");
    monster["damage_counter"] = 0;
    monster["intercept_used"] = false;
    monster["phase_shell_used"] = false;
    // The overrides go in last, so they win over both the table and the defaults above. Nothing is
    // derived from them again: overriding hp alone leaves max_hp at the table's value, which
    // several phase-two tests rely on, and a test that wants a full-life monster of another size
    // must override both.
    for (const auto& [key, value] : overrides.items()) monster[key] = value;
    return monster;
}

// Sets hp and max_hp together, so the monster starts at full life. With 100000 life a spin neither
// kills it nor takes it to half, and the events hold plain hits without phase or death in between.
Record dummy(std::int64_t hp = 100000) { return fighter("crawler_fungus", Record{{"hp", hp}, {"max_hp", hp}}); }

// Returns a reference, which must not outlive the result. Callers that pass a temporary, such as
// events_of(model.spin(...)), therefore copy the list into a Record of their own in the same
// statement.
const Record& events_of(const Record& result) { return engine::get_list(result, "events"); }

std::vector<std::string> types_of(const Record& events) {
    std::vector<std::string> types;
    for (const Record& event : events) types.push_back(engine::get_text(event, "type"));
    return types;
}

// Returns copies, so the found events stay usable after the list they came from is gone.
std::vector<Record> with_type(const Record& events, std::string_view type) {
    std::vector<Record> found;
    for (const Record& event : events)
        if (engine::get_text(event, "type") == type) found.push_back(event);
    return found;
}

// The amount of a damage event is the life lost: what a shield took is in shield_amount instead. A
// cap, a reduction or a nearly dead target therefore shows up in these numbers.
std::vector<std::int64_t> amounts(const std::vector<Record>& events) {
    std::vector<std::int64_t> values;
    for (const Record& event : events) values.push_back(engine::get_int(event, "amount"));
    return values;
}

// The original flag marks the hits of the three reels and of the match bonus; equipment echoes
// carry false. Blocked and shielded hits are other event types and drop out here, so a short list
// can mean a hit was stopped, not that it was never made.
std::vector<Record> reel_hits(const Record& result) {
    std::vector<Record> hits;
    for (const Record& event : with_type(events_of(result), "damage"))
        if (engine::get_bool(event, "original")) hits.push_back(event);
    return hits;
}

// The kind of a reel hit is its icon, and the match bonus has the kind of the matched icon.
// Equipment hits use a kind of their own, such as "blade_equip", and so are never counted among
// the icon's hits.
std::vector<Record> hits_of_kind(const Record& result, std::string_view kind) {
    std::vector<Record> hits;
    for (const Record& event : with_type(events_of(result), "damage"))
        if (engine::get_text(event, "kind") == kind) hits.push_back(event);
    return hits;
}

// "d" for damage, "b" for blocked, "s" for shielded, in order.
std::string hit_outcomes(const Record& events) {
    // Other events, such as phase or death, add no letter, so positions in the string count hits
    // and not events.
    std::string outcomes;
    for (const std::string& type : types_of(events)) {
        if (type == "damage") outcomes += 'd';
        if (type == "blocked") outcomes += 'b';
        if (type == "shielded") outcomes += 's';
    }
    return outcomes;
}

// Replaces the monsters of the current stage and aims at slot 0. Everything else in the model
// stays as it was, including player life, equipment and counters, so tests that call it twice
// carry those over.
BattleModel& facing(BattleModel& model, std::vector<Record> monsters) {
    model.monsters = std::move(monsters);
    model.selected_target = 0;
    return model;
}

// --- Reel hits ----------------------------------------------------------------------------------

TEST(BattleModelReelHits, HitsOfEachIconAndTheMatchBonus) {
    // Reel hits come first, in reel order, and the match bonus last. Frost grows by 2 with each
    // showing (6, 8, 10); time makes three hits of 3 and vortex four of 1. For frost, frost, blade
    // the last 14 is the pair's bonus. Three times give 9 reel hits and a bonus of 12 more, 21 in
    // all.
    const std::vector<std::pair<Reels, std::vector<std::int64_t>>> cases = {
        {{"blade", "fire", "frost"}, {10, 5, 6}},
        {{"frost", "frost", "blade"}, {6, 8, 10, 14}},
        {{"frost", "frost", "frost"}, {6, 8, 10, 36}},
        {{"blade", "blade", "blade"}, {10, 10, 10, 50}},
        {{"fire", "fire", "time"}, {5, 5, 3, 3, 3, 8}},
        {{"vortex", "vortex", "fire"}, {1, 1, 1, 1, 1, 1, 1, 1, 5, 1, 1, 1, 1}},
        {{"time", "time", "time"}, std::vector<std::int64_t>(21, 3)},
    };
    for (const auto& [reels, expected] : cases) {
        BattleModel model(1);
        facing(model, {dummy()});
        EXPECT_EQ(amounts(reel_hits(model.spin(reels))), expected) << reels[0] << reels[1] << reels[2];
    }
}

// The display tables follow from the hit rules: per showing count, total base damage and hits.
TEST(BattleModelReelHits, DisplayTablesMatchTheRules) {
    for (std::size_t i = 0; i < BattleModel::ICON_BASE_DAMAGE.size(); ++i) {
        const std::string icon(BattleModel::ICON_BASE_DAMAGE[i].icon);
        // The other icons, each listed once. Filling the free reels from the front of this list
        // gives two different icons when count is 1, so no second match adds a bonus.
        std::vector<std::string> others;
        for (std::string_view other : db::ICONS)
            if (other != icon) others.emplace_back(other);
        for (std::int64_t count = 1; count <= 3; ++count) {
            Reels reels(static_cast<std::size_t>(count), icon);
            for (std::size_t k = 0; reels.size() < 3; ++k) reels.push_back(others[k]);
            BattleModel model(1);
            facing(model, {dummy()});
            // Filtering by the icon keeps the fillers out but lets the match bonus in, and the
            // tables count it too: two vortex reels give 8 hits plus 4 of the bonus, so 12.
            const std::vector<Record> hits = hits_of_kind(model.spin(reels), icon);
            std::int64_t total = 0;
            for (const Record& hit : hits) total += engine::get_int(hit, "amount");
            EXPECT_EQ(total, model.icon_damage(icon, count)) << icon << count;
            EXPECT_EQ(static_cast<std::int64_t>(hits.size()), model.icon_attack_count(icon, count)) << icon << count;
        }
    }
}

TEST(BattleModelReelHits, IconQueries) {
    BattleModel model(1);
    // Three times make 21 hits of 3, so 63 at level 1, and level 4 multiplies that by 4 to 252.
    // The optional last argument replaces the icon's current level. Counts outside 1 to 3 and
    // unknown icons give 0.
    EXPECT_EQ(model.icon_damage("time", 3, 4), 252);
    EXPECT_EQ(model.icon_attack_count("vortex", 2), 12);
    EXPECT_EQ(model.icon_damage("time", 4), 0);
    EXPECT_EQ(model.icon_damage("wind", 1), 0);
    EXPECT_EQ(model.icon_attack_count("blade", 0), 0);
    model.icon_levels["fire"] = 3;
    // Each level above the first adds 100 percent: level 3 gives 200, which turns the 5 of one
    // fire into 15. An unknown icon reads as level 1.
    EXPECT_EQ(model.icon_bonus_percent("fire"), 200);
    EXPECT_EQ(model.icon_bonus_percent("fire", 6), 500);
    EXPECT_EQ(model.icon_damage("fire", 1), 15);
    EXPECT_EQ(model.icon_level("wind"), 1);
}

TEST(BattleModelReelHits, ScalingByStatsSpecialsAndLevel) {
    struct Case {
        Record snapshot;
        Reels reels;
        std::vector<std::int64_t> expected;
    };
    // In the first row each time hit is worth 4.5. The fraction is carried within the reel, so the
    // running totals 4.5, 9 and 13.5 round to 5, 9 and 14, giving hits of 5, 4 and 5. It does not
    // pass to the next reel: fire's 7.5 becomes 8 on its own. In the other rows first_reel leaves
    // the bonus at 15, pair_overdrive raises just the bonus, and pattern_pct raises the reels and
    // the bonus alike. Fire is a hit on all, so single_original_pct passes it by.
    const std::vector<Case> cases = {
        {Record{{"original_pct", 50}}, {"time", "blade", "fire"}, {5, 4, 5, 15, 8}},  // carried hundredths
        {Record{{"specials", {{"first_reel", 50}}}}, {"blade", "blade", "fire"}, {15, 10, 5, 15}},
        {Record{{"specials", {{"pair_overdrive", 100}}}}, {"blade", "blade", "fire"}, {10, 10, 5, 30}},
        {Record{{"specials", {{"triple_overdrive", 100}}}}, {"blade", "blade", "blade"}, {10, 10, 10, 100}},
        {Record{{"specials", {{"different_overdrive", 100}}}}, {"blade", "fire", "frost"}, {20, 10, 12}},
        {Record{{"icon_pct", {{"fire", 100}}}}, {"fire", "blade", "frost"}, {10, 10, 6}},
        {Record{{"pattern_pct", {{"pair", 100}}}}, {"blade", "blade", "fire"}, {20, 20, 10, 30}},
        {Record{{"single_original_pct", 100}}, {"blade", "fire", "frost"}, {20, 5, 12}},
        {Record{{"aoe_original_pct", 100}}, {"blade", "fire", "frost"}, {10, 10, 6}},
    };
    for (const Case& c : cases) {
        BattleModel model(1);
        facing(model, {dummy()});
        // Replaces the whole snapshot, so a row's stats act alone. The model is new for each row,
        // which keeps levels and counters from leaking between rows.
        model.equipment_snapshot = c.snapshot;
        EXPECT_EQ(amounts(reel_hits(model.spin(c.reels))), c.expected) << engine::dump_record(c.snapshot);
    }
    BattleModel levelled(1);
    facing(levelled, {dummy()});
    levelled.icon_levels["blade"] = 2;
    EXPECT_EQ(amounts(reel_hits(levelled.spin({"blade", "fire", "frost"}))), (std::vector<std::int64_t>{20, 5, 6}));
}

// --- Delivery -----------------------------------------------------------------------------------

TEST(BattleModelDelivery, KillCarriesTheOverflowRightAndAroundButNotPastASticky) {
    BattleModel model(1);
    // Starting in phase two keeps a phase event from appearing between the damage and the death,
    // which would shift the indices below. The blade deals 3 of its 10 and the other 7 go on to
    // the next slot. Event 0 is not a hit: a spin opens with player_hurt.
    facing(model, {fighter("red_fungus", Record{{"hp", 3}, {"phase_two", true}}), dummy()});
    Record events = events_of(model.spin({"blade", "fire", "frost"}));
    EXPECT_EQ(types_of(events)[1], "damage");
    EXPECT_EQ(engine::get_int(events[1], "amount"), 3);
    EXPECT_EQ(engine::get_text(events[2], "type"), "death");
    EXPECT_EQ(engine::get_int(events[3], "target"), 1);
    EXPECT_EQ(engine::get_int(events[3], "amount"), 7);

    facing(model, {dummy(), fighter("red_fungus", Record{{"hp", 3}, {"phase_two", true}})});
    // The dying monster now stands in the last slot, so the overflow has to wrap around to slot 0.
    model.select_target(1);
    events = events_of(model.spin({"blade", "fire", "frost"}));
    EXPECT_EQ(engine::get_int(events[3], "target"), 0);
    EXPECT_EQ(engine::get_int(events[3], "amount"), 7);
    EXPECT_EQ(model.selected_target, 0);  // the target moved off the dead slot

    facing(model, {fighter("sticky", Record{{"hp", 3}, {"phase_two", true}}), dummy()});
    events = events_of(model.spin({"blade", "fire", "frost"}));
    EXPECT_EQ(engine::get_text(events[3], "kind"), "fire");  // the 7 ended at the sticky
}

TEST(BattleModelDelivery, GuardInterceptsOneSingleHitPerSpin) {
    BattleModel model(1);
    model.start_stage(42);
    const Record events = events_of(model.spin({"blade", "frost", "fire"}));
    // The blade is aimed at slot 0 but the guard in slot 1 takes it, with the intercept event
    // first. The guard's one interception is then spent, so the frost lands on slot 0 for its full
    // 6. The fire hits both monsters, which makes the last two damage events.
    EXPECT_EQ(types_of(events),
              (std::vector<std::string>{"player_hurt", "intercept", "damage", "damage", "damage", "damage"}));
    EXPECT_EQ(engine::get_int(events[1], "from"), 0);
    EXPECT_EQ(engine::get_int(events[1], "target"), 1);
    EXPECT_EQ(engine::get_int(events[2], "target"), 1);
    EXPECT_EQ(engine::get_int(events[3], "target"), 0);
    EXPECT_EQ(engine::get_int(events[3], "amount"), 6);
}

TEST(BattleModelDelivery, ShellBugBlocksTheFirstHitOfEverySpin) {
    BattleModel model(1);
    model.start_stage(31);
    Record events = events_of(model.spin({"fire", "blade", "frost"}));
    // Blocking goes by order and not by strength: the fire's hit is lost here, and in the next
    // spin the blade's. That second "bdd" also shows that the block comes back with each spin.
    EXPECT_EQ(hit_outcomes(events), "bdd");
    EXPECT_EQ(engine::get_text(with_type(events, "blocked")[0], "kind"), "fire");
    events = events_of(model.spin({"blade", "fire", "frost"}));
    EXPECT_EQ(hit_outcomes(events), "bdd");
    // A chase continues the spin's state: the block is spent.
    EXPECT_EQ(hit_outcomes(events_of(model.pet_chase(5))), "d");
}

TEST(BattleModelDelivery, BlockCycleCountsBlockedHitsAndRestartsInPhaseTwo) {
    BattleModel model(1);
    facing(model, {fighter("bat", Record{{"hp", 1000}, {"max_hp", 1000}})});
    // Every fourth hit is blocked, and the blocked hit counts as one of the four. Only the first
    // 12 of the 21 hits are compared, which is three full cycles.
    EXPECT_EQ(hit_outcomes(events_of(model.spin({"time", "time", "time"}))).substr(0, 12), "dddbdddbdddb");
    // Half of 1000 is 500, so the second hit of 3 takes 505 to 499 and starts phase two. The count
    // restarts there: three more hits land and the sixth is blocked, where an unbroken count would
    // have blocked the fourth.
    facing(model, {fighter("bat", Record{{"hp", 505}, {"max_hp", 1000}})});
    EXPECT_EQ(hit_outcomes(events_of(model.spin({"time", "time", "time"}))).substr(0, 6), "dddddb");
}

TEST(BattleModelDelivery, ReductionsRoundUpAndAllyReductionIsCapped) {
    BattleModel model(1);
    model.start_stage(13);  // echo, nest
    // The larger life keeps the echo alive and out of phase two for both chases: 1000 less 7 and
    // 325 leaves 668, still above half.
    model.monsters[0]["hp"] = 1000;
    model.monsters[0]["max_hp"] = 1000;
    // While the nest lives the echo takes less. A hit of 10 loses 3, as the part taken off is
    // rounded up, but a hit of 400 loses no more than 75, the cap. The nest itself gets no such
    // help and takes the full 10.
    EXPECT_EQ(amounts(with_type(events_of(model.pet_chase(10)), "damage")), (std::vector<std::int64_t>{7}));
    EXPECT_EQ(amounts(with_type(events_of(model.pet_chase(400)), "damage")), (std::vector<std::int64_t>{325}));
    model.select_target(1);
    EXPECT_EQ(amounts(with_type(events_of(model.pet_chase(10)), "damage")), (std::vector<std::int64_t>{10}));

    // A hit reduced to nothing with no shield is "shielded" with 0.
    model.start_stage(51);  // curve_shield: half off hits on all
    const Record events = events_of(model.spin({"vortex", "blade", "frost"}));
    const std::vector<Record> shielded = with_type(events, "shielded");
    // Vortex makes four hits of 1 on all. Half of 1 rounds up to a reduction of 1, so nothing is
    // left of any of them. The blade and the frost are not hits on all and add no shielded event.
    ASSERT_EQ(shielded.size(), 4u);
    EXPECT_EQ(engine::get_int(shielded[0], "amount"), 0);
}

TEST(BattleModelDelivery, FinalLinkShieldsBothBossesWhileBothLive) {
    BattleModel model(1);
    model.start_stage(60);
    // Returns the damage amounts of one chase at the selected target, so each change of state
    // below can be read from the same blow of 10.
    auto chase = [&](std::int64_t damage) { return amounts(with_type(events_of(model.pet_chase(damage)), "damage")); };
    EXPECT_EQ(chase(10), (std::vector<std::int64_t>{7}));
    model.select_target(1);
    EXPECT_EQ(chase(10), (std::vector<std::int64_t>{7}));
    // The fields are set directly, so no phase or death event runs. The link takes 3 of 10 at
    // first and 4 once this boss is in phase two. With one boss dead the link is gone and the full
    // 10 lands, even though slot 1 was the selected target.
    model.monsters[1]["phase_two"] = true;
    EXPECT_EQ(chase(10), (std::vector<std::int64_t>{6}));
    model.monsters[1]["alive"] = false;
    EXPECT_EQ(chase(10), (std::vector<std::int64_t>{10}));
}

TEST(BattleModelDelivery, CapComesBeforeTheShield) {
    BattleModel model(1);
    model.start_stage(15);  // echo_boss: at most 20 a hit, 10 in phase two
    model.monsters[0]["shield"] = 5;
    Record damage = with_type(events_of(model.pet_chase(100)), "damage").at(0);
    // The cap cuts 100 to 20, then the shield takes 5 and 15 reach the life. With the shield
    // first, 95 would have been left and the cap would have let 20 through. In phase two the
    // shield is already used up and the cap of 10 lands whole.
    EXPECT_EQ(engine::get_int(damage, "amount"), 15);
    EXPECT_EQ(engine::get_int(damage, "shield_amount"), 5);
    model.monsters[0]["phase_two"] = true;
    damage = with_type(events_of(model.pet_chase(100)), "damage").at(0);
    EXPECT_EQ(engine::get_int(damage, "amount"), 10);

    facing(model, {dummy()});
    model.monsters[0]["shield"] = 50;
    const Record events = events_of(model.pet_chase(10));
    // A hit the shield takes entirely is reported as "shielded" with the amount absorbed, and no
    // damage event follows. The 50 shield keeps its remaining 40.
    EXPECT_EQ(engine::dump_record(events[0]), R"({"amount":10,"kind":"pet_chase","target":0,"type":"shielded"})");
    EXPECT_EQ(engine::get_int(model.monsters[0], "shield"), 40);
}

TEST(BattleModelDelivery, SecondaryAndBossPercents) {
    BattleModel model(1);
    model.start_stage(5);
    model.equipment_snapshot["secondary_pct"] = 50;
    model.equipment_snapshot["boss_pct"] = 20;
    // The percents multiply one after the other: 10 becomes 15 with the secondary 50 percent, then
    // 18 with the boss 20 percent. Added together they would give 17. The blade below gets the
    // boss percent alone, so 12.
    EXPECT_EQ(amounts(with_type(events_of(model.pet_chase(10)), "damage")), (std::vector<std::int64_t>{18}));
    // Reel hits skip the secondary percent.
    EXPECT_EQ(amounts(reel_hits(model.spin({"blade", "time", "time"})))[0], 12);
}

// --- Phase two, residual life, death ------------------------------------------------------------

TEST(BattleModelMonsters, PhaseTwoAtHalfLifeInWholeNumbers) {
    BattleModel model(1);
    // Just hp is overridden, so max_hp is the table's. The first chase leaves 13, still above
    // half, and the second leaves 12, which is at or below it. The change comes on reaching half,
    // not on the next hit.
    facing(model, {fighter("red_fungus", Record{{"hp", 14}})});
    EXPECT_EQ(types_of(events_of(model.pet_chase(1))), (std::vector<std::string>{"damage"}));
    EXPECT_EQ(types_of(events_of(model.pet_chase(1))), (std::vector<std::string>{"damage", "phase"}));
    EXPECT_TRUE(engine::get_bool(model.monsters[0], "phase_two"));
    EXPECT_EQ(engine::get_int(model.monsters[0], "hp"), 12);
}

TEST(BattleModelMonsters, KingFallsWithPhaseHealAndDeathInOrder) {
    BattleModel model(1);
    model.start_stage(5);
    // One blow takes the king past half life and to zero, so the phase is still reported before
    // the death. The damage event gives the 160 life that was there, not the 200 of the blow.
    model.monsters[0]["hp"] = 160;
    model.player_hp = 50;
    const Record events = events_of(model.pet_chase(200));
    const std::vector<std::string> types = types_of(events);
    // More events follow once the stage is cleared, so just the first four are compared. The size
    // is asserted first because the range below would otherwise run past the end.
    ASSERT_GE(types.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(types.begin(), types.begin() + 4),
              (std::vector<std::string>{"damage", "phase", "heal", "death"}));
    EXPECT_EQ(engine::get_int(events[0], "amount"), 160);
    EXPECT_EQ(engine::dump_record(events[2]), R"({"amount":15,"target":0,"type":"heal"})");
    EXPECT_EQ(model.player_hp, 65 + 6);  // and the level-up of the clear
}

TEST(BattleModelMonsters, ResidualSurvivesAtOneLife) {
    BattleModel model(1);
    model.start_stage(11);
    // A blow of 10 against 4 life would kill, but the residual is spent instead: left falls to 0
    // and the monster stays at 1 life. With none left, the same blow then kills it.
    model.monsters[0]["hp"] = 4;
    Record events = events_of(model.pet_chase(10));
    EXPECT_EQ(types_of(events), (std::vector<std::string>{"damage", "phase", "residual"}));
    EXPECT_EQ(engine::get_int(events[2], "left"), 0);
    EXPECT_EQ(engine::get_int(model.monsters[0], "hp"), 1);
    events = events_of(model.pet_chase(10));
    EXPECT_EQ(types_of(events)[1], "death");
}

TEST(BattleModelMonsters, EggBossShellIsAnnouncedBeforePhaseOnce) {
    BattleModel model(1);
    model.start_stage(40);
    const std::int64_t max_hp = engine::get_int(model.monsters[0], "max_hp");
    // One above half, so a chase of 1 lands exactly on half life and triggers the change. The
    // shell's shield is reported before the phase, and its delta equals its value because there
    // was no shield before.
    model.monsters[0]["hp"] = max_hp / 2 + 1;
    const Record events = events_of(model.pet_chase(1));
    EXPECT_EQ(types_of(events), (std::vector<std::string>{"damage", "shield_update", "phase"}));
    EXPECT_EQ(engine::dump_record(events[1]), R"({"delta":180,"target":0,"type":"shield_update","value":180})");
    EXPECT_TRUE(engine::get_bool(model.monsters[0], "phase_shell_used"));
}

TEST(BattleModelMonsters, HealsScaleByStatsAndDebtAndMurkCutsThem) {
    struct Case {
        std::int64_t debt;
        Record snapshot;
        std::string pollution;
        std::int64_t heal;
    };
    const std::vector<Case> cases = {
        {0, Record::object(), "", 15},
        {3, Record{{"heal_pct", 10}}, "", 13},
        {3, Record{{"specials", {{"heal_solidify", 10}}}}, "", 13},
        {0, Record::object(), "murk", 11},
        {0, Record::object(), "bloom", 15},
    };
    for (const Case& c : cases) {
        BattleModel model(1);
        // The purification run is started first, so the debt level, equipment and monsters set
        // after it are the ones that count.
        if (!c.pollution.empty()) model.start_purification_action(Record::object(), c.pollution);
        model.debt_level = c.debt;
        model.equipment_snapshot = c.snapshot;
        // With 1 life any chase kills it and triggers its heal of 15. The dummy stays alive, so
        // the stage is not cleared and no level-up follows the heal.
        facing(model, {fighter("medicine_fungus", Record{{"hp", 1}, {"heal_on_death", 15}}), dummy()});
        EXPECT_EQ(amounts(with_type(events_of(model.pet_chase(1)), "heal")), (std::vector<std::int64_t>{c.heal}))
            << c.debt << c.pollution;
    }
}

// --- Between spins ------------------------------------------------------------------------------

TEST(BattleModelMonsters, RefreshingShieldsAreAnnouncedAfterASpin) {
    BattleModel model(1);
    model.start_stage(45);  // miner_boss refreshes 60, not in phase two
    EXPECT_EQ(engine::get_int(model.monsters[0], "shield"), 60);
    // The time triple deals 63, more than the 60 shield, yet it stands at 60 again afterwards.
    // There is a single update for the refresh; shield lost to hits is not announced as a
    // shield_update.
    Record events = events_of(model.spin({"time", "time", "time"}));
    const std::vector<Record> updates = with_type(events, "shield_update");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(engine::get_int(updates[0], "value"), 60);
    EXPECT_EQ(engine::get_int(model.monsters[0], "shield"), 60);

    model.monsters[0]["phase_two"] = true;
    model.monsters[0]["shield"] = 200;
    events = events_of(model.spin({"blade", "fire", "frost"}));
    EXPECT_TRUE(with_type(events, "shield_update").empty());
    // In phase two the shield still absorbs the spin's 10, 5 and 6, so 179 remain. A refresh would
    // have set it back to 60.
    EXPECT_EQ(engine::get_int(model.monsters[0], "shield"), 200 - 21);  // kept, never refreshed
}

TEST(BattleModelMonsters, HealerHealsPartnersSilentlyUpToTheirMax) {
    for (const auto& [hp, healed] : std::vector<std::pair<std::int64_t, std::int64_t>>{{50, 65}, {95, 100}}) {
        BattleModel model(1);
        model.start_stage(32);  // shell_bug, healer
        model.monsters[0]["hp"] = hp;
        // Aims at the healer, and the reels leave out fire and vortex, which hit all monsters, so
        // the change in slot 0 comes from the heal. It adds 15, and from 95 it stops at the
        // maximum of 100. No heal event is sent, so the result has to be read from the monster.
        model.select_target(1);
        const Record events = events_of(model.spin({"blade", "time", "frost"}));
        EXPECT_TRUE(with_type(events, "heal").empty());
        EXPECT_EQ(engine::get_int(model.monsters[0], "hp"), healed);
    }
}

TEST(BattleModelMonsters, EggsHatchInTheirSlot) {
    BattleModel model(1);
    model.start_stage(36);
    model.spin({"blade", "fire", "frost"});
    EXPECT_EQ(engine::get_text(model.monsters[0], "id"), "egg");
    const Record events = events_of(model.spin({"blade", "fire", "frost"}));
    // Hatching is the last step of the spin, after the hits. The dragon replaces the egg in the
    // same slot with half its maximum life, rounded up: 225 gives 113.
    EXPECT_EQ(types_of(events).back(), "hatch");
    EXPECT_EQ(engine::get_text(model.monsters[0], "id"), "dragon");
    EXPECT_EQ(engine::get_int(model.monsters[0], "hp"), 113);
    EXPECT_EQ(engine::get_int(model.monsters[0], "max_hp"), 225);

    model.start_stage(44);  // the egg hatches with 125 life
    model.spin({"blade", "fire", "frost"});
    model.spin({"blade", "fire", "frost"});
    EXPECT_EQ(engine::get_text(model.monsters[0], "id"), "dragon");
    EXPECT_EQ(engine::get_int(model.monsters[0], "hp"), 125);

    model.start_stage(37);  // a living dragon warms the nest: after the first spin
    // Aiming at the dragon in slot 1, with no reel that hits all, keeps the egg unharmed. It
    // hatches after one spin here, where the lone count above needs two.
    model.select_target(1);
    model.spin({"blade", "time", "frost"});
    EXPECT_EQ(engine::get_text(model.monsters[0], "id"), "dragon");
}

TEST(BattleModelMonsters, EggWithAnUnknownTargetStaysAnEgg) {
    BattleModel model(1);
    model.start_stage(36);
    model.monsters[0]["hatch_into"] = "no_such_monster";
    // The egg is already due, so the spin does try to hatch it. Since the id is unknown, the egg
    // has to stay alive in its slot and the run has to remain playable.
    model.monsters[0]["hatch_left"] = 0;
    const Record result = model.spin({"blade", "fire", "frost"});
    EXPECT_TRUE(engine::get_bool(result, "ok"));
    EXPECT_EQ(engine::get_text(model.monsters[0], "id"), "egg");
    EXPECT_TRUE(engine::get_bool(model.monsters[0], "alive"));
    EXPECT_TRUE(model.can_spin());
}

// --- Equipment specials -------------------------------------------------------------------------

TEST(BattleModelEquipment, ThirdReelEchoComesBeforeTheMatchBonus) {
    BattleModel model(1);
    facing(model, {dummy()});
    model.equipment_snapshot["specials"] = Record{{"third_reel_echo", 40}};
    const Record events = events_of(model.spin({"blade", "vortex", "vortex"}));
    std::vector<std::string> kinds;
    for (const Record& event : with_type(events, "damage")) kinds.push_back(engine::get_text(event, "kind"));
    // One blade hit and eight vortex hits fill indices 0 to 8, the echo is number 9, and the four
    // hits of the pair bonus follow, 14 in all. The echo is 40 percent of the third reel's 4, so
    // 1.6, rounded to 2.
    ASSERT_EQ(kinds.size(), 14u);
    EXPECT_EQ(kinds[9], "vortex_equip");
    EXPECT_EQ(engine::get_int(with_type(events, "damage")[9], "amount"), 2);
    // The default is true, so an echo event without the flag fails here as well.
    EXPECT_FALSE(engine::get_bool(with_type(events, "damage")[9], "original", true));
}

TEST(BattleModelEquipment, BladeEchoIsAtLeastOne) {
    for (const auto& [original_pct, echo] :
         std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 1}, {-60, 1}, {100, 2}}) {
        BattleModel model(1);
        facing(model, {dummy()});
        // The echo is 10 percent of the scaled blade hit. At -60 percent the blade deals 4 and the
        // echo would be 0.4, so the minimum of 1 applies; at 100 percent it deals 20 and the echo
        // is 2.
        model.equipment_snapshot = Record{{"original_pct", original_pct}, {"specials", {{"blade_echo", 10}}}};
        const std::vector<Record> echoes = hits_of_kind(model.spin({"blade", "fire", "frost"}), "blade_equip");
        ASSERT_EQ(echoes.size(), 1u);
        EXPECT_EQ(engine::get_int(echoes[0], "amount"), echo) << original_pct;
    }
}

TEST(BattleModelEquipment, FireBurstVortexResonanceAndTimeRewind) {
    struct Case {
        std::string special;
        std::int64_t value;
        Reels reels;
        std::string kind;
        std::size_t hits;
    };
    // The fire burst needs at least two fire reels, and a pair of another icon does not count; a
    // triple still gives one hit. The vortex resonance gives one hit for a pair and three for a
    // triple. Each hit has the special's own value.
    const std::vector<Case> cases = {
        {"fire_burst", 7, {"fire", "fire", "blade"}, "fire_equip", 1},
        {"fire_burst", 7, {"fire", "fire", "fire"}, "fire_equip", 1},
        {"fire_burst", 7, {"fire", "blade", "frost"}, "fire_equip", 0},
        {"fire_burst", 7, {"blade", "blade", "fire"}, "fire_equip", 0},
        {"vortex_resonance", 3, {"vortex", "vortex", "blade"}, "vortex_equip", 1},
        {"vortex_resonance", 3, {"vortex", "vortex", "vortex"}, "vortex_equip", 3},
    };
    for (const Case& c : cases) {
        BattleModel model(1);
        facing(model, {dummy()});
        model.equipment_snapshot["specials"] = Record{{c.special, c.value}};
        const std::vector<Record> hits = hits_of_kind(model.spin(c.reels), c.kind);
        EXPECT_EQ(hits.size(), c.hits) << c.special << c.reels[0] << c.reels[1] << c.reels[2];
        for (const Record& hit : hits) EXPECT_EQ(engine::get_int(hit, "amount"), c.value);
    }

    // The value decides which match is enough: at 8 a pair or a triple of time lowers the next
    // cost, at 12 just the triple does. The reduction is 1 in each case, so a next spin of 2 costs
    // 1.
    const std::vector<std::tuple<std::int64_t, Reels, std::int64_t>> rewinds = {
        {8, {"time", "time", "blade"}, 1},
        {12, {"time", "time", "blade"}, 0},
        {12, {"time", "time", "time"}, 1},
        {8, {"time", "time", "time"}, 1},
    };
    for (const auto& [value, reels, reduction] : rewinds) {
        BattleModel model(1);
        facing(model, {dummy()});
        model.equipment_snapshot["specials"] = Record{{"time_rewind", value}};
        model.spin(reels);
        EXPECT_EQ(model.equipment_next_cost_reduction, reduction) << value;
        EXPECT_EQ(model.preview_spin_cost(), 2 - reduction);
    }
}

// --- Pet chase ----------------------------------------------------------------------------------

TEST(BattleModelPetChase, RefusedWhenTheRunCannotAct) {
    BattleModel model(1);
    const std::string refused = R"({"events":[],"ok":false})";
    // One obstacle is set at a time and taken away before the next, so each refusal has a single
    // cause: no damage, a pending level up, an unanswered charm offer, and no living monster.
    EXPECT_EQ(engine::dump_record(model.pet_chase(0)), refused);
    model.pending_level_ups = 1;
    EXPECT_EQ(engine::dump_record(model.pet_chase(5)), refused);
    model.pending_level_ups = 0;
    model.awaiting_charm = true;
    EXPECT_EQ(engine::dump_record(model.pet_chase(5)), refused);
    model.awaiting_charm = false;
    model.monsters[0]["alive"] = false;
    EXPECT_EQ(engine::dump_record(model.pet_chase(5)), refused);
}

TEST(BattleModelPetChase, KillingTheLastMonsterClearsTheStageAndDrawsNothing) {
    auto rng = std::make_unique<engine::ScriptedRng>(3);
    // The model takes ownership of the generator, so this plain pointer is valid only while the
    // model lives. The state is read after construction, so draws made while building the model do
    // not count against the chase.
    engine::ScriptedRng* script = rng.get();
    BattleModel model(std::move(rng));
    const std::string state = script->state_text();
    model.player_hp = 20;
    model.supply_ready = true;
    int changes = 0;
    // Connected after construction, so signals sent while the model was being built are not
    // counted.
    model.state_changed.connect([&] { ++changes; });
    const Record result = model.pet_chase(100);
    EXPECT_TRUE(engine::get_bool(result, "ok"));
    EXPECT_TRUE(engine::get_bool(result, "cleared"));
    EXPECT_EQ(model.stage_number, 2);
    // The monster starts above half life, so the killing blow still reports the phase before the
    // death.
    EXPECT_EQ(types_of(events_of(result)), (std::vector<std::string>{"damage", "phase", "death", "experience"}));
    EXPECT_EQ(changes, 2);  // start_stage, then the chase
    EXPECT_EQ(script->state_text(), state);
    EXPECT_TRUE(model.supply_ready);  // a chase never uses the supply
    EXPECT_EQ(model.spin_count, 0);
}

}  // namespace
