// BattleModel: reel hits and their scaling, the delivery of every hit to the monsters (target,
// interception, overflow, blocks, reductions, caps, shields, phase two, residual life, death),
// what the monsters do between spins, and the equipment specials and heals.
#include <algorithm>
#include <string>

#include "engine/core/numbers.hpp"
#include "scripts/battle_model.hpp"

namespace orvane {

namespace {

// The hits of one icon kind: `hits` hits of `amount`; frost adds 2 × brittle to each.
struct ReelHitRule {
    std::string_view icon;
    std::int64_t hits;
    std::int64_t amount;
    // true strikes every living monster; false strikes one target and can be intercepted or
    // overflow to the next.
    bool aoe;
};

// Hits for each reel that shows the icon. The number of hits matters beyond the damage, because
// each one is tallied, can be blocked and is reduced on its own.
constexpr std::array<ReelHitRule, 5> SINGLE_ICON_HITS = {{
    {"blade", 1, 10, false},
    {"fire", 1, 5, true},
    {"frost", 1, 6, false},
    {"time", 3, 3, false},
    {"vortex", 4, 1, true},
}};

// Dealt on top of the reels' own hits: a pair of blades makes 10 + 10 from the reels and 15 here,
// 35 before scaling.
constexpr std::array<ReelHitRule, 5> PAIR_BONUS_HITS = {{
    {"blade", 1, 15, false},
    {"fire", 1, 8, true},
    {"frost", 1, 10, false},
    {"time", 4, 3, false},
    {"vortex", 4, 1, true},
}};

constexpr std::array<ReelHitRule, 5> TRIPLE_BONUS_HITS = {{
    {"blade", 1, 50, false},
    {"fire", 1, 20, true},
    {"frost", 1, 30, false},
    {"time", 12, 3, false},
    {"vortex", 12, 1, true},
}};

// The third-reel echo's base: one icon's total, frost without its brittle increase.
constexpr std::array<ReelHitRule, 5> THIRD_REEL_ECHO_BASE = {{
    {"blade", 1, 10, false},
    {"fire", 1, 5, true},
    {"frost", 1, 6, false},
    {"time", 1, 9, false},
    {"vortex", 1, 4, true},
}};

constexpr std::string_view kFrost = "frost";
// Used when a monster gives ally shields but its record names no ally_shield_cap.
constexpr std::int64_t kAllyShieldCapDefault = 9999;
constexpr std::int64_t kLinkReduceDefault = 25;
constexpr std::int64_t kPhaseLinkReduceDefault = 40;

// Returns null for an icon without a row; the callers then deal no hits, count nothing and leave
// brittle as it is.
const ReelHitRule* find_rule(const std::array<ReelHitRule, 5>& rules, std::string_view icon) {
    for (const ReelHitRule& rule : rules)
        if (rule.icon == icon) return &rule;
    return nullptr;
}

// The order of ContentDB::ICONS fixes the slots of both the tally counts and HitStats::icon_pct,
// so all of them must follow the same order. An unknown icon gives -1, which callers test before
// indexing.
std::int64_t icon_index(std::string_view icon) {
    for (std::size_t i = 0; i < ContentDB::ICONS.size(); ++i)
        if (ContentDB::ICONS[i] == icon) return static_cast<std::int64_t>(i);
    return -1;
}

// "icon/one|all/position/match|plain", short enough to stay in the string's own buffer.
std::string remainder_key(std::string_view icon, bool aoe, std::int64_t position, bool match) {
    std::string key(icon);
    key += aoe ? "/a" : "/o";
    key += std::to_string(position);
    key += match ? 'm' : 'p';
    return key;
}

// A value that as_int cannot turn into a number counts as 0, which for most rules means "not in
// force".
std::int64_t rule_number(const engine::Record& value) {
    return engine::clamp_value(engine::as_int(value).value_or(0), -BattleModel::NUMBER_LIMIT,
                               BattleModel::NUMBER_LIMIT);
}

// Only a real boolean true sets the flag; a number such as 1 reads as false.
bool rule_flag(const engine::Record& value) { return value.is_boolean() && value.get_ref<const bool&>(); }

// Matches the order in which _read_hit_stats fills pattern_pct: different, pair, triple. Anything
// that is neither a pair nor a triple falls to slot 0.
std::size_t pattern_index(std::string_view pattern) {
    if (pattern == "pair") return 1;
    if (pattern == "triple") return 2;
    return 0;
}

}  // namespace

std::int64_t BattleModel::ReelTally::of(std::string_view icon) const {
    const std::int64_t index = icon_index(icon);
    return index < 0 ? 0 : counts[static_cast<std::size_t>(index)];
}

// --- Reel hits ----------------------------------------------------------------------------------

void BattleModel::_resolve_base_icons(ReelTally& tally) {
    // Reels resolve from left to right, and the order changes the damage: with brittle at 0, frost
    // on two reels hits for 6 and then for 6 + 2 = 8 before scaling.
    for (std::int64_t position = 0; position < 3; ++position) {
        // A copy: the reels do not change during the hits, but the icon must outlive them.
        const std::string icon = reel_result[static_cast<std::size_t>(position)];
        _resolve_icon_hits(icon, tally, position);
    }
    // Runs after the third reel's own hits; it deals nothing unless the third_reel_echo special is
    // above 0.
    _resolve_third_reel_echo(reel_result[2]);
}

void BattleModel::_resolve_icon_hits(std::string_view icon, ReelTally& tally, std::int64_t position) {
    const ReelHitRule* rule = find_rule(SINGLE_ICON_HITS, icon);
    if (!rule) return;
    for (std::int64_t hit = 0; hit < rule->hits; ++hit) {
        const std::int64_t amount = rule->amount + (icon == kFrost ? 2 * brittle : 0);
        if (rule->aoe) {
            _original_aoe(amount, icon, tally, position);
        } else {
            _original_single(amount, icon, tally, position);
        }
    }
    // Raised after the icon's own hits, so a frost icon never strengthens itself, only later frost
    // hits and the charms that read brittle.
    if (icon == kFrost) ++brittle;
}

void BattleModel::_resolve_matching(ReelTally& tally) {
    // Any other pattern has no bonus hits. This is why the "different" overdrive is not tied to
    // the match flag when damage is scaled.
    if (last_pattern != "pair" && last_pattern != "triple") return;
    const std::string icon = _matching_icon();
    const ReelHitRule* rule = find_rule(last_pattern == "pair" ? PAIR_BONUS_HITS : TRIPLE_BONUS_HITS, icon);
    if (!rule) return;
    for (std::int64_t hit = 0; hit < rule->hits; ++hit) {
        // Bonus hits use the brittle that the reels have built up but do not raise it.
        const std::int64_t amount = rule->amount + (icon == kFrost ? 2 * brittle : 0);
        if (rule->aoe) {
            // Position -1 stands for no reel: the hit misses the first_reel bonus and keeps its
            // own remainder. The match flag lets it take the pair or triple overdrive.
            _original_aoe(amount, icon, tally, -1, true);
        } else {
            _original_single(amount, icon, tally, -1, true);
        }
    }
}

// With three reels at most one icon can appear twice or more, so the search order does not matter.
// Returns an empty string when all differ.
std::string BattleModel::_matching_icon() const {
    for (std::string_view icon : ContentDB::ICONS)
        if (std::count(reel_result.begin(), reel_result.end(), icon) >= 2) return std::string(icon);
    return {};
}

// Whole-number scaling that carries the hundredths of each combination (icon, one or all,
// position, match) to its next hit in the spin; the first hit of a combination rounds half up.
std::int64_t BattleModel::_scaled_original_damage(std::int64_t amount, std::string_view icon, bool aoe,
                                                  std::int64_t position, bool match) {
    const HitStats& stats = hit_stats_;
    const std::int64_t index = icon_index(icon);
    // All percents are added together before they are applied, not multiplied: an icon bonus of 20
    // and an original_pct of 10 give 130, not 132.
    std::int64_t percent = 100 + icon_bonus_percent(icon) + stats.original_pct +
                           (aoe ? stats.aoe_original_pct : stats.single_original_pct) +
                           (index < 0 ? 0 : stats.icon_pct[static_cast<std::size_t>(index)]) +
                           stats.pattern_pct[pattern_index(last_pattern)];
    if (position == 0) percent += stats.first_reel;
    if (match && last_pattern == "pair") percent += stats.pair_overdrive;
    if (match && last_pattern == "triple") percent += stats.triple_overdrive;
    // Applies to every reel hit of a "different" spin, and also to the base of the third-reel
    // echo.
    if (last_pattern == "different") percent += stats.different_overdrive;

    const std::string key = remainder_key(icon, aoe, position, match);
    const auto found = damage_scale_remainders.find(key);
    const std::int64_t carried = found == damage_scale_remainders.end() ? 50 : found->second;
    // For amount 5 at 115 percent the first hit has 575 + 50 = 625, so it deals 6 and carries 25.
    // The next has 600 and deals 6, then 575 deals 5 and 650 deals 6: 23 in four hits, exactly 4 ×
    // 5.75.
    const std::int64_t total = _bounded(amount) * percent + carried;
    // The remainder lies from 0 to 99 and is stored before the minimum of 1 is applied, so a hit
    // raised to 1 does not change what is carried.
    damage_scale_remainders[key] = engine::positive_mod(total, 100);
    return _bounded(std::max<std::int64_t>(1, engine::floor_div(total, 100)));
}

void BattleModel::_original_single(std::int64_t amount, std::string_view icon, ReelTally& tally, std::int64_t position,
                                   bool match) {
    const std::int64_t index = icon_index(icon);
    // Counted before delivery, so a hit that is blocked, absorbed or finds no target still counts
    // for charms and equipment. Slot 5 holds the total of all icons.
    if (index >= 0) ++tally.counts[static_cast<std::size_t>(index)];
    ++tally.counts[5];
    const std::int64_t scaled = _scaled_original_damage(amount, icon, false, position, match);
    _deal_single(scaled, icon, true);
    const std::int64_t echo = hit_stats_.blade_echo;
    if (icon == "blade" && echo > 0)
        _deal_single(std::max<std::int64_t>(1, engine::round_div(scaled * echo, 100)), "blade_equip", false);
}

void BattleModel::_original_aoe(std::int64_t amount, std::string_view icon, ReelTally& tally, std::int64_t position,
                                bool match) {
    const std::int64_t index = icon_index(icon);
    if (index >= 0) ++tally.counts[static_cast<std::size_t>(index)];
    // One area hit counts once, however many monsters it strikes.
    ++tally.counts[5];
    _deal_aoe(_scaled_original_damage(amount, icon, true, position, match), icon, true);
}

// --- Delivery -----------------------------------------------------------------------------------

// One target, with interception; a kill carries the hit's amount minus the life the monster had
// on to the next living monster to the right, as a new hit scaled and reduced by its target.
void BattleModel::_deal_single(std::int64_t amount, std::string_view kind, bool original) {
    std::int64_t remaining = _bounded(amount);
    std::int64_t slot = _valid_target_index();
    std::size_t visited = 0;
    // The visit limit ends the chain after at most one kill for each slot, even though
    // _next_alive_index wraps around.
    while (remaining > 0 && slot >= 0 && visited < monsters.size()) {
        // Checked for each target in the chain, so the part carried over from a kill can be
        // intercepted too.
        slot = _intercept_target(slot);
        // Read before the hit, since _damage_monster overwrites the life.
        const std::int64_t before = std::max<std::int64_t>(0, _num(monsters[static_cast<std::size_t>(slot)], "hp"));
        const std::int64_t dealt = _damage_monster(slot, remaining, kind, false, original);
        const auto struck = static_cast<std::size_t>(slot);
        // The hit ends when it was blocked or fully absorbed, when the target still lives (also by
        // a residual survival), or when the dead monster swallows overflow.
        if (dealt == 0 || _flag(monsters[struck], "alive") || _rules(struck).swallow_overflow) break;
        // Uses the amount before the target's percents and reductions, and ignores its shield. An
        // amount of 50 against 30 life and 10 shield kills and carries 20. The floor of 0 matters
        // when a boosted hit of 10 kills a monster with 12 life.
        remaining = std::max<std::int64_t>(0, remaining - before);
        slot = _next_alive_index(slot);
        ++visited;
    }
}

// Every slot in order whose monster lives when its turn comes (_damage_monster skips the dead).
void BattleModel::_deal_aoe(std::int64_t amount, std::string_view kind, bool original) {
    for (std::size_t i = 0; i < monsters.size(); ++i)
        _damage_monster(static_cast<std::int64_t>(i), amount, kind, true, original);
}

// Returns the life actually taken; 0 means dead, blocked or fully absorbed, and _deal_single
// relies on that to stop. Order matters: the block comes first, then the amount rules, the shield,
// the life, phase two and last the death.
std::int64_t BattleModel::_damage_monster(std::int64_t index, std::int64_t raw_amount, std::string_view kind, bool aoe,
                                          bool original) {
    if (!_is_alive(index)) return 0;
    const auto slot = static_cast<std::size_t>(index);
    // Read once at the start, so the hit that brings on phase two is still blocked, reduced and
    // capped by the rules of phase one.
    const bool phase = _flag(monsters[slot], "phase_two");
    // A blocked hit ends here and leaves both shield and life untouched.
    if (_hit_is_blocked(slot, phase)) {
        _emit("blocked", {{"kind", kind}, {"target", index}});
        return 0;
    }

    std::int64_t amount = _hit_amount_before_shield(slot, raw_amount, aoe, original, phase);
    engine::Record& shield_field = _field(monsters[slot], "shield");
    const std::int64_t shield = std::max<std::int64_t>(0, _int_of(shield_field));
    const std::int64_t taken = std::min(shield, amount);
    if (taken > 0) shield_field = shield - taken;
    amount -= taken;
    // Also reached when reductions leave an amount of 0; the event then reports 0 absorbed.
    if (amount <= 0) {
        _emit("shielded", {{"amount", taken}, {"kind", kind}, {"target", index}});
        return 0;
    }

    engine::Record& hp_field = _field(monsters[slot], "hp");
    const std::int64_t hp = _int_of(hp_field);
    // Limited to the life left, so total_damage and the event do not include overkill.
    const std::int64_t dealt = std::max<std::int64_t>(0, std::min(hp, amount));
    const std::int64_t hp_after = hp - dealt;
    hp_field = hp_after;
    total_damage = _bounded(total_damage + dealt);
    _emit("damage", {{"amount", dealt},
                     {"aoe", aoe},
                     {"kind", kind},
                     {"original", original},
                     {"shield_amount", taken},
                     {"target", index}});

    // Half is rounded down: with a max_hp of 101 the phase begins at 50. A lethal hit passes
    // through here first as well, so a monster that then survives on a residual is already in
    // phase two and holds its shell.
    if (!phase && hp_after <= engine::floor_div(_num(monsters[slot], "max_hp"), 2)) _enter_phase_two(slot);
    if (hp_after <= 0) _monster_falls(slot);
    return dealt;
}

// Counts the hit, then blocks it with a block left from the start of the spin, or as the n-th
// hit of the spin's block cycle (blocked hits count).
bool BattleModel::_hit_is_blocked(std::size_t slot, bool phase) {
    const MonsterRules& rules = _rules(slot);
    engine::Record& counter_field = _field(monsters[slot], "damage_counter");
    const std::int64_t counter = _int_of(counter_field) + 1;
    // Raised even when block_left stops the hit, so those hits also move the cycle on.
    counter_field = counter;
    engine::Record& block_field = _field(monsters[slot], "block_left");
    const std::int64_t block_left = _int_of(block_field);
    if (block_left > 0) {
        block_field = block_left - 1;
        return true;
    }
    // phase_block_every replaces the normal cycle only if the record has it; a value of 0 there
    // switches the cycle off in phase two. With a cycle of 3 the hits 3, 6 and 9 are blocked.
    const std::int64_t cycle = phase ? rules.phase_block_every.value_or(rules.block_every) : rules.block_every;
    return cycle > 0 && counter % cycle == 0;
}

// The secondary and boss percents, the reductions, then the cap.
std::int64_t BattleModel::_hit_amount_before_shield(std::size_t slot, std::int64_t raw_amount, bool aoe, bool original,
                                                    bool phase) const {
    const MonsterRules& rules = _rules(slot);
    std::int64_t amount = _bounded(raw_amount);
    // Reel hits already took their percents in _scaled_original_damage, so these apply to charm
    // and equipment hits only. The two add up: secondary_pct 8 and a charm percent of 4 turn 10
    // into 11.2, rounded to 11.
    if (!original) {
        const std::int64_t percent = 100 + hit_stats_.secondary_pct + _bounded(equipment_secondary_context_pct);
        amount = _bounded(std::max<std::int64_t>(1, engine::round_div(amount * percent, 100)));
    }
    if (rules.boss) {
        const std::int64_t percent = 100 + hit_stats_.boss_pct;
        amount = _bounded(std::max<std::int64_t>(1, engine::round_div(amount * percent, 100)));
    }
    // Unlike the scaling steps, this has no minimum of 1: strong reductions can bring a hit down
    // to 0.
    amount = std::max<std::int64_t>(0, amount - _damage_reduction(slot, amount, aoe, phase));
    // The cap limits what reaches the shield, not what reaches the life: 35 under a cap of 20
    // against 5 shield costs 15 life. A cap of 0 means none, and phase_damage_cap, if present,
    // replaces the normal one.
    const std::int64_t cap = phase ? rules.phase_damage_cap.value_or(rules.damage_cap) : rules.damage_cap;
    return cap > 0 ? std::min(amount, cap) : amount;
}

// Every part is rounded up from the amount after the secondary and boss scaling.
std::int64_t BattleModel::_damage_reduction(std::size_t index, std::int64_t amount, bool aoe, bool phase) const {
    if (amount <= 0) return 0;
    const MonsterRules& rules = _rules(index);
    std::int64_t total = 0;
    // Parts below 0 (only from a damaged save) are ignored; the sum never exceeds the amount.
    auto add_part = [&](std::int64_t part) { total = std::min(amount, total + std::max<std::int64_t>(0, part)); };
    // Each part is taken from the full amount, so parts add up instead of compounding. For amount
    // 10, reductions of 25 and 15 percent give 3 and 2 after rounding up, and 5 gets through.
    auto percent_part = [&](std::int64_t percent) { return engine::ceil_div(amount * _bounded(percent), 100); };

    add_part(percent_part(aoe ? rules.aoe_reduce : rules.single_reduce));
    // Comes on top of the normal reduction, whereas the phase cap and phase block cycle replace
    // theirs.
    if (phase) add_part(percent_part(aoe ? rules.phase_aoe_reduce : rules.phase_single_reduce));
    for (std::size_t other = 0; other < monsters.size(); ++other) {
        const MonsterRules& ally = _rules(other);
        // A monster does not protect itself with ally_reduce, and a dead one protects nobody.
        if (other == index || ally.ally_reduce <= 0 || !_flag(monsters[other], "alive")) continue;
        const std::int64_t part = percent_part(ally.ally_reduce);
        // ally_reduce_cap limits this ally's part alone, in points of damage; several protectors
        // each bring their own part.
        add_part(ally.ally_reduce_cap ? std::min(part, *ally.ally_reduce_cap) : part);
    }
    if (_final_link_active()) {
        // The index cannot be -1 here, because _final_link_active has just found a living
        // mainframe. The link protects whichever of the two monsters is hit, and its strength
        // follows the mainframe's phase.
        const auto owner = static_cast<std::size_t>(_alive_by_id("mainframe"));
        const MonsterRules& mainframe = _rules(owner);
        add_part(
            percent_part(_flag(monsters[owner], "phase_two") ? mainframe.phase_link_reduce : mainframe.link_reduce));
    }
    return total;
}

void BattleModel::_enter_phase_two(std::size_t index) {
    _put(monsters[index], "phase_two", true);
    // The block cycle starts over, so in phase two it counts from the first hit after the change.
    _put(monsters[index], "damage_counter", 0);
    const std::int64_t shell = _rules(index).phase_shell;
    if (shell > 0 && !_flag(monsters[index], "phase_shell_used")) {
        const auto slot = static_cast<std::int64_t>(index);
        // The shell is added to whatever shield is left, and the flag below keeps it from being
        // granted a second time.
        _set_monster_shield(slot, _num(monsters[index], "shield") + shell, true);
        _put(monsters[index], "phase_shell_used", true);
    }
    _emit("phase", {{"target", static_cast<std::int64_t>(index)}});
}

// A lethal hit: a residual survival at 1 life, or death with its heal for the hero.
void BattleModel::_monster_falls(std::size_t index) {
    const auto slot = static_cast<std::int64_t>(index);
    const std::int64_t residual = _num(monsters[index], "residual_left");
    // The monster keeps alive set, so _deal_single sees a survivor and carries nothing on to the
    // next one.
    if (residual > 0) {
        _put(monsters[index], "residual_left", residual - 1);
        _put(monsters[index], "hp", 1);
        _emit("residual", {{"left", residual - 1}, {"target", slot}});
        return;
    }
    _put(monsters[index], "alive", false);
    _put(monsters[index], "hp", 0);
    std::int64_t heal = _scaled_heal(_rules(index).heal_on_death);
    // Rounded down: a heal of 10 becomes 7, and a heal of 1 becomes 0, in which case no heal event
    // is sent.
    if (purification_limit > 0 && pollution_id == "murk") heal = engine::floor_div(heal * 3, 4);
    if (heal > 0) {
        _heal_player(heal);
        _emit("heal", {{"amount", heal}, {"target", slot}});
    }
    _emit("death", {{"target", slot}});
}

// --- Shields and the monsters' turn between spins -----------------------------------------------

void BattleModel::_set_monster_shield(std::int64_t index, std::int64_t value, bool announce) {
    if (index < 0 || index >= static_cast<std::int64_t>(monsters.size())) return;
    MonsterRecord& monster = monsters[static_cast<std::size_t>(index)];
    if (!monster.is_object()) return;
    const std::int64_t old_value = _num(monster, "shield");
    const std::int64_t new_value = _bounded(std::max<std::int64_t>(0, value));
    _put(monster, "shield", new_value);
    // The event reports only real changes: setting a shield to the value it already has stays
    // silent even with announce on.
    if (announce && new_value != old_value)
        _emit("shield_update", {{"delta", new_value - old_value}, {"target", index}, {"value", new_value}});
}

// Slots act in order, so a refreshing monster right of an ally-shield giver replaces the ally
// shield it was given, and one to its left keeps both.
void BattleModel::_prepare_round(bool announce) {
    // Eggs hatch before the slots act, so a newly hatched monster already refreshes its shield or
    // helps its allies in this round.
    _hatch_ready_eggs();
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        if (!_is_alive(static_cast<std::int64_t>(i))) continue;
        const auto slot = static_cast<std::int64_t>(i);
        const bool phase = _flag(monsters[i], "phase_two");

        const std::int64_t refresh = _num(monsters[i], "refresh_shield");
        // The refresh sets the shield rather than adding to it: 3 left with a refresh of 10 gives
        // 10. The phase_refresh_shield value is used only when refresh_shield is itself above 0.
        if (refresh > 0 && !(phase && _flag(monsters[i], "phase_disable_shield"))) {
            const bool phase_value = phase && engine::has_key(monsters[i], "phase_refresh_shield");
            _set_monster_shield(slot, phase_value ? _num(monsters[i], "phase_refresh_shield") : refresh, announce);
        }

        const std::int64_t ally_shield = _num(monsters[i], "ally_shield");
        if (ally_shield > 0) {
            const std::int64_t cap = _num(monsters[i], "ally_shield_cap", kAllyShieldCapDefault);
            for (std::size_t j = 0; j < monsters.size(); ++j) {
                if (j == i || !_is_alive(static_cast<std::int64_t>(j))) continue;
                // A shield of 8 raised by 5 under a cap of 10 ends at 10.
                const std::int64_t raised = std::min(_num(monsters[j], "shield") + ally_shield, cap);
                _set_monster_shield(static_cast<std::int64_t>(j), raised, announce);
            }
        }

        const std::int64_t heal = _num(monsters[i], "heal_others");
        if (heal > 0) {
            for (std::size_t j = 0; j < monsters.size(); ++j) {
                if (j == i || !_is_alive(static_cast<std::int64_t>(j))) continue;
                const std::int64_t hp = _num(monsters[j], "hp");
                // Healing stops at max_hp, and this step sends no event of its own.
                const std::int64_t healed = std::min(_num(monsters[j], "max_hp"), hp + heal);
                if (healed != hp) _put(monsters[j], "hp", healed);
            }
        }
    }
}

