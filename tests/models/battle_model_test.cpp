// The battle run's lifecycle: new runs and actions, stage set-up, the stage clear with its
// experience and level-ups, boss stages, victory and game over, the emergency supply, the
// codex boss bonus, and the signals and events as listeners see them.
#include "scripts/battle_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/record.hpp"
#include "engine/core/rng.hpp"

namespace {

using engine::Record;
using orvane::BattleModel;
namespace db = orvane::ContentDB;

// Three different icons. On a fresh model this spin costs 2 life and deals 21 damage, so the stage
// 1 monster with 25 life survives it. Tests that need a kill lower the monster's life first.
const std::vector<std::string> kBladeFireFrost = {"blade", "fire", "frost"};
// Three of a kind, enough to kill the 25-life monster of stage 1 in one spin, so tests use it to
// clear that stage without touching monster life.
const std::vector<std::string> kThreeBlades = {"blade", "blade", "blade"};

// Reduces an event list to its type texts in emission order, so a test can compare whole sequences
// or look only at the last event.
std::vector<std::string> types_of(const Record& events) {
    std::vector<std::string> types;
    for (const Record& event : events) types.push_back(engine::get_text(event, "type"));
    return types;
}

// Records every signal by name, in order.
struct SignalLog {
    // One shared list for all five signals, which is what lets a test check the order between
    // different signals. The vectors below keep only the values passed along.
    std::vector<std::string> names;
    std::vector<std::int64_t> stages_started;
    std::vector<std::int64_t> stages_cleared;
    std::vector<bool> finishes;

