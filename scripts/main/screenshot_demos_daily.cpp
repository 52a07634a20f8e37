// The daily board's demos of the screenshot mode: the board with the first chest claimed and
// its reward bubble open ("daily"), and the first chest pressed with every commission done, so
// the capture shows its squash and the coin notice ("daily_reward").
#include <string>
#include <vector>

#include "engine/scene/scene_tree.hpp"
#include "engine/ui/button.hpp"
#include "scripts/cultivation_state.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/screenshot_mode.hpp"

namespace orvane {

namespace {

constexpr double DAILY_REWARD_DELAY = 0.46;  // the squash and the notice's growth
constexpr std::int64_t EVERYTHING_DONE = 999;

engine::Task stage_daily(Main& m, std::string name) {
    CultivationState& wallet = *m.cultivation;
    wallet.ensure_daily();
    wallet.daily_counters = {{"monster_kills", 8}, {"highest_stage", 10}, {"seeds_planted", 4},
                             {"crops_harvested", 2}, {"merchant_orders", 0}};
    wallet.daily_claimed.clear();
    const bool reward = name == "daily_reward";
    if (!reward) wallet.daily_claimed.push_back(1);
    if (m.overlay_open()) m._clear_overlay(false);
    m._show_daily_tasks();
    co_await m.tree()->next_frame();
    auto* chest = m.overlay_layer ? m.overlay_layer->find<engine::Button>("DailyChest1") : nullptr;
    if (!chest) co_return;
    if (!reward) {
        m._show_daily_reward_bubble(1, chest);
        co_return;
    }
    for (const char* counter : {"monster_kills", "highest_stage", "seeds_planted", "crops_harvested",
                                "merchant_orders", "stages_reached", "beaver_talks"})
        wallet.daily_counters[counter] = EVERYTHING_DONE;
    m._on_daily_chest_pressed(1, chest);
}

// The board needs the kit's textures and a tree to wait in.
engine::Task with_board(Main& m, std::string name) {
    if (!m.page_kit || !m.daily_board || !m.cultivation || !m.tree()) co_return;
    co_await stage_daily(m, std::move(name));
}

}  // namespace

std::vector<DemoRow> daily_demo_rows() {
    return {
        DemoRow{"daily", false, ScreenshotMode::DEFAULT_DELAY, with_board, {"daily"}},
        DemoRow{"daily_reward", false, DAILY_REWARD_DELAY, with_board, {"daily_reward"}},
    };
}

}  // namespace orvane