void BattleModel::_after_attack_monster_actions() {
    bool warm_nest = false;
    for (const MonsterRecord& monster : monsters)
        warm_nest = warm_nest || (_flag(monster, "alive") && _flag(monster, "warm_nest"));
    // One living warm nest speeds up every egg, and a second adds nothing. An egg with hatch_left
    // 3 goes to 1 and then to -1.
    const std::int64_t step = warm_nest ? 2 : 1;
    for (MonsterRecord& monster : monsters) {
        if (!_flag(monster, "alive") || _num(monster, "hatch") <= 0) continue;
        _put(monster, "hatch_left", _bounded(_num(monster, "hatch_left") - step));
    }
}

// An egg whose hatch target is no monster of the table stays an egg: there is nothing to
// become, and a record without a table row would be a monster without life.
void BattleModel::_hatch_ready_eggs() {
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        const MonsterRecord& egg = monsters[i];
        // A hatch value above 0 is what marks an egg. The countdown may pass below 0 when it moves
        // in steps of 2, hence the test against "above 0" rather than for exactly 0.
        if (!_flag(egg, "alive") || _num(egg, "hatch") <= 0 || _num(egg, "hatch_left") > 0) continue;
        const std::string target = engine::get_text(egg, "hatch_into");
        if (!ContentDB::has_monster(target)) continue;

        MonsterRecord hatched = ContentDB::monster(target);
        const std::int64_t table_hp = _num(hatched, "hp");
        // Without hatch_hp it starts with half the table life, rounded up: 13 of 25. As max_hp
        // stays 25, the first hit that costs it life brings it to 12 or less and so into phase
        // two.
        hatched["hp"] = engine::has_key(egg, "hatch_hp") ? _num(egg, "hatch_hp") : engine::ceil_div(table_hp, 2);
        hatched["max_hp"] = table_hp;
        // The fields that change during a fight are set here, so nothing of the egg's shield,
        // counters or used-up flags passes to the new monster.
        hatched["shield"] = 0;
        hatched["alive"] = true;
        hatched["phase_two"] = false;
        hatched["residual_left"] = 0;
        hatched["hatch_left"] = 0;
        hatched["block_left"] = 0;
        hatched["damage_counter"] = 0;
        hatched["intercept_used"] = false;
        hatched["phase_shell_used"] = false;
        // egg refers to this same slot, so everything needed from it must be read before this
        // line. The slot number stays the same, and a target selected on the egg stays on the
        // monster.
        monsters[i] = std::move(hatched);
        _emit("hatch", {{"target", static_cast<std::int64_t>(i)}});
    }
}

