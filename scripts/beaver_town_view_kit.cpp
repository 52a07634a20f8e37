#include "scripts/beaver_town_view.hpp"

namespace orvane {

engine::Label* BeaverTownView::_label(const std::string&, int, engine::Color) { return nullptr; }
void BeaverTownView::_style_button(engine::Button&, engine::Color, int) {}
std::shared_ptr<engine::StyleBoxTexture> BeaverTownView::_pixel_style(engine::Color, int) { return nullptr; }
std::shared_ptr<engine::StyleBoxTexture> BeaverTownView::_texture_style(std::string_view, engine::Color, int, int) {
    return nullptr;
}
std::shared_ptr<engine::StyleBoxFlat> BeaverTownView::_flat_style(engine::Color, engine::Color, int) { return nullptr; }
engine::VBox* BeaverTownView::_begin_modal(const std::string&, engine::Vec2, engine::Vec2) { return nullptr; }
engine::VBox* BeaverTownView::_begin_dialogue_bar(const std::string&) { return nullptr; }
void BeaverTownView::_clear_modal() {}
void BeaverTownView::_add_close(engine::VBox&) {}
engine::HBox* BeaverTownView::_dialogue_action_row(engine::VBox&) { return nullptr; }
engine::Button* BeaverTownView::_modal_button(const std::string&, engine::Color) { return nullptr; }
engine::Button* BeaverTownView::_small_button(const std::string&, engine::Color) { return nullptr; }
void BeaverTownView::_style_dialogue_button_content(engine::Button&) {}
engine::HBox* BeaverTownView::_portrait_row(const std::string&) { return nullptr; }
std::string BeaverTownView::_first_available(const std::map<std::string, std::int64_t, std::less<>>&) { return {}; }
std::unique_ptr<engine::AnimatedSprite> BeaverTownView::_beaver_sprite(std::string_view) { return nullptr; }
engine::Node* BeaverTownView::_add_redhat_hat(engine::Node&, const std::string&, engine::Vec2, float) { return nullptr; }
std::unique_ptr<engine::Node> BeaverTownView::_redhat_hat_overlay() { return nullptr; }
std::unique_ptr<engine::AnimatedSprite> BeaverTownView::_animated_sheet(std::string_view, engine::Vec2, int, double,
                                                                        int) {
    return nullptr;
}
engine::TextureRegion BeaverTownView::_atlas(std::string_view, engine::Rect2) { return {}; }

}  // namespace orvane
