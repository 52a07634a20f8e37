// The station tests' bench: the town and station bench with the station unlocked at a stage,
// a stand-in dialog on the overlay or the town's modal layer, and the shared return button.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/label.hpp"
#include "tests/town_station/town_station_fixture.hpp"

namespace town_station_test {

class StationScreen : public TownStationScreen {
protected:
    // The ranch and the station unlocked, the station at `stage`.
    void unlock_station(std::int64_t stage) {
        main->cultivation->third_scene_unlocked = true;
        main->cultivation->fourth_scene_unlocked = true;
        main->purification->stage = stage;
    }
    // Something on the overlay layer, as any open dialog would be.
    void open_stand_in_overlay() {
        main->overlay_layer->add_child(std::make_unique<engine::Control>("StandInDialog"));
    }
    void open_stand_in_town_modal() {
        town().modal_layer->add_child(std::make_unique<engine::Control>("StandInTownModal"));
    }
    engine::Button& return_button() { return *main->purification_return_button; }
    // The text of the first label named `name` on the overlay layer, or "" when none.
    std::string overlay_text(const std::string& name) {
        auto* label = main->overlay_layer->find<engine::Label>(name);
        return label ? label->text() : std::string();
    }
    template <typename T = engine::Node>
    T* overlay_node(const std::string& name) {
        return main->overlay_layer->find<T>(name);
    }
};

}  // namespace town_station_test