// --- Targets ------------------------------------------------------------------------------------

void BattleModel::select_target(std::int64_t index) {
    if (!_is_alive(index)) return;
    selected_target = index;
    _emit_state_changed();
}

bool BattleModel::_is_alive(std::int64_t index) const {
    return index >= 0 && index < static_cast<std::int64_t>(monsters.size()) &&
           _flag(monsters[static_cast<std::size_t>(index)], "alive");
}

std::int64_t BattleModel::_valid_target_index() const {
    // The player's choice holds while that monster lives; otherwise the leftmost living one is
    // used. selected_target itself is not changed here.
    if (_is_alive(selected_target)) return selected_target;
    for (std::size_t i = 0; i < monsters.size(); ++i)
        if (_flag(monsters[i], "alive")) return static_cast<std::int64_t>(i);
    return -1;
}

std::int64_t BattleModel::_intercept_target(std::int64_t aimed) {
    for (std::size_t i = 0; i < monsters.size(); ++i) {
        const auto slot = static_cast<std::int64_t>(i);
        // The aimed monster is passed over, so an interceptor that is hit directly does not use up
        // its interception.
        if (!_rules(i).intercept || slot == aimed || !_flag(monsters[i], "alive") ||
            _flag(monsters[i], "intercept_used"))
            continue;
        // Marked as used at once, so the next single hit goes past this monster to another unused
        // interceptor or to its own target.
        _put(monsters[i], "intercept_used", true);
        _emit("intercept", {{"from", aimed}, {"target", slot}});
        return slot;
    }
    return aimed;
}

