// BattleModel: construction, events, the start of runs and stages, the stage clear and the
// end of the run. Spins are in battle_model_spin.cpp, hits and monsters in
// battle_model_damage.cpp, charms and levels in battle_model_charms.cpp, the saved record in
// battle_model_state.cpp.
#include "scripts/battle_model.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/numbers.hpp"

namespace orvane {

namespace {

constexpr std::string_view kBloom = "bloom";

// Enough for the events of the longest spins; beyond it cleared events are freed as usual.
constexpr std::size_t kMaxSpareEventNodes = 1024;
constexpr std::size_t kMaxSpareEvents = 512;
// How many of the latest spares are looked at for one with the event's keys.
constexpr std::size_t kSpareEventSearch = 8;

bool snapshot_is_empty(const CombatSnapshot& snapshot) { return !snapshot.is_object() || snapshot.empty(); }

}  // namespace

// --- Construction -------------------------------------------------------------------------------

BattleModel::BattleModel(std::uint64_t seed)
    : rng_(seed == 0 ? std::make_unique<engine::Rng>() : std::make_unique<engine::Rng>(seed)) {
    start_new_run();
}

BattleModel::BattleModel(std::unique_ptr<engine::Rng> generator)
    : rng_(generator ? std::move(generator) : std::make_unique<engine::Rng>()) {
    start_new_run();
}

void BattleModel::set_rng(std::unique_ptr<engine::Rng> generator) {
    if (generator) rng_ = std::move(generator);
}

// --- Small readers ------------------------------------------------------------------------------

std::int64_t BattleModel::_bounded(std::int64_t value) {
    return engine::clamp_value(value, -NUMBER_LIMIT, NUMBER_LIMIT);
}

std::int64_t BattleModel::_num(const engine::Record& record, std::string_view key, std::int64_t fallback) {
    return _bounded(engine::get_int(record, key, fallback));
}

engine::Record& BattleModel::_field(engine::Record& record, std::string_view key) {
    if (engine::Record* found = engine::find_field(record, key)) return *found;
    return record[std::string(key)];
}

std::int64_t BattleModel::_int_of(const engine::Record& value) { return _bounded(engine::as_int(value).value_or(0)); }

bool BattleModel::_flag(const engine::Record& record, std::string_view key) {
    return engine::get_bool(record, key, false);
}

std::int64_t BattleModel::_debt_index() const {
    return engine::clamp_value<std::int64_t>(debt_level, 0, MAX_DEBT_LEVEL);
}

// --- Events and signals -------------------------------------------------------------------------

namespace {

constexpr std::string_view kTypeKey = "type";

}  // namespace

template <typename Visit>
void BattleModel::_visit_event_fields(const EventValue& type, std::initializer_list<EventInit> fields, Visit&& visit) {
    bool type_placed = false;
    for (const EventInit& field : fields) {
        if (!type_placed && kTypeKey < field.first) {
            visit(kTypeKey, type);
            type_placed = true;
        }
        visit(field.first, field.second);
    }
    if (!type_placed) visit(kTypeKey, type);
}

bool BattleModel::_has_event_keys(const EventEntries& entries, const EventValue& type,
                                  std::initializer_list<EventInit> fields) {
    if (entries.size() != fields.size() + 1) return false;
    auto entry = entries.begin();
    bool same = true;
    _visit_event_fields(type, fields, [&](std::string_view key, const EventValue&) {
        same = same && entry->first == key;
        ++entry;
    });
    return same;
}

// The listener gets the record itself, then the record (with whatever keys the listener added)
// is moved into `events`. No reference into the growing list is held across the emission.
// A spare record with the same keys gets the new values in place; otherwise the fields go in
// in key order ("type" in its place), each at the end of the map without a search.
void BattleModel::_emit(std::string_view type, std::initializer_list<EventInit> fields) {
    if (events_muted_) return;
    const EventValue type_value(type);
    engine::Record event = _spare_event(type_value, fields);
    auto& entries = event.get_ref<EventEntries&>();
    if (entries.empty()) {
        _visit_event_fields(type_value, fields, [&](std::string_view key, const EventValue& value) {
            _append_event_field(entries, key, value);
        });
    } else {
        auto entry = entries.begin();
        _visit_event_fields(type_value, fields, [&](std::string_view, const EventValue& value) {
            value.assign_to(entry->second);
            ++entry;
        });
    }
    event_emitted.emit(event);
    events.push_back(std::move(event));
}

void BattleModel::EventValue::assign_to(engine::Record& target) const {
    switch (kind_) {
        case Kind::Flag:
            if (target.is_boolean()) {
                target.get_ref<engine::Record::boolean_t&>() = flag_;
            } else {
                target = flag_;
            }
            return;
        case Kind::Number:
            if (target.type() == engine::Record::value_t::number_integer) {
                target.get_ref<engine::Record::number_integer_t&>() = number_;
            } else {
                target = number_;
            }
            return;
        case Kind::Text:
            if (target.is_string()) {
                target.get_ref<std::string&>().assign(text_.data(), text_.size());
            } else {
                target = std::string(text_);
            }
            return;
    }
}

engine::Record BattleModel::_spare_event(const EventValue& type, std::initializer_list<EventInit> fields) {
    if (spare_events_.empty()) return engine::Record::object();
    const std::size_t searched = std::min(spare_events_.size(), kSpareEventSearch);
    for (std::size_t back = 1; back <= searched; ++back) {
        engine::Record& spare = spare_events_[spare_events_.size() - back];
        if (!_has_event_keys(spare.get_ref<const EventEntries&>(), type, fields)) continue;
        engine::Record event = std::move(spare);
        if (back != 1) spare = std::move(spare_events_.back());
        spare_events_.pop_back();
        return event;
    }
    // None fits: the latest spare gives its nodes to the fields.
    engine::Record event = std::move(spare_events_.back());
    spare_events_.pop_back();
    auto& entries = event.get_ref<EventEntries&>();
    while (!entries.empty() && spare_event_nodes_.size() < kMaxSpareEventNodes)
        spare_event_nodes_.push_back(entries.extract(entries.begin()));
    entries.clear();
    return event;
}

void BattleModel::_append_event_field(EventEntries& entries, std::string_view key, const EventValue& value) {
    if (spare_event_nodes_.empty()) {
        const auto placed = entries.emplace_hint(entries.end(), std::string(key), nullptr);
        value.assign_to(placed->second);
        return;
    }
    EventEntries::node_type node = std::move(spare_event_nodes_.back());
    spare_event_nodes_.pop_back();
    node.key().assign(key.data(), key.size());
    value.assign_to(node.mapped());
    entries.insert(entries.end(), std::move(node));
}

// The cleared events become spares for the events of the next spin or chase: emitting then
// overwrites or reuses them instead of allocating. The event list is emptied at the start of
// every spin and chase.
void BattleModel::_clear_events() {
    for (engine::Record& event : events) {
        if (!event.is_object()) continue;
        if (spare_events_.size() < kMaxSpareEvents) {
            spare_events_.push_back(std::move(event));
        } else {
            event.get_ref<EventEntries&>().clear();  // spares the record's destructor its work list
        }
    }
    events.clear();
}

void BattleModel::_emit_state_changed() {
    if (events_muted_) return;
    state_changed.emit();
}

// --- Runs ---------------------------------------------------------------------------------------

void BattleModel::start_new_run(const CombatSnapshot& loadout_snapshot, std::int64_t selected_debt) {
    supply_ready = false;
    supply_used = false;
    purification_limit = 0;
    pollution_id.clear();

    equipment_snapshot = snapshot_is_empty(loadout_snapshot) ? EquipmentDB::empty_combat_snapshot() : loadout_snapshot;
    debt_level = engine::clamp_value<std::int64_t>(selected_debt, 0, MAX_DEBT_LEVEL);

    equipment_cost_remainder = 0;
    equipment_next_cost_reduction = 0;
    resonance_next_cost_reduction = 0;
    resonance_free_spin = false;
    last_lucky_triple = false;
    last_resonance_burst = false;

    player_hp = START_HP + _snapshot_stat("start_hp");

    stage_number = 1;
    player_level = 1;
    player_xp = 0;
    pending_level_ups = 0;
    icon_levels.clear();
    for (std::string_view icon : ContentDB::ICONS) icon_levels[std::string(icon)] = 1;

    charms.clear();
    records.clear();
    all_different_streak = 0;
    resonance_tuned_icon.clear();
    codex_boss_bonus_used = false;
    last_codex_boss_bonus = false;
    spin_count = 0;
    total_damage = 0;
    game_over = false;
    victory = false;
    awaiting_charm = false;

    start_stage(1);
}

void BattleModel::start_purification_action(const CombatSnapshot& loadout_snapshot, std::string_view affix) {
    // start_new_run clears the two action fields, so they are set after it; the second
    // start_stage(1) then gives the stage-1 monsters the affix (and announces stage 1 again).
    start_new_run(loadout_snapshot, 0);
    purification_limit = PURIFICATION_STAGES;
    const bool known = affix == "tide" || affix == "bloom" || affix == "murk";
    pollution_id = known ? std::string(affix) : std::string("tide");
    start_stage(1);
}

// --- Stages -------------------------------------------------------------------------------------

void BattleModel::start_stage(std::int64_t number) {
    number = engine::clamp_value<std::int64_t>(number, 1, RUN_STAGES);
    _set_up_stage_monsters(number);
    _apply_codex_boss_resonance();
    std::int64_t announced = number;
    stage_started.emit(announced);
    _emit_state_changed();
}

// The first three steps of a stage start: fields, monsters, the silent preparation.
void BattleModel::_set_up_stage_monsters(std::int64_t number) {
    stage_number = number;
    last_codex_boss_bonus = false;
    stage_spin_count = 0;
    selected_target = 0;
    monsters.clear();
    const StageRecord stage = ContentDB::stage(static_cast<int>(number));
    monsters.reserve(stage.monsters.size());
    for (const engine::Record& row : stage.monsters) monsters.push_back(_monster_for_stage(row));
    _prepare_round(false);
}

MonsterRecord BattleModel::_monster_for_stage(const engine::Record& row) const {
    MonsterRecord monster = row;
    std::int64_t hp = _num(row, "hp");
    if (debt_level > 0) {
        const std::int64_t percent = 100 + DEBT_MONSTER_HP_PERCENT[static_cast<std::size_t>(_debt_index())];
        hp = std::max<std::int64_t>(1, engine::round_div(hp * percent, 100));
    }
    if (purification_limit > 0 && pollution_id == kBloom) hp = std::max<std::int64_t>(1, engine::ceil_div(hp * 5, 4));
    monster["hp"] = hp;
    monster["max_hp"] = hp;
    monster["shield"] = 0;
    monster["alive"] = true;
    monster["phase_two"] = false;
    monster["residual_left"] = _num(row, "residual");
    monster["hatch_left"] = _num(row, "hatch");
    monster["block_left"] = _num(row, "block_first");
    monster["damage_counter"] = 0;
    monster["intercept_used"] = false;
    monster["phase_shell_used"] = false;
    return monster;
}

void BattleModel::configure_codex_boss_resonance(bool enabled) {
    codex_boss_resonance_enabled = enabled;
    _apply_codex_boss_resonance();
}

StageRecord BattleModel::stage_info() const {
    return ContentDB::stage(static_cast<int>(engine::clamp_value<std::int64_t>(stage_number, 1, RUN_STAGES)));
}

ScoreRecord BattleModel::current_score() const {
    ScoreRecord score = engine::Record::object();
    score["victory"] = victory;
    score["stage"] = stage_number;
    score["hp"] = player_hp;
    score["spins"] = spin_count;
    score["damage"] = total_damage;
    score["level"] = player_level;
    return score;
}

// --- Stage clear and the end of the run ---------------------------------------------------------

void BattleModel::_finish_stage() {
    _gain_stage_experience(stage_number);
    std::int64_t cleared = stage_number;
    stage_cleared.emit(cleared);

    if (purification_limit > 0 && stage_number >= purification_limit) {
        victory = true;
        pending_level_ups = 0;  // an action's level-ups are dropped
        _emit("victory");
        bool won = true;
        run_finished.emit(won);
        return;
    }
    const bool charm_stage = stage_number % 5 == 0 && stage_number < RUN_STAGES;
    if (charm_stage) {
        _gain_next_record();
        awaiting_charm = true;
        charm_choices = _make_charm_choices();
        _emit("charm_choice");
        return;
    }
    if (stage_number >= RUN_STAGES) {
        _win_run();
        return;
    }
    start_stage(stage_number + 1);
}

void BattleModel::_win_run() {
    victory = true;
    _gain_next_record();
    _emit("victory");
    bool won = true;
    run_finished.emit(won);
}

void BattleModel::_gain_next_record() {
    const std::vector<std::string>& table = ContentDB::records();
    if (records.size() < table.size()) records.push_back(table[records.size()]);
}

void BattleModel::_end_in_game_over() {
    game_over = true;
    _emit("game_over");
    bool won = false;
    run_finished.emit(won);
}

}  // namespace orvane
