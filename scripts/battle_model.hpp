// The rules and the whole state of one battle run: a climb through the sixty stages, spin by
// spin, until the hero's life runs out or stage 60 is cleared, and the five-stage runs of the
// station's weekly purification action. No drawing: callers drive it by operations and listen
// to its signals and events.
//
// Arithmetic is in 64-bit whole numbers. Every random draw goes through `rng()` in a fixed
// order (reel roll and charm offers only), so a saved "rng_state" continues the same run.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/record.hpp"
#include "engine/core/rng.hpp"
#include "engine/core/signal.hpp"
#include "scripts/content_db.hpp"
#include "scripts/equipment_db.hpp"

namespace orvane {

// {"type": ..., and the fields of its type}; listeners of `event_emitted` may add keys.
using BattleEvent = engine::Record;
// What `spin` returns: "ok", "icons", "cost", "pattern", "cleared", "events", "lucky_triple",
// "resonance_burst", "resonance_chain_icon", "resonance_chain_stage" (only "ok" when refused).
using SpinResult = engine::Record;
// The saved record of a run (`save_state` / `restore_state`).
using RunState = engine::Record;
// A monster's table row with its stage overrides and the run-time fields.
using MonsterRecord = engine::Record;
// {"victory", "stage", "hp", "spins", "damage", "level"} of the run.
using ScoreRecord = engine::Record;

// Three values of an icon, for 1, 2 and 3 showing icons of its kind.
struct IconTriple {
    std::string_view icon;
    std::array<std::int64_t, 3> values;
};

// The titles of an icon's resonance chain stages I, II and III.
struct ChainTitles {
    std::string_view icon;
    std::array<std::string_view, 3> titles;
};

// One key and value of an event record.
using EventField = std::pair<std::string_view, engine::Record>;

class BattleModel {
public:
    // --- Constants ----------------------------------------------------------------------------
    // Index 0..5 of the three debt tables is the debt level.
    static constexpr std::array<IconTriple, 5> ICON_BASE_DAMAGE = {{
        {"blade", {10, 35, 80}},
        {"fire", {5, 18, 35}},
        {"frost", {6, 28, 60}},
        {"time", {9, 30, 63}},
        {"vortex", {4, 12, 24}},
    }};
    static constexpr std::array<IconTriple, 5> ICON_ATTACK_COUNTS = {{
        {"blade", {1, 3, 4}},
        {"fire", {1, 3, 4}},
        {"frost", {1, 3, 4}},
        {"time", {3, 10, 21}},
        {"vortex", {4, 12, 24}},
    }};
    static constexpr std::int64_t ICON_LEVEL_BONUS_PERCENT = 100;
    static constexpr std::int64_t ICON_MAX_LEVEL = 6;
    static constexpr std::int64_t PLAYER_MAX_LEVEL = 16;
    static constexpr std::int64_t LEVEL_UP_HEAL = 6;
    static constexpr std::int64_t MAX_DEBT_LEVEL = 5;
    static constexpr std::array<std::int64_t, 6> DEBT_MONSTER_HP_PERCENT = {0, 15, 30, 45, 65, 95};
    static constexpr std::array<std::int64_t, 6> DEBT_HEAL_PERCENT = {100, 92, 84, 76, 66, 55};
    static constexpr std::array<std::int64_t, 6> DEBT_COST_CYCLE = {0, 6, 5, 4, 2, 2};
    static constexpr double NORMAL_DIFFERENT_CHANCE = 0.65;
    static constexpr double LUCKY_TRIPLE_CHANCE = 0.04;
    static constexpr std::array<ChainTitles, 5> RESONANCE_CHAIN_TITLES = {{
        {"blade", {"追刃标记", "双刃追猎", "断界三斩"}},
        {"fire", {"余烬附着", "焰潮蔓延", "赤天爆燃"}},
        {"frost", {"薄冰护持", "冻结时耗", "绝对冰封"}},
        {"time", {"时隙回收", "逆时返还", "零耗轮转"}},
        {"vortex", {"涡心聚伤", "回流扩散", "万象连潮"}},
    }};

