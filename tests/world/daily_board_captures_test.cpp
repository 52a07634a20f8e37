// Pictures of the daily commissions board as a player sees it: the board with progress, a claimed
// chest and a swapped-in delivery, a card chest's reward bubble, and the purple reward notice,
// written as PNGs into $ORVANE_CAPTURE_DIR (or /tmp/dailycap). Each must be written and not blank.
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/ui/button.hpp"
#include "scripts/main/daily_board.hpp"
#include "tests/world/world_fixture.hpp"

namespace world_test {
namespace {

class DailyBoardCaptures : public WorldScreen {
protected:
    void stage() {
        orvane::Main& m = boot_world();
        orvane::CultivationState& wallet = *m.cultivation;
        const orvane::DailyTask first = wallet.daily_tasks[0];
        wallet.record_daily_event(first.counter, first.target);
        wallet.claim_daily_stage(1);
        wallet.record_daily_event(wallet.daily_tasks[1].counter, 1);
        wallet.refresh_daily_task(2);
        wallet.produce["carrot"] = 1;
    }
    engine::Button* chest(int stage) {
        return dynamic_cast<engine::Button*>(main->overlay_layer->find_child("DailyChest" + std::to_string(stage)));
    }
    void capture(const std::string& name) {
        harness->step(2);
        write_capture("daily_" + name);
    }
};

TEST_F(DailyBoardCaptures, Board) {
    stage();
    main->_show_daily_tasks();
    ASSERT_TRUE(main->_daily_board_open());
    capture("board");
}

TEST_F(DailyBoardCaptures, CardChestBubble) {
    stage();
    main->_show_daily_tasks();
    harness->step(1);
    ASSERT_TRUE(harness->press("DailyChest2"));
    ASSERT_NE(main->overlay_layer->find_child("DailyRewardBubble"), nullptr);
    capture("bubble");
}

TEST_F(DailyBoardCaptures, PurpleRewardNotice) {
    boot_world();
    orvane::CultivationState& wallet = *main->cultivation;
    for (const orvane::DailyTask& task : wallet.daily_tasks) wallet.record_daily_event(task.counter, task.target);
    main->_show_daily_tasks();
    harness->step(1);
    ASSERT_TRUE(harness->press("DailyChest4"));
    harness->step_seconds(0.5);
    ASSERT_NE(main->overlay_layer->find_child("DailyRewardNotice"), nullptr);
    capture("notice");
}

}  // namespace
}  // namespace world_test
