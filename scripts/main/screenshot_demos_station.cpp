// The station's demos of the screenshot mode: one prefix row "purification" that stocks a
// station under construction (stage 2, a little handed in, three soups, dali met) and opens
// the station page on the tab its name asks for; some names move the station on first, and
// the last two play the weekly action, the last one up to its won result.
#include <string>
#include <string_view>
#include <vector>

#include "scripts/main/main.hpp"
#include "scripts/main/screenshot_mode.hpp"
#include "scripts/purification_state.hpp"

namespace orvane {

namespace {

constexpr std::string_view PREFIX = "purification";
constexpr const char* CAPTURES[] = {
    "purification",        "purification_ruins",  "purification_supply",
    "purification_complete", "purification_action", "purification_crew",
    "purification_build",  "purification_battle", "purification_result",
};

void stock_station(Main& m) {
    m._clear_overlay(false);
    m.tutorial_seen_steps = {1, 2, 3, 4, 5, 6};
    if (engine::Control* layer = m.tutorial_layer.get()) layer->free_children();
    CultivationState& wallet = *m.cultivation;
    wallet.third_scene_unlocked = true;
    wallet.fourth_scene_unlocked = true;
    wallet.coins = 86;
    wallet.produce["carrot"] = 14;
    wallet.produce["potato"] = 8;
    wallet.ranch_inventory["wool"] = 2;
    wallet.ranch_inventory["milk"] = 5;
    PurificationState& station = *m.purification;
    station.materials = {{"parts", 12}, {"cores", 1}};
    station.stage = 2;
    station.submitted = {{"wool", 1}, {"milk", 0}, {"coins", 20}};
    station.supplies = 3;
    BeaverState& beavers = *m.beaver_state;
    beavers.unlock_beaver("dali");
    beavers.beavers["libao"].loyalty = 4;
    beavers.beavers["dali"].loyalty = 3;
}

// The station finished, with its two workers and their totals.
void complete_station(PurificationState& station) {
    station.stage = PurificationState::FINAL_STAGE;
    station.submitted.clear();
    station.farm_worker = "libao";
    station.ranch_worker = "dali";
    station.harvest_total = 36;
    station.pickup_total = 14;
}

std::string tab_for(std::string_view name) {
    if (name == "purification_supply") return "supply";
    if (name == "purification_crew") return "crew";
    if (name == "purification_action") return "action";
    return "project";
}

// The action's last stage, every monster one hit from death, won by a forced triple.
void win_action(Main& m) {
    BattleModel& model = *m.model;
    model.start_stage(5);
    for (MonsterRecord& monster : model.monsters) {
        monster["hp"] = 1;
        monster["shield"] = 0;
        monster["block_left"] = 0;
        monster["residual_left"] = 0;
    }
    model.spin({"fire", "fire", "fire"});
    m._refresh_all();
}

engine::Task stage_station(Main& m, std::string name) {
    if (!m.cultivation || !m.purification || !m.beaver_state || !m.model) co_return;
    stock_station(m);
    PurificationState& station = *m.purification;
    const bool battle = name == "purification_battle" || name == "purification_result";
    if (name == "purification_ruins") {
        station.stage = 0;
    } else if (name == "purification_complete" || name == "purification_action" || name == "purification_crew" ||
               battle) {
        complete_station(station);
    } else if (name == "purification_build") {
        station.submitted = {{"wool", 2}, {"milk", 3}, {"coins", 35}};
        station.start_build(*m.cultivation, *m.beaver_state);
    }
    m._open_purification(tab_for(name));
    if (battle) m._start_purification_action();
    if (name == "purification_result") win_action(m);
    co_return;
}

}  // namespace

std::vector<DemoRow> station_demo_rows() {
    return {DemoRow{PREFIX, true, ScreenshotMode::DEFAULT_DELAY, stage_station,
                    std::vector<std::string>(std::begin(CAPTURES), std::end(CAPTURES))}};
}

}  // namespace orvane
