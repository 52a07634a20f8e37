// The end of a run and the restart, headless: the end overlay's title, summary, best and result
// lines for runs finished through the run result; the debt picker's buttons, selection tint and
// description, and a level pick that saves and rebuilds the dialog; cancelling after an ended
// run; what a restart resets and keeps, with the station's soup; and the header button's
// refusals.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "battle_screen_fixture.hpp"
#include "engine/core/files.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/style_box_texture.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/run_end.hpp"

namespace battle_screen_test {
namespace {

// The text for debt 0, shared by the picker test and the description table. It has no reward line.
constexpr const char* LEVEL_0_TEXT = "普通时间线：标准生命、恢复与转动成本。";

// The figures a staged run ends with, in the order the tables write them: {7, 0, 31, 1234} is
// stage 7, no life left, 31 spins and 1234 damage.
struct RunFigures {
    std::int64_t stage = 1;
    std::int64_t hp = 0;
    std::int64_t spins = 0;
    std::int64_t damage = 0;
};

// Builds a best score in the form the page keeps per debt level, so a test can plant an earlier
// record.
engine::Record score_record(bool victory, std::int64_t stage, std::int64_t hp, std::int64_t spins,
                            std::int64_t damage) {
    engine::Record score = engine::Record::object();
    score["victory"] = victory;
    score["stage"] = stage;
    score["hp"] = hp;
    score["spins"] = spins;
    score["damage"] = damage;
    score["level"] = 1;
    return score;
}

// Brings runs to their end without playing them, and reads the overlays back through node names.
class RunEndScreen : public BattleScreen {
protected:
    // The text of a label by node name, or nothing when no such label is in the tree.
    std::optional<std::string> text_of(std::string_view name) {
        // A missing label gives an empty result, not a null read. Tests use this in both
        // directions: a missing title fails its comparison, and a line that must be absent is
        // compared with nothing.
        auto* label = node<engine::Label>(name);
        if (!label) return std::nullopt;
        return label->text();
    }
    std::size_t overlay_children() { return main->overlay_layer->children().size(); }

    // A run at `debt` that ends with these figures, as a spin would end it: the flags, then the
    // run result, then the full refresh that opens what the run waits for.
    void finish_run(std::int64_t debt, bool won, RunFigures figures) {
        orvane::Main& m = *main;
        // Both starts come before the figures are written, because starting a run sets life, spins
        // and damage to its own values and would wipe them out.
        m.model->start_new_run(m.equipment->combat_snapshot(), debt);
        m.model->start_stage(figures.stage);
        // A win leaves the monsters dead with no life; after a loss they still stand.
        for (auto& mob : m.model->monsters) {
            mob["alive"] = !won;
            if (won) mob["hp"] = 0;
        }
        m.model->player_hp = figures.hp;
        m.model->spin_count = figures.spins;
        m.model->total_damage = figures.damage;
        (won ? m.model->victory : m.model->game_over) = true;
        // The result is worked out before the refresh, so the best score and any unlock are known
        // when the end overlay opens and prints them.
        m._on_run_finished(won);
        m._refresh_all();
    }

