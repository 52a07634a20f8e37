#include "scripts/purification_view.hpp"

namespace orvane {

PurificationView::PurificationView(engine::TextureCache& textures, const engine::Clock& clock)
    : engine::Control("PurificationScene"), textures_(textures), clock_(clock) {
    set_size({VIEW_WIDTH, VIEW_HEIGHT});
}
PurificationView::~PurificationView() = default;

void PurificationView::setup(PurificationState& project_state, CultivationState& cultivation,
                             BeaverState& beaver_state, BattleModel& battle_model) {
    state = &project_state;
    wallet = &cultivation;
    beavers = &beaver_state;
    battle = &battle_model;
    reduced_motion = project_state.reduced_motion;
}
void PurificationView::entered_tree() {}
void PurificationView::select_tab(std::string_view) {}
void PurificationView::refresh() {}
void PurificationView::show_completion(std::int64_t) {}
std::vector<std::string> PurificationView::text_border_issues() const { return {}; }
void PurificationView::process(double) {}
void PurificationView::_build_frame() {}
void PurificationView::_update_countdown() {}
std::uint64_t PurificationView::_fingerprint() const { return 0; }
void PurificationView::_change_scene_stage(std::int64_t, std::int64_t) {}
void PurificationView::_update_builder() {}
void PurificationView::_update_scene_effects() {}
void PurificationView::_add_loop(bool, engine::Vec2, engine::Vec2, float) {}
void PurificationView::_update_motion() {}
void PurificationView::_on_visibility_changed() {}
void PurificationView::_toggle_motion() {}

}  // namespace orvane