    // Each callback captures this, so a log has to stay where it was built for as long as the
    // model emits. Whatever the model did before the log was attached is absent from it, and tests
    // use that to leave their set-up out.
    explicit SignalLog(BattleModel& model) {
        model.state_changed.connect([this] { names.push_back("state_changed"); });
        model.event_emitted.connect(
            [this](Record& event) { names.push_back("event:" + engine::get_text(event, "type")); });
        model.stage_started.connect([this](std::int64_t& n) {
            names.push_back("stage_started");
            stages_started.push_back(n);
        });
        model.stage_cleared.connect([this](std::int64_t& n) {
            names.push_back("stage_cleared");
            stages_cleared.push_back(n);
        });
        model.run_finished.connect([this](bool& won) {
            names.push_back("run_finished");
            finishes.push_back(won);
        });
    }
};

// --- New runs and stages ------------------------------------------------------------------------

TEST(BattleModelRun, FreshModelHoldsStageOneAtFullLife) {
    BattleModel model;
    EXPECT_EQ(model.stage_number, 1);
    EXPECT_EQ(model.player_hp, 100);
    for (std::string_view icon : db::ICONS) EXPECT_EQ(model.icon_level(icon), 1) << icon;
    ASSERT_EQ(model.monsters.size(), 1u);
    const Record& monster = model.monsters[0];
    EXPECT_EQ(engine::get_text(monster, "id"), "red_fungus");
    EXPECT_EQ(engine::get_int(monster, "hp"), 25);
    EXPECT_EQ(engine::get_int(monster, "max_hp"), 25);
    EXPECT_TRUE(engine::get_bool(monster, "alive"));
    EXPECT_TRUE(model.can_spin());
    EXPECT_EQ(model.preview_spin_cost(), 2);
}

// The snapshot's start_hp is added to the base of 100, so 14 gives 114, and an empty snapshot
// leaves 100. Debt is held to 0 through 5: 9 becomes 5 and -2 becomes 0.
TEST(BattleModelRun, StartHpAndDebtClamp) {
    BattleModel model(3);
    Record snapshot = orvane::EquipmentDB::empty_combat_snapshot();
    snapshot["start_hp"] = 14;
    model.start_new_run(snapshot, 9);
    EXPECT_EQ(model.player_hp, 114);
    EXPECT_EQ(model.debt_level, 5);
    model.start_new_run(Record::object(), -2);
    EXPECT_EQ(model.debt_level, 0);
    EXPECT_EQ(model.player_hp, 100);
}

TEST(BattleModelRun, NewRunResetsTheRunButKeepsTheSettingAndReels) {
    BattleModel model(3);
    model.configure_codex_boss_resonance(true);
    // Spun before everything else, because this reel result has to survive both run starts that
    // follow.
    model.spin(kBladeFireFrost);
    model.charms = {"blade_shard"};
    model.supply_ready = true;
    // Sets the purification limit and the pollution, so the checks for 0 and an empty text below
    // prove a reset and not just untouched defaults.
    model.start_purification_action(Record::object(), "murk");
    model.start_new_run();
    EXPECT_TRUE(model.codex_boss_resonance_enabled);
    EXPECT_EQ(model.reel_result, (std::array<std::string, 3>{"blade", "fire", "frost"}));
    EXPECT_TRUE(model.charms.empty());
    EXPECT_FALSE(model.supply_ready);
    EXPECT_EQ(model.purification_limit, 0);
    EXPECT_EQ(model.pollution_id, "");
    EXPECT_EQ(model.spin_count, 0);
}

// Debt raises monster life by its percent, halves away from zero: red_fungus has 25.
TEST(BattleModelRun, DebtScalesMonsterLife) {
    const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {
        {0, 25}, {1, 29}, {2, 33}, {3, 36}, {4, 41}, {5, 49},
    };
    // One model serves all the cases, so each new run must scale from the base 25. Scaling the
    // life left by the previous case would compound the debt and miss these numbers.
    BattleModel model(5);
    for (const auto& [debt, hp] : cases) {
        model.start_new_run(Record::object(), debt);
        EXPECT_EQ(engine::get_int(model.monsters[0], "hp"), hp) << debt;
        EXPECT_EQ(engine::get_int(model.monsters[0], "max_hp"), hp) << debt;
    }
}

// Only bloom changes monster life here, from 25 to 32. An unknown affix such as storm falls back
// to tide. Starting the action announces stage 1 twice, and listeners have to cope with both.
TEST(BattleModelRun, PurificationPollutionAndTheDoubleAnnouncement) {
    const std::vector<std::pair<std::string, std::pair<std::string, std::int64_t>>> cases = {
        {"bloom", {"bloom", 32}},
        {"murk", {"murk", 25}},
        {"tide", {"tide", 25}},
        {"storm", {"tide", 25}},
    };
    for (const auto& [affix, expected] : cases) {
        // A new model and log for each case, so the two stage announcements counted below come
        // from this single call.
        BattleModel model(5);
        SignalLog log(model);
        model.start_purification_action(Record::object(), affix);
        EXPECT_EQ(model.purification_limit, 5);
        EXPECT_EQ(model.pollution_id, expected.first) << affix;
        EXPECT_EQ(engine::get_int(model.monsters[0], "hp"), expected.second) << affix;
        EXPECT_EQ(log.stages_started, (std::vector<std::int64_t>{1, 1})) << affix;
        EXPECT_EQ(model.debt_level, 0);
    }
}

// Starting a stage emits stage_started before state_changed, and no event signal for the shields
// given at set-up. Stage numbers outside 1 to 60 are pulled to the nearest end: 99 gives 60 and 0
// gives 1.
TEST(BattleModelRun, StartStageAnnouncesThenChangesAndClampsTheNumber) {
    BattleModel model(5);
    SignalLog log(model);
    model.start_stage(23);
    EXPECT_EQ(log.names, (std::vector<std::string>{"stage_started", "state_changed"}));
    // The lizard refreshes to 12, then the mage to its right adds 15: silently at stage start.
    EXPECT_EQ(engine::get_int(model.monsters[0], "shield"), 27);
    // The mage shields its neighbour but gets nothing itself.
    EXPECT_EQ(engine::get_int(model.monsters[1], "shield"), 0);
    model.start_stage(99);
    EXPECT_EQ(model.stage_number, 60);
    model.start_stage(0);
    EXPECT_EQ(model.stage_number, 1);
}

// Life is 98 because the spin cost 2, and 21 damage leaves the monster standing, so the stage is
// still 1. Comparing the dumped text checks the whole record at once, including that no extra key
// appears.
TEST(BattleModelRun, ScoreRecordsTheRun) {
    BattleModel model(5);
    model.spin(kBladeFireFrost);
    const Record score = model.current_score();
    EXPECT_EQ(engine::dump_record(score),
              engine::dump_record(
                  Record{{"victory", false}, {"stage", 1}, {"hp", 98}, {"spins", 1}, {"damage", 21}, {"level", 1}}));
    EXPECT_EQ(model.stage_info().number, 1);
}

// --- Stage clear --------------------------------------------------------------------------------

TEST(BattleModelStageClear, ClearingAStageStartsTheNextWithinTheSpin) {
    BattleModel model(5);
    SignalLog log(model);
    const Record result = model.spin(kThreeBlades);
    EXPECT_TRUE(engine::get_bool(result, "cleared"));
    EXPECT_EQ(model.stage_number, 2);
    EXPECT_EQ(types_of(engine::get_list(result, "events")).back(), "experience");
    EXPECT_EQ(log.stages_cleared, (std::vector<std::int64_t>{1}));
    EXPECT_EQ(log.stages_started, (std::vector<std::int64_t>{2}));
    // The last event goes out before the stage signals. The first state_changed belongs to the
    // start of stage 2, the second to the end of the spin.
    const std::vector<std::string> tail(log.names.end() - 5, log.names.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"event:experience", "stage_cleared", "stage_started", "state_changed",
                                              "state_changed"}));
    // 28 is short of the 50 needed for level 2, so no level-up holds up the next stage.
    EXPECT_EQ(model.player_xp, 28);
    // The stage counter restarts with the new stage, while the run's own count keeps the spin that
    // cleared the old one.
    EXPECT_EQ(model.stage_spin_count, 0);
    EXPECT_EQ(model.spin_count, 1);
}