    // Further fixed numbers of the rules.
    static constexpr std::int64_t RUN_STAGES = 60;
    static constexpr std::int64_t PURIFICATION_STAGES = 5;
    static constexpr std::int64_t START_HP = 100;
    static constexpr std::size_t MAX_CHARMS = 5;
    static constexpr std::int64_t BASE_SPIN_COST = 2;
    static constexpr std::int64_t SUPPLY_TRIGGER_HP = 25;
    static constexpr std::int64_t SUPPLY_HEAL = 35;
    static constexpr std::int64_t RESONANCE_MAX_POINTS = 5;
    static constexpr std::int64_t RESONANCE_TUNE_POINTS = 3;
    // Numbers read back from a save (counters, life, snapshot stats, monster fields) are bounded
    // to this magnitude, far above any value a real run reaches, so that `+ heal`, `+ 1` and
    // `amount × (100 + pct)` can never overflow. Single hits are bounded to it as well.
    static constexpr std::int64_t NUMBER_LIMIT = 1'000'000'000;
    static constexpr std::int64_t RUN_STATE_VERSION = 3;

    // --- Construction -------------------------------------------------------------------------
    // Seed 0 randomises the generator from entropy. A fresh model always holds a run at stage 1.
    explicit BattleModel(std::uint64_t seed = 0);
    // Takes over the given generator (a scripted one in tests); null means a randomised one.
    explicit BattleModel(std::unique_ptr<engine::Rng> generator);
    BattleModel(const BattleModel&) = delete;
    BattleModel& operator=(const BattleModel&) = delete;

    engine::Rng& rng() { return *rng_; }
    const engine::Rng& rng() const { return *rng_; }
    // Replaces the generator (null is ignored). The run itself is left as it is.
    void set_rng(std::unique_ptr<engine::Rng> generator);

    // --- Signals ------------------------------------------------------------------------------
    engine::Signal<> state_changed;
    // The record handed over is the one the event list keeps: keys a listener adds stay. It
    // joins `events` right after its listeners return.
    engine::Signal<BattleEvent> event_emitted;
    engine::Signal<std::int64_t> stage_started;
    engine::Signal<std::int64_t> stage_cleared;
    engine::Signal<bool> run_finished;  // true for victory

    // --- Run and stage lifecycle --------------------------------------------------------------
    void start_new_run(const CombatSnapshot& loadout_snapshot = engine::Record::object(),
                       std::int64_t selected_debt = 0);
    // A five-stage action run at debt 0 with a pollution affix ("tide", "bloom" or "murk").
    void start_purification_action(const CombatSnapshot& loadout_snapshot, std::string_view affix);
    // Numbers outside 1..60 are clamped into range.
    void start_stage(std::int64_t number);
    void configure_codex_boss_resonance(bool enabled);
    StageRecord stage_info() const;
    ScoreRecord current_score() const;

    RunState save_state() const;
    // False, with nothing changed, for a record that fails the four tests; otherwise loads the
    // run with defaults and clamps, mends a run that could not go on, and emits nothing. The
    // codex setting is not saved and not touched: a fresh model needs it configured again.
    bool restore_state(const RunState& saved);

    // --- Spinning -----------------------------------------------------------------------------
    bool can_spin() const;
    // A forced result of exactly three icon ids replaces the roll.
    SpinResult spin(const std::vector<std::string>& forced_result = {});
    std::int64_t preview_spin_cost() const;

    // --- Targets and icons --------------------------------------------------------------------
    void select_target(std::int64_t index);
    std::int64_t icon_level(std::string_view icon) const;
    // A negative level means the icon's current level.
    std::int64_t icon_bonus_percent(std::string_view icon, std::int64_t level = -1) const;
    std::int64_t icon_damage(std::string_view icon, std::int64_t count, std::int64_t level = -1) const;
    std::int64_t icon_attack_count(std::string_view icon, std::int64_t count) const;

