// Which world page is shown and how the view gets from one to another: six slides between
// neighbouring pages (battle <-> farm <-> ranch, battle <-> town) and one immediate switch.
//
// The pages are panels of one map: the farm one view-width right of the battle page, the ranch
// one further right, the town one view-height below. The station page is shown over the others.
// `active_scene` changes when a move starts, so the page behaviours switch at once. There is one
// page animation at a time; a new move kills the running one where it stands.
//
// A slide animates its own axis on `world_page_tween`. A move may start while another slide is
// still running, even one along the other axis (the guards already see the new page), which
// would leave pages stranded part-way. So each slide also brings every other page coordinate
// that is away from its resting place for the target page back to it, on a second tween of the
// same length, and a move that cuts the town's return short and goes elsewhere turns the town
// off itself, since the return's own last step never runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/geometry.hpp"
#include "engine/scene/tween.hpp"

namespace engine {
class Node;
}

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
    // Jumps to "battle", "farm", "third", "town" or "purification"; any other name is ignored.
    void _set_world_page(const std::string& page);
    // Kills the running page animation and starts a new, parallel one (null outside a tree).
    engine::TweenRef _begin_world_page_tween();

    // The town page's set_active; the town sets it when it is built (tests record it).
    std::function<void(bool)> town_set_active;

    engine::TweenRef world_page_tween;
    // Brings the coordinates a slide does not own back to rest; killed with world_page_tween.
    engine::TweenRef world_page_settle_tween;

private:
    enum class Axis { X, Y };
    // One page node's place at rest for the target page, and whether the slide itself
    // animates the node along its axis.
    struct PagePlacement {
        engine::Node* node = nullptr;
        engine::Vec2 rest;
        bool battle_node = false;  // one of battle_scene_nodes, else a whole page
        bool slides = false;
    };

    // Kills both page tweens. When that cuts the town's return short the town is turned off,
    // unless the move goes back to the town.
    void _stop_page_moves(bool town_stays_active);
    void _set_town_active(bool active);
    void _set_farm_clouds(bool visible);
    // Every built page node with its resting place for `page`. `farm_left` puts the farm left
    // of the view for the ranch (where the slide from the farm leaves it).
    std::vector<PagePlacement> _placements(const std::string& page, bool farm_left) const;
    // Starts the slide: the sliding nodes' axis on world_page_tween, every other coordinate
    // away from rest on world_page_settle_tween. Returns world_page_tween (null outside a tree,
    // where every node is put at rest at once).
    engine::TweenRef _slide(const std::string& page, bool farm_left, Axis axis, bool battle_slides,
                            const std::vector<engine::Node*>& sliding_pages, double seconds);

    Main& main_;
    bool town_return_running_ = false;
};

}  // namespace orvane
