#include "tests/world/world_fixture.hpp"

namespace world_test {
namespace {

using FixtureTest = WorldScreen;

TEST_F(FixtureTest, BootsWithTheWorldPagesHeld) {
    orvane::Main& m = boot_world();
    add_stand_in_pages();
    EXPECT_NE(m.world_navigation, nullptr);
    EXPECT_NE(m.farm_page, nullptr);
    EXPECT_NE(m.item_bag, nullptr);
    EXPECT_NE(m.page_kit, nullptr);
    EXPECT_EQ(m.active_scene, "battle");
}

}  // namespace
}  // namespace world_test
