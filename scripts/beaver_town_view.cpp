#include "scripts/beaver_town_view.hpp"

namespace orvane {

BeaverTownView::BeaverTownView(engine::TextureCache& textures) : engine::Control("TownScene"), textures_(textures) {
    set_size({VIEW_WIDTH, VIEW_HEIGHT});
}
BeaverTownView::~BeaverTownView() = default;

void BeaverTownView::setup(BeaverState& state_value, CultivationState& wallet_value) {
    beaver_state = &state_value;
    wallet = &wallet_value;
    auto* layer = add_child(std::make_unique<engine::Control>("TownModalLayer"));
    layer->set_size({VIEW_WIDTH, VIEW_HEIGHT});
    layer->set_z_index(200);
    layer->set_mouse_filter(engine::MouseFilter::Ignore);
    modal_layer = layer;
    set_process(false);
}
void BeaverTownView::set_active(bool value) {
    active_page = value;
    set_process(value);
}
void BeaverTownView::refresh() {}
void BeaverTownView::process(double) {}
void BeaverTownView::_show_notice(const std::string&, const std::string&) {}
void BeaverTownView::_build_scenery() {}
void BeaverTownView::_build_header() {}
void BeaverTownView::_build_home() {}
void BeaverTownView::_build_beaver_buttons() {}
void BeaverTownView::_refresh_construction() {}
void BeaverTownView::_on_home_pressed() {}
void BeaverTownView::_on_building_completed() {}
void BeaverTownView::_on_beaver_unlocked(const std::string&) {}
void BeaverTownView::_animate_arrival(const std::string&) {}
void BeaverTownView::_step_libao_waiting() {}

}  // namespace orvane
