// The town's demos of the screenshot mode: the town page with 80 coins as the player finds it,
// the same with libao's dialogue open, and the finished town (home built, thanks answered, all
// four beavers in at four hearts). Each is captured once the page has slid up and rests.
#include <string>
#include <vector>

#include "engine/scene/scene_tree.hpp"
#include "scripts/beaver_db.hpp"
#include "scripts/beaver_town_view.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/screenshot_mode.hpp"

namespace orvane {

namespace {

constexpr double TOWN_AT_REST_SECONDS = 0.42;  // the page's slide and a little
constexpr std::int64_t DEMO_COINS = 80;
constexpr std::int64_t DEMO_LOYALTY = 4;

// The finished town, set on the fields: no arrival plays for beavers already living there.
void complete_town(BeaverState& beavers) {
    beavers.story_seen = true;
    beavers.building_stage = 2;
    beavers.construction_remaining = 0.0;
    beavers.gratitude_seen = true;
    for (std::string_view beaver_id : BeaverDB::BEAVER_ORDER) {
        BeaverEntry& entry = beavers.beavers[std::string(beaver_id)];
        entry.unlocked = true;
        entry.loyalty = DEMO_LOYALTY;
    }
}

engine::Task stage_town(Main& m, std::string name) {
    m.cultivation->coins = DEMO_COINS;
    if (name == "town_complete") {
        complete_town(*m.beaver_state);
        m.town_screen->refresh();
    }
    m._go_to_town();
    co_await m.tree()->wait(TOWN_AT_REST_SECONDS);
    if (name == "town_story" && m.town_screen) m.town_screen->open_beaver_dialog("libao");
}

// The town needs its page, its models and a tree to wait in.
engine::Task with_town(Main& m, std::string name) {
    if (!m.town_screen || !m.beaver_state || !m.cultivation || !m.tree()) co_return;
    co_await stage_town(m, std::move(name));
}

DemoRow row(std::string_view name) {
    return DemoRow{name, false, ScreenshotMode::DEFAULT_DELAY, with_town, {std::string(name)}};
}

}  // namespace

std::vector<DemoRow> town_demo_rows() {
    return {row("town"), row("town_story"), row("town_complete")};
}

}  // namespace orvane
