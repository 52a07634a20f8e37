// The farm's demos of the screenshot mode: what each stages on the wallet, the equipment and
// the screens (through stage_demo, as the capture runs it).
#include <gtest/gtest.h>

#include "engine/scene/task.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/main/farm_page.hpp"
#include "scripts/main/screenshot_mode.hpp"
#include "tests/world/world_fixture.hpp"

namespace world_test {
namespace {

// Wraps a task so that code outside the coroutine can poll for its end: the flag turns true only
// once the inner task has run to completion. The pointer is written late, so the bool behind it
// must still exist then.
engine::Task watch(engine::Task inner, bool* done) {
    co_await inner;
    *done = true;
}

class FarmDemos : public WorldScreen {
protected:
    // Stages the demo and steps until its staging has ended.
    void stage(const std::string& name) {
        boot_world();
        bool done = false;
        // The staging advances as step_until steps the harness, and the local flag ends that wait.
        main->tree()->start(*main, watch(main->screenshot_mode->stage_demo(name), &done));
        ASSERT_TRUE(step_until([&] { return done; })) << name;
        harness->step(2);
    }
    // Looks under the overlay layer alone, so a node of the same name on the page itself does not
    // count.
    engine::Node* in_overlay(std::string_view name) { return main->overlay_layer->find_child(name, true); }
};

// The three demos share one set of expectations and differ in two places: the beet's remaining
// time and whether the pet detail is open.
TEST_F(FarmDemos, TheFarmRestsWithItsPlotsAndAPetAtLevelTen) {
    for (const char* name : {"farm", "farm_pet_detail", "farm_mature_beet"}) {
        SCOPED_TRACE(name);
        stage(name);
        const orvane::CultivationState& wallet = *main->cultivation;
        EXPECT_EQ(main->active_scene, "farm");
        EXPECT_EQ(main->farm_screen->position(), engine::Vec2(0, 0)) << "the page has slid in";
        struct Plot {
            std::size_t index;
            const char* crop;
            double remaining;
        };
        // Zero seconds left means ripe, so plot 5 is ready in farm_mature_beet and has 22 min 30 s
        // to go in the other two.
        const double beet = std::string(name) == "farm_mature_beet" ? 0.0 : 1350.0;
        for (const Plot& plot : {Plot{0, "carrot", 0.0}, Plot{1, "potato", 245.0}, Plot{2, "cabbage", 0.0},
                                 Plot{5, "beet", beet}, Plot{12, "carrot", 291.0}}) {
            EXPECT_EQ(wallet.plots[plot.index].crop_id, plot.crop) << plot.index;
            // The world clock has run for the staging's frames since.
            EXPECT_NEAR(wallet.plots[plot.index].remaining, plot.remaining, 1.0) << plot.index;
        }
        EXPECT_TRUE(wallet.plots[3].empty());
        const std::string pet_id = main->_equipped_pet_id();
        // Stops here on an empty id, before the lookups below use it.
        ASSERT_FALSE(pet_id.empty());
        EXPECT_EQ(engine::get_text(main->equipment->item_by_id(pet_id), "pet_type"), "moss_mouse");
        EXPECT_EQ(main->cultivation->pet_level(pet_id), 10);
        EXPECT_NE(main->farm_page->farm_pet_panel->find_child("FarmPetIcon", true), nullptr);
        // Checks both ways: the detail must be open in farm_pet_detail and absent in the others.
        EXPECT_EQ(in_overlay("FarmPetDetail") != nullptr, std::string(name) == "farm_pet_detail");
    }
}

TEST_F(FarmDemos, TheItemsDemoOpensTheBagOnProduce) {
    stage("items");
    std::int64_t position = 0;
    for (std::string_view crop : orvane::CultivationDB::CROP_IDS) {
        SCOPED_TRACE(std::string(crop));
        // Amounts follow the order of CROP_IDS: the first crop has 2 seeds and 6 produce, the
        // second 3 and 9, the third 4 and 12. Reordering that list changes what is expected here.
        EXPECT_EQ(main->cultivation->seeds.at(std::string(crop)), position + 2);
        EXPECT_EQ(main->cultivation->produce.at(std::string(crop)), 6 + 3 * position);
        ++position;
    }
    EXPECT_FALSE(main->_equipped_pet_id().empty());
    EXPECT_EQ(main->inventory_tab, "produce");
    EXPECT_NE(in_overlay("ItemBackpack"), nullptr);
    EXPECT_NE(in_overlay("InventoryPetSummary"), nullptr) << "the produce tab";
}

}  // namespace
}  // namespace world_test
