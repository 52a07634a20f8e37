// Pictures of the farm page as a player sees it, staged headless and written as PNGs into
// $ORVANE_CAPTURE_DIR (or /tmp): a working farm with a pet, a bare farm before the ranch, and
// the seed picker with its gift box. Each must be written and not blank.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "tests/world/farm_test_support.hpp"

namespace world_test {
namespace {

class FarmCaptures : public FarmScreen {
protected:
    void capture(const std::string& name) {
        write_capture("farm_" + name);
    }
};

TEST_F(FarmCaptures, WorkingFarmWithPet) {
    boot_farm();
    main->cultivation->third_scene_unlocked = true;
    main->purification->stage = 2;
    main->purification->supplies = 3;
    const char* crops[] = {"carrot", "potato", "cabbage", "beet", "onion", "pumpkin", "pepper", "corn"};
    for (int i = 0; i < 14; ++i) set_plot(i, crops[i % 8], i % 3 == 0 ? 0.0 : 40.0 + 75.0 * i);
    equip_pet();
    main->farm_page->_set_farm_hint("已种下胡萝卜，保持游戏开启即可成长。");
    main->_refresh_farm_scene();
    harness->step_seconds(6.0);  // the cloud drifts in over the top row
    capture("working");
}

TEST_F(FarmCaptures, BareFarmBeforeTheRanch) {
    boot_farm();
    clear_plots();
    main->_refresh_farm_scene();
    harness->step(2);
    EXPECT_FALSE(node<engine::Button>("FarmRanchArrow")->is_visible());
    capture("bare");
}

TEST_F(FarmCaptures, SeedPickerWithGiftBox) {
    boot_farm();
    for (const char* region : {"farm", "ranch", "town"}) main->_discover_codex_entries("regions", {region}, false);
    ASSERT_TRUE(main->_codex_has_set("green_route"));
    main->cultivation->seeds["carrot"] = 3;
    main->cultivation->seeds["onion"] = 1;
    clear_plots();
    main->_refresh_farm_scene();
    picker()._on_plot_pressed(0);
    harness->step(2);
    ASSERT_NE(node("SeedPicker"), nullptr);
    capture("seed_picker");
}

}  // namespace
}  // namespace world_test
