// The daily commissions board "DailyTasks": three commissions with live progress, one free swap
// a day, carrots handed in on the spot, and four chests that open for coins or a purple armour
// piece. It rebuilds itself (silently) when what it shows has changed underneath it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/render/texture.hpp"
#include "engine/ui/button.hpp"

namespace orvane {

class Main;

class DailyBoard {
public:
    explicit DailyBoard(Main& main);

    void _show_daily_tasks(bool play_sound = true);
    engine::Button* _commission_chest(std::int64_t stage);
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

private:
    Main& main_;
};

}  // namespace orvane