TEST(BattleModelStageClear, BossStageOpensACharmChoiceAndGainsARecord) {
    BattleModel model(5);
    model.start_stage(5);
    model.monsters[0]["hp"] = 5;  // fungus_king, 300 at full life
    const Record result = model.spin(kBladeFireFrost);
    // The boss's phase and heal events still come although the same spin kills it, and both
    // precede the death. Experience and level-up follow, and the charm choice closes the list.
    EXPECT_EQ(types_of(engine::get_list(result, "events")),
              (std::vector<std::string>{"player_hurt", "damage", "phase", "heal", "death", "experience", "level_up",
                                        "charm_choice"}));
    EXPECT_TRUE(model.awaiting_charm);
    EXPECT_EQ(model.charm_choices.size(), 3u);
    ASSERT_EQ(model.records.size(), 1u);
    EXPECT_EQ(model.records[0], db::records()[0]);
    // 65 experience: 50 for level 2, 15 left; the level-up heals 6 and the king's death 15.
    EXPECT_EQ(model.player_level, 2);
    EXPECT_EQ(model.player_xp, 15);
    EXPECT_EQ(model.pending_level_ups, 1);
    EXPECT_EQ(model.player_hp, 100 - 2 + 15 + 6);
    // Two choices are open, a charm and a level-up, and either one alone blocks spinning. The
    // stage stays at 5 until the charm is taken.
    EXPECT_FALSE(model.can_spin());
    EXPECT_EQ(model.stage_number, 5);

    model.choose_charm(0);
    EXPECT_EQ(model.stage_number, 6);
    EXPECT_FALSE(model.can_spin());  // the level-up is still to spend
    model.choose_icon_upgrade("fire");
    EXPECT_EQ(model.icon_level("fire"), 2);
    EXPECT_TRUE(model.can_spin());
}

// A purification action ends at stage 5, its limit. The boss there brings victory in place of a
// charm choice, adds no record, and the level-up its experience would earn is dropped to 0.
TEST(BattleModelStageClear, ActionWinsAtItsLastStageAndDropsLevelUps) {
    BattleModel model(5);
    model.start_purification_action(Record::object(), "tide");
    model.start_stage(5);
    model.monsters[0]["hp"] = 5;
    SignalLog log(model);
    const Record result = model.spin(kBladeFireFrost);
    EXPECT_TRUE(model.victory);
    EXPECT_EQ(model.pending_level_ups, 0);
    EXPECT_FALSE(model.awaiting_charm);
    EXPECT_TRUE(model.records.empty());
    EXPECT_EQ(types_of(engine::get_list(result, "events")).back(), "victory");
    EXPECT_EQ(log.finishes, (std::vector<bool>{true}));
}

TEST(BattleModelStageClear, StageSixtyWinsWithTheLastRecordAndKeepsLevelUps) {
    BattleModel model(5);
    model.start_stage(60);
    // Eleven records are already held, so the one gained for stage 60 makes twelve.
    model.records.assign(db::records().begin(), db::records().begin() + 11);
    model.monsters[0]["hp"] = 1;
    // The alive flag and the life are separate fields, so both are set to make this monster count
    // as fallen. The spin then has only the first one left to kill.
    model.monsters[1]["alive"] = false;
    model.monsters[1]["hp"] = 0;
    SignalLog log(model);
    model.spin(kBladeFireFrost);
    EXPECT_TRUE(model.victory);
    EXPECT_EQ(model.records.size(), 12u);
    // 230 experience: levels 2, 3 and 4.
    EXPECT_EQ(model.pending_level_ups, 3);
    EXPECT_EQ(log.finishes, (std::vector<bool>{true}));
    EXPECT_FALSE(model.can_spin());
}

