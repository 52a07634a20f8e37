// The weekly purification action on the root screen: its start beside the main run, its result
// dialog, the confirmation of an early leave, and the leave that gives the main run back.
#include <memory>
#include <string>

#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/page_kit.hpp"
#include "scripts/main/station_wiring.hpp"
#include "scripts/main/style_helpers.hpp"
#include "scripts/purification_theme.hpp"
#include "scripts/purification_view.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Vec2;

constexpr Vec2 RESULT_PANEL_POSITION{60, 380};
constexpr Vec2 RESULT_PANEL_SIZE{600, 520};
constexpr Vec2 LEAVE_PANEL_POSITION{60, 470};
constexpr Vec2 LEAVE_PANEL_SIZE{600, 340};
constexpr float EMBLEM_SIZE = 106.0f;
constexpr int WON_EMBLEM_CELL = 11;
constexpr int LOST_EMBLEM_CELL = 15;

const Color LEAVE_FILL = Color::hex("#9a5a44");

constexpr const char* CLOSING_LINES = "主线战局已为你保留，返回后可以继续。\n设施不会倒退，随时可以再次挑战。";

}  // namespace

void StationWiring::_start_purification_action() {
    Main& m = main_;
    if (!m.purification || !m.model || !m.equipment) return;
    // begin_action first: the main run is held aside and the action counts before its first stage.
    if (m.busy || m.overlay_open() || !m.purification->begin_action(*m.model, m.clock().now_unix())) return;
    PurificationState& station = *m.purification;
    m.progress_transaction = true;
    const PollutionRecord& pollution = PurificationState::pollution(station.action_week, m.clock());
    m.model->start_purification_action(m.equipment->combat_snapshot(), pollution.id);
    if (station.auto_pack) station.pack_supply(*m.model);
    m.progress_transaction = false;
    m.pending_codex_stage = 0;
    m._set_world_page("battle");
    m._play_sfx("purification_complete");
    m._save_progress();
}

void StationWiring::_show_purification_end() {
    Main& m = main_;
    if (m.overlay_open() || !m.page_kit || !m.purification || !m.model) return;
    const engine::Record& result = m.purification->action_result;
    const bool won = engine::get_bool(result, "won", m.model->victory);
    const bool rewarded = engine::get_bool(result, "rewarded", false);
    const bool practice = engine::get_bool(result, "practice", m.purification->action_practice);
    engine::VBox* content = m.page_kit->_begin_ranch_modal(
        "PurificationActionResult", won ? "清水重新流动" : "净水行动暂未成功", RESULT_PANEL_POSITION, RESULT_PANEL_SIZE);
    if (!content) return;
    engine::TextureCache& textures = m.page_kit->textures();

    auto emblem = std::make_unique<engine::TextureRect>(
        purification_theme::texture(textures, won ? WON_EMBLEM_CELL : LOST_EMBLEM_CELL), "PurificationResultEmblem");
    emblem->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    emblem->set_texture_filter(engine::TextureFilter::Nearest);
    emblem->set_custom_minimum_size({EMBLEM_SIZE, EMBLEM_SIZE});
    emblem->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    emblem->set_mouse_filter(engine::MouseFilter::Ignore);
    content->add_child(std::move(emblem));

    std::string text;
    if (rewarded) text = "本周首通奖励已到账\n金币60 · 零件8 · 种子4 · 净水徽记1\n\n";
    else if (practice) text = "试运行结束，建成净水站后可领取周奖励。\n\n";
    else if (won) text = "本周奖励已经领取，本次为练习。\n\n";
    _add_dialog_text(*content, text + CLOSING_LINES, 16, 12, "PurificationResultText");

    auto* back = content->add_child(std::make_unique<engine::Button>("返回净水工程", "ReturnFromPurificationAction"));
    purification_theme::apply_button(textures, *back, true, false, 20);
    back->set_custom_minimum_size({280, 60});
    back->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    back->pressed.connect(m, [this] { _leave_purification_action(); });
}

void StationWiring::_show_leave_purification_confirmation() {
    Main& m = main_;
    if (m.overlay_open() || !m.page_kit) return;
    engine::VBox* content = m.page_kit->_begin_ranch_modal("LeavePurificationAction", "退出本次净水行动？",
                                                           LEAVE_PANEL_POSITION, LEAVE_PANEL_SIZE);
    if (!content) return;
    _add_dialog_text(*content, "放弃本次行动进度，不损失已建设施。\n主线战局将原样恢复。", 16, 8,
                     "LeavePurificationText");
    auto* leave = content->add_child(std::make_unique<engine::Button>("退出行动", "ConfirmLeavePurificationAction"));
    m.page_kit->styles()._style_button(*leave, LEAVE_FILL, Color::white(), 16);
    leave->set_custom_minimum_size({240, 56});
    leave->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    leave->pressed.connect(m, [this] { _leave_purification_action(); });
    m.page_kit->_add_ranch_modal_close(*content, "继续行动");
}

void StationWiring::_leave_purification_action() {
    Main& m = main_;
    if (!m.purification || !m.model || !m.equipment) return;
    if (!m.purification->action_active || m.busy) return;
    m._clear_overlay();
    m.progress_transaction = true;
    if (!m.model->restore_state(m.purification->end_action())) {
        // The held run is gone or unreadable: a fresh main run, without a soup on this path.
        m.model->start_new_run(m.equipment->combat_snapshot(), m.selected_debt_level);
    }
    m.progress_transaction = false;
    m.pending_codex_stage = 0;
    m.stage_clear_audio_pending = false;
    // The battle page still shows the action: the slides back to it do not redraw it, so it is
    // redrawn here, with the main run back (a main run already over reopens its end dialog).
    m._refresh_all();
    m._set_world_page("purification");
    if (PurificationView* page = m.purification_screen.get()) page->select_tab("action");
    m._save_progress();
}

}  // namespace orvane
