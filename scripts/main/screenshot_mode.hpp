// The developer screenshot mode: under "screenshot=PATH" the game boots as usual, stages the
// scene named by "demo=NAME", waits for it to settle, writes one picture of the view to PATH,
// prints one "SCREENSHOT <path> error=<code>" line and quits (status 0 when written, else 1).
//
// The demos are rows of data, one row file per page (screenshot_demos_<page>.cpp), joined in
// screenshot_mode.cpp. A name is looked up as its exact row, else the prefix row it begins
// with; a name no row holds stages nothing and is captured after the default delay.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/task.hpp"

namespace orvane {

class Main;

class ScreenshotMode {
public:
    static constexpr double DEFAULT_DELAY = 0.25;

    explicit ScreenshotMode(Main& main);

    // Starts the whole mode as a task on the root screen; nothing without a path.
    void run();
    // Stages one demo with its own waits (not the capture delay); awaited by run() and tests.
    engine::Task stage_demo(std::string name);
    // Every name the demo table captures ("icon_" listed with each icon).
    static std::vector<std::string> known_demo_names();
    // The wait between a demo's staging and its capture.
    static double capture_delay(std::string_view name);

private:
    // Two frames, the staging, the delay, the next drawn frame, the picture, the line, the quit.
    engine::Task _capture(std::string path, std::string name);

    Main& main_;
};

// --- The demo table ----------------------------------------------------------------------------

// One row of the demo table.
struct DemoRow {
    using Staging = engine::Task (*)(Main& main, std::string name);

    std::string_view name;  // the demo's name, or the prefix its names begin with
    bool prefix = false;    // `name` is a prefix ("icon_" matches "icon_fire")
    double delay = ScreenshotMode::DEFAULT_DELAY;  // seconds from the staging's end to the capture
    // Sets the models and opens the screens; its own waits are part of it. Gets the whole
    // name (a prefix row reads its argument from it).
    Staging stage = nullptr;
    // Every name this row captures: the name itself, or each name a prefix row stands for.
    std::vector<std::string> captures;
};

// Each page's rows: screenshot_demos_battle.cpp, screenshot_demos_equipment.cpp,
// screenshot_demos_codex.cpp, screenshot_demos_farm.cpp, screenshot_demos_ranch.cpp,
// screenshot_demos_merchant.cpp, screenshot_demos_daily.cpp.
std::vector<DemoRow> battle_demo_rows();
std::vector<DemoRow> equipment_demo_rows();
std::vector<DemoRow> codex_demo_rows();
std::vector<DemoRow> farm_demo_rows();
std::vector<DemoRow> ranch_demo_rows();
std::vector<DemoRow> merchant_demo_rows();
std::vector<DemoRow> daily_demo_rows();
std::vector<DemoRow> town_demo_rows();  // screenshot_demos_town.cpp
std::vector<DemoRow> station_demo_rows();  // screenshot_demos_station.cpp

}  // namespace orvane
