// Pictures of the station's dialogs and of its screenshot demos, written to be looked at: the
// supply info, the worker picker, a lost action's result and the leave confirmation over the
// pages they open on, then each station demo as the capture would stage it.
#include <gtest/gtest.h>

#include <string>

#include "scripts/main/screenshot_mode.hpp"
#include "tests/town_station/station_support.hpp"

namespace town_station_test {
namespace {

engine::Task watch(engine::Task inner, bool* done) {
    co_await inner;
    *done = true;
}

class StationDialogCaptures : public StationScreen {
protected:
    // A finished station with its two workers, dali met, a soup packed into the run.
    orvane::Main& boot_station() {
        orvane::Main& m = boot_world();
        unlock_station(5);
        m.beaver_state->unlock_beaver("dali");
        m.beaver_state->unlock_beaver("redhat");
        m.beaver_state->beavers["redhat"].loyalty = 0;
        m.purification->ranch_worker = "dali";
        m.purification->supplies = 3;
        m.purification->pack_supply(*m.model);
        m._refresh_all();
        harness->step(2);
        return m;
    }
    void settle_and_capture(const std::string& name) {
        harness->step_seconds(0.5);
        write_capture(name);
    }
};

TEST_F(StationDialogCaptures, Dialogs) {
    orvane::Main& m = boot_station();
    m._show_supply_info();
    ASSERT_TRUE(overlay_node("BattleSupplyInfo"));
    settle_and_capture("s3_supply_info");

    m._clear_overlay(false);
    m._open_purification("crew");
    station().assign_requested.emit_values(std::string("farm"));
    ASSERT_TRUE(overlay_node("PurificationWorkerPicker"));
    settle_and_capture("s3_worker_picker");

    m._clear_overlay(false);
    station().route_requested.emit_values(std::string("battle"));
    ASSERT_TRUE(return_button().is_visible());
    harness->step_seconds(1.0);  // the drop toast over it fades first
    settle_and_capture("s3_return_button_battle");
    m._set_world_page("farm");
    settle_and_capture("s3_return_button_farm");

    m._open_purification("action");
    station().action_requested.emit();
    harness->step(2);
    m._show_leave_purification_confirmation();
    ASSERT_TRUE(overlay_node("LeavePurificationAction"));
    settle_and_capture("s3_leave_confirmation");

    m._clear_overlay(false);
    m.model->player_hp = 0;
    m.model->game_over = true;
    m._on_run_finished(false);
    m._refresh_all();
    ASSERT_TRUE(overlay_node("PurificationActionResult"));
    settle_and_capture("s3_result_lost");
}

TEST_F(StationDialogCaptures, Demos) {
    for (const std::string& name : orvane::ScreenshotMode::known_demo_names()) {
        if (name.rfind("purification", 0) != 0) continue;
        SCOPED_TRACE(name);
        boot_world();
        bool done = false;
        main->tree()->start(*main, watch(main->screenshot_mode->stage_demo(name), &done));
        ASSERT_TRUE(step_until([&] { return done; }, 5.0));
        settle_and_capture("s3_demo_" + name);
    }
}

}  // namespace
}  // namespace town_station_test
