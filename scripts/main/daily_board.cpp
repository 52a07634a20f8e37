#include "scripts/main/daily_board.hpp"

#include "scripts/main/main.hpp"

namespace orvane {

DailyBoard::DailyBoard(Main& main) : main_(main) {}
void DailyBoard::_show_daily_tasks(bool) {}
engine::Button* DailyBoard::_commission_chest(std::int64_t) { return nullptr; }
void DailyBoard::_on_daily_chest_pressed(std::int64_t, engine::Button*) {}
void DailyBoard::_claim_daily_reward(std::int64_t, engine::Button*) {}
std::string DailyBoard::_daily_stage_reward_text(std::int64_t) const { return {}; }
void DailyBoard::_show_daily_reward_bubble(std::int64_t, engine::Button*) {}
bool DailyBoard::_dismiss_daily_reward_bubble() { return false; }
void DailyBoard::_show_daily_reward_notice(const std::string&, engine::TextureRegion) {}
void DailyBoard::_refresh_daily_commission(std::int64_t) {}
void DailyBoard::_go_daily_commission(std::int64_t) {}
std::string DailyBoard::_daily_board_signature() const { return {}; }
void DailyBoard::_refresh_daily_board_if_needed() {}

}  // namespace orvane
