/*
 * Moves the player between the battle, farm, ranch, town and purification pages, either by a slide
 * or by an immediate switch. A slide method checks Main's active_scene, stops earlier tweens,
 * records the new page and then lets _slide move the nodes to the resting places worked out by
 * _placements. Because active_scene changes at the start of a slide, a new move can begin while an
 * old one is still running; tweens then go on from where the nodes stand. The town is switched off
 * only after its return slide, so a flag remembers a return still under way.
 */
#include "scripts/main/world_navigation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_tree.hpp"
#include "scripts/beaver_db.hpp"
#include "scripts/beaver_town_view.hpp"
#include "scripts/purification_view.hpp"
#include "scripts/main/farm_page.hpp"
#include "scripts/main/main.hpp"

namespace orvane {

namespace {

constexpr float kWidth = Main::VIEW_WIDTH;
constexpr float kHeight = Main::VIEW_HEIGHT;
// Closer than this to its resting value a coordinate counts as at rest.
constexpr float kRestTolerance = 0.01f;

// The same names are used in page_built, battle_offset and _placements, so a new page has to be
// added to each of them.
bool is_world_page(const std::string& page) {
    return page == "battle" || page == "farm" || page == "third" || page == "town" || page == "purification";
}

// Where the battle page's nodes sit, relative to their origins, while `page` is shown.
engine::Vec2 battle_offset(const std::string& page) {
    if (page == "battle") return {0, 0};
    // The battle page leaves upwards for the town and to the left for the other pages. In a 720 by
    // 1280 view, a node at (100, 200) rests at (100, -1080) for the town and at (-620, 200) for
    // the farm.
    if (page == "town") return {0, -kHeight};
    return {-kWidth, 0};
}

float axis_value(engine::Vec2 v, bool x) { return x ? v.x : v.y; }

// A page that was never built cannot be shown: a move there would slide the battle page away
// and leave the player on an empty view with no way back.
bool page_built(const Main& m, const std::string& page) {
    // The battle page has no screen node of its own to test; it is made of the nodes in
    // battle_scene_nodes.
    if (page == "battle") return true;
    if (page == "farm") return static_cast<bool>(m.farm_screen);
    if (page == "third") return static_cast<bool>(m.third_screen);
    if (page == "town") return static_cast<bool>(m.town_screen);
    if (page == "purification") return static_cast<bool>(m.purification_screen);
    return false;
}

}  // namespace

WorldNavigation::WorldNavigation(Main& main) : main_(main) {}

// --- Slides ------------------------------------------------------------------------------------

void WorldNavigation::_go_to_farm() {
    if (main_.active_scene != "battle" || main_.busy || main_.overlay_open()) return;
    if (!page_built(main_, "farm")) return;
    // The battle page counts as active as soon as a return from the town begins, so that return
    // may still be running here; passing false switches the town off.
    _stop_page_moves(false);
    const bool announce = main_.persistence_enabled;
    main_._discover_codex_entries("regions", {"farm"}, announce);
    main_._discover_codex_entries("characters", {"merchant"}, announce);
    main_.active_scene = "farm";
    _set_farm_clouds(true);
    // Refreshed before the slide, so the page comes into view with current contents.
    main_._refresh_farm_scene();
    _slide("farm", false, Axis::X, true, {main_.farm_screen.get()}, FARM_SLIDE_SECONDS);
}

void WorldNavigation::_return_to_battle() {
    if (main_.active_scene != "farm" || main_.overlay_open()) return;
    _stop_page_moves(false);
    // Set before saving, as in the other returns, so Main already names the new page when progress
    // is written.
    main_.active_scene = "battle";
    _set_farm_clouds(false);
    main_._save_progress();
    _slide("battle", false, Axis::X, true, {main_.farm_screen.get()}, FARM_SLIDE_SECONDS);
}

void WorldNavigation::_go_to_third_scene() {
    if (main_.active_scene != "farm" || !page_built(main_, "third")) return;
    _stop_page_moves(false);
    main_._discover_codex_entries("regions", {"ranch"}, main_.persistence_enabled);
    main_.active_scene = "third";
    _set_farm_clouds(false);
    main_._refresh_ranch_scene();
    main_._play_sfx("ranch_open");
    // The farm leaves to the left while the ranch comes in from the right. The battle nodes rest
    // at the same offset for both pages, so they need no slide.
    _slide("third", true, Axis::X, false, {main_.farm_screen.get(), main_.third_screen.get()}, FARM_SLIDE_SECONDS);
}

void WorldNavigation::_return_to_farm() {
    if (main_.active_scene != "third") return;
    _stop_page_moves(false);
    main_.active_scene = "farm";
    _set_farm_clouds(true);
    main_._save_progress();
    main_._refresh_farm_scene();
    _slide("farm", false, Axis::X, false, {main_.farm_screen.get(), main_.third_screen.get()}, FARM_SLIDE_SECONDS);
}

void WorldNavigation::_go_to_town() {
    if (main_.active_scene != "battle" || main_.busy || main_.overlay_open()) return;
    if (!page_built(main_, "town")) return;
    // The town is about to be active anyway, so a return cut short here must not switch it off
    // first.
    _stop_page_moves(true);
    const bool announce = main_.persistence_enabled;
    main_._discover_codex_entries("regions", {"town"}, announce);
    // Only unlocked beavers are passed on; without a beaver state the list stays empty.
    std::vector<std::string> beavers;
    if (main_.beaver_state) {
        for (auto id : BeaverDB::BEAVER_ORDER) {
            if (main_.beaver_state->is_unlocked(id)) beavers.emplace_back(id);
        }
    }
    main_._discover_codex_entries("characters", beavers, announce);
    main_.active_scene = "town";
    _set_town_active(true);
    _slide("town", false, Axis::Y, true, {main_.town_screen.get()}, TOWN_SLIDE_SECONDS);
}

void WorldNavigation::_return_from_town() {
    if (main_.active_scene != "town" || main_.overlay_open()) return;
    _stop_page_moves(true);
    main_.active_scene = "battle";
    main_._save_progress();
    // The running flag may be set only after this call. _slide stops earlier moves itself, and
    // with the flag already set it would take this return for one cut short and switch the town
    // off while still in view.
    engine::TweenRef tween = _slide("battle", false, Axis::Y, true, {main_.town_screen.get()}, TOWN_SLIDE_SECONDS);
    // No tween means there is no scene tree and the pages already stand at rest, so no completion
    // will come to switch the town off.
    if (!tween) {
        _set_town_active(false);
        return;
    }
    // `completed` fires only for a return that ran to its end; a killed one leaves the town to
    // the move that killed it.
    town_return_running_ = true;
    tween->completed.connect(main_, [this] {
        // Cleared so that the next move does not mistake a finished return for one cut short.
        town_return_running_ = false;
        _set_town_active(false);
    });
}

// --- Immediate switch --------------------------------------------------------------------------

void WorldNavigation::_set_world_page(const std::string& page) {
    // Unlike the slides, this asks neither for a certain current page nor for a closed overlay. An
    // unknown or unbuilt page leaves everything as it was.
    if (!is_world_page(page) || !page_built(main_, page)) return;
    // The town is set below in any case, so a cut-short return needs no call of its own.
    _stop_page_moves(true);
    main_.active_scene = page;
    _set_farm_clouds(page == "farm");
    // With farm_left false, the farm rests to the right of the view when the ranch is shown, not
    // to the left as after a slide; both places are out of sight.
    for (const PagePlacement& placement : _placements(page, false)) placement.node->set_position(placement.rest);
    _set_town_active(page == "town");
    // The purification page has no resting place in _placements; it is shown and hidden by
    // visibility alone.
    if (engine::Control* station = main_.purification_screen.get()) station->set_visible(page == "purification");
    if (page == "battle") {
        main_._refresh_all();
    } else if (page == "farm") {
        main_._refresh_farm_scene();
    } else if (page == "third") {
        main_._refresh_ranch_scene();
    } else if (page == "purification") {
        main_._refresh_purification_scene();
    }
    main_._update_purification_return();
}

// --- Tweens ------------------------------------------------------------------------------------

engine::TweenRef WorldNavigation::_begin_world_page_tween() {
    // A killed tween leaves its nodes where they are, and the new one takes them on from there.
    _stop_page_moves(false);
    engine::SceneTree* tree = main_.tree();
    if (!tree) return {};
    world_page_tween = tree->create_tween(main_);
    // All coordinates move at the same time; without this the steps would run one after another.
    world_page_tween->set_parallel(true);
    world_page_tween->set_trans(engine::Trans::Cubic).set_ease(engine::Ease::InOut);
    return world_page_tween;
}

void WorldNavigation::_stop_page_moves(bool town_stays_active) {
    if (world_page_tween) world_page_tween->kill();
    if (world_page_settle_tween) world_page_settle_tween->kill();
    // _slide creates this tween only when the reference is empty, so an old one must not be left
    // here.
    world_page_settle_tween.reset();
    // Read before the flag is cleared. The town is switched off only if a return was really
    // interrupted and the caller does not want it kept.
    const bool return_cut_short = town_return_running_;
    town_return_running_ = false;
    if (return_cut_short && !town_stays_active) _set_town_active(false);
}

engine::TweenRef WorldNavigation::_slide(const std::string& page, bool farm_left, Axis axis, bool battle_slides,
                                         const std::vector<engine::Node*>& sliding_pages, double seconds) {
    // Every placed node gets its resting position, and the flag set below decides which tween
    // brings it there: the page tween along the slide's axis or the settle tween for anything left
    // over.
    std::vector<PagePlacement> placements = _placements(page, farm_left);
    for (PagePlacement& placement : placements) {
        placement.slides = placement.battle_node
                               ? battle_slides
                               : std::find(sliding_pages.begin(), sliding_pages.end(), placement.node) != sliding_pages.end();
    }
    engine::TweenRef tween = _begin_world_page_tween();
    if (!tween) {
        // Without a scene tree there is nothing to animate, so all nodes jump to rest and the
        // caller gets an empty reference.
        for (const PagePlacement& placement : placements) placement.node->set_position(placement.rest);
        return {};
    }
    const bool slide_x = axis == Axis::X;
    for (const PagePlacement& placement : placements) {
        if (!placement.slides) continue;
        if (slide_x) {
            tween->position_x(*placement.node, placement.rest.x, seconds);
        } else {
            tween->position_y(*placement.node, placement.rest.y, seconds);
        }
    }
    // Keeps the slide's length (and its end) when some of its pages are not built.
    tween->wait(seconds);

    for (const PagePlacement& placement : placements) {
        const engine::Vec2 at = placement.node->position();
        // Looks for coordinates the slide does not cover. If the farm is opened while a town
        // return still has the battle nodes 600 too high, x goes with the slide and y is brought
        // back by the settle tween, as is the town page.
        for (const bool x : {true, false}) {
            if (placement.slides && x == slide_x) continue;
            if (std::fabs(axis_value(at, x) - axis_value(placement.rest, x)) <= kRestTolerance) continue;
            // Created on first need, so an ordinary slide from rest runs without a second tween.
            if (!world_page_settle_tween) {
                world_page_settle_tween = main_.tree()->create_tween(main_);
                world_page_settle_tween->set_parallel(true);
                world_page_settle_tween->set_trans(engine::Trans::Cubic).set_ease(engine::Ease::InOut);
            }
            if (x) {
                world_page_settle_tween->position_x(*placement.node, placement.rest.x, seconds);
            } else {
                world_page_settle_tween->position_y(*placement.node, placement.rest.y, seconds);
            }
        }
    }
    // Callers wait on the page tween only; the settle tween has the same length.
    return tween;
}

// --- Pages -------------------------------------------------------------------------------------

std::vector<WorldNavigation::PagePlacement> WorldNavigation::_placements(const std::string& page, bool farm_left) const {
    std::vector<PagePlacement> list;
    const engine::Vec2 offset = battle_offset(page);
    for (const Main::SceneNode& scene_node : main_.battle_scene_nodes) {
        if (engine::Node* node = scene_node.node.get()) {
            // The offset is added to each node's own origin, never to its present position, so
            // interrupted moves cannot add up to a drift.
            list.push_back({node, {scene_node.origin.x + offset.x, scene_node.origin.y + offset.y}, true});
        }
    }
    auto add_page = [&list](engine::Node* node, engine::Vec2 rest) {
        if (node) list.push_back({node, rest, false});
    };
    // The farm is at 0 when shown, one view width to the left beside the ranch if farm_left is
    // set, and one width to the right in all other cases.
    const float farm_x = page == "farm" ? 0.0f : (page == "third" && farm_left ? -kWidth : kWidth);
    add_page(main_.farm_screen.get(), {farm_x, 0});
    add_page(main_.third_screen.get(), {page == "third" ? 0.0f : kWidth, 0});
    add_page(main_.town_screen.get(), {0, page == "town" ? 0.0f : kHeight});
    return list;
}

void WorldNavigation::_set_town_active(bool active) {
    // The callback may be unset, in which case the town's state is left alone.
    if (town_set_active) town_set_active(active);
}

void WorldNavigation::_set_farm_clouds(bool visible) {
    // Needs both the page object and its built screen; a missing one makes this do nothing, so
    // callers need no check.
    if (main_.farm_page && main_.farm_screen) main_.farm_page->_set_farm_clouds_visible(visible);
}

}  // namespace orvane
