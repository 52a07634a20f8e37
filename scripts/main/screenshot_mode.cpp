#include "scripts/main/screenshot_mode.hpp"

#include <cstdio>
#include <utility>

#include "engine/scene/scene_tree.hpp"
#include "scripts/main/main.hpp"

namespace orvane {

namespace {

// Each page's row file, in lookup order. A page that arrives adds its function here.
using RowSource = std::vector<DemoRow> (*)();
constexpr RowSource DEMO_ROW_SOURCES[] = {
    battle_demo_rows,
    equipment_demo_rows,
    codex_demo_rows,
    farm_demo_rows,
    ranch_demo_rows,
    merchant_demo_rows,
    daily_demo_rows,
    station_demo_rows,
    town_demo_rows,
};

const std::vector<DemoRow>& demo_rows() {
    static const std::vector<DemoRow> rows = [] {
        std::vector<DemoRow> joined;
        for (RowSource source : DEMO_ROW_SOURCES) {
            for (DemoRow& row : source()) joined.push_back(std::move(row));
        }
        return joined;
    }();
    return rows;
}

// The exact row, else the prefix row the name begins with; null when neither holds it.
const DemoRow* find_row(std::string_view name) {
    const std::vector<DemoRow>& rows = demo_rows();
    for (const DemoRow& row : rows) {
        if (!row.prefix && row.name == name) return &row;
    }
    for (const DemoRow& row : rows) {
        if (row.prefix && name.substr(0, row.name.size()) == row.name) return &row;
    }
    return nullptr;
}

}  // namespace

ScreenshotMode::ScreenshotMode(Main& main) : main_(main) {}

void ScreenshotMode::run() {
    const std::string path = main_.args().screenshot_path();
    if (path.empty() || !main_.tree()) return;
    main_.tree()->start(main_, _capture(path, main_.args().demo_name()));
}

engine::Task ScreenshotMode::stage_demo(std::string name) {
    const DemoRow* row = find_row(name);
    if (!row || !row->stage) co_return;
    co_await row->stage(main_, name);
}

std::vector<std::string> ScreenshotMode::known_demo_names() {
    std::vector<std::string> names;
    for (const DemoRow& row : demo_rows()) names.insert(names.end(), row.captures.begin(), row.captures.end());
    return names;
}

double ScreenshotMode::capture_delay(std::string_view name) {
    const DemoRow* row = find_row(name);
    return row ? row->delay : DEFAULT_DELAY;
}

engine::Task ScreenshotMode::_capture(std::string path, std::string name) {
    // 2. Two frames, so start-up's deferred calls and first layout are done.
    co_await main_.tree()->next_frame();
    co_await main_.tree()->next_frame();
    // 3-4. The staging with its own waits, the demo's delay, then the next drawn frame.
    co_await stage_demo(name);
    co_await main_.tree()->wait(capture_delay(name));
    co_await main_.tree()->frame_drawn;
    // 5-7.
    const engine::CaptureStatus status = main_.tree()->capture(path);
    std::printf("SCREENSHOT %s error=%d\n", path.c_str(), static_cast<int>(status));
    std::fflush(stdout);
    if (main_.options().quit) main_.options().quit(status == engine::CaptureStatus::Ok ? 0 : 1);
}

}  // namespace orvane