std::int64_t BattleModel::_next_alive_index(std::int64_t index) const {
    const auto count = static_cast<std::int64_t>(monsters.size());
    // Wraps around past the last slot and tries the starting slot last. With no monsters the loop
    // does not run, so there is no division by a count of 0.
    for (std::int64_t step = 1; step <= count; ++step) {
        const std::int64_t candidate = engine::positive_mod(index + step, count);
        if (_is_alive(candidate)) return candidate;
    }
    return -1;
}

// The target moves off a dead monster: the selected slot if it lives, else the first living
// slot, else 0.
void BattleModel::_remove_dead_target_gap() {
    const std::int64_t target = _valid_target_index();
    selected_target = target < 0 ? 0 : target;
}

std::int64_t BattleModel::_alive_count() const {
    return std::count_if(monsters.begin(), monsters.end(),
                         [](const MonsterRecord& monster) { return _flag(monster, "alive"); });
}

std::int64_t BattleModel::_alive_by_id(std::string_view id) const {
    for (std::size_t i = 0; i < monsters.size(); ++i)
        if (_flag(monsters[i], "alive") && engine::get_text(monsters[i], "id") == id)
            return static_cast<std::int64_t>(i);
    return -1;
}

// The stage-60 link: exactly two monsters alive, one of them the mainframe.
bool BattleModel::_final_link_active() const {
    return stage_number == RUN_STAGES && _alive_count() == 2 && _alive_by_id("mainframe") >= 0;
}

