// Pictures of the battle page's overlays as a player sees them, staged headless and written as
// PNGs into $ORVANE_CAPTURE_DIR (or /tmp): the resonance rules and choices, the detail modals,
// the level-up, the charm choice, its evolution and replacement, the debt picker and the end of
// a lost and a won run. Each must be written, not blank, and show its overlay.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>

#include "battle_screen_fixture.hpp"
#include "scripts/content_db.hpp"
#include "scripts/main/battle_page.hpp"

namespace battle_screen_test {
namespace {

// One picture to take. `name` labels the trace and becomes part of the PNG's file name; `stage`
// gets a freshly booted page and brings it to the state to show.
struct Staging {
    const char* name;
    std::function<void(orvane::Main&)> stage;
    bool overlay;  // an overlay must be open when the picture is taken
};

orvane::CharmRecord charm(std::string_view id) { return orvane::ContentDB::charm_by_id(id); }

// Puts the charm choice into the model by hand, then lets the refresh open the dialog for it. The
// flag and the list have to be in place before that refresh.
void offer(orvane::Main& m, std::vector<orvane::CharmRecord> choices) {
    m.model->awaiting_charm = true;
    m.model->charm_choices = std::move(choices);
    m._refresh_all();
}

// Ends a run at debt 2, lost at stage 23 or won at stage 60. The model's flags come first, then
// the run result, and last the refresh that brings up the end overlay.
void finish_run(orvane::Main& m, bool won) {
    m.model->debt_level = 2;
    m.model->stage_number = won ? 60 : 23;
    if (won) {
        m.model->victory = true;
    } else {
        m.model->player_hp = 0;
        m.model->game_over = true;
    }
    m._on_run_finished(won);
    m._refresh_all();
}

class OverlayCaptures : public BattleScreen {
protected:
    void capture(const std::string& name) {
        const char* dir = std::getenv("ORVANE_CAPTURE_DIR");
        // The prefix keeps these pictures apart from the playback ones, which go to the same
        // directory. Without the variable, "debt" becomes /tmp/overlay_debt.png.
        const std::string path = std::string(dir ? dir : "/tmp") + "/overlay_" + name + ".png";
        ASSERT_EQ(harness->capture(path), engine::CaptureStatus::Ok) << path;
        auto image = harness->render();
        ASSERT_TRUE(image);
        std::set<std::uint32_t> colours;
        // Samples every 37th row and 29th column, which is 25 × 35 = 875 pixels on a 720 × 1280
        // page. That is enough to tell a drawn page from a flat one.
        for (int y = 0; y < image->height(); y += 37) {
            for (int x = 0; x < image->width(); x += 29) colours.insert(image->row(y)[x]);
        }
        EXPECT_GE(colours.size(), 16u) << "a blank picture";
    }
};

TEST_F(OverlayCaptures, EveryOverlayOfTheBattlePage) {
    const Staging stagings[] = {
        {"resonance", [](orvane::Main& m) { m.model->all_different_streak = 4; m._refresh_all(); m._show_resonance_tuning(); }, true},
        {"resonance_inline",
         [](orvane::Main& m) {
             m.model->all_different_streak = 3;
             // With the tuning empty at three points, the refresh falls back to blade by itself,
             // so the strip is pictured with a ticked choice and no modal.
             m.model->resonance_tuned_icon.clear();
             m._refresh_all();
         },
         false},
        {"rules", [](orvane::Main& m) { m._show_rules(); }, true},
        {"icon_fire",
         [](orvane::Main& m) {
             // The model's reel and the page's reel are set separately; both must say fire for the
             // picture to agree with the details shown.
             m.model->reel_result[0] = "fire";
             m.battle_page->_set_reel(0, "fire");
             m._show_icon_damage(0);
         },
         true},
        {"monster_detail", [](orvane::Main& m) { m._show_monster_detail(0); }, true},
        {"charm_detail",
         [](orvane::Main& m) {
             m.model->charms = {"echo_coil"};
             m._refresh_all();
             m._show_charm_detail(0);
         },
         true},
        {"level_up",
         [](orvane::Main& m) {
             m.model->player_level = 8;
             m.model->player_xp = 44;
             m.model->pending_level_ups = 1;
             m.model->icon_levels = {{"blade", 2}, {"fire", 3}, {"frost", 1}, {"time", 4}, {"vortex", 2}};
             m.pending_upgrade_icon = "time";
             m._refresh_all();
         },
         true},
        {"charm",
         [](orvane::Main& m) {
             const auto& all = orvane::ContentDB::charms();
             // Picks by position, so the charm table needs at least eight entries.
             offer(m, {charm(all[0].id), charm(all[4].id), charm(all[7].id)});
         },
         true},
        {"charm_evolution",
         [](orvane::Main& m) {
             m.model->charms = {"blade_shard", "double_reed", "ember_jar"};
             offer(m, {charm("storm_blade_core"), charm("frost_needle"), charm("targeting_lens")});
         },
         true},
        {"charm_replace",
         [](orvane::Main& m) {
             // Five charms are held here, so taking another calls for giving one up.
             m.model->charms = {"blade_shard", "ember_jar", "frost_needle", "echo_coil", "return_impeller"};
             offer(m, {charm("double_reed"), charm("tri_phase_ring"), charm("overload_lamp")});
         },
         true},
        {"debt",
         [](orvane::Main& m) {
             m.max_debt_unlocked = 5;
             m.selected_debt_level = 3;
             m.cleared_debt_levels = {1, 2};
             m._show_restart_confirmation();
         },
         true},
        {"end_lost", [](orvane::Main& m) { finish_run(m, false); }, true},
        {"end_won", [](orvane::Main& m) { finish_run(m, true); }, true},
    };
    for (const Staging& s : stagings) {
        SCOPED_TRACE(s.name);
        // A new page for each picture, so no charms, levels or open overlay carry over from the
        // one before.
        orvane::Main& m = boot();
        s.stage(m);
        harness->step_seconds(0.25);
        // The replacement is a second step: pressing an offered charm with five held opens the
        // discard picker, and that picker is what gets pictured.
        if (std::string(s.name) == "charm_replace") {
            ASSERT_TRUE(harness->press("CharmChoice0"));
            harness->step_seconds(0.25);
            ASSERT_NE(node("CharmDiscard"), nullptr);
        }
        // A wrong overlay state is recorded without stopping, so the picture is still written and
        // can be looked at.
        EXPECT_EQ(m.overlay_open(), s.overlay);
        capture(s.name);
    }
}

}  // namespace
}  // namespace battle_screen_test
