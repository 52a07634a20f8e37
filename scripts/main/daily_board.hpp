// The daily commissions board "DailyTasks": three commissions with live progress, one free swap
// a day, carrots handed in on the spot, and four chests that open for coins or a purple armour
// item. It rebuilds itself (silently) when what it shows has changed underneath it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/texture.hpp"
#include "engine/scene/node_ref.hpp"
#include "engine/scene/task.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"

namespace orvane {

class Main;

class DailyBoard {
public:
    explicit DailyBoard(Main& main);

    void _show_daily_tasks(bool play_sound = true);
    // A new chest button of the stage, for the caller to place.
    std::unique_ptr<engine::Button> _commission_chest(std::int64_t stage);
    void _on_daily_chest_pressed(std::int64_t stage, engine::Button* chest);
    void _claim_daily_reward(std::int64_t stage, engine::Button* chest);
    std::string _daily_stage_reward_text(std::int64_t stage) const;
    void _show_daily_reward_bubble(std::int64_t stage, engine::Button* chest);
    bool _dismiss_daily_reward_bubble();
    void _show_daily_reward_notice(const std::string& message, engine::TextureRegion reward_texture = {});
    void _refresh_daily_commission(std::int64_t index);
    void _go_daily_commission(std::int64_t index);
    std::string _daily_board_signature() const;
    void _refresh_daily_board_if_needed();

    // The signature of what the open board shows; a different one rebuilds it.
    std::string daily_board_signature;

    // The board's chest stages: one per commission and the final one.
    static constexpr std::int64_t FINAL_STAGE = 4;

private:
    // A node of the open overlay by name, or null.
    engine::Node* _board_node(const std::string& name) const;
    // One commission card at `rect` inside the board.
    void _build_card(engine::Control& board, std::size_t index, engine::Rect2 rect);
    // Puts the chest's image, tint and tooltip for its stage's state.
    void _dress_chest(engine::Button& chest, bool claimed, bool claimable);
    // The squash of a pressed chest, then its claim when the chest and the day are still there.
    engine::Task _chest_press(std::int64_t stage, engine::NodeRef<engine::Button> chest);
    // Closes the board (with its sound) and opens it again for the new day.
    void _reopen_board();

    Main& main_;
};

}  // namespace orvane
