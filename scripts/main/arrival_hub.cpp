/*
 * Decides when the arrival view may open, opens it in a given mode and carries out the route it
 * sends back. The hub button and the check in _maybe_show_arrival both lead to _show_arrival,
 * whose signal handlers lead on to _arrival_route, the story or the daily board. The lasting state
 * lives in Main. Handlers that open another view clear the overlay first, because _show_arrival
 * returns early while one is open.
 */
#include "scripts/main/arrival_hub.hpp"

#include <memory>

#include "scripts/arrival_view.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/page_kit.hpp"

namespace orvane {

namespace {

bool layer_holds_anything(const engine::NodeRef<engine::Control>& layer) {
    // A layer whose node is gone counts as empty, just like one without children.
    const engine::Control* node = layer.get();
    return node && !node->children().empty();
}

}  // namespace

ArrivalHub::ArrivalHub(Main& main) : main_(main) {}

bool ArrivalHub::_screen_taken() const {
    return main_.overlay_open() || layer_holds_anything(main_.tutorial_layer) ||
           layer_holds_anything(main_.codex_reveal_layer) || main_._town_modal_open();
}

void ArrivalHub::_open_arrival_hub() {
    Main& m = main_;
    if (m.busy || m.overlay_open()) return;
    if (m._arrival_guide_running()) _show_arrival("guide");
    else m._show_daily_tasks(true);
}

void ArrivalHub::_show_arrival(const std::string& mode) {
    Main& m = main_;
    if (!m.cultivation || !m.page_kit || !m.overlay_layer) return;
    // These guards stand before the seen flags: a call turned away here marks nothing, so the
    // chapter is still due at a later check.
    if (m.busy || m.overlay_open() || m._town_modal_open()) return;
    CultivationState& wallet = *m.cultivation;
    // Seen as soon as it opens, however it is then left: a chapter shows by itself only once.
    if (wallet.arrival) {
        if (mode == "story") wallet.arrival->story_seen = true;
        else if (mode == "ranch") wallet.arrival->ranch_seen = true;
        else if (mode == "station") wallet.arrival->station_seen = true;
    }

    m.overlay_layer->set_mouse_filter(engine::MouseFilter::Stop);
    auto* view = m.overlay_layer->add_child(std::make_unique<ArrivalView>(m.page_kit->textures()));
    view->setup(wallet, mode);
    // The captured m is a reference to Main, not to a local object, so the handler stays valid
    // after this function returns.
    view->closed.connect(*view, [&m] {
        m._clear_overlay(true);
        m._update_purification_return();
    });
    view->route_requested.connect(*view, [this](std::string& route) { _arrival_route(route); });
    view->story_requested.connect(*view, [this] {
        main_._clear_overlay(true);
        _show_arrival("story");
    });
    view->daily_requested.connect(*view, [&m] {
        m._clear_overlay(true);
        m._show_daily_tasks(true);
    });

    m._play_sfx("arrival_milestone");
    m._save_progress();
}

// Shows at most one thing per call, chapters before queued messages. With the story unseen and the
// third scene already unlocked, this call opens the story and the ranch chapter waits for a later
// one.
void ArrivalHub::_maybe_show_arrival() {
    Main& m = main_;
    if (!m.persistence_enabled || !m.cultivation || !m.cultivation->arrival || m.busy) return;
    if (m.purification && m.purification->action_active) return;
    if (_screen_taken()) return;
    const CultivationState& wallet = *m.cultivation;
    const ArrivalFlags& flags = *wallet.arrival;
    if (flags.kit && !flags.story_seen) {
        _show_arrival("story");
    } else if (wallet.third_scene_unlocked && !flags.ranch_seen) {
        _show_arrival("ranch");
    } else if (wallet.fourth_scene_unlocked && !flags.station_seen) {
        _show_arrival("station");
    } else if (!m.arrival_reward_queue.empty() && m.arrival_notice_cooldown <= 0.0) {
        // With two messages queued, the first shows now and the second waits until this count has
        // come down from 3.0 to zero.
        m.arrival_notice_cooldown = NOTICE_COOLDOWN_SECONDS;
        m._play_sfx("arrival_milestone");
        // Copied out before the erase, which would leave a reference to the front element invalid.
        const std::string message = m.arrival_reward_queue.front();
        m.arrival_reward_queue.erase(m.arrival_reward_queue.begin());
        m._show_toast(message, NOTICE_COLOR);
        m._save_progress();
    }
}

void ArrivalHub::_arrival_route(const std::string& route) {
    Main& m = main_;
    if (!m.cultivation) return;
    m._clear_overlay(true);
    if (route == "guide") {
        // Returns before the navigation flags below are touched, as the guide itself is the
        // destination.
        _show_arrival("guide");
        return;
    }
    // The shared return button leads back to the guide until it is pressed.
    m.arrival_navigation = true;
    m.commission_navigation = false;
    if (route == "ranch_gate") {
        m._set_world_page("farm");
        m._show_third_scene_unlock();
    } else if (route == "station_gate") {
        m._set_world_page("third");
        m._show_fourth_scene_unlock();
    } else if (route == "station") {
        // While the fourth scene is locked, the route ends on the "third" page instead.
        if (m.cultivation->fourth_scene_unlocked) m._open_purification("project");
        else m._set_world_page("third");
    } else if (route == "feed") {
        m._set_world_page("third");
        m._show_ranch_feed_picker();
    } else if (route == "battle" || route == "farm" || route == "town" || route == "third") {
        // An unknown route changes no page, yet the overlay is already cleared, the flags are set
        // and progress is still saved.
        m._set_world_page(route);
    }
    // Goes by the scene active after the routing, not by the route's name.
    if (m.active_scene == "farm" || m.active_scene == "town")
        m._discover_codex_entries("regions", {m.active_scene}, m.persistence_enabled);
    m._save_progress();
}

}  // namespace orvane
