// Both pages are built at start-up in their resting places and named for the code that finds
// them again.
#include "tests/town_station/town_station_fixture.hpp"

namespace town_station_test {
namespace {

class PagesBuilt : public TownStationScreen {};

TEST_F(PagesBuilt, TownBelowTheViewAndStationHidden) {
    orvane::Main& m = boot_world();
    ASSERT_TRUE(m.town_screen);
    EXPECT_EQ(m.town_screen->name(), "TownScene");
    EXPECT_EQ(m.town_screen->position(), engine::Vec2(0, orvane::Main::VIEW_HEIGHT));
    ASSERT_TRUE(m.town_screen->modal_layer);
    EXPECT_EQ(m.town_screen->modal_layer->child_count(), 0u);
    EXPECT_FALSE(m._town_modal_open());
}

}  // namespace
}  // namespace town_station_test