// --- Icons --------------------------------------------------------------------------------------

std::int64_t BattleModel::icon_level(std::string_view icon) const {
    const auto found = icon_levels.find(std::string(icon));
    // An icon without an entry counts as level 1, which gives no bonus.
    return found == icon_levels.end() ? 1 : found->second;
}

// A negative level means the icon's current one. Level 1 gives 0, and each level above it adds
// ICON_LEVEL_BONUS_PERCENT.
std::int64_t BattleModel::icon_bonus_percent(std::string_view icon, std::int64_t level) const {
    const std::int64_t used = _bounded(level < 0 ? icon_level(icon) : level);
    return std::max<std::int64_t>(0, used - 1) * ICON_LEVEL_BONUS_PERCENT;
}

std::int64_t BattleModel::icon_damage(std::string_view icon, std::int64_t count, std::int64_t level) const {
    if (count < 1 || count > 3) return 0;
    for (const IconTriple& row : ICON_BASE_DAMAGE) {
        if (row.icon != icon) continue;
        const std::int64_t entry = row.values[static_cast<std::size_t>(count - 1)];
        // Only the icon level is applied, without equipment, pattern or brittle, and the
        // remainders used by real hits are not touched.
        return engine::round_div(entry * (100 + icon_bonus_percent(icon, level)), 100);
    }
    return 0;
}

