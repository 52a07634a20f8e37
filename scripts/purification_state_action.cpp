// The weekly purification action: the week key and its pollution, and the action's start,
// result and end with the main run held aside.
#include <cmath>

#include "engine/core/numbers.hpp"
#include "scripts/purification_state.hpp"

namespace orvane {

// A negative `now_unix` means the clock is asked. Flooring before the cast keeps moments before
// the shifted origin in their own week: -0.5 becomes -1, not 0.
std::int64_t PurificationState::week_key(double now_unix, const engine::Clock& clock) {
    const double now = now_unix >= 0.0 ? now_unix : clock.now_unix();
    return engine::saturating_trunc(std::floor((now + WEEK_SHIFT) / WEEK_SECONDS));
}

// A negative `week` selects the current one. The positive modulo keeps the index in range even for
// a negative key, and the table repeats after its last entry.
const PollutionRecord& PurificationState::pollution(std::int64_t week, const engine::Clock& clock) {
    const std::int64_t key = week >= 0 ? week : week_key(-1.0, clock);
    return POLLUTIONS[static_cast<std::size_t>(engine::positive_mod(key, static_cast<std::int64_t>(POLLUTIONS.size())))];
}

bool PurificationState::begin_action(const BattleModel& battle, double now_unix) {
    if (stage < ACTION_STAGE || action_active) return false;
    suspended_run = battle.save_state();
    action_active = true;
    action_practice = stage < FINAL_STAGE;
    // The week is fixed at the start, so an action finished after the rollover still counts for
    // the week it began in.
    action_week = week_key(now_unix, *clock_);
    action_result = engine::Record::object();
    return true;
}

std::optional<ActionResult> PurificationState::finish_action(bool won, CultivationState& wallet) {
    if (!action_active) return std::nullopt;
    // A recorded result is final: the same action never pays twice.
    if (action_result.is_object() && !action_result.empty()) return ActionResult::from_record(action_result);

    // A win pays only for a week later than the last claimed one: with 12 claimed, an action of
    // week 12 pays nothing and one of 13 does.
    const ActionResult result{won, won && !action_practice && action_week > claimed_week, action_practice};
    if (result.rewarded) {
        claimed_week = action_week;
        badges = add_count(badges, 1);
        wallet.add_coins(WEEKLY_COINS);
        wallet.add_seed("carrot", WEEKLY_SEEDS_EACH);
        wallet.add_seed("potato", WEEKLY_SEEDS_EACH);
        materials["parts"] = add_count(materials["parts"], WEEKLY_PARTS);
    }
    action_result = result.to_record();
    changed.emit();
    return result;
}

RunState PurificationState::end_action() {
    // Copied before the field is cleared; the caller must restore the returned run.
    RunState main_run = suspended_run;
    action_active = false;
    action_result = engine::Record::object();
    suspended_run = engine::Record::object();
    changed.emit();
    return main_run;
}

}  // namespace orvane
