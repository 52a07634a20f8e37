// The saved run: a round trip through JSON text continues the same run, refused records change
// nothing, and a damaged or stuck save is read soundly: paths come from the table, stuck runs
// are mended, bad fields get defaults, and huge numbers cannot overflow the rules.
#include "scripts/battle_model.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/record.hpp"
#include "engine/core/rng.hpp"

namespace {

using engine::Record;
using orvane::BattleModel;
namespace db = orvane::ContentDB;

// Comparing the text of two records checks all their fields at once and prints both when they
// differ.
std::string dump(const Record& record) { return engine::dump_record(record); }

// Goes through text as a real save does, so a value that JSON cannot carry would show up as a
// difference. Text that does not parse becomes an empty record, which restore_state refuses for
// lack of a version.
Record through_text(const Record& record) {
    return engine::parse_record(engine::dump_record(record)).value_or(Record::object());
}

// The fixed policy: spend level-ups on the lowest icon, take the first offer, else spin.
Record step(BattleModel& model) {
    // Decides from the model's state alone, so two models in the same state take the same step.
    // Level-ups and an open offer are settled before spinning.
    if (model.pending_level_ups > 0) {
        std::string lowest = "blade";
        // The comparison is strict, so on a tie the icon found first stays chosen, with blade
        // ahead of the rest.
        for (std::string_view icon : db::ICONS)
            if (model.icon_level(icon) < model.icon_level(lowest)) lowest = std::string(icon);
        model.choose_icon_upgrade(lowest);
        // A plain marker in place of a spin result lets the caller compare steps of different
        // sorts in the same way.
        return Record("upgrade");
    }
    if (model.awaiting_charm) {
        // Slot 0 matters only when the set is full; the offer then replaces the first charm and is
        // not given up.
        model.choose_charm(0, 0);
        return Record("charm");
    }
    return model.spin();
}

// Counts every signal, to show that restoring emits none.
struct SignalCount {
    int count = 0;
    // The slots hold the address of this object, so it must not be copied or moved and must
    // outlive the last signal of the model. Signals sent before it is built are not counted.
    explicit SignalCount(BattleModel& model) {
        model.state_changed.connect([this] { ++count; });
        model.event_emitted.connect([this](Record&) { ++count; });
        model.stage_started.connect([this](std::int64_t&) { ++count; });
        model.stage_cleared.connect([this](std::int64_t&) { ++count; });
        model.run_finished.connect([this](bool&) { ++count; });
    }
};

// A run at stage 1 after one spin that leaves its monster alive.
Record saved_run(std::uint64_t seed = 21) {
    BattleModel model(seed);
    // The reels are forced to three different icons, so the saved reels, the pattern and the
    // single resonance point are the same for any seed.
    model.spin({"blade", "fire", "frost"});
    return model.save_state();
}

// --- Round trip ---------------------------------------------------------------------------------

TEST(BattleModelSave, RestoredRunContinuesIdentically) {
    BattleModel original(77);
    // Starting at debt 2 makes the debt level part of what the copy has to carry on with.
    original.start_new_run(Record::object(), 2);
    for (int i = 0; i < 25; ++i) step(original);

    // The copy gets another seed on purpose. It can only follow the original if restoring brings
    // back the generator state as well.
    BattleModel copy(5);
    ASSERT_TRUE(copy.restore_state(through_text(original.save_state())));
    EXPECT_EQ(dump(copy.save_state()), dump(original.save_state()));
    for (int i = 0; i < 120 && !original.game_over && !original.victory; ++i) {
        const Record a = step(original);
        const Record b = step(copy);
        // Both the step's result and the full state are compared after each step, so a difference
        // is caught at the step where it arises and i names it.
        ASSERT_EQ(dump(a), dump(b)) << i;
        ASSERT_EQ(dump(copy.save_state()), dump(original.save_state())) << i;
    }
}

TEST(BattleModelSave, SavedRecordHoldsEveryKeyAndNoImageHandle) {
    BattleModel model(3);
    model.start_stage(5);
    const Record saved = model.save_state();
    // The size check and the key checks together pin the exact set. A new saved field has to be
    // added here as well, or the size no longer matches.
    const std::vector<std::string> keys = {
        "version",
        "rng_state",
        "player_hp",
        "stage_number",
        "monsters",
        "charms",
        "records",
        "selected_target",
        "all_different_streak",
        "resonance_tuned_icon",
        "debt_level",
        "spin_count",
        "total_damage",
        "stage_spin_count",
        "reel_result",
        "awaiting_charm",
        "charm_choices",
        "last_spin_cost",
        "last_pattern",
        "player_level",
        "player_xp",
        "pending_level_ups",
        "icon_levels",
        "equipment_snapshot",
        "equipment_cost_remainder",
        "equipment_next_cost_reduction",
        "resonance_next_cost_reduction",
        "resonance_free_spin",
        "codex_boss_bonus_used",
        "supply_ready",
        "supply_used",
        "purification_limit",
        "pollution_id",
        "game_over",
        "victory",
    };
    EXPECT_EQ(saved.size(), keys.size());
    for (const std::string& key : keys) EXPECT_TRUE(engine::has_key(saved, key)) << key;
    EXPECT_EQ(engine::get_int(saved, "version"), 3);
    // The live monster of this stage has a texture, but the save leaves it out. Restoring looks it
    // up again, as the last check shows.
    EXPECT_TRUE(engine::has_key(model.monsters[0], "texture"));
    EXPECT_FALSE(engine::has_key(engine::get_list(saved, "monsters")[0], "texture"));

    BattleModel restored(4);
    ASSERT_TRUE(restored.restore_state(saved));
    EXPECT_EQ(engine::get_text(restored.monsters[0], "texture"), db::FUNGUS_KING_TEXTURE);
}

// Fractions are cut off, not rounded: 50.7 becomes 50, and version 2.9 counts as 2, which is still
// an accepted version.
TEST(BattleModelSave, RealsAreTakenAsWholeNumbers) {
    Record saved = saved_run();
    saved["version"] = 2.9;
    saved["player_hp"] = 50.7;
    saved["spin_count"] = 4.2;
    BattleModel model(1);
    ASSERT_TRUE(model.restore_state(saved));
    EXPECT_EQ(model.player_hp, 50);
    EXPECT_EQ(model.spin_count, 4);
}

// --- Refusals -----------------------------------------------------------------------------------

TEST(BattleModelSave, RefusedRecordsChangeNothing) {
    // Each row breaks one field of an otherwise good save: a version outside 1 to 3 or given as
    // text, a stage outside 1 to 60, health that a running game cannot have, and a monster list
    // that is empty or no list.
    const std::vector<std::pair<std::string, Record>> damage = {
        {"version", 4},
        {"version", 0},
        {"version", "3"},
        {"stage_number", 0},
        {"stage_number", 61},
        {"player_hp", -1},
        {"player_hp", 0},
        {"monsters", Record::array()},
        {"monsters", Record::object()},
    };
    for (const auto& [key, value] : damage) {
        Record saved = saved_run();
        saved[key] = value;
        BattleModel model(9);
        // One spin moves the model away from its starting state, so a refusal that reset it would
        // be noticed.
        model.spin();
        const std::string before = dump(model.save_state());
        // Connected after the spin, so that the spin's own signals do not spoil the count.
        SignalCount signals(model);
        EXPECT_FALSE(model.restore_state(saved)) << key << " " << dump(value);
        EXPECT_EQ(dump(model.save_state()), before) << key;
        EXPECT_EQ(signals.count, 0);
    }
    Record missing = saved_run();
    missing.erase("version");
    BattleModel model(9);
    EXPECT_FALSE(model.restore_state(missing));
    EXPECT_FALSE(model.restore_state(Record::array()));

    // Records of versions 1 and 2 are still read, so a change to the saved format has to keep
    // accepting them.
    for (int version : {1, 2, 3}) {
        Record older = saved_run();
        older["version"] = version;
        EXPECT_TRUE(model.restore_state(older)) << version;
    }
    Record lost = saved_run();
    // No health is refused only for a run that is still going. With game_over set it is the normal
    // end of a lost run.
    lost["player_hp"] = 0;
    lost["game_over"] = true;
    EXPECT_TRUE(model.restore_state(lost));
}

// --- Defaults and clamps ------------------------------------------------------------------------

TEST(BattleModelSave, ClampsAndDefaults) {
    // All the odd values sit in one record, so the test also shows that one bad field does not
    // stop the others from being read.
    Record saved = saved_run();
    // A limit of 3 is not taken over and becomes 0, and the pollution goes with it. The second
    // record below, with a limit of 5, keeps both.
    saved["purification_limit"] = 3;
    saved["pollution_id"] = "murk";
    saved["supply_ready"] = true;
    // Ready and used contradict each other, and used wins, so a supply cannot be had twice by way
    // of a save.
    saved["supply_used"] = true;
    saved["resonance_tuned_icon"] = "wind";
    saved["all_different_streak"] = 4;
    saved["debt_level"] = 8;
    saved["player_level"] = 30;
    saved["selected_target"] = 7;
    // The remainder counts hundredths of a point, so 99 is the most that can be left over before a
    // whole point is due.
    saved["equipment_cost_remainder"] = 250;
    saved["equipment_next_cost_reduction"] = 4;
    saved["resonance_next_cost_reduction"] = -2;
    saved["last_pattern"] = "quad";
    // Levels are held between 1 and 6: 9 becomes 6 and 0 becomes 1. The unknown icon is dropped,
    // not kept at some level.
    saved["icon_levels"] = Record{{"blade", 9}, {"fire", 0}, {"wind", 3}};
    saved.erase("charms");
    saved.erase("last_spin_cost");
    BattleModel model(1);
    ASSERT_TRUE(model.restore_state(saved));
    EXPECT_EQ(model.purification_limit, 0);
    EXPECT_EQ(model.pollution_id, "");
    EXPECT_FALSE(model.supply_ready);
    EXPECT_TRUE(model.supply_used);
    EXPECT_EQ(model.resonance_tuned_icon, "blade");  // "wind" dropped, then the default tune at 4 points
    EXPECT_EQ(model.debt_level, 5);
    EXPECT_EQ(model.player_level, 16);
    EXPECT_EQ(model.selected_target, 0);
    EXPECT_EQ(model.equipment_cost_remainder, 99);
    EXPECT_EQ(model.equipment_next_cost_reduction, 1);
    EXPECT_EQ(model.resonance_next_cost_reduction, 0);
    EXPECT_EQ(model.last_pattern, "different");
    EXPECT_EQ(model.icon_level("blade"), 6);
    EXPECT_EQ(model.icon_level("fire"), 1);
    EXPECT_EQ(model.icon_levels.count("wind"), 0u);
    EXPECT_TRUE(model.charms.empty());
    EXPECT_EQ(model.last_spin_cost, 2);

    // Restored into the model used above, so the values set by the first record have to give way
    // to the new ones.
    Record action = saved_run();
    action["purification_limit"] = 5;
    action["pollution_id"] = "bloom";
    ASSERT_TRUE(model.restore_state(action));
    EXPECT_EQ(model.purification_limit, 5);
    EXPECT_EQ(model.pollution_id, "bloom");
}

// --- Damaged fields -----------------------------------------------------------------------------

TEST(BattleModelSaveFaults, MonsterPicturesComeFromTheTable) {
    Record saved = saved_run();
    Record monsters = Record::array();
    // The id alone decides the picture. The saved asset and texture are replaced or removed, while
    // name and health are kept from the save.
    monsters.push_back(Record{{"id", "red_fungus"},
                              {"asset", "../../../etc/passwd"},
                              {"hp", 7},
                              {"alive", true},
                              {"texture", "/tmp/evil.png"},
                              {"name", "kept"}});
    // An unknown id does not lose the monster. It keeps its slot and gets a picture from the
    // table, the same one that red_fungus has.
    monsters.push_back(
        Record{{"id", "no_such_monster"}, {"asset", "http://elsewhere/x.png"}, {"hp", 5}, {"alive", true}});
    monsters.push_back(Record{{"id", "fungus_king"}, {"asset", "x"}, {"hp", 5}, {"alive", true}});
    monsters.push_back(42);  // not a record: keeps its slot as a dead monster
    saved["monsters"] = monsters;
    BattleModel model(1);
    ASSERT_TRUE(model.restore_state(saved));
    // No entry is dropped, because removing one would shift the slots of the monsters behind it.
    ASSERT_EQ(model.monsters.size(), 4u);
    EXPECT_EQ(engine::get_text(model.monsters[0], "asset"), "fungus/29.png");
    EXPECT_FALSE(engine::has_key(model.monsters[0], "texture"));
    EXPECT_EQ(engine::get_text(model.monsters[0], "name"), "kept");
    EXPECT_EQ(engine::get_int(model.monsters[0], "hp"), 7);
    EXPECT_EQ(engine::get_text(model.monsters[1], "asset"), "fungus/29.png");
    EXPECT_EQ(engine::get_text(model.monsters[2], "asset"), "fungus/boss.png");
    EXPECT_EQ(engine::get_text(model.monsters[2], "texture"), db::FUNGUS_KING_TEXTURE);
    EXPECT_FALSE(engine::get_bool(model.monsters[3], "alive"));
    EXPECT_TRUE(model.can_spin());
    EXPECT_TRUE(engine::get_bool(model.spin(), "ok"));
}

TEST(BattleModelSaveFaults, ReelsAndGeneratorState) {
    // One unknown icon, a wrong count, a bare text or a number among the icons each discard the
    // whole saved result for the default three. Good icons beside a bad one are not kept.
    for (const Record& reels :
         {Record{"blade", "wind", "fire"}, Record{"blade", "fire"}, Record("blade"), Record{"time", 3, "fire"}}) {
        Record saved = saved_run();
        saved["reel_result"] = reels;
        BattleModel model(1);
        ASSERT_TRUE(model.restore_state(saved));
        EXPECT_EQ(model.reel_result, (std::array<std::string, 3>{"blade", "fire", "frost"})) << dump(reels);
    }
    // The generator state must be text holding a whole number in range. Trailing letters, a
    // leading plus, a bare number and a value too big for 64 bits are each passed over. The
    // restore still succeeds, and the model keeps the state it had.
    for (const Record& state :
         {Record("12x"), Record("+5"), Record(""), Record(12345), Record("99999999999999999999")}) {
        Record saved = saved_run();
        saved["rng_state"] = state;
        BattleModel model(1);
        const std::string before = model.rng().state_text();
        ASSERT_TRUE(model.restore_state(saved));
        EXPECT_EQ(model.rng().state_text(), before) << dump(state);
    }
    Record saved = saved_run();
    // A minus sign is allowed, and the text comes back exactly as it was saved.
    saved["rng_state"] = "-42";
    BattleModel model(1);
    ASSERT_TRUE(model.restore_state(saved));
    EXPECT_EQ(model.rng().state_text(), "-42");
}

TEST(BattleModelSaveFaults, UnknownCharmOffersAreDropped) {
    Record saved = saved_run();
    saved["awaiting_charm"] = true;
    saved["stage_number"] = 5;
    // Only the id of a saved offer counts. Tier and name are taken from the table, so ember_jar is
    // a base charm again whatever the record says, and the unknown id is dropped. One offer that
    // can be taken is enough to keep the choice as it was.
    saved["charm_choices"] = Record::array(
        {Record{{"id", "ember_jar"}, {"tier", "evolved"}, {"name", "x"}}, Record{{"id", "ghost"}, {"tier", "base"}}});
    BattleModel model(1);
    ASSERT_TRUE(model.restore_state(saved));
    ASSERT_EQ(model.charm_choices.size(), 1u);
    EXPECT_EQ(model.charm_choices[0].id, "ember_jar");
    EXPECT_EQ(model.charm_choices[0].tier, "base");
    EXPECT_EQ(model.charm_choices[0].name, db::charm_by_id("ember_jar").name);
}

// --- Stuck runs ---------------------------------------------------------------------------------

TEST(BattleModelSaveFaults, NobodyAliveAndNothingOpenSetsTheStageUpAgain) {
    Record saved = saved_run();
    saved["stage_number"] = 23;
    saved["debt_level"] = 2;
    // The only monster is dead, and no offer or ending is open, so the run could not go on. The
    // stage is built anew from the table with its two monsters, at the strength of the saved debt
    // level.
    saved["monsters"] = Record::array({Record{{"id", "lizard"}, {"alive", false}, {"hp", 0}}});
    BattleModel model(1);
    SignalCount signals(model);
    const std::string rng_state = engine::get_text(saved, "rng_state");
    ASSERT_TRUE(model.restore_state(saved));
    EXPECT_EQ(signals.count, 0);
    ASSERT_EQ(model.monsters.size(), 2u);
    EXPECT_EQ(engine::get_int(model.monsters[0], "hp"), 98);  // 75 at debt 2
    EXPECT_EQ(engine::get_int(model.monsters[0], "shield"), 27);
    // Setting the stage up again must stay silent: neither signals nor events may reach a listener
    // from a restore.
    EXPECT_TRUE(model.events.empty());
    EXPECT_TRUE(model.can_spin());
    EXPECT_EQ(model.rng().state_text(), rng_state);  // set-up draws nothing
}

TEST(BattleModelSaveFaults, EndedOrChoosingRunsKeepTheirDeadMonsters) {
    // In these three states a stage without living monsters is normal, so it must not be set up
    // again.
    for (const char* flag : {"victory", "game_over", "awaiting_charm"}) {
        Record saved = saved_run();
        saved["stage_number"] = 5;
        saved[flag] = true;
        saved["monsters"] = Record::array({Record{{"id", "fungus_king"}, {"alive", false}, {"hp", 0}}});
        BattleModel model(1);
        ASSERT_TRUE(model.restore_state(saved));
        EXPECT_EQ(model.monsters.size(), 1u) << flag;
        EXPECT_FALSE(engine::get_bool(model.monsters[0], "alive")) << flag;
    }
}

TEST(BattleModelSaveFaults, ChoiceWithoutATakeableOfferGetsANewOffer) {
    Record saved = saved_run();
    saved["stage_number"] = 5;
    saved["awaiting_charm"] = true;
    // With blade_shard alone the evolution cannot be made, and the other offer is unknown. Nothing
    // could be taken, so the choice would stay open for good.
    saved["charms"] = Record::array({"blade_shard"});
    // An evolution whose ingredients are not both held, and an unknown id.
    saved["charm_choices"] =
        Record::array({Record{{"id", "storm_blade_core"}, {"tier", "evolved"}}, Record{{"id", "ghost"}}});
    saved["monsters"] = Record::array({Record{{"id", "fungus_king"}, {"alive", false}, {"hp", 0}}});
    BattleModel model(1);
    SignalCount signals(model);
    ASSERT_TRUE(model.restore_state(saved));
    EXPECT_EQ(signals.count, 0);
    EXPECT_TRUE(model.events.empty());
    ASSERT_EQ(model.charm_choices.size(), 3u);
    // The only held charm has a single possible partner, so the first offer does not depend on the
    // draws. The other two do.
    EXPECT_EQ(model.charm_choices[0].id, "double_reed");  // the partner of blade_shard
    model.choose_charm(1);
    EXPECT_EQ(model.stage_number, 6);
    EXPECT_TRUE(model.can_spin());

    // The new offer draws from the restored generator, so the same save gives the same offer.
    BattleModel first(2);
    // Different seeds show that the offer comes from the saved state and not from the generator
    // each model started with.
    BattleModel second(3);
    ASSERT_TRUE(first.restore_state(saved));
    ASSERT_TRUE(second.restore_state(saved));
    ASSERT_EQ(first.charm_choices.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(first.charm_choices[i].id, second.charm_choices[i].id);
    // Equal states also mean an equal number of draws, so the two runs stay in step after the
    // offer.
    EXPECT_EQ(first.rng().state_text(), second.rng().state_text());
}

// No stage follows the last one, so there is nothing an offer could lead to. Dropping it leaves a
// stage with nobody alive and nothing open, which in turn is set up again with its two monsters.
// The order of the two repairs matters.
TEST(BattleModelSaveFaults, ChoiceAtTheLastStageIsDropped) {
    Record saved = saved_run();
    saved["stage_number"] = 60;
    saved["awaiting_charm"] = true;
    saved["charm_choices"] = Record::array({Record{{"id", "ember_jar"}}});
    saved["monsters"] = Record::array({Record{{"id", "clock_boss"}, {"alive", false}, {"hp", 0}}});
    BattleModel model(1);
    ASSERT_TRUE(model.restore_state(saved));
    EXPECT_FALSE(model.awaiting_charm);
    EXPECT_TRUE(model.charm_choices.empty());
    EXPECT_EQ(model.monsters.size(), 2u);
    EXPECT_TRUE(model.can_spin());
}

TEST(BattleModelSaveFaults, LevelUpsBeyondTheUpgradesLeftAreClamped) {
    Record saved = saved_run();
    saved["pending_level_ups"] = 40;
    BattleModel model(1);
    ASSERT_TRUE(model.restore_state(saved));
    // Five icons with five upgrades each, from level 1 to 6, leave room for 25. More pending
    // level-ups than that could never be spent.
    EXPECT_EQ(model.pending_level_ups, 25);

    // Four icons are at the top and vortex is one short, so one upgrade is left. Taking it clears
    // the last pending level-up and the run can spin again.
    saved["icon_levels"] = Record{{"blade", 6}, {"fire", 6}, {"frost", 6}, {"time", 6}, {"vortex", 5}};
    ASSERT_TRUE(model.restore_state(saved));
    EXPECT_EQ(model.pending_level_ups, 1);
    model.choose_icon_upgrade("vortex");
    EXPECT_TRUE(model.can_spin());
}

TEST(BattleModelSaveFaults, ManyCharmsAreKeptAndCountAsAFullSet) {
    Record saved = saved_run();
    const std::vector<std::string> seven = {"blade_shard",     "ember_jar",   "frost_needle",  "echo_coil",
                                            "return_impeller", "double_reed", "tri_phase_ring"};
    saved["charms"] = seven;
    saved["awaiting_charm"] = true;
    saved["stage_number"] = 10;
    saved["charm_choices"] = Record::array({Record{{"id", "targeting_lens"}}});
    BattleModel model(1);
    ASSERT_TRUE(model.restore_state(saved));
    // Charms beyond the usual five are not cut off on loading, so a player loses nothing.
    EXPECT_EQ(model.charms, seven);
    // The slot is checked against the charms really held, so the seventh can be replaced and the
    // count stays at 7.
    model.choose_charm(0, 6);
    EXPECT_EQ(model.charms.size(), 7u);
    EXPECT_EQ(model.charms[6], "targeting_lens");
    EXPECT_EQ(model.stage_number, 11);
}

// --- Huge numbers -------------------------------------------------------------------------------

// Under the sanitizers any overflow aborts, so playing on is the check.
TEST(BattleModelSaveFaults, HugeSavedNumbersCannotOverflowTheRules) {
    // Two kinds of too big: 1e300 does not fit a 64-bit integer, so converting it is the danger,
    // while the largest integer fits but overflows as soon as something is added.
    const double huge = 1e300;
    const std::int64_t biggest = std::numeric_limits<std::int64_t>::max();
    Record saved = saved_run();
    saved["stage_number"] = 32;
    saved["player_hp"] = huge;
    saved["spin_count"] = biggest;
    saved["stage_spin_count"] = biggest;
    saved["total_damage"] = huge;
    saved["player_xp"] = huge;
    // A streak at the limit would overflow on the next different roll if it were counted up as it
    // stands.
    saved["all_different_streak"] = biggest;
    saved["last_spin_cost"] = huge;
    saved["charms"] = Record::array({"thunder_sight", "storm_blade_core", "solar_furnace"});
    // Starting from the empty snapshot gives the nested tables their proper shape, so the lines
    // below only have to raise single values.
    Record snapshot = orvane::EquipmentDB::empty_combat_snapshot();
    for (const char* key : {"start_hp", "original_pct", "single_original_pct", "aoe_original_pct", "secondary_pct",
                            "boss_pct", "heal_pct", "cost_buffer_pct"})
        snapshot[key] = biggest;
    snapshot["icon_pct"]["blade"] = huge;
    snapshot["pattern_pct"]["different"] = biggest;
    for (const char* special : {"first_reel", "pair_overdrive", "triple_overdrive", "different_overdrive", "blade_echo",
                                "third_reel_echo", "fire_burst", "vortex_resonance", "time_rewind", "cost_cycle",
                                "heal_solidify", "first_charm", "charm_repeat", "evolved_charm"})
        snapshot["specials"][special] = biggest;
    saved["equipment_snapshot"] = snapshot;
    // The cycle of 1 makes the periodic cost due on each spin, and the negative reductions would
    // raise damage instead of lowering it, which pushes the sums up from both sides.
    Record boss = Record{{"id", "shell_boss"},
                         {"boss", true},
                         {"alive", true},
                         {"hp", biggest},
                         {"max_hp", biggest},
                         {"shield", biggest},
                         {"heal_on_death", biggest},
                         {"cost_aura", biggest},
                         {"periodic_cycle", 1},
                         {"periodic_cost", biggest},
                         {"ally_shield", biggest},
                         {"heal_others", biggest},
                         {"ally_reduce", biggest},
                         {"damage_counter", biggest},
                         {"aoe_reduce", -huge},
                         {"single_reduce", -huge}};
    Record egg =
        Record{{"id", "egg"},         {"alive", true},          {"hp", huge},         {"max_hp", huge}, {"hatch", 2},
               {"hatch_left", -huge}, {"hatch_into", "dragon"}, {"hatch_hp", biggest}};
    // The same boss without the ally_reduce field, so monsters with and without that reduction
    // stand in one stage.
    Record plain_boss = boss;
    plain_boss.erase("ally_reduce");
    saved["monsters"] = Record::array({boss, egg, plain_boss});
    BattleModel model(1);
    ASSERT_TRUE(model.restore_state(saved));
    // The limit is applied on loading already, before any rule has worked with the number.
    EXPECT_LE(model.player_hp, BattleModel::NUMBER_LIMIT);
    // Odd rounds force a time triple and even rounds pass an empty list, which rolls the reels, so
    // both ways through a spin meet the huge values. The loop ends early if the run can no longer
    // spin.
    for (int i = 0; i < 6 && model.can_spin(); ++i) {
        model.spin(i % 2 ? std::vector<std::string>{"time", "time", "time"} : std::vector<std::string>{});
        // The chase gets the largest integer directly, as a number that did not come through the
        // limits of the restore.
        model.pet_chase(biggest);
    }
    EXPECT_GE(model.player_hp, 0);
    EXPECT_LE(model.player_hp, BattleModel::NUMBER_LIMIT);
    EXPECT_LE(model.total_damage, BattleModel::NUMBER_LIMIT);
    // Saving once more puts the final numbers through the writing side as well.
    model.save_state();
}

}  // namespace