    // --- Resonance ----------------------------------------------------------------------------
    std::int64_t resonance_points() const;
    double resonance_triple_chance() const;
    bool can_tune_resonance() const;
    bool tune_resonance(std::string_view icon);
    bool ensure_default_resonance_selection();

    // --- Charms and levels --------------------------------------------------------------------
    void choose_charm(std::int64_t index, std::int64_t replace_index = -1);
    bool choice_is_evolution(std::int64_t index) const;
    void reorder_charm(std::int64_t from_index, std::int64_t to_index);
    void choose_icon_upgrade(std::string_view icon);
    // A negative level means `player_level`.
    std::int64_t experience_to_next_level(std::int64_t level = -1) const;
    // The life a level-up restores in this run: LEVEL_UP_HEAL raised by the snapshot's heal
    // bonus, then cut to the debt level's share. Read from the snapshot itself, so it holds
    // between spins and right after a restore too.
    std::int64_t level_up_heal() const;

    // --- Pet chase ----------------------------------------------------------------------------
    // {"ok": true, "cleared", "events"}, or {"ok": false, "events": []} when refused.
    engine::Record pet_chase(std::int64_t damage);

    // --- Fields -------------------------------------------------------------------------------
    std::int64_t player_hp = START_HP;  // no upper bound; never below 0
    std::int64_t stage_number = 1;      // 1..60
    // In slot order; a slot keeps its index for the whole stage and the dead stay in place.
    std::vector<MonsterRecord> monsters;
    std::vector<std::string> charms;   // held charm ids, slot order, at most 5 in play
    std::vector<std::string> records;  // lore records gained in this run
    std::int64_t selected_target = 0;
    std::int64_t all_different_streak = 0;  // resonance points, 0..5 in play
    std::string resonance_tuned_icon;       // "" when none
    std::int64_t debt_level = 0;            // 0..5
    std::int64_t spin_count = 0;
    std::int64_t total_damage = 0;
    std::int64_t stage_spin_count = 0;
    std::array<std::string, 3> reel_result = {"blade", "fire", "frost"};
    bool awaiting_charm = false;
    std::vector<CharmRecord> charm_choices;  // copies of table rows, while awaiting_charm
    bool game_over = false;
    bool victory = false;
    std::int64_t last_spin_cost = 2;
    std::string last_pattern = "different";  // "different", "pair" or "triple"
    std::int64_t brittle = 0;                // frost icons resolved so far in this spin
    std::vector<BattleEvent> events;         // of the last spin or chase, and those since
    std::int64_t player_level = 1;           // 1..16
    std::int64_t player_xp = 0;
    std::int64_t pending_level_ups = 0;
    std::map<std::string, std::int64_t> icon_levels;              // 1..6 per icon
    std::map<std::string, std::int64_t> damage_scale_remainders;  // within one spin
    CombatSnapshot equipment_snapshot = EquipmentDB::empty_combat_snapshot();
    std::int64_t equipment_cost_remainder = 0;         // 0..99
    std::int64_t equipment_next_cost_reduction = 0;    // 0 or 1
    std::int64_t equipment_secondary_context_pct = 0;  // while one charm resolves
    std::int64_t resonance_next_cost_reduction = 0;    // 0..3
    bool resonance_free_spin = false;
    bool last_lucky_triple = false;
    bool last_resonance_burst = false;
    bool codex_boss_resonance_enabled = false;  // a setting; survives new runs, not saved
    bool codex_boss_bonus_used = false;
    bool last_codex_boss_bonus = false;
    bool supply_ready = false;
    bool supply_used = false;
    std::int64_t purification_limit = 0;  // 5 during a purification action
    std::string pollution_id;             // "tide", "bloom", "murk"; "" outside an action

private:
    // Reel hits of this spin by icon (ICONS order), and all of them at index 5.
    struct ReelTally {
        std::array<std::int64_t, 6> counts{};
        std::int64_t of(std::string_view icon) const;
        std::int64_t all() const { return counts[5]; }
    };

