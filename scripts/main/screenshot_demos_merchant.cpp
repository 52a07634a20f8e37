// The merchant's demo of the screenshot mode: 30 of every produce, the farm page reached, and
// the merchant orders opened over it once the page rests.
#include <string>
#include <vector>

#include "engine/scene/scene_tree.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/screenshot_mode.hpp"

namespace orvane {

namespace {

constexpr double FARM_AT_REST_SECONDS = 0.4;  // the 0.34 s slide and a little
constexpr std::int64_t DEMO_PRODUCE_PER_CROP = 30;

engine::Task stage_merchant(Main& m, std::string) {
    if (!m.farm_page || !m.page_kit || !m.cultivation || !m.tree()) co_return;
    for (std::string_view crop_id : CultivationDB::CROP_IDS) m.cultivation->produce[std::string(crop_id)] = DEMO_PRODUCE_PER_CROP;
    m._go_to_farm();
    co_await m.tree()->wait(FARM_AT_REST_SECONDS);
    m._show_merchant_orders();
}

}  // namespace

std::vector<DemoRow> merchant_demo_rows() {
    return {DemoRow{"merchant", false, ScreenshotMode::DEFAULT_DELAY, stage_merchant, {"merchant"}}};
}

}  // namespace orvane
