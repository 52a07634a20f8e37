// The town's screenshot demos in process (through stage_demo, as the capture runs it): 80
// coins, the town page slid up and at rest, the finished town for "town_complete" and libao's
// dialogue for "town_story", leaving no failed texture and no missing sound behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "scripts/beaver_db.hpp"
#include "scripts/main/screenshot_mode.hpp"
#include "tests/town_station/town_station_fixture.hpp"

namespace town_station_test {
namespace {

engine::Task watch(engine::Task inner, bool* done) {
    co_await inner;
    *done = true;
}

class TownDemos : public TownStationScreen {
protected:
    // Stages the demo on a fresh boot and steps until its staging has ended; the time it took.
    double stage(const std::string& name) {
        boot_world();
        bool done = false;
        const double start = harness->tree().time();
        main->tree()->start(*main, watch(main->screenshot_mode->stage_demo(name), &done));
        EXPECT_TRUE(step_until([&] { return done; }, 5.0)) << name;
        return harness->tree().time() - start;
    }
};

TEST_F(TownDemos, EachRowShowsTheTownAtRestWithWhatItsNameSays) {
    for (const std::string name : {"town", "town_story", "town_complete"}) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(stage(name), 0.42, 0.05) << "every row waits for the town to rest";
        harness->step(2);
        const orvane::BeaverState& beavers = *main->beaver_state;
        EXPECT_EQ(main->cultivation->coins, 80);
        EXPECT_EQ(main->active_scene, "town");
        EXPECT_TRUE(town().is_active());
        EXPECT_EQ(town().position(), engine::Vec2(0, 0)) << "the page has slid up";

        const bool complete = name == "town_complete";
        EXPECT_EQ(beavers.story_seen, complete);
        EXPECT_EQ(beavers.building_stage, complete ? 2 : 0);
        EXPECT_EQ(beavers.gratitude_seen, complete);
        for (const std::string_view id : orvane::BeaverDB::BEAVER_ORDER) {
            SCOPED_TRACE(std::string(id));
            EXPECT_EQ(beavers.is_unlocked(id), complete || id == "libao");
            if (complete) {
                EXPECT_EQ(beavers.loyalty(id), 4);
                auto* button = town_node<engine::Control>("TownBeaver_" + std::string(id));
                ASSERT_NE(button, nullptr);
                EXPECT_TRUE(button->is_visible()) << "the page shows every beaver";
            }
        }

        // Only "town_story" opens a modal: libao's dialogue bar, on his story for a new town.
        engine::Control& layer = *town().modal_layer;
        auto* dialog = layer.find<engine::Control>("TownDialog");
        ASSERT_EQ(dialog != nullptr, name == "town_story");
        if (dialog) {
            EXPECT_TRUE(dialog->meta_bool("dialogue_bar"));
            auto* title = dialog->find<engine::Label>("TownDialogueTitle");
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->text(), "狸宝的故事");
        }
        EXPECT_EQ(harness->textures().failed_loads(), std::vector<std::string>{});
        EXPECT_EQ(audio->missing_files(), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace town_station_test
