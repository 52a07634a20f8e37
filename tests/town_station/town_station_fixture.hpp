// The town and station pages' test bench: the world pages' bench (fake clock, recording host,
// timed sounds, a temporary save folder when saving) with the two pages at hand and ways to show
// them at once, as the end of a slide or the station's opening would.
#pragma once

#include <string_view>

#include "scripts/beaver_town_view.hpp"
#include "scripts/purification_view.hpp"
#include "tests/world/world_fixture.hpp"

namespace town_station_test {

class TownStationScreen : public world_test::WorldScreen {
protected:
    orvane::BeaverTownView& town() { return *main->town_screen; }
    orvane::PurificationView& station() { return *main->purification_screen; }

    // The town as the shown world page (activated, at the view), one frame stepped.
    void show_town() {
        main->_set_world_page("town");
        harness->step(1);
    }

    template <typename T = engine::Node>
    T* town_node(std::string_view name) {
        return main->town_screen ? main->town_screen->find<T>(name) : nullptr;
    }
    template <typename T = engine::Node>
    T* station_node(std::string_view name) {
        return main->purification_screen ? main->purification_screen->find<T>(name) : nullptr;
    }
};

}  // namespace town_station_test
