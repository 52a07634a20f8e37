#include "scripts/purification_view.hpp"

namespace orvane {

void PurificationView::_build_tab_content() {}
void PurificationView::_project_content() {}
void PurificationView::_supply_content() {}
void PurificationView::_crew_content() {}
void PurificationView::_action_content() {}
void PurificationView::_locked(const std::string&, const std::string&, int) {}
engine::TextureRect* PurificationView::_icon(engine::Node&, engine::TextureRegion, engine::Rect2, bool) {
    return nullptr;
}
engine::Label* PurificationView::_text(engine::Node&, const std::string&, engine::Rect2, int, engine::Color) {
    return nullptr;
}
engine::Panel* PurificationView::_panel(engine::Node&, engine::Rect2, int) { return nullptr; }
engine::Button* PurificationView::_button(engine::Node&, const std::string&, const std::string&, engine::Rect2, bool,
                                          int) {
    return nullptr;
}
engine::ProgressBar* PurificationView::_progress(engine::Node&, engine::Rect2) { return nullptr; }
engine::TextureRegion PurificationView::_resource_texture(std::string_view) { return {}; }
engine::TextureRect* PurificationView::_portrait(engine::Node&, std::string_view, engine::Rect2) { return nullptr; }

}  // namespace orvane
