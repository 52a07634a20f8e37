#include "scripts/main/world_navigation.hpp"

#include "scripts/main/main.hpp"

namespace orvane {

WorldNavigation::WorldNavigation(Main& main) : main_(main) {}
void WorldNavigation::_go_to_farm() {}
void WorldNavigation::_return_to_battle() {}
void WorldNavigation::_go_to_third_scene() {}
void WorldNavigation::_return_to_farm() {}
void WorldNavigation::_go_to_town() {}
void WorldNavigation::_return_from_town() {}
void WorldNavigation::_set_world_page(const std::string&) {}
engine::TweenRef WorldNavigation::_begin_world_page_tween() { return {}; }

}  // namespace orvane