    // The snapshot values that every hit reads, taken once per spin or chase: the snapshot
    // does not change during a run, and reading nested records per hit is slow.
    struct HitStats {
        std::int64_t original_pct = 0;
        std::int64_t single_original_pct = 0;
        std::int64_t aoe_original_pct = 0;
        std::array<std::int64_t, 5> icon_pct{};     // ICONS order
        std::array<std::int64_t, 3> pattern_pct{};  // "different", "pair", "triple"
        std::int64_t first_reel = 0;
        std::int64_t pair_overdrive = 0;
        std::int64_t triple_overdrive = 0;
        std::int64_t different_overdrive = 0;
        std::int64_t blade_echo = 0;
        std::int64_t secondary_pct = 0;
        std::int64_t boss_pct = 0;
        std::int64_t heal_percent = 0;  // heal_pct + heal_solidify
    };

    // A monster's table fields that decide how a hit lands on it, read once per spin or chase
    // like HitStats: the hits do not change them. Absent optional fields keep the normal value.
    struct MonsterRules {
        bool boss = false;
        bool intercept = false;
        bool swallow_overflow = false;
        std::int64_t block_every = 0;
        std::optional<std::int64_t> phase_block_every;
        std::int64_t aoe_reduce = 0;
        std::int64_t single_reduce = 0;
        std::int64_t phase_aoe_reduce = 0;
        std::int64_t phase_single_reduce = 0;
        std::int64_t ally_reduce = 0;
        std::optional<std::int64_t> ally_reduce_cap;  // no cap when absent
        std::int64_t damage_cap = 0;
        std::optional<std::int64_t> phase_damage_cap;
        std::int64_t phase_shell = 0;
        std::int64_t heal_on_death = 0;
        std::int64_t link_reduce = 0;  // the mainframe's stage-60 link
        std::int64_t phase_link_reduce = 0;
    };

    // One value of an event field as the emitting code hands it over: a whole number (stored
    // as a signed integer, as Record(std::int64_t) would), a flag or a text. Building the
    // record's value from it in place spares a temporary Record per field.
    class EventValue {
    public:
        EventValue(bool flag) : kind_(Kind::Flag), flag_(flag) {}
        template <typename T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
        EventValue(T number) : kind_(Kind::Number), number_(number) {}
        EventValue(std::string_view text) : kind_(Kind::Text), text_(text) {}
        EventValue(const char* text) : kind_(Kind::Text), text_(text) {}
        EventValue(const std::string& text) : kind_(Kind::Text), text_(text) {}
        // Makes `target` hold this value, reusing its storage when it already holds one of
        // the same type.
        void assign_to(engine::Record& target) const;

    private:
        enum class Kind { Flag, Number, Text };
        Kind kind_;
        bool flag_ = false;
        std::int64_t number_ = 0;
        std::string_view text_;
    };
    using EventInit = std::pair<std::string_view, EventValue>;
    using EventEntries = engine::Record::object_t;

