// The station page opened on the root screen at a chosen stage and tab, for the page's own
// tests and captures.
#pragma once

#include <string>

#include "tests/town_station/town_station_fixture.hpp"

namespace town_station_test {

class StationPageScreen : public TownStationScreen {
public:
    // Boots the game, opens the station, puts the project at `stage` and shows `tab`.
    orvane::PurificationView& open_station(std::int64_t stage, const std::string& tab = "project",
                                           bool reduced_motion = false) {
        boot_world(true);
        main->cultivation->fourth_scene_unlocked = true;
        if (main->cultivation->arrival) main->cultivation->arrival->station_seen = true;  // no guide card
        for (auto& [id, entry] : main->beaver_state->beavers) {
            entry.unlocked = true;
            entry.loyalty = 5;
        }
        project().stage = stage;
        station().active_tab = tab;
        station().refresh();  // as the root screen opens it: refreshed, then shown
        main->_set_world_page("purification");
        show_tab(tab);
        // No codex reveal of the boot over the page.
        main->pending_codex_reveals.clear();
        if (main->codex_reveal_layer) main->codex_reveal_layer->free_children();
        harness->step(1);
        if (station().reduced_motion != reduced_motion) {
            EXPECT_TRUE(harness->press("MotionToggle"));
        }
        harness->step(1);
        return station();
    }

    void show_tab(const std::string& tab) {
        station().active_tab = tab;
        station().refresh();
        harness->step(1);
    }

    // Every need of the current stage given.
    void submit_all() {
        for (const orvane::MaterialNeed& need : project().definition().needs)
            project().submitted[std::string(need.id)] = need.count;
    }

    // A build of the current stage running with `remaining` seconds to go.
    void run_build(double remaining) {
        submit_all();
        project().construction_remaining = remaining;
    }

    orvane::BeaverEntry& beaver(const std::string& id) { return main->beaver_state->beavers[id]; }
    orvane::PurificationState& project() { return *main->purification; }
};

}  // namespace town_station_test
