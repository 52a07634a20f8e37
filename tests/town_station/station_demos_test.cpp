// The station's screenshot demos in process (through stage_demo, as the capture runs it): each
// name stocks the same station, moves it on as its name says and opens the station page on its
// tab, or plays the weekly action, leaving no failed texture and no missing sound behind.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio.hpp"
#include "scripts/main/screenshot_mode.hpp"
#include "tests/town_station/station_support.hpp"

namespace town_station_test {
namespace {

// Every table row boots the world, runs one demo coroutine to its end, then compares the models,
// the open page and the overlay with what the row expects. This wrapper awaits the demo and raises
// a flag, and the fixture steps frames until it sees the flag or its time limit passes. A row with
// a tab must land on the station page with no action running; a row without one must land in
// battle with the action active.
engine::Task watch(engine::Task inner, bool* done) {
    co_await inner;
    *done = true;
}

class StationDemos : public StationScreen {
protected:
    void stage(const std::string& name) {
        boot_world();
        bool done = false;
        main->tree()->start(*main, watch(main->screenshot_mode->stage_demo(name), &done));
        EXPECT_TRUE(step_until([&] { return done; }, 5.0)) << name;
        harness->step(2);
    }
};

struct DemoCase {
    const char* name;
    std::int64_t stage;
    const char* tab;    // the station's tab; nullptr: the battle page
    // Compared with the state's farm worker; the rows at stages 0 and 2 expect none.
    const char* farm_worker;
    bool building;
};

TEST_F(StationDemos, EachNameStagesTheStationItsNameSays) {
    const DemoCase cases[] = {
        {"purification", 2, "project", "", false},
        {"purification_ruins", 0, "project", "", false},
        {"purification_supply", 2, "supply", "", false},
        {"purification_other", 2, "project", "", false},
        {"purification_complete", 5, "project", "libao", false},
        {"purification_action", 5, "action", "libao", false},
        {"purification_crew", 5, "crew", "libao", false},
        {"purification_build", 2, "project", "", true},
        {"purification_battle", 5, nullptr, "libao", false},
        {"purification_result", 5, nullptr, "libao", false},
    };
    for (const DemoCase& c : cases) {
        SCOPED_TRACE(c.name);
        stage(c.name);
        orvane::Main& m = *main;
        const orvane::CultivationState& wallet = *m.cultivation;
        const orvane::PurificationState& station_state = *m.purification;
        EXPECT_TRUE(wallet.third_scene_unlocked && wallet.fourth_scene_unlocked);
        const bool result = std::string(c.name) == "purification_result";
        // The stock is 86 coins and a win adds 60, so the result row expects 146 while the battle
        // row, not yet won, still expects 86.
        EXPECT_EQ(wallet.coins, result ? 86 + 60 : 86) << "only the won action pays";
        EXPECT_TRUE(m.beaver_state->is_unlocked("dali"));
        EXPECT_EQ(m.beaver_state->loyalty("libao"), 4);
        EXPECT_EQ(station_state.stage, c.stage);
        // A null tab means an action has started: 3 supplies less the packed one leaves 2.
        EXPECT_EQ(station_state.supplies, c.tab ? 3 : 2) << "the action packs one";
        EXPECT_EQ(station_state.farm_worker, c.farm_worker);
        EXPECT_EQ(station_state.build_running(), c.building);
        EXPECT_EQ(m.tutorial_seen_steps, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));
        if (c.tab) {
            EXPECT_EQ(m.active_scene, "purification");
            EXPECT_TRUE(station().is_visible());
            EXPECT_EQ(station().active_tab, c.tab);
            EXPECT_FALSE(station_state.action_active);
            EXPECT_FALSE(m.overlay_open());
        } else {
            EXPECT_EQ(m.active_scene, "battle");
            // The result row comes here too, so the action must still count as active while its
            // result dialog is open.
            EXPECT_TRUE(station_state.action_active);
            EXPECT_EQ(m.model->purification_limit, 5);
        }
        EXPECT_EQ(m.model->victory, result);
        // Checked both ways: the dialog must be there for the result row and absent for the
        // others.
        EXPECT_EQ(overlay_node("PurificationActionResult") != nullptr, result);
        if (result) {
            EXPECT_EQ(overlay_text("ModalTitle"), "清水重新流动");
        }
        EXPECT_TRUE(harness->textures().failed_loads().empty());
        EXPECT_TRUE(audio->missing_files().empty());
    }
}

}  // namespace
}  // namespace town_station_test