    // Lifecycle and events (battle_model.cpp).
    // Makes an event of `fields` and "type", hands it to event_emitted, then keeps it in `events`.
    // The fields have distinct keys other than "type", listed in key order.
    void _emit(std::string_view type, std::initializer_list<EventInit> fields = {});
    // An object record for the next event, from the spares when there are any: one holding
    // exactly the event's keys when one of the latest does, else an empty one.
    engine::Record _spare_event(const EventValue& type, std::initializer_list<EventInit> fields);
    // Visits the keys and values of an event in key order: the fields, "type" in its place.
    template <typename Visit>
    static void _visit_event_fields(const EventValue& type, std::initializer_list<EventInit> fields, Visit&& visit);
    // Whether `entries` holds exactly the event's keys, so that its values can be overwritten.
    static bool _has_event_keys(const EventEntries& entries, const EventValue& type,
                                std::initializer_list<EventInit> fields);
    // Adds `key` with `value` at the end of `entries` (the hint; still correct when the key
    // does not sort last), in a spare node when there is one.
    void _append_event_field(EventEntries& entries, std::string_view key, const EventValue& value);
    void _emit_state_changed();
    void _clear_events();
    void _set_up_stage_monsters(std::int64_t number);
    MonsterRecord _monster_for_stage(const engine::Record& row) const;
    void _finish_stage();
    void _win_run();
    void _gain_next_record();

    // Spin, cost and roll (battle_model_spin.cpp).
    void _reset_per_spin_state();
    std::int64_t _spin_cost();
    std::int64_t _base_spin_cost() const;
    std::int64_t _equipment_adjusted_cost(std::int64_t base_cost, bool commit);
    // The adjusted cost without committing; `remainder` receives the buffer's new remainder.
    std::int64_t _quote_adjusted_cost(std::int64_t base_cost, std::int64_t& remainder) const;
    std::array<std::string, 3> _roll_reels();
    std::string _uniform_icon();
    std::string _tuned_or_uniform_icon();
    void _update_pity(std::string_view pattern);
    static std::string _pattern_of(const std::array<std::string, 3>& icons);
    template <typename T>
    void _shuffle_with_rng(std::vector<T>& list);
    void _use_supply_if_needed();
    void _end_in_game_over();
    SpinResult _spin_result(bool cleared, const std::string& chain_icon, std::int64_t chain_stage) const;

    // Resonance (battle_model_spin.cpp).
    void _resolve_resonance_chain(const std::string& icon, std::int64_t stage);
    void _grant_resonance_cost_reduction(std::int64_t amount);
    void _grant_resonance_free_spin();
    void _apply_codex_boss_resonance();

    // Hits and monsters (battle_model_damage.cpp).
    void _resolve_base_icons(ReelTally& tally);
    void _resolve_icon_hits(std::string_view icon, ReelTally& tally, std::int64_t position);
    void _resolve_matching(ReelTally& tally);
    std::string _matching_icon() const;
    std::int64_t _scaled_original_damage(std::int64_t amount, std::string_view icon, bool aoe, std::int64_t position,
                                         bool match);
    void _original_single(std::int64_t amount, std::string_view icon, ReelTally& tally, std::int64_t position = -1,
                          bool match = false);
    void _original_aoe(std::int64_t amount, std::string_view icon, ReelTally& tally, std::int64_t position = -1,
                       bool match = false);
    void _deal_single(std::int64_t amount, std::string_view kind, bool original);
    void _deal_aoe(std::int64_t amount, std::string_view kind, bool original);
    std::int64_t _damage_monster(std::int64_t index, std::int64_t raw_amount, std::string_view kind, bool aoe,
                                 bool original);
    bool _hit_is_blocked(std::size_t slot, bool phase);
    std::int64_t _hit_amount_before_shield(std::size_t slot, std::int64_t raw_amount, bool aoe, bool original,
                                           bool phase) const;
    std::int64_t _damage_reduction(std::size_t index, std::int64_t amount, bool aoe, bool phase) const;
    void _enter_phase_two(std::size_t index);
    void _monster_falls(std::size_t index);
    void _set_monster_shield(std::int64_t index, std::int64_t value, bool announce);
    void _prepare_round(bool announce);
    void _after_attack_monster_actions();
    void _hatch_ready_eggs();

