// Pictures of the ranch gate (with and without the arrival guide) and of the station gate short
// of one ranch good, written as PNGs into $ORVANE_CAPTURE_DIR (or /tmp). Each must be written
// and not blank.
#include <cstdlib>
#include <set>
#include <string>

#include "tests/world/farm_test_support.hpp"

namespace world_test {
namespace {

class UnlockCaptures : public FarmScreen {
protected:
    void capture(const std::string& name) {
        harness->step(2);
        write_capture("unlock_" + name);
    }
};

TEST_F(UnlockCaptures, RanchGateWithGuide) {
    boot_farm();
    main->cultivation->arrival = orvane::ArrivalFlags{};
    main->cultivation->coins = 20;
    main->cultivation->produce["carrot"] = 6;
    main->cultivation->produce["potato"] = 4;
    main->_show_third_scene_unlock();
    ASSERT_NE(node("ThirdSceneUnlock"), nullptr);
    capture("ranch_gate_guide");
}

TEST_F(UnlockCaptures, RanchGateWithoutGuide) {
    boot_farm();
    main->cultivation->arrival.reset();
    main->cultivation->coins = 19;
    main->cultivation->produce["carrot"] = 2;
    main->cultivation->produce["potato"] = 4;
    main->_show_third_scene_unlock();
    ASSERT_NE(node("ThirdSceneUnlock"), nullptr);
    capture("ranch_gate");
}

TEST_F(UnlockCaptures, StationGateTwoOfThree) {
    boot_farm();
    main->cultivation->third_scene_unlocked = true;
    main->cultivation->coins = 42;
    main->cultivation->ranch_inventory["white_egg"] = 1;
    main->cultivation->ranch_inventory["wool"] = 1;
    main->_show_fourth_scene_unlock();
    ASSERT_NE(node("FourthSceneUnlock"), nullptr);
    capture("station_gate");
}

}  // namespace
}  // namespace world_test
