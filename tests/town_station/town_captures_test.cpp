// Pictures of the town's relationship map and of the town's screenshot demos as a player sees
// them, written as PNGs into $ORVANE_CAPTURE_DIR (or /tmp); each must be written and not blank.
#include <gtest/gtest.h>

#include <string>

#include "scripts/main/screenshot_mode.hpp"
#include "tests/town_station/town_station_fixture.hpp"

namespace town_station_test {
namespace {

engine::Task watch(engine::Task inner, bool* done) {
    co_await inner;
    *done = true;
}

class TownCaptures : public TownStationScreen {};

TEST_F(TownCaptures, TheRelationshipMap) {
    for (const bool all : {false, true}) {
        boot_world();
        for (const char* id : {"dali", "redhat", "aili"}) main->beaver_state->beavers[id].unlocked = all;
        show_town();
        town()._show_relationship_map();
        harness->step(2);
        write_capture(all ? "town_map_all" : "town_map_libao");
    }
}

TEST_F(TownCaptures, TheDemos) {
    for (const char* name : {"town", "town_story", "town_complete"}) {
        boot_world();
        bool done = false;
        main->tree()->start(*main, watch(main->screenshot_mode->stage_demo(name), &done));
        ASSERT_TRUE(step_until([&] { return done; })) << name;
        harness->step_seconds(orvane::ScreenshotMode::capture_delay(name));
        harness->step(1);
        write_capture(std::string("demo_") + name);
    }
}

}  // namespace
}  // namespace town_station_test