std::int64_t BattleModel::icon_attack_count(std::string_view icon, std::int64_t count) const {
    if (count < 1 || count > 3) return 0;
    for (const IconTriple& row : ICON_ATTACK_COUNTS)
        if (row.icon == icon) return row.values[static_cast<std::size_t>(count - 1)];
    return 0;
}

// --- What hits read, cached per spin or chase ---------------------------------------------------

// One pass over the record: its keys come sorted, and so does the table of rule fields, so a
// merge reads every rule with one comparison per key instead of a search per rule.
BattleModel::MonsterRules BattleModel::_read_monster_rules(const MonsterRecord& monster) {
    using Read = void (*)(MonsterRules&, const engine::Record&);
    struct RuleField {
        std::string_view key;
        Read read;
    };
    // Built on the first call and shared by later ones. The lambdas capture nothing, which lets
    // them be stored as plain function pointers.
    static const std::vector<RuleField> fields = [] {
        std::vector<RuleField> table = {
            {"boss", [](MonsterRules& r, const engine::Record& v) { r.boss = rule_flag(v); }},
            {"intercept", [](MonsterRules& r, const engine::Record& v) { r.intercept = rule_flag(v); }},
            {"swallow_overflow", [](MonsterRules& r, const engine::Record& v) { r.swallow_overflow = rule_flag(v); }},
            {"block_every", [](MonsterRules& r, const engine::Record& v) { r.block_every = rule_number(v); }},
            {"phase_block_every",
             [](MonsterRules& r, const engine::Record& v) { r.phase_block_every = rule_number(v); }},
            {"aoe_reduce", [](MonsterRules& r, const engine::Record& v) { r.aoe_reduce = rule_number(v); }},
            {"single_reduce", [](MonsterRules& r, const engine::Record& v) { r.single_reduce = rule_number(v); }},
            {"phase_aoe_reduce", [](MonsterRules& r, const engine::Record& v) { r.phase_aoe_reduce = rule_number(v); }},
            {"phase_single_reduce",
             [](MonsterRules& r, const engine::Record& v) { r.phase_single_reduce = rule_number(v); }},
            {"ally_reduce", [](MonsterRules& r, const engine::Record& v) { r.ally_reduce = rule_number(v); }},
            {"ally_reduce_cap", [](MonsterRules& r, const engine::Record& v) { r.ally_reduce_cap = rule_number(v); }},
            {"damage_cap", [](MonsterRules& r, const engine::Record& v) { r.damage_cap = rule_number(v); }},
            {"phase_damage_cap", [](MonsterRules& r, const engine::Record& v) { r.phase_damage_cap = rule_number(v); }},
            {"phase_shell", [](MonsterRules& r, const engine::Record& v) { r.phase_shell = rule_number(v); }},
            {"heal_on_death", [](MonsterRules& r, const engine::Record& v) { r.heal_on_death = rule_number(v); }},
            {"link_reduce", [](MonsterRules& r, const engine::Record& v) { r.link_reduce = rule_number(v); }},
            {"phase_link_reduce",
             [](MonsterRules& r, const engine::Record& v) { r.phase_link_reduce = rule_number(v); }},
        };
        // The merge below depends on this sort using the same plain string order as the record's
        // keys; with another order, rules would be skipped without any error.
        std::sort(table.begin(), table.end(), [](const RuleField& a, const RuleField& b) { return a.key < b.key; });
        return table;
    }();

    MonsterRules rules;
    // Set before the record is read, so they hold only for monsters whose record lacks these keys.
    rules.link_reduce = kLinkReduceDefault;
    rules.phase_link_reduce = kPhaseLinkReduceDefault;
    if (!monster.is_object()) return rules;
    auto field = fields.begin();
    for (auto entry = monster.begin(); entry != monster.end() && field != fields.end(); ++entry) {
        const std::string& key = entry.key();
        while (field != fields.end() && field->key < key) ++field;
        // A key missing from the record leaves its rule as it was; for the optional phase rules
        // this means empty, and the normal value is used instead.
        if (field != fields.end() && field->key == key) field->read(rules, entry.value());
    }
    return rules;
}