    // Target queries (battle_model_damage.cpp).
    bool _is_alive(std::int64_t index) const;
    std::int64_t _valid_target_index() const;
    std::int64_t _intercept_target(std::int64_t aimed);
    std::int64_t _next_alive_index(std::int64_t index) const;
    void _remove_dead_target_gap();
    std::int64_t _alive_count() const;
    std::int64_t _alive_by_id(std::string_view id) const;
    bool _final_link_active() const;

    // Equipment specials, heals, supply (battle_model_damage.cpp).
    HitStats _read_hit_stats() const;
    static MonsterRules _read_monster_rules(const MonsterRecord& monster);
    void _cache_hit_rules();
    const MonsterRules& _rules(std::size_t index) const;
    std::int64_t _special_value(std::string_view id) const;
    std::int64_t _snapshot_stat(std::string_view key) const;
    std::int64_t _scaled_heal(std::int64_t base) const;
    void _heal_player(std::int64_t amount);
    void _resolve_third_reel_echo(std::string_view icon);
    void _resolve_equipment_specials(const ReelTally& tally);
    void _update_equipment_after_spin(const ReelTally& tally);

    // Charms and levels (battle_model_charms.cpp).
    void _resolve_charms(const ReelTally& tally);
    void _apply_charm_effect(std::string_view charm_id, const ReelTally& tally);
    std::vector<CharmRecord> _make_charm_choices();
    bool _apply_evolution(std::string_view result_id);
    bool _offer_is_takeable(const CharmRecord& offer) const;
    bool _has_charm(std::string_view id) const;
    void _gain_stage_experience(std::int64_t stage);
    std::int64_t _icon_upgrades_left() const;

    // Saved state (battle_model_state.cpp).
    static bool _run_state_acceptable(const RunState& saved);
    void _load_run_state(const RunState& saved);
    static MonsterRecord _restored_monster(const engine::Record& saved);
    void _mend_restored_run();

    // Record readers bounded to ±NUMBER_LIMIT, so that no field read from a monster or the
    // snapshot (both may come from a save) can overflow the rules' arithmetic.
    static std::int64_t _bounded(std::int64_t value);
    static std::int64_t _num(const engine::Record& record, std::string_view key, std::int64_t fallback = 0);
    static bool _flag(const engine::Record& record, std::string_view key);
    std::int64_t _debt_index() const;
    // The value under `key` of an object record, added as null when absent, to read and write
    // in place: operator[] builds and frees a map node on every call, and monster fields are
    // written on every hit. Hold the reference only until the next event is emitted.
    static engine::Record& _field(engine::Record& record, std::string_view key);
    static std::int64_t _int_of(const engine::Record& value);
    // Writes one field of a record; nothing for a record that is not an object.
    template <typename T>
    static void _put(engine::Record& record, std::string_view key, T&& value);

    std::unique_ptr<engine::Rng> rng_;
    HitStats hit_stats_;                       // refreshed at the start of every spin and chase
    std::vector<MonsterRules> monster_rules_;  // by slot, refreshed with hit_stats_
    // While set, events are neither kept nor emitted: restore mends a run silently.
    bool events_muted_ = false;
    // The records of cleared events and spare map nodes, reused by the next events so that
    // emitting seldom allocates and clearing does not free. Both bounded.
    std::vector<EventEntries::node_type> spare_event_nodes_;
    std::vector<engine::Record> spare_events_;
};

template <typename T>
void BattleModel::_put(engine::Record& record, std::string_view key, T&& value) {
    if (record.is_object()) _field(record, key) = std::forward<T>(value);
}

// Fisher-Yates from the back: for i from n - 1 down to 1, draw j in 0..i and swap; n - 1 draws.
template <typename T>
void BattleModel::_shuffle_with_rng(std::vector<T>& list) {
    for (std::size_t i = list.size(); i-- > 1;) {
        const auto j = static_cast<std::size_t>(rng_->randi_range(0, static_cast<std::int64_t>(i)));
        if (j != i) std::swap(list[i], list[j]);
    }
}

}  // namespace orvane
