// Which world page is shown and how the view gets from one to another: six slides between
// neighbouring pages (battle <-> farm <-> ranch, battle <-> town) and one immediate switch.
//
// The pages are panels of one map: the farm one view-width right of the battle page, the ranch
// one further right, the town one view-height below. The station page is shown over the others.
// `active_scene` changes when a move starts, so the page behaviours switch at once. There is one
// page animation at a time; a new move kills the running one where it stands.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/tween.hpp"

namespace orvane {

class Main;

class WorldNavigation {
public:
    static constexpr double FARM_SLIDE_SECONDS = 0.34;
    static constexpr double TOWN_SLIDE_SECONDS = 0.38;

    explicit WorldNavigation(Main& main);

    void _go_to_farm();
    void _return_to_battle();
    void _go_to_third_scene();
    void _return_to_farm();
    void _go_to_town();
    void _return_from_town();
    void _set_world_page(const std::string& page);
    // Kills the running page animation and starts a new, parallel one.
    engine::TweenRef _begin_world_page_tween();

    // The town page's set_active; the town sets it when it is built (tests record it).
    std::function<void(bool)> town_set_active;

    engine::TweenRef world_page_tween;

private:
    Main& main_;
};

}  // namespace orvane