void BattleModel::_cache_hit_rules() {
    // Must run before the first hit and again after monsters or equipment change, because the hits
    // read these copies and not the records.
    hit_stats_ = _read_hit_stats();
    monster_rules_.clear();
    // The dead take no hits and lend no reduction: they keep the empty rules.
    for (const MonsterRecord& monster : monsters)
        monster_rules_.push_back(_flag(monster, "alive") ? _read_monster_rules(monster) : MonsterRules{});
}

// Hits only land between _cache_hit_rules and the end of the spin or chase, when the slots
// stand as cached; a slot beyond the cache has no rules.
const BattleModel::MonsterRules& BattleModel::_rules(std::size_t index) const {
    // Static, so the returned reference stays valid after the call.
    static const MonsterRules none;
    return index < monster_rules_.size() ? monster_rules_[index] : none;
}

BattleModel::HitStats BattleModel::_read_hit_stats() const {
    const engine::Record& icons = engine::get_object(equipment_snapshot, "icon_pct");
    const engine::Record& patterns = engine::get_object(equipment_snapshot, "pattern_pct");
    const engine::Record& specials = engine::get_object(equipment_snapshot, "specials");
    HitStats stats;
    stats.original_pct = _snapshot_stat("original_pct");
    stats.single_original_pct = _snapshot_stat("single_original_pct");
    stats.aoe_original_pct = _snapshot_stat("aoe_original_pct");
    // Stored by position in ContentDB::ICONS, the same index that icon_index returns during
    // scaling.
    for (std::size_t i = 0; i < ContentDB::ICONS.size(); ++i) stats.icon_pct[i] = _num(icons, ContentDB::ICONS[i]);
    stats.pattern_pct = {_num(patterns, "different"), _num(patterns, "pair"), _num(patterns, "triple")};
    stats.first_reel = _num(specials, "first_reel");
    stats.pair_overdrive = _num(specials, "pair_overdrive");
    stats.triple_overdrive = _num(specials, "triple_overdrive");
    stats.different_overdrive = _num(specials, "different_overdrive");
    stats.blade_echo = _num(specials, "blade_echo");
    stats.secondary_pct = _snapshot_stat("secondary_pct");
    stats.boss_pct = _snapshot_stat("boss_pct");
    stats.heal_percent = _snapshot_stat("heal_pct") + _num(specials, "heal_solidify");
    return stats;
}

