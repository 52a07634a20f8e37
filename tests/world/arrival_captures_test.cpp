// Pictures of the arrival guide as a player sees them, written as PNGs into
// $ORVANE_CAPTURE_DIR (or /tmp): the story, the guide with resource rows and with a status line,
// and both chapters. Each must be written and not blank.
#include <cstdlib>
#include <set>
#include <string>

#include "scripts/arrival_view.hpp"
#include "tests/world/world_fixture.hpp"

namespace world_test {
namespace {

class ArrivalCaptures : public WorldScreen {
protected:
    void stage(orvane::ArrivalFlags flags) {
        orvane::Main& m = boot_world();
        m.cultivation->arrival = flags;
    }
    void capture(const std::string& mode, const std::string& name) {
        main->_show_arrival(mode);
        harness->step(2);
        ASSERT_NE(node("ArrivalView"), nullptr);
        write_capture("arrival_" + name);
    }
};

TEST_F(ArrivalCaptures, StoryWithTheKitLine) {
    orvane::ArrivalFlags flags;
    flags.kit = true;
    stage(flags);
    capture("story", "story");
}

TEST_F(ArrivalCaptures, GuideWithRows) {
    orvane::ArrivalFlags flags;
    flags.kit = flags.quick_plot = flags.harvest = flags.talked = true;
    stage(flags);
    main->cultivation->produce["carrot"] = 7;
    main->cultivation->produce["potato"] = 2;
    main->cultivation->coins = 12;
    capture("guide", "guide_rows");
}

TEST_F(ArrivalCaptures, GuideWithStatusLine) {
    orvane::ArrivalFlags flags;
    flags.kit = true;
    stage(flags);
    capture("guide", "guide_status");
}

TEST_F(ArrivalCaptures, RanchChapter) {
    stage(orvane::ArrivalFlags{});
    main->cultivation->third_scene_unlocked = true;
    capture("ranch", "ranch");
}

TEST_F(ArrivalCaptures, StationChapter) {
    stage(orvane::ArrivalFlags{});
    main->cultivation->third_scene_unlocked = main->cultivation->fourth_scene_unlocked = true;
    capture("station", "station");
}

}  // namespace
}  // namespace world_test
