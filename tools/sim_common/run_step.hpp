// What a headless player does with the run before its next spin, shared by the tools that play
// the game without a screen: a waiting charm choice takes the first charm offered, a waiting
// level-up the first icon that can still rise.
#pragma once

#include "scripts/battle_model.hpp"

namespace sim_common {

enum class RunStep {
    Answered,     // a waiting choice was made
    CanSpin,      // nothing waits: the run spins next
    NeedsNewRun,  // over, out of spins, or a level-up with nothing left to raise
};

inline RunStep answer_run(orvane::BattleModel& run) {
    if (run.game_over || run.victory) return RunStep::NeedsNewRun;
    if (run.awaiting_charm) {
        run.choose_charm(0);
        return RunStep::Answered;
    }
    if (run.pending_level_ups > 0) {
        for (const auto& [icon, level] : run.icon_levels) {
            if (level < orvane::BattleModel::ICON_MAX_LEVEL) {
                run.choose_icon_upgrade(icon);
                return RunStep::Answered;
            }
        }
        return RunStep::NeedsNewRun;
    }
    return run.can_spin() ? RunStep::CanSpin : RunStep::NeedsNewRun;
}

}  // namespace sim_common