// --- Equipment specials and heals ---------------------------------------------------------------

std::int64_t BattleModel::_special_value(std::string_view id) const {
    return _num(engine::get_object(equipment_snapshot, "specials"), id);
}

std::int64_t BattleModel::_snapshot_stat(std::string_view key) const { return _num(equipment_snapshot, key); }

std::int64_t BattleModel::_scaled_heal(std::int64_t base) const {
    // A base of 0 stays 0, so a monster without heal_on_death heals nothing; any positive base
    // heals at least 1.
    if (base <= 0) return 0;
    const std::int64_t percent = hit_stats_.heal_percent;
    const std::int64_t healed =
        _bounded(std::max<std::int64_t>(1, engine::round_div(_bounded(base) * (100 + percent), 100)));
    const std::int64_t debt_share = DEBT_HEAL_PERCENT[static_cast<std::size_t>(_debt_index())];
    // A second rounding, on the amount already rounded. A base of 10 with 20 percent gives 12, and
    // a debt share of 50 would make that 6.
    return std::max<std::int64_t>(1, engine::round_div(healed * debt_share, 100));
}

// The scaling of _scaled_heal, with the heal bonus read from the snapshot rather than from
// hit_stats_, which only a spin or a chase fills (it is empty after a restore).
std::int64_t BattleModel::level_up_heal() const {
    const std::int64_t percent = _snapshot_stat("heal_pct") + _special_value("heal_solidify");
    const std::int64_t healed =
        _bounded(std::max<std::int64_t>(1, engine::round_div(_bounded(LEVEL_UP_HEAL) * (100 + percent), 100)));
    const std::int64_t debt_share = DEBT_HEAL_PERCENT[static_cast<std::size_t>(_debt_index())];
    return std::max<std::int64_t>(1, engine::round_div(healed * debt_share, 100));
}

void BattleModel::_heal_player(std::int64_t amount) { player_hp = _bounded(player_hp + _bounded(amount)); }

void BattleModel::_resolve_third_reel_echo(std::string_view icon) {
    const std::int64_t echo = _special_value("third_reel_echo");
    if (echo <= 0) return;
    const ReelHitRule* base = find_rule(THIRD_REEL_ECHO_BASE, icon);
    if (!base) return;
    // Takes all the percents of a reel hit. Position -2 gives it its own remainder, so the carry
    // of real hits is not disturbed, and keeps the first_reel bonus out.
    const std::int64_t full = _scaled_original_damage(base->amount, icon, base->aoe, -2, false);
    // A blade at 100 percent with an echo of 50 gives 10 and then 5. It is dealt as a secondary
    // hit, so secondary_pct still comes on top, and it is not tallied.
    const std::int64_t amount = _bounded(std::max<std::int64_t>(1, engine::round_div(full * echo, 100)));
    const std::string kind = std::string(icon) + "_equip";
    if (base->aoe) {
        _deal_aoe(amount, kind, false);
    } else {
        _deal_single(amount, kind, false);
    }
}

void BattleModel::_resolve_equipment_specials(const ReelTally& tally) {
    const std::int64_t fire_burst = _special_value("fire_burst");
    const bool matched = last_pattern == "pair" || last_pattern == "triple";
    // A flat amount, dealt once whether fire shows twice or three times.
    if (matched && fire_burst > 0 && _matching_icon() == "fire") _deal_aoe(fire_burst, "fire_equip", false);

    const std::int64_t vortex_resonance = _special_value("vortex_resonance");
    if (vortex_resonance > 0)
        for (std::int64_t hit = 0; hit < tally.of("vortex") / 8; ++hit)
            _deal_aoe(vortex_resonance, "vortex_equip", false);
}

void BattleModel::_update_equipment_after_spin(const ReelTally& tally) {
    const std::int64_t rewind = _special_value("time_rewind");
    // The special's value is the number of time hits needed, not the size of the reduction. With
    // 10, a pair of time icons just reaches it by 6 reel hits and 4 bonus hits. The reduction is
    // set to 1, so it does not add up over several spins.
    if (rewind > 0 && tally.of("time") >= rewind) equipment_next_cost_reduction = 1;
}

}  // namespace orvane
