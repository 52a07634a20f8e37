// BattleModel: one spin from cost to result, the spin cost, the reel roll, resonance, and the
// pet chase that follows a spin.
#include <algorithm>
#include <utility>

#include "engine/core/numbers.hpp"
#include "scripts/battle_model.hpp"

namespace orvane {

namespace {

// A forced result counts only when it holds exactly three known icons. With anything else,
// including the empty list, spin() quietly falls back to the random roll.
bool forced_result_usable(const std::vector<std::string>& forced) {
    return forced.size() == 3 &&
           std::all_of(forced.begin(), forced.end(), [](const std::string& icon) { return ContentDB::is_icon(icon); });
}

bool reels_show(const std::array<std::string, 3>& reels, std::string_view icon) {
    return std::find(reels.begin(), reels.end(), icon) != reels.end();
}

// What a resonance chain stage does: hits (secondary), then a cost reduction or a free spin.
struct ChainEffect {
    std::string_view icon;
    std::int64_t stage;
    std::int64_t hits;
    std::int64_t amount;
    bool aoe;
    std::string_view kind;
    std::int64_t cost_reduction;
    bool free_spin;
};

// One row per icon and stage. The amount is dealt once per hit, so blade at stage 3 is three
// separate hits of 14, not one of 42. The time rows have 0 hits, so their amount and kind are
// never read and only the cost reduction or free spin matters.
constexpr std::array<ChainEffect, 15> CHAIN_EFFECTS = {{
    {"blade", 1, 1, 8, false, "blade_chain", 0, false},
    {"blade", 2, 2, 8, false, "blade_chain", 0, false},
    {"blade", 3, 3, 14, false, "blade_chain", 0, false},
    {"fire", 1, 1, 4, true, "fire_chain", 0, false},
    {"fire", 2, 2, 5, true, "fire_chain", 0, false},
    {"fire", 3, 3, 8, true, "fire_chain", 0, false},
    {"frost", 1, 1, 4, false, "frost_chain", 1, false},
    {"frost", 2, 1, 8, false, "frost_chain", 2, false},
    {"frost", 3, 1, 18, false, "frost_chain", 3, false},
    {"time", 1, 0, 0, false, "", 1, false},
    {"time", 2, 0, 0, false, "", 2, false},
    {"time", 3, 0, 0, false, "", 0, true},
    {"vortex", 1, 2, 2, true, "vortex_chain", 0, false},
    {"vortex", 2, 3, 3, true, "vortex_chain", 0, false},
    {"vortex", 3, 5, 4, true, "vortex_chain", 0, false},
}};

std::string_view chain_title(std::string_view icon, std::int64_t stage) {
    // The stage is turned into an index by subtracting 1, so it must already be in range.
    // _resolve_resonance_chain rejects stages outside 1 to 3 before it asks for a title. An icon
    // without a row gives an empty title.
    for (const ChainTitles& row : BattleModel::RESONANCE_CHAIN_TITLES)
        if (row.icon == icon) return row.titles[static_cast<std::size_t>(stage - 1)];
    return {};
}

}  // namespace

// --- Spin ---------------------------------------------------------------------------------------

bool BattleModel::can_spin() const {
    return !game_over && !victory && !awaiting_charm && pending_level_ups <= 0 && player_hp > 0 && _alive_count() > 0;
}

SpinResult BattleModel::spin(const std::vector<std::string>& forced_result) {
    if (!can_spin()) {
        // A refused spin changes no state and its record holds only "ok", so callers must test
        // that key before reading the others.
        SpinResult refused = engine::Record::object();
        refused["ok"] = false;
        return refused;
    }

    _clear_events();
    brittle = 0;
    _reset_per_spin_state();
    _cache_hit_rules();

    // The chain is decided by the resonance standing before the cost and the roll.
    const std::int64_t points = resonance_points();
    // This is a copy because resonance_tuned_icon may be cleared after the roll, while the chain
    // still has to resolve with the icon that was tuned when the spin began.
    const std::string chain_icon = resonance_tuned_icon;
    // Up to 2 points give stage 0, meaning no chain. 3 points give stage 1, 4 give stage 2, and 5
    // or more would give stage 3.
    const std::int64_t chain_stage = chain_icon.empty() ? 0 : engine::clamp_value<std::int64_t>(points - 2, 0, 3);
    // Both flags are reset here as well as in _roll_reels, because a forced result skips that
    // method and would otherwise report the flags of an earlier spin.
    last_lucky_triple = false;
    last_resonance_burst = false;

    // The cost must be taken before spin_count and stage_spin_count go up, since the cost rules
    // add 1 to them to number the spin being paid for.
    last_spin_cost = _spin_cost();
    // Paying more than the remaining life is allowed: life 2 at cost 3 leaves 0, and the event
    // still reports 3. The spin then resolves in full, and the supply can still heal before the
    // game over test.
    player_hp = std::max<std::int64_t>(0, player_hp - last_spin_cost);
    _emit("player_hurt", {{"amount", last_spin_cost}});

    if (forced_result_usable(forced_result)) {
        std::copy(forced_result.begin(), forced_result.end(), reel_result.begin());
        last_pattern = _pattern_of(reel_result);
        // The burst is judged by the points read at the start, because _update_pity sets the
        // streak back to 0 on such a triple.
        last_resonance_burst = points >= RESONANCE_MAX_POINTS && last_pattern == "triple";
        _update_pity(last_pattern);
    } else {
        reel_result = _roll_reels();
    }
    // A triple at full resonance empties the streak, which takes the points under the tuning
    // threshold, so the tuned icon and its extra cost go with it.
    if (resonance_points() < RESONANCE_TUNE_POINTS) resonance_tuned_icon.clear();

    ++spin_count;
    ++stage_spin_count;

    ReelTally tally;
    _resolve_base_icons(tally);
    _resolve_matching(tally);
    // Costs are already paid at this point, so any reduction or free spin granted by the chain
    // applies to the next spin.
    _resolve_resonance_chain(chain_icon, chain_stage);
    _resolve_equipment_specials(tally);
    _resolve_charms(tally);
    _update_equipment_after_spin(tally);
    _after_attack_monster_actions();
    _remove_dead_target_gap();

    const bool cleared = _alive_count() == 0;
    // The supply runs before the life test, so it can rescue a player whom the cost or the
    // monsters brought to 0. The cleared flag is read before it.
    _use_supply_if_needed();
    // Game over is tested first: a spin that kills the last monster at 0 life loses the run.
    if (player_hp <= 0) {
        _end_in_game_over();
    } else if (cleared) {
        _finish_stage();
    } else {
        _prepare_round(true);
    }
    // When this spin lifts the points to the threshold, an icon is tuned at once, so the state
    // sent out next already includes it and the next cost already counts it.
    ensure_default_resonance_selection();
    _emit_state_changed();

    // This repeats the reel test of _resolve_resonance_chain, so the result names a chain only if
    // the tuned icon showed. A frost chain at stage 2 on reels without frost reports an empty icon
    // and stage 0.
    const bool fired = chain_stage > 0 && reels_show(reel_result, chain_icon);
    return _spin_result(cleared, fired ? chain_icon : std::string(), fired ? chain_stage : 0);
}

// The keys go in in key order, each at the end of the map without a search.
SpinResult BattleModel::_spin_result(bool cleared, const std::string& chain_icon, std::int64_t chain_stage) const {
    SpinResult result = engine::Record::object();
    auto& entries = result.get_ref<engine::Record::object_t&>();
    auto put = [&entries](const char* key, engine::Record&& value) {
        entries.emplace_hint(entries.end(), key, std::move(value));
    };
    put("cleared", cleared);
    put("cost", last_spin_cost);
    put("events", engine::Record(events));
    put("icons", engine::Record(reel_result));
    put("lucky_triple", last_lucky_triple);
    put("ok", true);
    put("pattern", last_pattern);
    put("resonance_burst", last_resonance_burst);
    put("resonance_chain_icon", chain_icon);
    put("resonance_chain_stage", chain_stage);
    return result;
}

void BattleModel::_reset_per_spin_state() {
    damage_scale_remainders.clear();
    for (MonsterRecord& monster : monsters) {
        if (!monster.is_object()) continue;
        const bool phase = _flag(monster, "phase_two");
        std::int64_t block = _num(monster, "block_first");
        // The phase value replaces the normal one whenever its key exists, even when it is 0. A
        // monster without the key keeps block_first in its second phase.
        if (phase && engine::has_key(monster, "phase_block_first")) block = _num(monster, "phase_block_first");
        _put(monster, "block_left", block);
        _put(monster, "damage_counter", 0);
        _put(monster, "intercept_used", false);
    }
}

void BattleModel::_use_supply_if_needed() {
    if (!supply_ready || player_hp > SUPPLY_TRIGGER_HP) return;
    supply_ready = false;
    supply_used = true;
    _heal_player(SUPPLY_HEAL);
    _emit("supply_used", {{"amount", SUPPLY_HEAL}});
}

// --- Cost ---------------------------------------------------------------------------------------

std::int64_t BattleModel::preview_spin_cost() const {
    // The quote follows the same path as _spin_cost but uses nothing up: the free spin flag stays
    // set and the new remainder is dropped, so it can be called any number of times.
    if (resonance_free_spin) return 0;
    std::int64_t remainder = 0;
    return _quote_adjusted_cost(_base_spin_cost(), remainder);
}

std::int64_t BattleModel::_spin_cost() {
    // A free spin leaves the buffer remainder and the pending reductions for the spin after.
    if (resonance_free_spin) {
        resonance_free_spin = false;
        return 0;
    }
    return _equipment_adjusted_cost(_base_spin_cost(), true);
}

std::int64_t BattleModel::_base_spin_cost() const {
    // Two counts are used: the run count drives the tide and debt surcharges, the stage count
    // drives the monsters' cycles. With spin_count at 2 this is spin 3, which pays the tide
    // surcharge.
    const std::int64_t run_spin = spin_count + 1;
    const std::int64_t stage_spin = stage_spin_count + 1;
    std::int64_t cost = BASE_SPIN_COST;
    if (purification_limit > 0 && pollution_id == "tide" && run_spin % 3 == 0) ++cost;
    if (!resonance_tuned_icon.empty()) ++cost;
    const std::int64_t debt_cycle = DEBT_COST_CYCLE[static_cast<std::size_t>(_debt_index())];
    // A debt cycle of 0 means no surcharge, and testing for it first also avoids a division by
    // zero in the remainder.
    if (debt_cycle > 0 && run_spin % debt_cycle == 0) ++cost;

    for (const MonsterRecord& monster : monsters) {
        if (!_flag(monster, "alive")) continue;
        const bool phase = _flag(monster, "phase_two");
        cost = _bounded(cost + _num(monster, "cost_aura"));
        if (phase) cost = _bounded(cost + _num(monster, "phase_cost"));
        std::int64_t cycle = _num(monster, "periodic_cycle");
        // A phase cycle replaces the normal cycle, and a value of 0 turns the periodic cost off.
        // By contrast, phase_cost is added on top of cost_aura.
        if (phase && engine::has_key(monster, "phase_periodic_cycle")) cycle = _num(monster, "phase_periodic_cycle");
        if (cycle > 0 && stage_spin % cycle == 0) cost = _bounded(cost + _num(monster, "periodic_cost"));
    }
    return cost;
}

std::int64_t BattleModel::_quote_adjusted_cost(std::int64_t base_cost, std::int64_t& remainder) const {
    std::int64_t reduction = equipment_next_cost_reduction + resonance_next_cost_reduction;
    // The buffer counts hundredths of a life point, and what doesn't make a whole point carries
    // over. With base cost 4, 30 percent and a remainder of 90, the buffer is 210: 2 points off
    // now and 10 kept.
    const std::int64_t buffer = equipment_cost_remainder + base_cost * _snapshot_stat("cost_buffer_pct");
    reduction += engine::floor_div(buffer, 100);
    const std::int64_t cycle = _special_value("cost_cycle");
    if (base_cost >= 3 && cycle > 0 && (spin_count + 1) % cycle == 0) ++reduction;
    remainder = engine::positive_mod(buffer, 100);
    // Reductions never bring a cost below 1, so only a free spin costs nothing.
    return std::max<std::int64_t>(1, base_cost - reduction);
}

std::int64_t BattleModel::_equipment_adjusted_cost(std::int64_t base_cost, bool commit) {
    std::int64_t remainder = 0;
    const std::int64_t cost = _quote_adjusted_cost(base_cost, remainder);
    // Committing spends the pending reductions whole. With base cost 3 and 5 pending, the spin
    // costs 1 and the unused part is not carried over.
    if (commit) {
        equipment_cost_remainder = remainder;
        equipment_next_cost_reduction = 0;
        resonance_next_cost_reduction = 0;
    }
    return cost;
}

// --- Reel roll ----------------------------------------------------------------------------------

std::string BattleModel::_uniform_icon() {
    const std::int64_t last = static_cast<std::int64_t>(ContentDB::ICONS.size()) - 1;
    return std::string(ContentDB::ICONS[static_cast<std::size_t>(rng_->randi_range(0, last))]);
}

std::string BattleModel::_tuned_or_uniform_icon() {
    return resonance_tuned_icon.empty() ? _uniform_icon() : resonance_tuned_icon;
}

// Draw order: r1 (not in a burst), r2 (only without a lucky triple), then the branch's integer
// draws: an icon draw when nothing is tuned; for a pair the third-icon redraws and 2 shuffle
// draws; for "different" the pool shuffle (4 draws, 3 with a tuned icon) and 2 more.
std::array<std::string, 3> BattleModel::_roll_reels() {
    last_lucky_triple = false;
    last_resonance_burst = false;
    const std::string tuned = resonance_tuned_icon;
    std::array<std::string, 3> icons;
    std::string pattern;

    if (resonance_points() >= RESONANCE_MAX_POINTS) {
        pattern = "triple";
        last_resonance_burst = true;
        // The icon is picked once and copied to all three reels. Full resonance also skips both
        // chance draws, so this branch uses the fewest random numbers.
        icons.fill(_tuned_or_uniform_icon());
    } else if (rng_->randf() < LUCKY_TRIPLE_CHANCE) {
        pattern = "triple";
        last_lucky_triple = true;
        icons.fill(_tuned_or_uniform_icon());
    } else if (rng_->randf() >= NORMAL_DIFFERENT_CHANCE) {
        // This draw happens only after the lucky triple has missed, so NORMAL_DIFFERENT_CHANCE is
        // the share of the remaining rolls, not of all rolls.
        pattern = "pair";
        const std::string pair_icon = _tuned_or_uniform_icon();
        // The third icon is redrawn until it differs, otherwise the reels could show a triple
        // while the pattern says pair.
        std::string third = _uniform_icon();
        while (third == pair_icon) third = _uniform_icon();
        std::vector<std::string> reels = {pair_icon, pair_icon, third};
        _shuffle_with_rng(reels);
        std::copy(reels.begin(), reels.end(), icons.begin());
    } else {
        pattern = "different";
        std::vector<std::string> pool;
        // The tuned icon is left out of the pool and added back by hand, so it shows exactly once
        // and the three icons stay different.
        for (std::string_view icon : ContentDB::ICONS)
            if (icon != tuned) pool.emplace_back(icon);
        _shuffle_with_rng(pool);
        std::vector<std::string> reels = tuned.empty() ? std::vector<std::string>{pool[0], pool[1], pool[2]}
                                                       : std::vector<std::string>{tuned, pool[0], pool[1]};
        // Without this second shuffle a tuned icon would always land on the first reel.
        _shuffle_with_rng(reels);
        std::copy(reels.begin(), reels.end(), icons.begin());
    }
    last_pattern = pattern;
    // The streak is updated last, since the burst test above needs the points from before this
    // roll.
    _update_pity(pattern);
    return icons;
}

void BattleModel::_update_pity(std::string_view pattern) {
    // Only a triple at full resonance empties the streak. A pair or an earlier lucky triple leaves
    // it alone, so different, pair, different counts as 2.
    if (pattern == "triple" && resonance_points() >= RESONANCE_MAX_POINTS) {
        all_different_streak = 0;
    } else if (pattern == "different") {
        all_different_streak = std::min<std::int64_t>(RESONANCE_MAX_POINTS, all_different_streak + 1);
    }
}

std::string BattleModel::_pattern_of(const std::array<std::string, 3>& icons) {
    if (icons[0] == icons[1] && icons[1] == icons[2]) return "triple";
    // The last comparison catches a pair split over the outer reels, such as blade, fire, blade.
    if (icons[0] == icons[1] || icons[1] == icons[2] || icons[0] == icons[2]) return "pair";
    return "different";
}

// --- Resonance ----------------------------------------------------------------------------------

std::int64_t BattleModel::resonance_points() const {
    return engine::clamp_value<std::int64_t>(all_different_streak, 0, RESONANCE_MAX_POINTS);
}

double BattleModel::resonance_triple_chance() const {
    return resonance_points() >= RESONANCE_MAX_POINTS ? 1.0 : LUCKY_TRIPLE_CHANCE;
}

bool BattleModel::can_tune_resonance() const { return can_spin() && resonance_points() >= RESONANCE_TUNE_POINTS; }

bool BattleModel::tune_resonance(std::string_view icon) {
    if (!can_tune_resonance() || !ContentDB::is_icon(icon)) return false;
    // Tuning the same icon again counts as success but sends no state change.
    if (resonance_tuned_icon == icon) return true;
    resonance_tuned_icon = std::string(icon);
    _emit_state_changed();
    return true;
}

bool BattleModel::ensure_default_resonance_selection() {
    // An icon the player has already chosen is never overwritten. The return value tells whether a
    // default was set, and sending the state change is left to the caller.
    if (resonance_points() < RESONANCE_TUNE_POINTS || !resonance_tuned_icon.empty()) return false;
    resonance_tuned_icon = std::string(ContentDB::ICONS[0]);
    return true;
}

void BattleModel::_resolve_resonance_chain(const std::string& icon, std::int64_t stage) {
    if (stage < 1 || stage > 3 || icon.empty() || !reels_show(reel_result, icon)) return;
    const auto effect = std::find_if(CHAIN_EFFECTS.begin(), CHAIN_EFFECTS.end(),
                                     [&](const ChainEffect& row) { return row.icon == icon && row.stage == stage; });
    if (effect == CHAIN_EFFECTS.end()) return;
    _emit("resonance_chain", {{"icon", icon}, {"stage", stage}, {"title", std::string(chain_title(icon, stage))}});
    for (std::int64_t hit = 0; hit < effect->hits; ++hit) {
        if (effect->aoe) {
            _deal_aoe(effect->amount, effect->kind, false);
        } else {
            _deal_single(effect->amount, effect->kind, false);
        }
    }
    if (effect->cost_reduction > 0) _grant_resonance_cost_reduction(effect->cost_reduction);
    if (effect->free_spin) _grant_resonance_free_spin();
}

void BattleModel::_grant_resonance_cost_reduction(std::int64_t amount) {
    // Resonance reductions don't add up; the larger one stays. With 2 pending, a grant of 1 leaves
    // 2, though the event reports 1. The equipment reduction is separate and is added to this one
    // in the quote.
    resonance_next_cost_reduction = std::max(resonance_next_cost_reduction, amount);
    _emit("resonance_cost_shift", {{"amount", amount}, {"free", false}});
}

void BattleModel::_grant_resonance_free_spin() {
    resonance_free_spin = true;
    // The free spin replaces a pending resonance reduction, while an equipment reduction is kept
    // for the next paid spin.
    resonance_next_cost_reduction = 0;
    _emit("resonance_cost_shift", {{"amount", 0}, {"free", true}});
}

void BattleModel::_apply_codex_boss_resonance() {
    if (!codex_boss_resonance_enabled || codex_boss_bonus_used || stage_number % 5 != 0) return;
    // This raises the streak to at least 1 and doesn't add to it. A streak of 2 stays at 2, and
    // the bonus still counts as used.
    all_different_streak = std::max<std::int64_t>(all_different_streak, 1);
    codex_boss_bonus_used = true;
    last_codex_boss_bonus = true;
    _emit("codex_boss_resonance", {{"amount", 1}});
}

// --- Pet chase ----------------------------------------------------------------------------------

// One hit of the equipped pet after a spin: no cost, no roll, no draw, and the per-spin monster
// state (blocks, block cycles, interceptors) carries on from the spin.
engine::Record BattleModel::pet_chase(std::int64_t damage) {
    engine::Record result = engine::Record::object();
    if (damage <= 0 || game_over || victory || awaiting_charm || pending_level_ups > 0 || _alive_count() == 0) {
        result["ok"] = false;
        result["events"] = engine::Record::array();
        return result;
    }

    // The event list starts afresh, so the result holds only the chase's own events. The spin's
    // events were already copied into its result.
    _clear_events();
    _cache_hit_rules();
    _deal_single(_bounded(damage), "pet_chase", false);
    _remove_dead_target_gap();
    const bool cleared = _alive_count() == 0;
    // Only a cleared stage moves the game on here. If monsters remain, no new round is prepared,
    // as the spin before has already done that.
    if (cleared) _finish_stage();
    _emit_state_changed();
    result["ok"] = true;
    result["cleared"] = cleared;
    result["events"] = engine::Record(events);
    return result;
}

}  // namespace orvane
