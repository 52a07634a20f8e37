// Pictures of the farm red-hat as a player sees her, staged headless and written as PNGs into
// $ORVANE_CAPTURE_DIR (or /tmp): watering a plot on the farm, her dialogue bar, the coin picker
// and the vegetable picker. Each must be written and not blank.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "tests/world/farm_redhat_stage.hpp"

namespace world_test {
namespace {

class FarmRedhatCaptures : public FarmRedhatStage {
protected:
    void capture(const std::string& name) {
        write_capture("farm_redhat_" + name);
    }

    // A farm with some crops and the red-hat watering plot 6.
    void water_plot_six() {
        stage();
        main->cultivation->coins = 12;
        main->cultivation->produce["carrot"] = 4;
        main->cultivation->produce["pumpkin"] = 1;
        main->cultivation->ranch_inventory["milk"] = 2;
        const char* crops[] = {"carrot", "potato", "cabbage", "beet", "onion", "pumpkin", "pepper", "corn"};
        for (int i = 0; i < 10; ++i) plant(i, crops[i % 8], i % 3 == 0 ? 0.0 : 600.0);
        main->_refresh_farm_scene();
        redhat_rng->queue_real(0.0);
        redhat_rng->queue_int(6);  // the seventh planted plot: 6
        redhat_rng->queue_real(0.99);
        ASSERT_TRUE(step_until([&] { return state() == "watering"; }, 6.0));
        harness->step(20);
    }
};

TEST_F(FarmRedhatCaptures, WateringOnTheFarm) {
    water_plot_six();
    EXPECT_EQ(button()->meta_int("watering_plot_index"), 6);
    capture("watering");
}

TEST_F(FarmRedhatCaptures, DialogueBar) {
    water_plot_six();
    ASSERT_TRUE(harness->press("FarmRedhatHelper"));
    harness->step(2);
    ASSERT_NE(node("FarmRedhatDialog"), nullptr);
    capture("dialog");
}

TEST_F(FarmRedhatCaptures, CoinPicker) {
    water_plot_six();
    redhat()->_show_farm_coin_picker();
    harness->step(2);
    ASSERT_NE(node("FarmCoinGiftPicker"), nullptr);
    capture("coin_picker");
}

TEST_F(FarmRedhatCaptures, RewardPicker) {
    water_plot_six();
    redhat()->_show_farm_reward_picker("produce");
    harness->step(2);
    ASSERT_NE(node("FarmRewardInventoryPicker"), nullptr);
    capture("reward_picker");
}

TEST_F(FarmRedhatCaptures, RanchRewardPicker) {
    water_plot_six();
    redhat()->_show_farm_reward_picker("ranch");
    harness->step(2);
    capture("ranch_picker");
}

}  // namespace
}  // namespace world_test
