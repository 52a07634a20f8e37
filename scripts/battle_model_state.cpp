// BattleModel: the saved record of a run (RunState), written whole and read back field by field
// with defaults and clamps, and the mending of a restored run that could not go on.
#include <algorithm>

#include "scripts/battle_model.hpp"

namespace orvane {

namespace {

// The picture of a monster that no table row names.
constexpr std::string_view kFallbackMonsterAsset = "fungus/29.png";

bool is_pattern(std::string_view pattern) { return pattern == "different" || pattern == "pair" || pattern == "triple"; }

// A saved count: whole, at least 0 and at most the bound.
std::int64_t saved_count(const engine::Record& saved, std::string_view key, std::int64_t fallback = 0) {
    return std::clamp<std::int64_t>(engine::get_int(saved, key, fallback), 0, BattleModel::NUMBER_LIMIT);
}

std::int64_t saved_clamped(const engine::Record& saved, std::string_view key, std::int64_t fallback, std::int64_t low,
                           std::int64_t high) {
    return std::clamp<std::int64_t>(engine::get_int(saved, key, fallback), low, high);
}

std::vector<std::string> saved_texts(const engine::Record& saved, std::string_view key) {
    std::vector<std::string> texts;
    for (const engine::Record& entry : engine::get_list(saved, key))
        if (entry.is_string()) texts.push_back(entry.get_ref<const std::string&>());
    return texts;
}

std::array<std::string, 3> saved_reels(const engine::Record& saved) {
    const engine::Record& list = engine::get_list(saved, "reel_result");
    const bool usable = list.size() == 3 && std::all_of(list.begin(), list.end(), [](const engine::Record& entry) {
                            return entry.is_string() && ContentDB::is_icon(entry.get_ref<const std::string&>());
                        });
    if (!usable) return {"blade", "fire", "frost"};
    return {list[0].get_ref<const std::string&>(), list[1].get_ref<const std::string&>(),
            list[2].get_ref<const std::string&>()};
}

// Offers are rebuilt from the table by id; an id the table lacks is dropped.
std::vector<CharmRecord> saved_charm_choices(const engine::Record& saved) {
    std::vector<CharmRecord> choices;
    for (const engine::Record& entry : engine::get_list(saved, "charm_choices")) {
        const CharmRecord& row = ContentDB::charm_by_id(engine::get_text(entry, "id"));
        if (!row.empty()) choices.push_back(row);
    }
    return choices;
}

engine::Record charm_record(const CharmRecord& charm) {
    engine::Record record = engine::Record::object();
    record["id"] = charm.id;
    record["name"] = charm.name;
    record["tier"] = charm.tier;
    record["desc"] = charm.desc;
    return record;
}

}  // namespace

// --- Save ---------------------------------------------------------------------------------------

RunState BattleModel::save_state() const {
    engine::Record saved_monsters = engine::Record::array();
    for (const MonsterRecord& monster : monsters) {
        MonsterRecord copy = monster;
        if (copy.is_object()) copy.erase("texture");  // an image handle is never saved
        saved_monsters.push_back(std::move(copy));
    }
    engine::Record choices = engine::Record::array();
    for (const CharmRecord& charm : charm_choices) choices.push_back(charm_record(charm));

    RunState state = engine::Record::object();
    state["version"] = RUN_STATE_VERSION;
    state["rng_state"] = rng_->state_text();
    state["player_hp"] = player_hp;
    state["stage_number"] = stage_number;
    state["monsters"] = std::move(saved_monsters);
    state["charms"] = charms;
    state["records"] = records;
    state["selected_target"] = selected_target;
    state["all_different_streak"] = all_different_streak;
    state["resonance_tuned_icon"] = resonance_tuned_icon;
    state["debt_level"] = debt_level;
    state["spin_count"] = spin_count;
    state["total_damage"] = total_damage;
    state["stage_spin_count"] = stage_spin_count;
    state["reel_result"] = reel_result;
    state["awaiting_charm"] = awaiting_charm;
    state["charm_choices"] = std::move(choices);
    state["last_spin_cost"] = last_spin_cost;
    state["last_pattern"] = last_pattern;
    state["player_level"] = player_level;
    state["player_xp"] = player_xp;
    state["pending_level_ups"] = pending_level_ups;
    state["icon_levels"] = icon_levels;
    state["equipment_snapshot"] = equipment_snapshot;
    state["equipment_cost_remainder"] = equipment_cost_remainder;
    state["equipment_next_cost_reduction"] = equipment_next_cost_reduction;
    state["resonance_next_cost_reduction"] = resonance_next_cost_reduction;
    state["resonance_free_spin"] = resonance_free_spin;
    state["codex_boss_bonus_used"] = codex_boss_bonus_used;
    state["supply_ready"] = supply_ready;
    state["supply_used"] = supply_used;
    state["purification_limit"] = purification_limit;
    state["pollution_id"] = pollution_id;
    state["game_over"] = game_over;
    state["victory"] = victory;
    return state;
}

// --- Restore ------------------------------------------------------------------------------------

bool BattleModel::restore_state(const RunState& saved) {
    if (!_run_state_acceptable(saved)) return false;
    events_muted_ = true;  // restoring emits nothing, whatever it mends
    _load_run_state(saved);
    ensure_default_resonance_selection();
    _mend_restored_run();
    events_muted_ = false;
    return true;
}

bool BattleModel::_run_state_acceptable(const RunState& saved) {
    const std::int64_t version = engine::get_int(saved, "version", 0);
    if (version < 1 || version > RUN_STATE_VERSION) return false;
    const std::int64_t stage = engine::get_int(saved, "stage_number", 0);
    if (stage < 1 || stage > RUN_STAGES) return false;
    const std::int64_t hp = engine::get_int(saved, "player_hp", 0);
    if (hp < 0 || (hp == 0 && !engine::get_bool(saved, "game_over", false))) return false;
    return !engine::get_list(saved, "monsters").empty();
}

// Every field in the order of the record, with its default and clamp. Counters and life are
// bounded so that the rules' `+ 1` and `+ heal` cannot overflow.
void BattleModel::_load_run_state(const RunState& saved) {
    player_hp = saved_count(saved, "player_hp");
    stage_number = engine::get_int(saved, "stage_number", 1);

    monsters.clear();
    for (const engine::Record& entry : engine::get_list(saved, "monsters"))
        monsters.push_back(_restored_monster(entry));

    charms.clear();  // only charms of the table: an unknown id has no effect, name or picture
    for (std::string& id : saved_texts(saved, "charms"))
        if (!ContentDB::charm_by_id(id).empty()) charms.push_back(std::move(id));
    records = saved_texts(saved, "records");
    selected_target = saved_clamped(saved, "selected_target", 0, 0, static_cast<std::int64_t>(monsters.size()) - 1);
    all_different_streak = saved_count(saved, "all_different_streak");
    resonance_tuned_icon = engine::get_text(saved, "resonance_tuned_icon");
    if (!ContentDB::is_icon(resonance_tuned_icon)) resonance_tuned_icon.clear();
    debt_level = saved_clamped(saved, "debt_level", 0, 0, MAX_DEBT_LEVEL);
    spin_count = saved_count(saved, "spin_count");
    total_damage = saved_count(saved, "total_damage");
    stage_spin_count = saved_count(saved, "stage_spin_count");
    reel_result = saved_reels(saved);
    awaiting_charm = engine::get_bool(saved, "awaiting_charm", false);
    charm_choices = saved_charm_choices(saved);
    last_spin_cost = saved_count(saved, "last_spin_cost", 2);
    last_pattern = engine::get_text(saved, "last_pattern", "different");
    if (!is_pattern(last_pattern)) last_pattern = "different";
    player_level = saved_clamped(saved, "player_level", 1, 1, PLAYER_MAX_LEVEL);
    player_xp = saved_count(saved, "player_xp");
    pending_level_ups = saved_count(saved, "pending_level_ups");

    const engine::Record& saved_levels = engine::get_object(saved, "icon_levels");
    icon_levels.clear();  // only icons keep a level: an upgrade must raise a reel icon
    for (std::string_view icon : ContentDB::ICONS)
        icon_levels[std::string(icon)] = saved_clamped(saved_levels, icon, 1, 1, ICON_MAX_LEVEL);

    // Snapshot stats are read through bounded readers, so the copy is kept as saved.
    const auto snapshot = saved.find("equipment_snapshot");
    const bool snapshot_saved = snapshot != saved.end() && snapshot->is_object();
    equipment_snapshot = snapshot_saved ? *snapshot : EquipmentDB::empty_combat_snapshot();

    equipment_cost_remainder = saved_clamped(saved, "equipment_cost_remainder", 0, 0, 99);
    equipment_next_cost_reduction = saved_clamped(saved, "equipment_next_cost_reduction", 0, 0, 1);
    resonance_next_cost_reduction = saved_clamped(saved, "resonance_next_cost_reduction", 0, 0, 3);
    resonance_free_spin = engine::get_bool(saved, "resonance_free_spin", false);
    codex_boss_bonus_used = engine::get_bool(saved, "codex_boss_bonus_used", false);
    supply_used = engine::get_bool(saved, "supply_used", false);
    supply_ready = engine::get_bool(saved, "supply_ready", false) && !supply_used;
    purification_limit =
        engine::get_int(saved, "purification_limit", 0) == PURIFICATION_STAGES ? PURIFICATION_STAGES : 0;
    pollution_id = purification_limit > 0 ? engine::get_text(saved, "pollution_id") : std::string();
    game_over = engine::get_bool(saved, "game_over", false);
    victory = engine::get_bool(saved, "victory", false);

    _clear_events();
    damage_scale_remainders.clear();
    brittle = 0;
    equipment_secondary_context_pct = 0;

    // Text that is not a whole signed 64-bit decimal counts as absent: the generator keeps its state.
    const std::string rng_state = engine::get_text(saved, "rng_state");
    if (!rng_state.empty()) rng_->set_state_text(rng_state);
}

// A saved monster keeps every field and its slot, but its picture comes from the table by id
// (the save never chooses a path), and the image handle only from the table.
MonsterRecord BattleModel::_restored_monster(const engine::Record& saved) {
    MonsterRecord monster = saved.is_object() ? saved : engine::Record::object();
    // Its counts read back as whole numbers in 0..NUMBER_LIMIT, as the run's own counts do.
    for (std::string_view key : {"hp", "max_hp", "shield", "residual_left", "hatch_left", "block_left", "damage_counter"}) {
        if (auto it = monster.find(key); it != monster.end()) *it = saved_count(saved, key);
    }
    const std::string id = engine::get_text(monster, "id");
    const engine::Record& row = ContentDB::monster_row(id);
    const bool known = ContentDB::has_monster(id);
    monster["asset"] =
        known ? engine::get_text(row, "asset", kFallbackMonsterAsset) : std::string(kFallbackMonsterAsset);
    monster.erase("texture");
    if (known && engine::has_key(row, "texture")) monster["texture"] = engine::get_text(row, "texture");
    return monster;
}

// A restored run that could not go on is set going again, silently: a charm choice at the
// last stage leads nowhere and is dropped; a stage with nobody alive and nothing open is set up
// again; a choice whose offers cannot be taken gets a new offer; level-ups beyond the icon
// upgrades left are dropped.
void BattleModel::_mend_restored_run() {
    const bool run_open = !game_over && !victory;
    if (awaiting_charm && stage_number >= RUN_STAGES) {
        awaiting_charm = false;
        charm_choices.clear();
    }
    if (run_open && !awaiting_charm && _alive_count() == 0) _set_up_stage_monsters(stage_number);
    const bool takeable = std::any_of(charm_choices.begin(), charm_choices.end(),
                                      [this](const CharmRecord& offer) { return _offer_is_takeable(offer); });
    if (awaiting_charm && !takeable) charm_choices = _make_charm_choices();
    pending_level_ups = std::min(pending_level_ups, _icon_upgrades_left());
}

}  // namespace orvane