    // The tint of a debt button's normal style: the picker's only mark of the selection.
    engine::Color tint_of(std::int64_t level) {
        // Uses EXPECT with an early return, because ASSERT cannot be used in a function that
        // returns a value. Without the return, a missing button would be read through null.
        auto* button = node<engine::Button>("DebtLevel" + std::to_string(level));
        EXPECT_TRUE(button) << level;
        if (!button) return {};
        auto style = std::dynamic_pointer_cast<engine::StyleBoxTexture>(button->style_override("normal"));
        EXPECT_TRUE(style) << level;
        return style ? style->tint() : engine::Color();
    }
    // Levels whose button is shown, in ascending order, and their texts.
    std::vector<std::string> debt_button_texts() {
        std::vector<std::string> texts;
        // Looks one level past the highest debt, 5, so a surplus button would appear in the list
        // and fail the comparison.
        for (int level = 0; level <= 6; ++level) {
            if (auto* button = node<engine::Button>("DebtLevel" + std::to_string(level))) texts.push_back(button->text());
        }
        return texts;
    }
    // The level whose button is lit: the one tinted lighter than all others, which share one
    // tint. -1 when the buttons show no single such level. A lone button counts as lit.
    std::int64_t lit_level() {
        std::vector<std::pair<std::int64_t, engine::Color>> shown;
        for (int level = 0; level <= 5; ++level) {
            if (node<engine::Button>("DebtLevel" + std::to_string(level))) shown.push_back({level, tint_of(level)});
        }
        // With one button there is nothing to compare its tint with, so it counts as the
        // selection.
        if (shown.size() == 1) return shown[0].first;
        // Brightness is the plain sum of red, green and blue; alpha plays no part in either
        // comparison.
        const auto light = [](engine::Color c) { return c.r + c.g + c.b; };
        const auto same = [](engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
        // Takes each shown level in turn and asks whether all others are darker and share one
        // tint. With sums of 1.5, 2.7 and 1.5, level 0 fails against the 2.7, and level 1 passes
        // if the other two tints are equal, so the answer is 1.
        for (const auto& [level, tint] : shown) {
            bool lit = true;
            std::optional<engine::Color> rest;
            for (const auto& [other, other_tint] : shown) {
                if (other == level) continue;
                // `rest` is empty at the first other button, so the tints are compared from the
                // second on. Sums of 1.5, 2.7 and 1.8 give -1: one button is brightest, but the
                // others differ.
                if (!(light(other_tint) < light(tint)) || (rest && !same(*rest, other_tint))) lit = false;
                rest = other_tint;
            }
            if (lit) return level;
        }
        return -1;
    }
    engine::Record read_save() {
        // Reads the file on disk, not the page's memory, so it shows what was really saved. If the
        // file is missing or cannot be parsed, the failure is recorded and an empty object
        // returned; callers then get their default values.
        const auto text = engine::read_file(main->save_path());
        EXPECT_TRUE(text);
        const auto parsed = text ? engine::parse_record(*text) : std::nullopt;
        EXPECT_TRUE(parsed);
        return parsed ? *parsed : engine::Record::object();
    }
};

// --- The end overlay ---------------------------------------------------------------------------

TEST_F(RunEndScreen, EndOverlayReportsTheFinishedRun) {
    // One finished run and the lines its overlay must show. `result` is empty when the result line
    // must not exist.
    struct Case {
        const char* name;
        std::int64_t debt;
        bool won;
        std::vector<std::int64_t> cleared;
        std::optional<engine::Record> earlier_best;
        RunFigures figures;
        const char* title;
        const char* summary;
        const char* best;
        std::optional<std::string> result;
    };
    // The loss reaches stage 7, short of the planted best at stage 12, so the best line keeps the
    // old record. The two wins have no earlier best and show their own figures. Winning at debt 2
    // brings a core and opens debt 3; winning at debt 0 opens debt 1 without a core. The summary
    // pads the stage to two digits, as in 07.
    const Case cases[] = {
        {"a loss at debt 2 below an earlier best", 2, false, {1}, score_record(false, 12, 0, 40, 5000),
         {7, 0, 31, 1234}, "生命耗尽", "时间债务 2\n抵达第 07 关\n剩余生命 0\n转动次数 31\n累计伤害 1234",
         "本难度最佳：第 12 关 · 生命 0 · 40 次转动", std::nullopt},
        {"a first win at debt 2", 2, true, {1}, std::nullopt, {60, 23, 410, 98765}, "时间线稳定",
         "时间债务 2\n抵达第 60 关\n剩余生命 23\n转动次数 410\n累计伤害 98765",
         "本难度最佳：第 60 关 · 生命 23 · 410 次转动", "首次清偿 · 逆时晶核 ×1 · 解锁债务 3"},
        {"a first win at debt 0", 0, true, {}, std::nullopt, {60, 5, 300, 50000}, "时间线稳定",
         "普通时间线\n抵达第 60 关\n剩余生命 5\n转动次数 300\n累计伤害 50000",
         "本难度最佳：第 60 关 · 生命 5 · 300 次转动", "已解锁时间债务 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orvane::Main& m = boot();
        // The run is played at the highest unlocked level, which is what lets a win open the next
        // one: 2 leads to 3, and 0 to 1.
        m.max_debt_unlocked = c.debt;
        m.cleared_debt_levels = c.cleared;
        // Best scores are kept under the debt level written as text, here "2".
        if (c.earlier_best) m.best_scores[std::to_string(c.debt)] = *c.earlier_best;
        finish_run(c.debt, c.won, c.figures);

        EXPECT_EQ(overlay_children(), 1u);
        EXPECT_EQ(m.overlay_layer->mouse_filter(), engine::MouseFilter::Stop);
        EXPECT_EQ(text_of("EndTitle"), c.title);
        EXPECT_EQ(text_of("EndSummary"), c.summary);
        EXPECT_EQ(text_of("EndBest"), c.best);
        // For the loss this compares with an empty value, so the label itself must be absent, not
        // merely blank.
        EXPECT_EQ(text_of("EndResult"), c.result);
        auto* restart = node<engine::Button>("EndRestart");
        ASSERT_TRUE(restart);
        EXPECT_EQ(restart->text(), "选择难度并重新开始");
    }
}

TEST_F(RunEndScreen, WonAndLostTitlesDifferInColour) {
    boot();
    finish_run(0, true, {60, 5, 300, 50000});
    // The colour is copied out before the next boot, since the label belongs to the first page.
    const engine::Color won = node<engine::Label>("EndTitle")->theme_color("font_color");
    boot();
    finish_run(0, false, {3, 0, 20, 100});
    const engine::Color lost = node<engine::Label>("EndTitle")->theme_color("font_color");
    // Asks for a difference in at least one of red, green and blue, without fixing either colour.
    EXPECT_FALSE(won.r == lost.r && won.g == lost.g && won.b == lost.b);
}

// --- Refusals ----------------------------------------------------------------------------------

TEST_F(RunEndScreen, OpeningsAreRefusedWhileTheScreenIsOccupied) {
    // `stage` occupies the screen or leaves it idle, `open` tries to open an overlay, and `opens`
    // says whether that may succeed.
    struct Case {
        const char* name;
        std::function<void(orvane::Main&)> stage;
        std::function<void()> open;
        bool opens;
    };
    // A bare node is enough to occupy the layer; what the other overlay is does not matter to the
    // refusal.
    auto add_modal = [](orvane::Main& m) { m.overlay_layer->add_child(std::make_unique<engine::Control>("Modal")); };
    // The press has to land in every case, refused or not, so the refusal comes from the handler
    // and not from a button that could not be reached.
    auto press_header = [this] { EXPECT_TRUE(harness->press("RestartButton")); };
    const Case cases[] = {
        {"the header button on an idle page", [](orvane::Main&) {}, press_header, true},
        {"the header button during a spin's playback", [](orvane::Main& m) { m.busy = true; }, press_header, false},
        {"the header button over another overlay", add_modal, press_header, false},
        {"the end overlay over another overlay", add_modal, [this] { main->_show_end(false); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orvane::Main& m = boot();
        c.stage(m);
        // Counted after the staging, because the planted modal is already a child of the layer. A
        // refused opening must leave one child there, not two.
        const std::size_t before = overlay_children();
        const std::size_t sounds = count_of("ui_confirm");
        c.open();
        harness->step(1);
        EXPECT_EQ(node("RestartConfirmation") != nullptr || node("RunEndOverlay") != nullptr, c.opens);
        EXPECT_EQ(overlay_children(), before + (c.opens ? 1 : 0));
        // A refused opening must also stay silent.
        EXPECT_EQ(count_of("ui_confirm"), sounds + (c.opens ? 1 : 0));
    }
}

TEST_F(RunEndScreen, DuringAWeeklyActionTheHeaderOffersToLeaveAndRestartGivesTheMainRunBack) {
    orvane::Main& m = boot();
    // Stage 4 and 41 life mark the main run, so the end of the test can tell whether it came back
    // or a new one was started.
    m.model->start_stage(4);
    m.model->player_hp = 41;
    // The station's stage and the fourth scene are set before the action starts; the assertion
    // below makes sure it really did.
    m.purification->stage = 5;
    m.cultivation->fourth_scene_unlocked = true;
    m._start_purification_action();
    ASSERT_TRUE(m.purification->action_active);
    harness->step(1);
    EXPECT_TRUE(harness->press("RestartButton"));
    harness->step(1);
    EXPECT_NE(node("LeavePurificationAction"), nullptr);
    EXPECT_EQ(node("RestartConfirmation"), nullptr) << "no new main run is offered";
    // Closes the offer to leave without taking it, so the action is still running when the restart
    // is called.
    m._clear_overlay(false);
    harness->step(1);
    // During an action the restart ends the action and restores the main run; it does not begin a
    // new run at stage 1.
    m._restart();
    EXPECT_FALSE(m.purification->action_active);
    EXPECT_EQ(m.model->stage_number, 4);
    EXPECT_EQ(m.model->player_hp, 41);
}

// --- The debt picker ---------------------------------------------------------------------------

TEST_F(RunEndScreen, PickerShowsTheUnlockedLevelsAndTintsTheSelection) {
    // What is unlocked, selected and cleared, and the buttons and description the picker must then
    // show.
    struct Case {
        const char* name;
        std::int64_t max;
        std::int64_t selected;
        std::vector<std::int64_t> cleared;
        std::vector<std::string> buttons;
        std::string description;
    };
    const Case cases[] = {
        {"only the normal timeline", 0, 0, {}, {"普通"}, LEVEL_0_TEXT},
        {"all five debts, the third selected", 5, 3, {1, 2},
         {"普通", "债务 1", "债务 2", "债务 3", "债务 4", "债务 5"},
         "怪物生命 +45% · 所有恢复 -24% · 每第 4 次转动成本 +1\n首次通关奖励：逆时晶核 ×2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orvane::Main& m = boot();
        m.max_debt_unlocked = c.max;
        m.selected_debt_level = c.selected;
        m.cleared_debt_levels = c.cleared;
        m._show_restart_confirmation();
        harness->step(1);
        EXPECT_EQ(text_of("RestartTitle"), "确认重新游玩？");
        EXPECT_EQ(text_of("RestartWarning"),
                  "当前进行中的关卡与本局成长将被清除；永久装备、\n物品、农田与宠物等级保留。请选择下一局难度：");
        // Compares the whole list, so a locked level that shows is caught as well as an unlocked
        // one that is missing.
        EXPECT_EQ(debt_button_texts(), c.buttons);
        EXPECT_EQ(text_of("DebtDescription"), c.description);
        EXPECT_EQ(lit_level(), c.selected);
        for (int level = 0; level <= int(c.max); ++level) {
            auto* button = node<engine::Button>("DebtLevel" + std::to_string(level));
            ASSERT_TRUE(button);
            // Debt levels carry an icon; the normal timeline has none.
            EXPECT_EQ(button->icon().valid(), level > 0) << level;
        }
        EXPECT_TRUE(node("RestartCancel"));
        EXPECT_TRUE(node("RestartConfirm"));
    }
}

TEST_F(RunEndScreen, PickingALevelSavesAndRebuildsTheDialog) {
    // The pick is saved and read back from disk, so this page needs a data directory.
    orvane::Main& m = boot({}, make_data_dir());
    skip_tutorial();
    m.max_debt_unlocked = 5;
    m.selected_debt_level = 3;
    m.cleared_debt_levels = {1, 2};
    m._show_restart_confirmation();
    harness->step(1);
    // Two rows of three.
    const auto at = [&](int level) { return node<engine::Control>("DebtLevel" + std::to_string(level))->global_rect().position; };
    // Levels 0, 1 and 2 share the first row. Level 3 starts the second row right under level 0,
    // and level 5 sits in line with it.
    EXPECT_EQ(at(1).y, at(0).y);
    EXPECT_EQ(at(2).y, at(0).y);
    EXPECT_GT(at(3).y, at(0).y);
    EXPECT_EQ(at(3).x, at(0).x);
    EXPECT_EQ(at(5).y, at(3).y);

    const std::size_t sounds = count_of("ui_confirm");
    ASSERT_TRUE(harness->press("DebtLevel1"));
    EXPECT_EQ(m.selected_debt_level, 1);
    // The default of -1 is no real level, so a missing field cannot pass for a saved one.
    EXPECT_EQ(engine::get_int(read_save(), "selected_debt_level", -1), 1);
    // The rebuilt dialog must take the old one's place, not lie on top of it.
    EXPECT_EQ(overlay_children(), 1u);
    // Level 1 is among the cleared ones, so its reward is marked as already claimed.
    EXPECT_EQ(text_of("DebtDescription"),
              "怪物生命 +15% · 所有恢复 -8% · 每第 6 次转动成本 +1\n首次通关奖励：逆时晶核 ×1（已领取）");
    EXPECT_EQ(lit_level(), 1);
    EXPECT_EQ(count_of("ui_confirm"), sounds + 2);  // the close and the reopening
    EXPECT_EQ(m.model->debt_level, 0);              // the running run keeps its own level

    // Picked in the rebuilt dialog, which shows that its buttons work too.
    ASSERT_TRUE(harness->press("DebtLevel0"));
    EXPECT_EQ(m.selected_debt_level, 0);
    EXPECT_EQ(text_of("DebtDescription"), LEVEL_0_TEXT);
    EXPECT_EQ(lit_level(), 0);
}

TEST_F(RunEndScreen, PickedLevelsStayWithinTheUnlockedRange) {
    // Pairs of a requested level and the level that must end up selected. With two debts unlocked,
    // 9 is brought down to 2 and -4 up to 0, while 2 and 1 stay as they are.
    const std::pair<std::int64_t, std::int64_t> picks[] = {{9, 2}, {-4, 0}, {2, 2}, {1, 1}};
    orvane::Main& m = boot();
    m.max_debt_unlocked = 2;
    for (const auto& [level, selected] : picks) {
        SCOPED_TRACE(level);
        // Called directly, because the picker has no button for 9 or -4.
        m.run_end->_select_debt_level(level);
        harness->step(1);
        EXPECT_EQ(m.selected_debt_level, selected);
        EXPECT_TRUE(node("RestartConfirmation"));
        // Closes the dialog after each pick, so the next check cannot be met by the one left over.
        m._clear_overlay(false);
    }
}

TEST_F(RunEndScreen, DebtDescriptionsFollowTheDebtTable) {
    struct Case {
        std::int64_t level;
        std::vector<std::int64_t> cleared;
        const char* text;
    };
    // Levels outside the table use its nearest end: -3 reads like 0, and 8 like 5. The claimed
    // mark follows the level after that step, so 8 is marked when 5 is cleared. Level 3 stays
    // unmarked when just 2 is cleared, and level 0 has no reward to mark.
    const Case cases[] = {
        {-3, {}, LEVEL_0_TEXT},
        {0, {1, 2, 3, 4, 5}, LEVEL_0_TEXT},
        {1, {}, "怪物生命 +15% · 所有恢复 -8% · 每第 6 次转动成本 +1\n首次通关奖励：逆时晶核 ×1"},
        {2, {2}, "怪物生命 +30% · 所有恢复 -16% · 每第 5 次转动成本 +1\n首次通关奖励：逆时晶核 ×1（已领取）"},
        {3, {2}, "怪物生命 +45% · 所有恢复 -24% · 每第 4 次转动成本 +1\n首次通关奖励：逆时晶核 ×2"},
        {4, {}, "怪物生命 +65% · 所有恢复 -34% · 每第 2 次转动成本 +1\n首次通关奖励：逆时晶核 ×2"},
        {5, {}, "怪物生命 +95% · 所有恢复 -45% · 每第 2 次转动成本 +1\n首次通关奖励：逆时晶核 ×3"},
        {8, {5}, "怪物生命 +95% · 所有恢复 -45% · 每第 2 次转动成本 +1\n首次通关奖励：逆时晶核 ×3（已领取）"},
    };
    orvane::Main& m = boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // No dialog is needed: the text depends on the level asked for and the cleared list set
        // here.
        m.cleared_debt_levels = c.cleared;
        EXPECT_EQ(m._debt_description(c.level), c.text);
    }
}

// --- From the end to the confirmation and back ---------------------------------------------------

TEST_F(RunEndScreen, CancelAfterAnEndedRunLeavesThePageUntilTheNextRefresh) {
    orvane::Main& m = boot();
    finish_run(0, true, {60, 5, 300, 50000});  // unlocks debt 1
    // The confirmation takes the end overlay's place, so the layer still holds one child.
    ASSERT_TRUE(harness->press("EndRestart"));
    EXPECT_FALSE(node("RunEndOverlay"));
    EXPECT_TRUE(node("RestartConfirmation"));
    EXPECT_EQ(overlay_children(), 1u);
    // Debt 1 is offered because the win has just unlocked it, which means the result was applied
    // before the picker was built.
    EXPECT_EQ(debt_button_texts(), (std::vector<std::string>{"普通", "债务 1"}));

    ASSERT_TRUE(harness->press("DebtLevel1"));
    ASSERT_TRUE(harness->press("RestartCancel"));
    // A few frames pass so that an overlay reopened late would be seen; cancelling must leave the
    // page bare.
    harness->step(3);
    EXPECT_EQ(overlay_children(), 0u);
    EXPECT_EQ(m.overlay_layer->mouse_filter(), engine::MouseFilter::Ignore);
    // Cancelling does not touch the finished run: it stays won at debt 0, while the pick of debt 1
    // is kept for the next run.
    EXPECT_TRUE(m.model->victory);
    EXPECT_EQ(m.model->debt_level, 0);
    EXPECT_EQ(m.selected_debt_level, 1);

    // The header button still opens the confirmation, with the cancelled pick kept.
    ASSERT_TRUE(harness->press("RestartButton"));
    EXPECT_EQ(lit_level(), 1);
    ASSERT_TRUE(harness->press("RestartCancel"));

    // The run is still marked as won, so a full refresh brings the end overlay back.
    m._refresh_all();
    EXPECT_TRUE(node("RunEndOverlay"));
    EXPECT_EQ(text_of("EndTitle"), "时间线稳定");
}

// --- The restart -------------------------------------------------------------------------------

TEST_F(RunEndScreen, RestartResetsTheRunAndKeepsTheRest) {
    // The saved file is checked at the end, so the page gets a data directory to write to.
    orvane::Main& m = boot({}, make_data_dir());
    skip_tutorial();
    // What lasts beyond a run.
    const std::string chest = engine::get_text(m.equipment->add_item("chest", "red"), "id");
    // Equipping the chest makes the loadout differ from a bare one, which the life and snapshot
    // checks below rely on.
    ASSERT_TRUE(m.equipment->equip(chest));
    m.equipment->add_inverse_time_cores(4);
    m.max_debt_unlocked = 5;
    m.cleared_debt_levels = {1, 2};
    m.selected_debt_level = 3;
    m.best_scores["1"] = score_record(true, 60, 20, 333, 77777);
    m.pending_upgrade_icon = "frost";
    m.tutorial_seen_steps = {1, 2};
    m.cultivation->coins = 321;
    // Must be above zero: the new run is expected to start with 100 plus this, and with zero the
    // check could not tell whether the equipment was counted.
    const std::int64_t start_life = engine::get_int(m.equipment->combat_snapshot(), "start_hp", 0);
    ASSERT_GT(start_life, 0);
    // A run well under way at debt 1, with the last run's result still set.
    orvane::BattleModel& run = *m.model;
    // Begun with an empty snapshot and at debt 1, while debt 3 is selected. The restart must
    // therefore take both the loadout and the debt level afresh to pass.
    run.start_new_run(engine::Record::object(), 1);
    // The stage is started before the values below are set, so starting it cannot overwrite them.
    run.start_stage(9);
    // The values from here on differ from those of a new run, so a field the restart forgets will
    // show.
    run.player_hp = 37;
    run.player_level = 5;
    run.player_xp = 12;
    run.pending_level_ups = 2;
    run.icon_levels["blade"] = 4;
    run.charms = {"blade_shard"};
    run.records = {"record_01"};
    run.all_different_streak = 3;
    run.resonance_tuned_icon = "fire";
    run.spin_count = 44;
    run.total_damage = 9999;
    run.supply_ready = true;
    run.supply_used = true;
    // No refresh follows, so the charm dialog does not open and the header button can still be
    // used.
    run.awaiting_charm = true;
    m.last_debt_unlock_message = "已解锁时间债务 1";
    m.last_debt_core_reward = 2;
    // Counted before the restart, to be compared with the count after it.
    const std::size_t items = m.equipment->items().size();

    // Goes the player's way, through the header button and the confirmation, so their wiring is
    // tested along with the reset.
    ASSERT_TRUE(harness->press("RestartButton"));
    ASSERT_TRUE(harness->press("RestartConfirm"));
    harness->step(1);

    // A named value to read after the restart. Flags, sizes and comparisons are turned into
    // integers so that one loop can check them all; for a yes-or-no field, 1 means yes.
    struct Field {
        const char* name;
        std::function<std::int64_t()> read;
        std::int64_t expected;
    };
    // The readers go through `run`, a reference taken before the restart, so they count on the
    // restart reusing the same model object. Despite the array's name, its last part lists what
    // must survive.
    const Field reset[] = {
        {"stage", [&] { return run.stage_number; }, 1},
        {"life", [&] { return run.player_hp; }, 100 + start_life},
        {"hero level", [&] { return run.player_level; }, 1},
        {"experience", [&] { return run.player_xp; }, 0},
        {"pending level-ups", [&] { return run.pending_level_ups; }, 0},
        {"blade level", [&] { return run.icon_level("blade"); }, 1},
        {"charms", [&] { return std::int64_t(run.charms.size()); }, 0},
        {"records", [&] { return std::int64_t(run.records.size()); }, 0},
        {"resonance points", [&] { return run.all_different_streak; }, 0},
        {"tuned icon set", [&] { return std::int64_t(!run.resonance_tuned_icon.empty()); }, 0},
        {"spins", [&] { return run.spin_count; }, 0},
        {"damage", [&] { return run.total_damage; }, 0},
        {"supply packed", [&] { return std::int64_t(run.supply_ready); }, 0},
        {"supply used", [&] { return std::int64_t(run.supply_used); }, 0},
        {"lost", [&] { return std::int64_t(run.game_over); }, 0},
        {"won", [&] { return std::int64_t(run.victory); }, 0},
        {"charm choice due", [&] { return std::int64_t(run.awaiting_charm); }, 0},
        {"snapshot is the loadout's", [&] { return std::int64_t(run.equipment_snapshot == m.equipment->combat_snapshot()); }, 1},
        {"debt level", [&] { return run.debt_level; }, 3},
        {"result line set", [&] { return std::int64_t(!m.last_debt_unlock_message.empty()); }, 0},
        {"core reward", [&] { return m.last_debt_core_reward; }, 0},
        // What survives.
        {"items", [&] { return std::int64_t(m.equipment->items().size()); }, std::int64_t(items)},
        {"chest equipped", [&] { return std::int64_t(m.equipment->equipped_id("chest") == chest); }, 1},
        {"inverse time cores", [&] { return m.equipment->inverse_time_cores(); }, 4},
        {"coins", [&] { return m.cultivation->coins; }, 321},
        {"best at debt 1", [&] { return engine::get_int(m._best_score_for_debt(1), "spins", 0); }, 333},
        {"max debt", [&] { return m.max_debt_unlocked; }, 5},
        {"cleared debts", [&] { return std::int64_t(m.cleared_debt_levels.size()); }, 2},
        {"selected debt", [&] { return m.selected_debt_level; }, 3},
        {"tutorial steps seen", [&] { return std::int64_t(m.tutorial_seen_steps.size()); }, 2},
        {"preselected upgrade is frost", [&] { return std::int64_t(m.pending_upgrade_icon == "frost"); }, 1},
    };
    // Uses EXPECT, so one wrong field does not hide the others, and prints the field's name.
    for (const Field& field : reset) EXPECT_EQ(field.read(), field.expected) << field.name;

    EXPECT_EQ(overlay_children(), 0u);
    // The save holds the new run.
    const engine::Record saved = read_save();
    const engine::Record& saved_run = engine::get_object(saved, "run_state");
    // The defaults of -1 matter most for the spin count: it is expected to be 0, and a missing
    // field must not pass as that.
    EXPECT_EQ(engine::get_int(saved_run, "stage_number", -1), 1);
    EXPECT_EQ(engine::get_int(saved_run, "debt_level", -1), 3);
    EXPECT_EQ(engine::get_int(saved_run, "spin_count", -1), 0);
}

// A restart takes one soup along when automatic packing is on, the station has reached stage 2 and
// a soup is in stock.
TEST_F(RunEndScreen, RestartPacksTheStationsSoupWhenItCan) {
    struct Case {
        const char* name;
        bool auto_pack;
        std::int64_t station_stage;
        std::int64_t soups;
        bool packed;
        std::int64_t soups_after;
    };
    // Two rows pack, using up one soup each: 2 become 1, and 1 becomes 0. The other three each
    // fail a single condition, so none is packed and the stock is unchanged.
    const Case cases[] = {
        {"auto-pack with a soup at stage 2", true, 2, 2, true, 1},
        {"auto-pack with a soup at stage 4", true, 4, 1, true, 0},
        {"auto-pack without soup", true, 2, 0, false, 0},
        {"auto-pack before the workshop", true, 1, 2, false, 2},
        {"auto-pack off", false, 3, 2, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orvane::Main& m = boot();
        m.purification->auto_pack = c.auto_pack;
        m.purification->stage = c.station_stage;
        m.purification->supplies = c.soups;
        m.model->supply_ready = true;  // the old run's soup never carries over
        // A leftover count of 12 shows that the restart really began a new run, even in the rows
        // where nothing is packed.
        m.model->spin_count = 12;
        // Called directly, since the confirmation has no part in the packing.
        m._restart();
        EXPECT_EQ(m.model->spin_count, 0);
        EXPECT_EQ(m.model->supply_ready, c.packed);
        EXPECT_EQ(m.purification->supplies, c.soups_after);
    }
}

}  // namespace
}  // namespace battle_screen_test
