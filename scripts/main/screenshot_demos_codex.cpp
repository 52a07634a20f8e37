// The codex's demos of the screenshot mode: the codex mid-game, the regions tab, region pages,
// a monster's page and a reveal card. Each staging discovers what its scene needs and opens the
// screen directly; the reveal is started, not awaited, so the capture delay catches it showing.
#include <string>
#include <vector>

#include "scripts/exploration_codex_db.hpp"
#include "scripts/main/codex_screen.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/screenshot_mode.hpp"

namespace orvane {

namespace {

constexpr std::string_view REGION_DEMO_PREFIX = "codex_region_";
// The region pages the visual check captures.
constexpr std::string_view REGION_DEMOS[] = {"zone_01", "zone_12", "farm"};
constexpr double REVEAL_DELAY = 0.55;

engine::Task stage_records(Main& m, std::string) {
    m._discover_codex_entries(
        "monsters", {"red_fungus", "medicine_fungus", "crawler_fungus", "spore_fungus", "echo", "nest"}, false);
    m._discover_codex_entries("bosses", {"fungus_king", "echo_boss"}, false);
    m._discover_codex_entries("regions", {"zone_01", "zone_02", "zone_03", "farm"}, false);
    m._discover_codex_entries("characters", {"noah", "merchant", "libao"}, false);
    m._show_records();
    co_return;
}

engine::Task stage_regions(Main& m, std::string) {
    m._discover_codex_entries("regions", ExplorationCodexDB::ids("regions"), false);
    m.codex_screen->_show_codex("regions", false);
    co_return;
}

engine::Task stage_region(Main& m, std::string name) {
    const std::string id = name.substr(REGION_DEMO_PREFIX.size());
    m._discover_codex_entries("regions", {id}, false);
    m.codex_screen->_show_codex_detail("regions", id);
    co_return;
}

engine::Task stage_detail(Main& m, std::string) {
    m._discover_codex_entries("monsters", {"echo"}, false);
    m.codex_screen->_show_codex_detail("monsters", "echo");
    co_return;
}

engine::Task stage_reveal(Main& m, std::string) {
    m._discover_codex_entries("monsters", {"echo"}, true);
    co_return;
}

// Every staging needs the codex screens; without a renderer there are none.
template <DemoRow::Staging Stage>
engine::Task on_codex(Main& m, std::string name) {
    if (!m.codex_screen || !m.model) co_return;
    co_await Stage(m, std::move(name));
}

template <DemoRow::Staging Stage>
DemoRow row(std::string_view name, double delay = ScreenshotMode::DEFAULT_DELAY) {
    return DemoRow{name, false, delay, on_codex<Stage>, {std::string(name)}};
}

std::vector<std::string> region_demo_names() {
    std::vector<std::string> names;
    for (std::string_view id : REGION_DEMOS) names.push_back(std::string(REGION_DEMO_PREFIX) + std::string(id));
    return names;
}

}  // namespace

std::vector<DemoRow> codex_demo_rows() {
    return {
        row<stage_records>("records"),
        row<stage_regions>("codex_regions"),
        DemoRow{REGION_DEMO_PREFIX, true, ScreenshotMode::DEFAULT_DELAY, on_codex<stage_region>, region_demo_names()},
        row<stage_detail>("codex_detail"),
        row<stage_reveal>("codex_reveal", REVEAL_DELAY),
    };
}

}  // namespace orvane