// At level 16 experience is capped at that level's own requirement: 270 + 28 would be 298 but
// stops at 275, with no level-up. The requirements checked fit 50 plus 15 for each level above the
// first: 50, 65, and 50 + 15 * 15 = 275.
TEST(BattleModelStageClear, ExperienceStopsAtTheTopLevel) {
    BattleModel model(5);
    model.player_level = 16;
    model.player_xp = 270;
    model.spin(kThreeBlades);
    EXPECT_EQ(model.player_level, 16);
    EXPECT_EQ(model.player_xp, 275);
    EXPECT_EQ(model.pending_level_ups, 0);
    EXPECT_EQ(model.experience_to_next_level(), 275);
    EXPECT_EQ(model.experience_to_next_level(1), 50);
    EXPECT_EQ(model.experience_to_next_level(2), 65);
}

TEST(BattleModelStageClear, IconUpgradeNeedsALevelUpAndRoom) {
    BattleModel model(5);
    SignalLog log(model);
    // No level-up is pending, so the call is ignored.
    model.choose_icon_upgrade("blade");
    EXPECT_EQ(model.icon_level("blade"), 1);
    model.pending_level_ups = 2;
    // Level 6 leaves no room, so time is refused, and wind is refused as well. Neither call spends
    // a level-up or emits a signal; only the accepted blade upgrade does.
    model.icon_levels["time"] = 6;
    model.choose_icon_upgrade("time");
    model.choose_icon_upgrade("wind");
    EXPECT_EQ(model.pending_level_ups, 2);
    EXPECT_TRUE(log.names.empty());
    model.choose_icon_upgrade("blade");
    EXPECT_EQ(model.icon_level("blade"), 2);
    EXPECT_EQ(model.pending_level_ups, 1);
    EXPECT_EQ(log.names, (std::vector<std::string>{"state_changed"}));
}

// --- The end of the run -------------------------------------------------------------------------

TEST(BattleModelEnd, ZeroLifeLosesEvenWhenTheLastMonsterFalls) {
    BattleModel model(5);
    // The spin's cost of 2 takes the last life, while its damage also kills the monster. The
    // result still says cleared, but the loss wins: no stage_cleared signal, and the stage stays
    // 1.
    model.player_hp = 2;
    model.monsters[0]["hp"] = 1;
    SignalLog log(model);
    const Record result = model.spin(kBladeFireFrost);
    EXPECT_TRUE(model.game_over);
    EXPECT_TRUE(engine::get_bool(result, "cleared"));
    EXPECT_EQ(model.stage_number, 1);
    EXPECT_EQ(types_of(engine::get_list(result, "events")).back(), "game_over");
    EXPECT_EQ(log.finishes, (std::vector<bool>{false}));
    EXPECT_TRUE(log.stages_cleared.empty());
    EXPECT_FALSE(model.can_spin());
    // The default of true makes the test fail if the refused spin leaves out the ok key.
    EXPECT_FALSE(engine::get_bool(model.spin(), "ok", true));
}

// Life falls from 2 to 0 by the cost, then the dying monster's heal lifts it before the loss is
// tested. The run goes on to stage 2 with 8 life.
TEST(BattleModelEnd, DeathHealBeforeTheTestSavesTheSpin) {
    BattleModel model(5);
    model.player_hp = 2;
    model.monsters[0] = db::monster("medicine_fungus");
    model.monsters[0]["hp"] = 1;
    model.monsters[0]["max_hp"] = 30;
    model.monsters[0]["alive"] = true;
    model.spin(kBladeFireFrost);
    EXPECT_FALSE(model.game_over);
    EXPECT_EQ(model.stage_number, 2);
    EXPECT_EQ(model.player_hp, 8);
}

TEST(BattleModelEnd, SupplyHealsOnceAtTwentyFiveOrLess) {
    // Life before and after the spin. 32 - 2 = 30 is above 25, so the supply stays ready. 27 - 2 =
    // 25 triggers it and gives 25 + 35 = 60. 2 - 2 = 0 also triggers it, before the loss test, and
    // gives 35.
    const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {{32, 30}, {27, 60}, {2, 35}};
    for (const auto& [before, after] : cases) {
        BattleModel model(5);
        // Far more life than one spin can take, so no kill, experience or new stage can alter the
        // player's life or the last event.
        model.monsters[0]["hp"] = 1000;
        model.monsters[0]["max_hp"] = 1000;
        model.player_hp = before;
        model.supply_ready = true;
        const Record result = model.spin(kBladeFireFrost);
        EXPECT_EQ(model.player_hp, after) << before;
        EXPECT_FALSE(model.game_over);
        const bool used = after > before;
        EXPECT_EQ(model.supply_used, used) << before;
        EXPECT_EQ(model.supply_ready, !used) << before;
        if (used) {
            EXPECT_EQ(types_of(engine::get_list(result, "events")).back(), "supply_used");
        }
    }
}

