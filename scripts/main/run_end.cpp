/*
 * Builds the two dialogs between runs out of widgets added to the column that open_overlay_panel
 * returns, and carries out the restart chosen in them. The state lives on Main, and RunEnd keeps
 * just a reference, so a choice travels from one dialog to the next through fields such as
 * selected_debt_level. The end summary leads to the confirmation, where a level press loops back
 * to a rebuilt confirmation and the confirm press starts the run. Both dialogs refuse to open over
 * an overlay, so a handler that moves on to the confirmation clears the current overlay first and
 * then requests it.
 */
#include "scripts/main/run_end.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/scene/scene_tree.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/center_container.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/grid_container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel_container.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/display_format.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/overlay_panel.hpp"

namespace orvane {

namespace {

using engine::Color;

const Color MINT = Color::hex("#85d8c2");
const Color PINK_RED = Color::hex("#ff7b8f");
const Color CREAM = Color::hex("#fff1c8");
const Color MUTED = Color::hex("#c9d6cf");
const Color YELLOW = Color::hex("#ffe36e");
// Button fills over the teal base: the selected debt level light teal, the others slate grey.
const Color SELECTED_FILL = Color(1.25f, 1.45f, 1.4f);
// Also the fill of the cancel button, which keeps it quieter than the white confirm button beside
// it.
const Color UNSELECTED_FILL = Color(0.85f, 0.72f, 0.78f);
constexpr float PANEL_WIDTH = 640.0f;
constexpr float TEXT_WIDTH = 560.0f;

}  // namespace

RunEnd::RunEnd(Main& main) : main_(main) {}


// With no tree there is no queue to defer to, so the dialog opens at once. The lambda's reference
// is to the Main object itself, not to the local name m, so it stays valid after this method
// returns.
void RunEnd::_confirmation_deferred() {
    Main& m = main_;
    if (m.tree()) {
        m.tree()->call_deferred(m, [&m] { m._show_restart_confirmation(); });
    } else {
        m._show_restart_confirmation();
    }
}

void RunEnd::_show_end(bool won) {
    Main& m = main_;
    if (!m.model || !m.battle_page || !m.overlay_layer || m.overlay_open()) return;
    engine::VBox& column = open_overlay_panel(m, "RunEndOverlay", {PANEL_WIDTH, 16});

    add_overlay_text(column, "EndTitle", won ? "时间线稳定" : "生命耗尽", 30, won ? MINT : PINK_RED);

    // The clamped level serves both the heading and the best-score lookup below, so the two agree
    // even if the model's value is out of range.
    const std::int64_t debt = std::clamp<std::int64_t>(m.model->debt_level, 0, BattleModel::MAX_DEBT_LEVEL);
    const engine::Record score = m.model->current_score();
    const std::string timeline = debt == 0 ? std::string("普通时间线") : format_int("时间债务 %lld", debt);
    char summary[512];
    // %02lld pads the stage to two digits: 7 prints as 07, 12 stays 12. The casts are needed
    // because std::int64_t need not be long long, which %lld expects.
    std::snprintf(summary, sizeof summary, "%s\n抵达第 %02lld 关\n剩余生命 %lld\n转动次数 %lld\n累计伤害 %lld",
                  timeline.c_str(), static_cast<long long>(engine::get_int(score, "stage", 0)),
                  static_cast<long long>(engine::get_int(score, "hp", 0)),
                  static_cast<long long>(engine::get_int(score, "spins", 0)),
                  static_cast<long long>(engine::get_int(score, "damage", 0)));
    add_overlay_text(column, "EndSummary", summary, 20, CREAM).set_line_spacing(6);

    // The run result has already updated the best record, so it may be the run just ended.
    const engine::Record best = m._best_score_for_debt(debt);
    if (!best.empty()) {
        char line[256];
        std::snprintf(line, sizeof line, "本难度最佳：第 %02lld 关 · 生命 %lld · %lld 次转动",
                      static_cast<long long>(engine::get_int(best, "stage", 0)),
                      static_cast<long long>(engine::get_int(best, "hp", 0)),
                      static_cast<long long>(engine::get_int(best, "spins", 0)));
        add_overlay_text(column, "EndBest", line, 17, MUTED, TEXT_WIDTH);
    }
    // Filled only when there is something to announce; _restart empties it, so one run's message
    // does not show at the end of the next.
    if (!m.last_debt_unlock_message.empty()) {
        add_overlay_text(column, "EndResult", m.last_debt_unlock_message, 18, YELLOW, TEXT_WIDTH);
    }

    auto button = std::make_unique<engine::Button>("选择难度并重新开始", "EndRestart");
    m.battle_page->styles()._style_button(*button, Color::white(), Color::white(), 20);
    button->set_custom_minimum_size({440, 68});
    button->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    // The handler captures this, so this RunEnd must still exist when the button is pressed.
    button->pressed.connect(m, [this] { _show_restart_after_end(); });
    column.add_child(std::move(button));
}

void RunEnd::_show_restart_after_end() {
    main_._clear_overlay();
    _confirmation_deferred();
}

void RunEnd::_show_restart_confirmation() {
    Main& m = main_;
    if (!m.model || !m.battle_page || !m.overlay_layer) return;
    if (m.busy || m.overlay_open()) return;
    // During this action the leave dialog takes the place of the restart, and no sound is played
    // here. The busy and overlay checks come first, so they block that dialog too.
    if (m.purification && m.purification->action_active) {
        m._show_leave_purification_confirmation();
        return;
    }
    m._play_sfx("ui_confirm");
    engine::VBox& column = open_overlay_panel(m, "RestartConfirmation", {PANEL_WIDTH, 16});
    add_overlay_text(column, "RestartTitle", "确认重新游玩？", 28, PINK_RED);
    add_overlay_text(column, "RestartWarning",
             "当前进行中的关卡与本局成长将被清除；永久装备、\n物品、农田与宠物等级保留。请选择下一局难度：", 16,
             CREAM)
        .set_line_spacing(6);

    StyleHelpers& styles = m.battle_page->styles();
    auto* grid = column.add_child(std::make_unique<engine::GridContainer>(3, "DebtGrid"));
    grid->set_separation(10, 10);
    grid->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    // The lower bound of 0 guarantees at least the normal button. With 4 levels unlocked the loop
    // makes five buttons, filling one row of three and two places of the next.
    const std::int64_t top = std::clamp<std::int64_t>(m.max_debt_unlocked, 0, BattleModel::MAX_DEBT_LEVEL);
    // Loaded once before the loop and shared by the buttons that show it.
    const engine::TextureRegion seal(styles.textures().load(DEBT_ICON_PATH));
    for (std::int64_t level = 0; level <= top; ++level) {
        auto button = std::make_unique<engine::Button>(level == 0 ? std::string("普通") : format_int("债务 %lld", level),
                                                       format_int("DebtLevel%lld", level));
        styles._style_button(*button, level == m.selected_debt_level ? SELECTED_FILL : UNSELECTED_FILL,
                             Color::white(), 18);
        if (level > 0) {
            button->set_icon(seal);
            button->add_constant_override("icon_max_width", 28);
            button->set_texture_filter(engine::TextureFilter::Nearest);
        }
        button->set_custom_minimum_size({160, 64});
        // level is captured by value because the loop variable changes and is gone by the time of
        // a press.
        button->pressed.connect(m, [this, level] { _select_debt_level(level); });
        grid->add_child(std::move(button));
    }

    // The text is fixed when the dialog is built, which is why a level press rebuilds the dialog
    // instead of updating it.
    add_overlay_text(column, "DebtDescription", m._debt_description(m.selected_debt_level), 16, MUTED, TEXT_WIDTH)
        .set_line_spacing(6);

    auto* row = column.add_child(std::make_unique<engine::HBox>("RestartButtons"));
    row->set_separation(16);
    row->set_alignment(engine::BoxAlignment::Center);
    auto cancel = std::make_unique<engine::Button>("取消", "RestartCancel");
    styles._style_button(*cancel, UNSELECTED_FILL, Color::white(), 18);
    cancel->set_custom_minimum_size({200, 64});
    // Cancelling leaves selected_debt_level as last picked; it closes the dialog and undoes
    // nothing.
    cancel->pressed.connect(m, [&m] { m._clear_overlay(); });
    row->add_child(std::move(cancel));
    auto confirm = std::make_unique<engine::Button>("确认重新开始", "RestartConfirm");
    styles._style_button(*confirm, Color::white(), Color::white(), 18);
    confirm->set_custom_minimum_size({260, 64});
    confirm->pressed.connect(m, [&m] { m._restart(); });
    row->add_child(std::move(confirm));
}

void RunEnd::_select_debt_level(std::int64_t level) {
    Main& m = main_;
    // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined when
    // its bounds cross. With 2 levels unlocked, a request for 5 selects 2. The field is set before
    // the rebuild, which reads it for the highlight and the description.
    m.selected_debt_level = std::clamp<std::int64_t>(level, 0, std::max<std::int64_t>(0, m.max_debt_unlocked));
    // Saved at once, so the choice stands even when the player cancels next.
    m._save_progress();
    m._clear_overlay();
    _confirmation_deferred();
}

void RunEnd::_restart() {
    Main& m = main_;
    if (!m.model) return;
    // The action is checked again here, ahead of any clearing: while it is active, the call only
    // leaves the action and the current run stays untouched.
    if (m.purification && m.purification->action_active) {
        m._leave_purification_action();
        return;
    }
    m._clear_overlay();
    // The old run leaves the save file before anything else, so it can never come back.
    m._clear_run_progress();
    m.last_debt_core_reward = 0;
    m.last_debt_unlock_message.clear();
    // The new run takes its equipment values from a snapshot made at this moment.
    m.model->start_new_run(m.equipment->combat_snapshot(), m.selected_debt_level);
    // Packing follows start_new_run so that the supply goes into the new run, and precedes the
    // save so that the save includes it.
    if (m.purification && m.purification->auto_pack) m.purification->pack_supply(*m.model);
    m._save_progress();
    m._refresh_all();
}

std::string Main::_debt_description(std::int64_t level) const {
    if (level <= 0) return "普通时间线：标准生命、恢复与转动成本。";
    // Level 0 and below returned above, so the index runs from 1 to MAX_DEBT_LEVEL; a higher level
    // reads the last entry.
    const std::int64_t read = std::min<std::int64_t>(level, BattleModel::MAX_DEBT_LEVEL);
    const auto index = static_cast<std::size_t>(read);
    const bool cleared = std::find(cleared_debt_levels.begin(), cleared_debt_levels.end(), read) != cleared_debt_levels.end();
    char text[512];
    // The heal table holds the share that remains, so a stored 80 prints as -20%. The reward index
    // has its own limit, the last element of DEBT_CORE_REWARDS, so levels beyond that table's end
    // repeat its final reward.
    std::snprintf(text, sizeof text,
                  "怪物生命 +%lld%% · 所有恢复 -%lld%% · 每第 %lld 次转动成本 +1\n首次通关奖励：逆时晶核 ×%lld%s",
                  static_cast<long long>(BattleModel::DEBT_MONSTER_HP_PERCENT.at(index)),
                  static_cast<long long>(100 - BattleModel::DEBT_HEAL_PERCENT.at(index)),
                  static_cast<long long>(BattleModel::DEBT_COST_CYCLE.at(index)),
                  static_cast<long long>(DEBT_CORE_REWARDS[std::min(index, std::size(DEBT_CORE_REWARDS) - 1)]),
                  cleared ? "（已领取）" : "");
    return text;
}

}  // namespace orvane
