#include "scripts/beaver_town_view.hpp"

namespace orvane {

void BeaverTownView::_show_story_page() {}
void BeaverTownView::_show_build_offer() {}
void BeaverTownView::_start_construction() {}
void BeaverTownView::_show_gratitude() {}
void BeaverTownView::_finish_gratitude() {}
void BeaverTownView::_show_introduction(const std::string&, const std::string&) {}
void BeaverTownView::_complete_introduction(const std::string&) {}
void BeaverTownView::open_beaver_dialog(const std::string&) {}
void BeaverTownView::_show_beaver_modal(const std::string&, const std::string&, bool) {}
void BeaverTownView::_add_gift_buttons(engine::HBox&, const std::string&, const std::string&, bool) {}
void BeaverTownView::_show_coin_picker(const std::string&, const std::string&, bool) {}
void BeaverTownView::_show_reward_picker(const std::string&, const std::string&, const std::string&, bool) {}
void BeaverTownView::_give_reward(const std::string&, const std::string&, const std::string&, std::int64_t) {}
void BeaverTownView::_aili_choice(bool) {}
void BeaverTownView::_toggle_watering() {}
void BeaverTownView::_finish_redhat_departure_to_farm(engine::Button&, engine::AnimatedSprite&, engine::Vec2) {}
bool BeaverTownView::_reward_drag_is_blocked() const { return false; }
void BeaverTownView::_set_reward_card_padding(engine::Button&) {}

}  // namespace orvane