// --- Codex boss bonus ---------------------------------------------------------------------------

TEST(BattleModelCodex, BossBonusOncePerRun) {
    BattleModel model(5);
    model.configure_codex_boss_resonance(true);
    EXPECT_EQ(model.all_different_streak, 0);
    // Stage 5 is a boss stage, so the bonus lifts the streak from 0 to 1 as the stage starts.
    model.start_stage(5);
    EXPECT_EQ(model.all_different_streak, 1);
    EXPECT_TRUE(model.last_codex_boss_bonus);
    EXPECT_EQ(types_of(Record(model.events)).back(), "codex_boss_resonance");
    model.start_stage(6);
    EXPECT_FALSE(model.last_codex_boss_bonus);
    // Set back to 0 so that a second grant at boss stage 10 would show. None comes, because the
    // bonus is already used in this run.
    model.all_different_streak = 0;
    model.start_stage(10);
    EXPECT_EQ(model.all_different_streak, 0);
    model.start_new_run();
    EXPECT_FALSE(model.codex_boss_bonus_used);
}

// The boss stage starts with the setting off, so nothing is granted until the switch. The grant
// then emits its event alone, so a listener waiting for state_changed hears nothing.
TEST(BattleModelCodex, SwitchingOnDuringABossStageGrantsAtOnceWithoutStateChanged) {
    BattleModel model(5);
    model.start_stage(15);
    model.all_different_streak = 2;
    SignalLog log(model);
    model.configure_codex_boss_resonance(true);
    EXPECT_EQ(model.all_different_streak, 2);  // at least 1: already more
    EXPECT_TRUE(model.codex_boss_bonus_used);
    EXPECT_EQ(log.names, (std::vector<std::string>{"event:codex_boss_resonance"}));
}

// --- Listeners ----------------------------------------------------------------------------------

TEST(BattleModelEvents, KeysAddedToADeathReachTheSpinResult) {
    BattleModel model(5);
    std::int64_t stage_seen = 0;
    bool dead_in_place = false;
    // The event arrives by reference and may be changed. At that moment the monster is already
    // dead in its slot and the stage is still 1, although the same spin goes on to start stage 2.
    model.event_emitted.connect([&](Record& event) {
        if (engine::get_text(event, "type") != "death") return;
        const std::int64_t target = engine::get_int(event, "target", -1);
        stage_seen = model.stage_number;
        dead_in_place = !engine::get_bool(model.monsters[static_cast<std::size_t>(target)], "alive", true) &&
                        engine::get_int(model.monsters[static_cast<std::size_t>(target)], "hp", -1) == 0;
        event["equipment_drop"] = Record{{"id", "eq_00000001"}};
        model.save_state();  // the run handlers save from here
    });
    const Record result = model.spin(kThreeBlades);
    EXPECT_EQ(stage_seen, 1);
    EXPECT_TRUE(dead_in_place);
    bool found = false;
    for (const Record& event : engine::get_list(result, "events"))
        if (engine::get_text(event, "type") == "death")
            found = engine::get_text(engine::get_object(event, "equipment_drop"), "id") == "eq_00000001";
    EXPECT_TRUE(found);
    // The added key must also be in the model's own event list, which still holds the death after
    // the next stage has started.
    const std::vector<Record>& kept = model.events;
    EXPECT_TRUE(std::any_of(kept.begin(), kept.end(),
                            [](const Record& event) { return engine::has_key(event, "equipment_drop"); }));
}

TEST(BattleModelEvents, RefusedSpinChangesNothing) {
    BattleModel model(5);
    model.spin(kBladeFireFrost);
    // A waiting charm choice is enough to refuse the spin.
    model.awaiting_charm = true;
    // The saved state is compared as text before and after, and the events are counted separately.
    // The refusal returns ok as false and no other key.
    const std::string before = engine::dump_record(model.save_state());
    const std::size_t events_before = model.events.size();
    const Record result = model.spin();
    EXPECT_EQ(engine::dump_record(result), R"({"ok":false})");
    EXPECT_EQ(engine::dump_record(model.save_state()), before);
    EXPECT_EQ(model.events.size(), events_before);
}

}  // namespace
