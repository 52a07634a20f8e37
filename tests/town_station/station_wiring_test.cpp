// The root screen's wiring of the station: the shared return button, the opening of the station,
// the routes out of it and back, the handlers of its requests, the supply info and the worker
// picker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "scripts/main/station_wiring.hpp"
#include "tests/town_station/station_support.hpp"

namespace town_station_test {
namespace {

using engine::Vec2;

// Drives the root screen through the station's signals, its own methods and harness presses, then
// checks the page shown, the remembered tab, the dialogs, the sounds and the number of saves. A
// test boots a world and unlocks the station at a stage before it changes any state, and table
// tests boot a new world for each case. Signal handlers run during the emit, so their results can
// be read at once, while the return button changes in the per-frame update and needs a step first.
// Tests that count saves pass true to boot_world and compare with a count taken beforehand.
class StationWiring : public StationScreen {};

// --- The shared return button ------------------------------------------------------------------

struct ReturnCase {
    const char* what;
    // Two reasons to return that come before the remembered tab; arrival wins when both are set.
    bool arrival, commission;
    // The remembered station tab, where an empty string means there is none.
    const char* tab;
    const char* page;
    // The action hides the button, while the other three can merely disable it.
    bool action, overlay, town_modal, busy;
    const char* text;  // nullptr: hidden
    // Compared for hidden rows as well, which expect the button to be enabled.
    bool enabled;
    Vec2 place;
};

TEST_F(StationWiring, ReturnButtonFollowsFlagsPageActionAndDialogs) {
    // The button has one place on the battle page and another shared by all the other pages.
    const Vec2 battle{430, 723}, elsewhere{233, 122};
    const char* back = "← 返回净水工程";
    // The rows fix the precedence. An action hides the button even with arrival, commission and
    // tab all set, and so does standing on the station. After that the text comes from arrival,
    // then commission, then the tab. An overlay or a playback leaves the button visible but
    // disabled, and the town's dialog does so only while the town is the page shown.
    const ReturnCase cases[] = {
        {"nothing to return to", false, false, "", "battle", false, false, false, false, nullptr, true, battle},
        {"tab on battle", false, false, "supply", "battle", false, false, false, false, back, true, battle},
        {"tab on farm", false, false, "supply", "farm", false, false, false, false, back, true, elsewhere},
        {"tab on ranch", false, false, "crew", "third", false, false, false, false, back, true, elsewhere},
        {"on the station itself", true, false, "supply", "purification", false, false, false, false, nullptr, true, elsewhere},
        {"during an action", true, true, "supply", "battle", true, false, false, false, nullptr, true, battle},
        {"arrival first", true, false, "project", "battle", false, false, false, false, "修复计划", true, battle},
        {"arrival over commission", true, true, "", "farm", false, false, false, false, "修复计划", true, elsewhere},
        {"commission", false, true, "", "third", false, false, false, false, "返回委托", true, elsewhere},
        {"overlay open", false, false, "supply", "battle", false, true, false, false, back, false, battle},
        {"busy", false, false, "supply", "battle", false, false, false, true, back, false, battle},
        {"town modal on the town", false, false, "supply", "town", false, false, true, false, back, false, elsewhere},
        {"town modal, town not shown", false, false, "supply", "farm", false, false, true, false, back, true, elsewhere},
    };
    for (const ReturnCase& c : cases) {
        SCOPED_TRACE(c.what);
        orvane::Main& m = boot_world();
        unlock_station(5);
        m._set_world_page(c.page);
        harness->step(1);
        m.arrival_navigation = c.arrival;
        m.commission_navigation = c.commission;
        m.purification_return_tab = c.tab;
        m.purification->action_active = c.action;
        if (c.overlay) open_stand_in_overlay();
        if (c.town_modal) open_stand_in_town_modal();
        m.busy = c.busy;
        harness->step(1);  // the per-frame update
        engine::Button& button = return_button();
        EXPECT_EQ(button.z_index(), 85);
        EXPECT_EQ(button.is_visible(), c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(button.text(), c.text);
        }
        EXPECT_EQ(!button.is_disabled(), c.enabled);
        EXPECT_EQ(button.position(), c.place);
        // Leaves the world idle before the next row boots another one.
        m.busy = false;
    }
}

// Follows one full round trip: the station opens, a route leaves it and stores the tab, the return
// button reads the tab and clears it.
TEST_F(StationWiring, PartsRouteGoesToBattleAndTheButtonBringsBackTheTab) {
    orvane::Main& m = boot_world(true);
    unlock_station(1);
    m._open_purification("project");
    ASSERT_EQ(m.active_scene, "purification");
    EXPECT_TRUE(station().is_visible());
    EXPECT_EQ(count_of("ranch_open"), 1u);
    // Taken after the opening, so that a save made by opening the station is not counted as the
    // route's.
    const auto saves = m.save_write_count();

    // Emits the page's signal directly, without a button, and the new page is checked before any
    // frame has passed.
    station().route_requested.emit_values(std::string("battle"));
    EXPECT_EQ(m.active_scene, "battle");
    EXPECT_FALSE(station().is_visible());
    // The route stores the tab that was open when the player left.
    EXPECT_EQ(m.purification_return_tab, "project");
    EXPECT_EQ(m.toast->text(), "怪物掉落零件；每个阶段首领额外掉落动力核心。");
    EXPECT_EQ(m.toast->theme_color("font_color"), engine::Color::hex("#91eaca"));
    EXPECT_EQ(m.save_write_count(), saves + 1);
    // Without this frame the button would still be in the state it had on the station.
    harness->step(1);
    ASSERT_TRUE(return_button().is_visible());
    EXPECT_EQ(return_button().text(), "← 返回净水工程");
    EXPECT_EQ(return_button().position(), Vec2(430, 723));

    harness->press("ReturnToPurification");
    EXPECT_EQ(m.active_scene, "purification");
    EXPECT_EQ(station().active_tab, "project");
    // The return uses the remembered tab up; if it stayed, the button would show again on the next
    // page.
    EXPECT_TRUE(m.purification_return_tab.empty());
    EXPECT_EQ(count_of("ranch_open"), 2u);
    harness->step(1);
    EXPECT_FALSE(return_button().is_visible());

    // The station's own back button: the ranch, and nothing remembered.
    m.purification_return_tab = "supply";
    // This way out clears the tab set just before instead of keeping it, so no return button
    // appears on the ranch.
    station().return_requested.emit();
    EXPECT_EQ(m.active_scene, "third");
    EXPECT_TRUE(m.purification_return_tab.empty());
    harness->step(1);
    EXPECT_FALSE(return_button().is_visible());
}

TEST_F(StationWiring, RoutesToFarmAndTownDiscoverTheirRegionAndOthersAreRefused) {
    orvane::Main& m = boot_world();
    unlock_station(1);
    // The same word serves as route, page name and region id, so one value is enough for all three
    // checks.
    for (const char* route : {"farm", "town"}) {
        SCOPED_TRACE(route);
        m._open_purification("project");
        station().route_requested.emit_values(std::string(route));
        EXPECT_EQ(m.active_scene, route);
        EXPECT_TRUE(m._codex_is_discovered("regions", route));
    }
    m._open_purification("project");
    // A route to the station itself and one to an unknown page must both change nothing: the
    // station stays open and no tab is remembered.
    station().route_requested.emit_values(std::string("purification"));
    station().route_requested.emit_values(std::string("moon"));
    EXPECT_EQ(m.active_scene, "purification");
    EXPECT_TRUE(m.purification_return_tab.empty());
}

// Two returns are pending at once, and two presses have to work them off in order.
TEST_F(StationWiring, ArrivalNavigationComesFirstThenTheStation) {
    orvane::Main& m = boot_world();
    unlock_station(1);
    m.cultivation->begin_arrival();
    m.arrival_navigation = true;
    m.purification_return_tab = "supply";
    harness->step(1);
    EXPECT_EQ(return_button().text(), "修复计划");
    harness->press("ReturnToPurification");
    EXPECT_FALSE(m.arrival_navigation);
    // The first press takes the arrival and goes to the battle page, and "supply" has to survive
    // it for the second press.
    EXPECT_EQ(m.active_scene, "battle");
    EXPECT_EQ(m.purification_return_tab, "supply");
    // An open overlay disables the return button, so any dialog left by the first press has to go
    // before the second.
    m._clear_overlay(false);
    harness->step(1);
    EXPECT_EQ(return_button().text(), "← 返回净水工程");
    harness->press("ReturnToPurification");
    EXPECT_EQ(m.active_scene, "purification");
}

TEST_F(StationWiring, OpeningIsRefusedWhileBusyOverlaidActingOrLocked) {
    for (const char* what : {"busy", "overlay", "action", "locked"}) {
        SCOPED_TRACE(what);
        orvane::Main& m = boot_world();
        // Stage 5 with an unlocked station would allow the opening, so whatever refuses it is the
        // single condition set below.
        unlock_station(5);
        // A successful opening empties the remembered tab, so finding "crew" afterwards shows that
        // the refusal came before any change.
        m.purification_return_tab = "crew";
        const std::string refusal = what;
        if (refusal == "busy") m.busy = true;
        if (refusal == "overlay") open_stand_in_overlay();
        if (refusal == "action") m.purification->action_active = true;
        // Takes back the unlocking done above, which is why it has to come after unlock_station.
        if (refusal == "locked") m.cultivation->fourth_scene_unlocked = false;
        m._open_purification("supply");
        EXPECT_EQ(m.active_scene, "battle");
        EXPECT_FALSE(station().is_visible());
        EXPECT_EQ(m.purification_return_tab, "crew");
        EXPECT_EQ(count_of("ranch_open"), 0u);
        m.busy = false;
    }
}

// --- The handlers of the station's requests ---------------------------------------------------

struct HandlerCase {
    // The members are plain function pointers, so the lambdas in the table cannot capture anything
    // and get the screen or the page as an argument.
    const char* what;
    void (*ready)(orvane::Main&);  // makes the request succeed
    void (*request)(orvane::PurificationView&);
    const char* sound;
    // Reads the model and not the page, so it tells whether the request itself took effect.
    bool (*done)(const orvane::Main&);
};

TEST_F(StationWiring, EachHandlerPlaysRedrawsAndSavesOnlyOnSuccess) {
    // The amounts are just enough for one success. The build gets the full needs of stage 1, which
    // are 8 parts, 6 produce and 20 coins; the submission has 3 of the 8 parts; the craft has 2
    // carrots and 1 potato and must end with exactly 1 supply.
    const HandlerCase cases[] = {
        {"submit",
         [](orvane::Main& m) {
             m.purification->stage = 1;
             m.purification->materials["parts"] = 3;
         },
         [](orvane::PurificationView& v) { v.submit_requested.emit_values(std::string("parts")); }, "merchant_sell",
         [](const orvane::Main& m) { return m.purification->submitted.count("parts") > 0; }},
        {"build",
         [](orvane::Main& m) {
             m.purification->stage = 1;
             m.purification->submitted = {{"parts", 8}, {"produce", 6}, {"coins", 20}};
         },
         [](orvane::PurificationView& v) { v.build_requested.emit(); }, "town_build",
         [](const orvane::Main& m) { return m.purification->build_running(); }},
        {"craft",
         [](orvane::Main& m) {
             m.cultivation->produce["carrot"] = 2;
             m.cultivation->produce["potato"] = 1;
         },
         [](orvane::PurificationView& v) { v.craft_requested.emit(); }, "supply_ready",
         [](const orvane::Main& m) { return m.purification->supplies == 1; }},
        {"pack", [](orvane::Main& m) { m.purification->supplies = 1; },
         [](orvane::PurificationView& v) { v.pack_requested.emit(); }, "supply_ready",
         [](const orvane::Main& m) { return m.model->supply_ready; }},
    };
    for (const HandlerCase& c : cases) {
        // The refused run does not call ready, so it shows the same request failing for lack of
        // what ready provides.
        for (bool succeeds : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (succeeds ? " succeeds" : " refused"));
            orvane::Main& m = boot_world(true);
            unlock_station(2);
            // Removes produce and coins the booted world may hold, which could otherwise let a
            // request succeed that should be refused.
            m.cultivation->produce.clear();
            m.cultivation->coins = 0;
            // Prepared before the station opens, so that the first drawing already contains these
            // values and a later change of the hash comes from the request.
            if (succeeds) c.ready(m);
            m._open_purification("project");
            // Opening the station plays its own sound, which would break the exact counts below.
            backend->plays.clear();
            const auto saves = m.save_write_count();
            const auto drawn = station().last_refresh_hash;
            c.request(station());
            // Checked before the frame step, because a redraw that came with the next frame would
            // be too late here.
            EXPECT_EQ(station().last_refresh_hash != drawn, succeeds) << "redrawn at once";
            // Gives delayed effects a frame to happen, so a refused request has to be silent and
            // unsaved after it too.
            harness->step(1);
            EXPECT_EQ(c.done(m), succeeds);
            EXPECT_EQ(count_of(c.sound), succeeds ? 1u : 0u);
            EXPECT_EQ(backend->plays.size(), succeeds ? 1u : 0u) << "no other sound";
            if (succeeds) {
                // More than one save is accepted on success, but a refusal must not save at all.
                EXPECT_GE(m.save_write_count(), saves + 1);
            } else {
                EXPECT_EQ(m.save_write_count(), saves);
            }
        }
    }
}

TEST_F(StationWiring, AutoPackFollowsTheRequestAndSaves) {
    orvane::Main& m = boot_world(true);
    unlock_station(2);
    const auto saves = m.save_write_count();
    // The request carries the new value, and one save follows without a frame step.
    station().auto_pack_requested.emit_values(false);
    EXPECT_FALSE(m.purification->auto_pack);
    EXPECT_EQ(m.save_write_count(), saves + 1);
}

// Splits the reaction in two: the sound comes during the emit, the save waits for the end of the
// frame.
TEST_F(StationWiring, CompletedStageSoundsAtOnceAndRedrawsAtTheFrameEnd) {
    orvane::Main& m = boot_world(true);
    unlock_station(0);
    const auto saves = m.save_write_count();
    m.purification->stage_completed.emit_values(std::int64_t{1});
    EXPECT_EQ(count_of("purification_complete"), 1u);
    EXPECT_EQ(m.save_write_count(), saves) << "the caller is not done yet";
    // The postponed part runs in this step and must save once, not once for the emit and again for
    // the frame.
    harness->step(1);
    EXPECT_EQ(m.save_write_count(), saves + 1);
}

// --- The supply info ---------------------------------------------------------------------------

TEST_F(StationWiring, SupplyInfoTellsTheRunsSoupAndLeadsToTheWorkshop) {
    struct SupplyCase {
        const char* what;
        bool used, ready, action;
        const char* status;
    };
    // Used and packed have their own texts. The last two rows share one text and differ in the
    // action flag, which takes away the workshop button and leaves the text as it is.
    const SupplyCase cases[] = {
        {"used", true, false, false, "本局已经使用，下一局可以再次携带。"},
        {"packed", false, true, false, "本局已携带，将在危急时自动使用。"},
        {"not packed", false, false, false, "本局尚未携带。首次转动前可以装入。"},
        {"during an action", false, false, true, "本局尚未携带。首次转动前可以装入。"},
    };
    for (const SupplyCase& c : cases) {
        SCOPED_TRACE(c.what);
        orvane::Main& m = boot_world();
        unlock_station(2);
        // The 4 has to appear in the stock line at the end of the text.
        m.purification->supplies = 4;
        m.model->supply_used = c.used;
        m.model->supply_ready = c.ready;
        m.purification->action_active = c.action;
        m._show_supply_info();
        ASSERT_TRUE(overlay_node("BattleSupplyInfo"));
        EXPECT_EQ(overlay_text("ModalTitle"), "应急蔬菜汤");
        EXPECT_EQ(overlay_text("BattleSupplyText"),
                  std::string(c.status) +
                      "\n\n转动结算后生命不高于25，自动恢复35生命。\n每局最多一份，不能在战斗中反复补充。\n工坊库存：4 份");
        auto* close = overlay_node<engine::Button>("ModalClose");
        ASSERT_TRUE(close);
        EXPECT_EQ(close->text(), "返回战斗");
        auto* workshop = overlay_node<engine::Button>("OpenSupplyWorkshop");
        EXPECT_EQ(workshop != nullptr, !c.action);
        // During an action there is no button to press, so the row ends here.
        if (!workshop) continue;
        EXPECT_EQ(workshop->text(), "前往补给工坊");
        // The dialog has to close before the station opens, because an opening under an overlay is
        // refused; both results are checked after the one press.
        harness->press("OpenSupplyWorkshop");
        EXPECT_FALSE(m.overlay_open());
        EXPECT_EQ(m.active_scene, "purification");
        EXPECT_GE(count_of("ui_confirm"), 1u);
        // Exactly one opening sound, so the station was opened once by this press.
        EXPECT_EQ(count_of("ranch_open"), 1u);
    }
    // Nothing opens over another dialog or during a playback.
    orvane::Main& m = boot_world();
    unlock_station(2);
    m.busy = true;
    m._show_supply_info();
    EXPECT_FALSE(m.overlay_open());
    m.busy = false;
    open_stand_in_overlay();
    m._show_supply_info();
    EXPECT_FALSE(overlay_node("BattleSupplyInfo"));
}

// --- The worker picker -------------------------------------------------------------------------

TEST_F(StationWiring, WorkerPickerStatusesAndAssignment) {
    orvane::Main& m = boot_world(true);
    unlock_station(3);
    orvane::BeaverState& beavers = *m.beaver_state;
    // Unlocks dali and redhat but leaves aili out, who has to appear as not yet met.
    beavers.unlock_beaver("dali");
    beavers.unlock_beaver("redhat");
    beavers.beavers["libao"].loyalty = 4;
    beavers.beavers["redhat"].loyalty = 0;  // striking
    m.purification->ranch_worker = "libao";
    // A build of stage 3 runs with dali (the builder from stage 2 on).
    m.purification->construction_remaining = 10.0;

    m._show_supply_info();  // another dialog first: the picker waits
    station().assign_requested.emit_values(std::string("farm"));
    EXPECT_FALSE(overlay_node("PurificationWorkerPicker"));
    m._clear_overlay(false);

    station().assign_requested.emit_values(std::string("farm"));
    ASSERT_TRUE(overlay_node("PurificationWorkerPicker"));
    EXPECT_EQ(overlay_text("ModalTitle"), "安排收菜");
    // libao holds the other job, dali builds, redhat strikes, aili is not met yet.
    for (const char* id : {"libao", "dali", "redhat", "aili"}) {
        SCOPED_TRACE(id);
        auto* button = overlay_node<engine::Button>(std::string("DispatchWorker_") + id);
        ASSERT_TRUE(button);
        EXPECT_TRUE(button->is_disabled());
        EXPECT_TRUE(button->icon().texture != nullptr);
    }
    // Takes the part after the first separator, since the name comes before it. A status may
    // contain the separator itself, as in "已罢工 · 送礼恢复", so searching from the end would cut it
    // short.
    auto status = [&](const char* id) {
        const std::string text = overlay_node<engine::Button>(std::string("DispatchWorker_") + id)->text();
        return text.substr(text.find(" · ") + std::string(" · ").size());
    };
    EXPECT_EQ(status("libao"), "正在其他岗位工作");
    EXPECT_EQ(status("dali"), "正在其他岗位工作") << "the builder while a build runs";
    EXPECT_EQ(status("redhat"), "已罢工 · 送礼恢复");
    EXPECT_EQ(status("aili"), "尚未认识 · 去城镇");
    EXPECT_EQ(overlay_node<engine::Button>("ModalClose")->text(), "返回工程");
    ASSERT_TRUE(overlay_node<engine::Button>("StopDispatchWorker"));

    // A refused choice keeps the picker; the build over, dali is free and the choice lands.
    harness->press("DispatchWorker_dali");
    EXPECT_TRUE(overlay_node("PurificationWorkerPicker"));
    EXPECT_EQ(count_of("beaver_arrive"), 0u);
    // A request to assign is ignored while a dialog is open, so the picker has to close before it
    // can open for the ranch.
    m._clear_overlay(false);
    m.purification->construction_remaining = 0.0;
    // Redhat still has loyalty 0, so the watering text expected below shows that watering is named
    // before the strike.
    beavers.watering_active = true;
    station().assign_requested.emit_values(std::string("ranch"));
    EXPECT_EQ(overlay_text("ModalTitle"), "安排牧场照料");
    // The 4 is the loyalty set at the start. The same beaver was blocked for the farm, because
    // holding a job bars it from the other one only.
    EXPECT_EQ(status("libao"), "4 心") << "this job's holder";
    EXPECT_FALSE(overlay_node<engine::Button>("DispatchWorker_libao")->is_disabled());
    EXPECT_EQ(status("redhat"), "正在浇水 · 请先休息");
    EXPECT_TRUE(overlay_node<engine::Button>("DispatchWorker_redhat")->is_disabled());
    // This test never sets dali's loyalty, so the 2 is what he has after being unlocked.
    EXPECT_EQ(status("dali"), "2 心");
    // Drops the sounds made so far, so that the two of the choice can be checked by position.
    backend->plays.clear();
    const auto saves = m.save_write_count();
    harness->press("DispatchWorker_dali");
    EXPECT_EQ(m.purification->ranch_worker, "dali");
    EXPECT_FALSE(m.overlay_open());
    // Has to stop the test if the count is wrong, since the next lines read entries 0 and 1. The
    // order matters: the press is confirmed first, then the beaver arrives.
    ASSERT_EQ(backend->plays.size(), 2u);
    EXPECT_EQ(backend->plays[0].id, "ui_confirm");
    EXPECT_EQ(backend->plays[1].id, "beaver_arrive");
    EXPECT_GE(m.save_write_count(), saves + 1);

    // The picker opens for the job dali now holds; stopping leaves the job empty and closes the
    // dialog, with no other beaver put in his place.
    station().assign_requested.emit_values(std::string("ranch"));
    harness->press("StopDispatchWorker");
    EXPECT_EQ(m.purification->ranch_worker, "");
    EXPECT_FALSE(m.overlay_open());
}

}  // namespace
}  // namespace town_station_test
