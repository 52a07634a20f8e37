// The farm page headless: plot buttons against the wallet, the header and arrow gates, the
// supply button, the hint line, the cloud cycle, presses held across the once-a-second rebuild
// and the pet button beside the last plot row.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/texture_rect.hpp"
#include "tests/world/farm_test_support.hpp"

namespace world_test {
namespace {

using FarmPageTest = FarmScreen;

struct PlotCase {
    const char* label;
    const char* crop;  // "" for an empty plot
    double remaining;
    const char* status;  // "" when no status shows
    const char* stage;   // "" when no crop picture shows
    float crop_x;        // the crop picture's x inside the plot button
};

TEST_F(FarmPageTest, PlotButtonsShowEachPlotState) {
    boot_farm();
    const PlotCase cases[] = {
        {"empty", "", 0.0, "", "", 0},
        {"growing carrot, 0.4 s left, still reads a second", "carrot", 0.4, "1秒", "sprout", 29},
        {"growing potato", "potato", 125.0, "2分05秒", "sprout", 22},
        {"growing for hours", "pumpkin", 5400.0, "1小时30分", "sprout", 22},
        {"mature carrot is not shifted", "carrot", 0.0, "可收获", "mature", 22},
        {"overripe beet", "beet", -3.0, "可收获", "mature", 22},
    };
    for (int i = 0; i < 6; ++i) set_plot(i, cases[i].crop, cases[i].remaining);
    main->_refresh_farm_scene();

    auto* grid = node<engine::Control>("FarmPlotGrid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->child_count(), 20u);
    for (int i = 0; i < 6; ++i) {
        const PlotCase& c = cases[i];
        SCOPED_TRACE(c.label);
        engine::Button* plot = plot_button(i);
        ASSERT_NE(plot, nullptr);
        ASSERT_NE(plot->find_child("FarmPlotGrass"), nullptr);
        auto* crop = plot->find<engine::TextureRect>("FarmCropIcon");
        auto* status = plot->find<engine::Label>("FarmPlotStatus");
        if (std::string(c.stage).empty()) {
            EXPECT_EQ(crop, nullptr);
            EXPECT_EQ(status, nullptr);
            EXPECT_EQ(plot->find_child("FarmPlotStatusBackground"), nullptr);
            continue;
        }
        ASSERT_NE(crop, nullptr);
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(crop->meta_text("crop_id"), c.crop);
        EXPECT_EQ(crop->meta_text("crop_stage"), c.stage);
        EXPECT_NE(crop->texture().key().find(std::string(c.crop) + "_" + c.stage + ".png"), std::string::npos)
            << crop->texture().key();
        EXPECT_FLOAT_EQ(crop->position().x, c.crop_x);
        EXPECT_EQ(status->text(), c.status);
    }
}

TEST_F(FarmPageTest, PlotGridStandsWhereTheRedhatWaters) {
    boot_farm();
    harness->step(1);
    for (int i : {0, 5, 19}) {
        engine::Button* plot = plot_button(i);
        const engine::Rect2 rect = plot->global_rect();
        EXPECT_FLOAT_EQ(rect.position.x, 91.0f + 134.0f * float(i % 4)) << i;
        EXPECT_FLOAT_EQ(rect.position.y, 176.0f + 146.0f * float(i / 4)) << i;
        EXPECT_FLOAT_EQ(rect.size.x, 126.0f);
        EXPECT_FLOAT_EQ(rect.size.y, 142.0f);
    }
}

TEST_F(FarmPageTest, RanchWaysOpenWithTheRanch) {
    boot_farm();
    auto* arrow = node<engine::Button>("FarmRanchArrow");
    auto* header = node<engine::Button>("FarmRanchButton");
    EXPECT_FALSE(arrow->is_visible());
    EXPECT_TRUE(arrow->is_disabled());
    EXPECT_EQ(header->text(), "开放牧场");
    EXPECT_FALSE(harness->press("FarmRanchArrow"));

    main->cultivation->third_scene_unlocked = true;
    main->_refresh_farm_scene();
    EXPECT_EQ(header->text(), "牧场 →");
    EXPECT_TRUE(arrow->is_visible());
    EXPECT_FALSE(arrow->is_disabled());
    EXPECT_TRUE(harness->press("FarmRanchArrow"));
    EXPECT_EQ(main->active_scene, "third");
}

TEST_F(FarmPageTest, SupplyButtonShowsFromStationStageTwoWithItsCount) {
    boot_farm();
    auto* supply = node<engine::Button>("FarmSupplyWorkshop");
    main->purification->stage = 1;
    main->purification->supplies = 4;
    main->_refresh_farm_scene();
    EXPECT_FALSE(supply->is_visible());

    main->purification->stage = 2;
    main->_refresh_farm_scene();
    EXPECT_TRUE(supply->is_visible());
    EXPECT_EQ(supply->text(), "补给工坊 · 蔬菜汤 ×4");

    main->purification->supplies = 11;
    main->_refresh_farm_scene();
    EXPECT_EQ(supply->text(), "补给工坊 · 蔬菜汤 ×11");
}

TEST_F(FarmPageTest, HintKeepsItsActionAndTheNoPetLineFollowsTheEquipment) {
    boot_farm();
    const std::string tip(orvane::FarmPage::NO_PET_LINE);
    const std::string initial(orvane::FarmPage::INITIAL_HINT);
    EXPECT_EQ(hint_text(), tip + "\n" + initial);
    EXPECT_EQ(action_hint(), initial);
    EXPECT_EQ(node("FarmPetButton"), nullptr);

    main->_set_farm_hint("目前没有成熟作物。");
    main->_refresh_farm_scene();
    EXPECT_EQ(hint_text(), tip + "\n目前没有成熟作物。");

    equip_pet();
    main->_refresh_farm_scene();
    EXPECT_EQ(hint_text(), "目前没有成熟作物。");
    EXPECT_EQ(action_hint(), "目前没有成熟作物。");
    ASSERT_NE(node("FarmPetButton"), nullptr);
    ASSERT_NE(node("FarmPetIcon"), nullptr);

    // The pet button opens the pet's detail.
    EXPECT_TRUE(harness->press("FarmPetButton"));
    EXPECT_TRUE(main->overlay_open());
}

// The pet button stands below the last plot row: taps on the bottom of plots 17 and 18 reach
// them, and the pet button itself is pressable where it shows.
TEST_F(FarmPageTest, PetButtonLeavesTheLastPlotRowItsTouches) {
    boot_farm();
    equip_pet();
    set_plot(17, "carrot", 0.0);
    set_plot(18, "potato", 0.0);
    main->_refresh_farm_scene();
    harness->step(1);

    auto* pet = node<engine::Button>("FarmPetButton");
    const engine::Rect2 rect = pet->global_rect();
    EXPECT_FLOAT_EQ(rect.position.y, 902.0f);
    EXPECT_FLOAT_EQ(rect.position.x, 100.0f + (520.0f - 112.0f) / 2.0f);
    EXPECT_FLOAT_EQ(rect.size.x, 112.0f);

    for (int i : {17, 18}) {
        engine::Button* plot = plot_button(i);
        const engine::Rect2 plot_rect = plot->global_rect();
        harness->tap({plot_rect.position.x + plot_rect.size.x / 2, plot_rect.end().y - 3});
        EXPECT_TRUE(main->cultivation->plots[std::size_t(i)].empty()) << "plot " << i << " lost its tap";
    }
    EXPECT_FALSE(main->overlay_open());
}

struct HeldCase {
    const char* label;
    double remaining;  // of the pressed plot; < 0 leaves it empty
};

// A press held on a plot while the world's once-a-second refresh comes due keeps its button:
// the refresh waits, the release still acts, and the waiting refresh runs right after it.
TEST_F(FarmPageTest, PressHeldAcrossTheWorldRefreshStillActsOnRelease) {
    const HeldCase cases[] = {{"mature plot harvests", 0.0}, {"empty plot opens the picker", -1.0}};
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.label);
        boot_farm();
        clear_plots();
        set_plot(0, "pumpkin", 900.0);  // keeps the world clock reporting growth
        if (c.remaining >= 0) set_plot(5, "carrot", c.remaining);
        main->_refresh_farm_scene();
        harness->step(1);

        engine::NodeRef<engine::Button> held(plot_button(5));
        const engine::Vec2 at = centre_of(*held);
        harness->press_at(at);
        harness->step(1);
        const std::string countdown = plot_button(0)->find<engine::Label>("FarmPlotStatus")->text();
        harness->step_seconds(2.2);
        EXPECT_TRUE(held) << "the held plot button was rebuilt";
        EXPECT_TRUE(farm().refresh_due());

        harness->release_at(at);
        harness->step(1);
        EXPECT_FALSE(farm().refresh_due());
        if (c.remaining >= 0) {
            EXPECT_TRUE(main->cultivation->plots[5].empty());
            EXPECT_EQ(count_of("farm_harvest"), 1u);
        } else {
            EXPECT_NE(node("SeedPicker"), nullptr);
        }
        EXPECT_NE(plot_button(0)->find<engine::Label>("FarmPlotStatus")->text(), countdown);
    }
}

TEST_F(FarmPageTest, PressHeldOnThePetAcrossTheRefreshOpensItAndADragOffRefreshesAtRelease) {
    boot_farm();
    set_plot(0, "pumpkin", 900.0);
    equip_pet();
    main->_refresh_farm_scene();
    harness->step(1);

    const engine::Vec2 pet_at = centre_of(*node<engine::Control>("FarmPetButton"));
    harness->press_at(pet_at);
    harness->step_seconds(1.5);
    EXPECT_TRUE(farm().refresh_due());
    harness->release_at(pet_at);
    harness->step(1);
    EXPECT_TRUE(main->overlay_open());
    main->_clear_overlay(false);
    harness->step(1);

    // Dragged off the plot: no action, and the waiting refresh runs in the release's frame.
    engine::NodeRef<engine::Button> first(plot_button(1));
    harness->press_at(centre_of(*first));
    harness->step_seconds(1.5);
    ASSERT_TRUE(farm().refresh_due());
    harness->release_at({360, 60});
    harness->step(1);
    EXPECT_FALSE(farm().refresh_due());
    EXPECT_FALSE(main->overlay_open());
    harness->step(1);
    EXPECT_FALSE(first) << "the refresh that waited did not run";
}

// One cycle of the four clouds is 25 + 29 + 23 + 31 s of crossings and four gaps of 1.2 s.
TEST_F(FarmPageTest, CloudsCrossInTurnOverA112Point8SecondCycle) {
    boot_farm();
    auto* cloud = node<engine::TextureRect>("ConstructionCloud");
    ASSERT_NE(cloud, nullptr);
    const double start = harness->tree().time() - 0.5;  // the pass began with the farm slide
    auto at = [&](double seconds) { harness->step_seconds(start + seconds - harness->tree().time()); };

    struct Sample {
        double time;
        bool visible;
        int index;
    };
    // Passes: 0 over 0..25, 1 over 26.2..55.2, 2 over 56.4..79.4, 3 over 80.6..111.6, then 0
    // again from 112.8; the cloud hides in each gap.
    const Sample samples[] = {{24.5, true, 0},  {25.6, false, 1}, {26.7, true, 1},  {54.9, true, 1},
                              {55.6, false, 2}, {56.9, true, 2},  {79.9, false, 3}, {81.0, true, 3},
                              {111.3, true, 3}, {112.2, false, 0}, {113.1, true, 0}};
    for (const Sample& s : samples) {
        at(s.time);
        SCOPED_TRACE(s.time);
        EXPECT_EQ(cloud->is_visible(), s.visible);
        EXPECT_EQ(farm().farm_cloud_index, s.index);
        if (s.visible) {
            const orvane::FarmCloudPass& cloud_kind = orvane::FarmPage::FARM_CLOUD_SPECS[s.index];
            EXPECT_NEAR(cloud->size().x, cloud_kind.size.x, 0.05);
            EXPECT_FLOAT_EQ(cloud->position().y, cloud_kind.y);
        }
    }
    // Just after a pass begins the cloud is at the left edge.
    EXPECT_LT(cloud->position().x, -150.0f);
}

TEST_F(FarmPageTest, LeavingMidCrossingRestartsTheSameCloudOnReturn) {
    boot_farm();
    auto* cloud = node<engine::TextureRect>("ConstructionCloud");
    harness->step_seconds(38.0);  // cloud 1 is well on its way
    ASSERT_EQ(farm().farm_cloud_index, 1);
    ASSERT_GT(cloud->position().x, 0.0f);

    main->_return_to_battle();
    EXPECT_FALSE(cloud->is_visible());
    harness->step_seconds(40.0);
    EXPECT_FALSE(cloud->is_visible());
    EXPECT_EQ(farm().farm_cloud_index, 1);

    main->_go_to_farm();
    harness->step(2);
    EXPECT_TRUE(cloud->is_visible());
    EXPECT_EQ(farm().farm_cloud_index, 1);
    EXPECT_LT(cloud->position().x, -230.0f);
    harness->step_seconds(29.5);
    EXPECT_EQ(farm().farm_cloud_index, 2);
}

TEST_F(FarmPageTest, RefreshAndHintBeforeTheBuildDoNothing) {
    boot_world();
    orvane::FarmPage unbuilt(*main, harness->textures());
    const std::size_t children = main->child_count();
    unbuilt._refresh_farm_scene();
    unbuilt._set_farm_hint("收获 胡萝卜 ×2，已放入物品背包。");
    unbuilt._set_farm_clouds_visible(true);
    EXPECT_FALSE(unbuilt.built());
    EXPECT_FALSE(unbuilt.farm_plot_grid);
    EXPECT_FALSE(unbuilt.farm_hint);
    EXPECT_EQ(main->child_count(), children);
}

}  // namespace
}  // namespace world_test
