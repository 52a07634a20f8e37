// Shared by the fuzz targets: fresh models on a fixed clock, and the checks every restored
// model must pass. A failed check prints what broke and aborts, so libFuzzer keeps the input.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/clock.hpp"
#include "engine/core/record.hpp"
#include "scripts/battle_model.hpp"
#include "scripts/beaver_db.hpp"
#include "scripts/beaver_state.hpp"
#include "scripts/content_db.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/cultivation_state.hpp"
#include "scripts/equipment_db.hpp"
#include "scripts/equipment_inventory.hpp"
#include "scripts/purification_state.hpp"
#include "scripts/ranch_db.hpp"

namespace fuzz {

// The wall clock of every model: 2027-01-15, so saved times around now give small offline spans.
inline constexpr double NOW = 1'800'000'000.0;

// The clock is a function-local static, built on the first call and shared by every later one.
// Time never moves between two loads, so a model saved and restored again sees no elapsed time,
// and the round trip documents can be compared exactly.
inline const engine::Clock& clock() {
    static const engine::FakeClock fixed{NOW, 0};
    return fixed;
}

// Because it is marked noreturn, code after a failed check can rely on the condition, as
// check_same does by ending in this call.
[[noreturn]] inline void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz check failed: %s %s\n", what, detail.c_str());
    std::abort();
}

// The do/while wrapper makes the check one statement, so it can be the unbraced body of a for or
// if and still take its semicolon. The detail expression sits inside the if, so its to_string or
// dump runs only on failure. A comma in the condition must be inside parentheses, or the
// preprocessor splits the arguments there.
#define FUZZ_CHECK(cond, detail) \
    do {                         \
        if (!(cond)) ::fuzz::fail(#cond, detail); \
    } while (0)

// The sign test alone already rejects NaN, but it would let positive infinity through; isfinite
// stops that. 0.0 passes, -0.5 and infinity fail.
inline bool finite_at_least_zero(double v) { return std::isfinite(v) && v >= 0.0; }

// A run that was restored or started.
inline void check_battle(const orvane::BattleModel& m) {
    using namespace orvane;
    // Stages count from 1, so 0 fails and RUN_STAGES itself still passes.
    FUZZ_CHECK(m.stage_number >= 1 && m.stage_number <= BattleModel::RUN_STAGES, std::to_string(m.stage_number));
    FUZZ_CHECK(m.player_hp >= 0, std::to_string(m.player_hp));
    FUZZ_CHECK(m.debt_level >= 0 && m.debt_level <= BattleModel::MAX_DEBT_LEVEL, std::to_string(m.debt_level));
    FUZZ_CHECK(m.player_level >= 1 && m.player_level <= BattleModel::PLAYER_MAX_LEVEL, std::to_string(m.player_level));
    FUZZ_CHECK(m.player_xp >= 0, std::to_string(m.player_xp));
    FUZZ_CHECK(m.pending_level_ups >= 0, std::to_string(m.pending_level_ups));
    FUZZ_CHECK(m.spin_count >= 0 && m.stage_spin_count >= 0, std::to_string(m.spin_count));
    FUZZ_CHECK(m.total_damage >= 0, std::to_string(m.total_damage));
    FUZZ_CHECK(m.all_different_streak >= 0, std::to_string(m.all_different_streak));
    FUZZ_CHECK(m.last_spin_cost >= 0, std::to_string(m.last_spin_cost));
    // An empty string means no icon is tuned and skips the lookup; any other text must be a known
    // icon.
    FUZZ_CHECK(m.resonance_tuned_icon.empty() || ContentDB::is_icon(m.resonance_tuned_icon), m.resonance_tuned_icon);
    // An empty result from charm_by_id counts as an unknown id. Owned charms and offered choices
    // are tested alike, since choose_charm can take an offer in the next step.
    for (const auto& id : m.charms) FUZZ_CHECK(!ContentDB::charm_by_id(id).empty(), id);
    for (const auto& c : m.charm_choices) FUZZ_CHECK(!ContentDB::charm_by_id(c.id).empty(), c.id);
    for (const auto& [icon, level] : m.icon_levels) {
        FUZZ_CHECK(ContentDB::is_icon(icon), icon);
        // An icon listed here has at least level 1; an entry holding 0 fails.
        FUZZ_CHECK(level >= 1 && level <= BattleModel::ICON_MAX_LEVEL, icon + " " + std::to_string(level));
    }
    for (const auto& icon : m.reel_result) FUZZ_CHECK(ContentDB::is_icon(icon), icon);
    // A saved monster keeps its own fields and, with an id the table lacks, the fallback
    // picture (BattleModel::_restored_monster); its numbers must still be valid.
    for (const auto& monster : m.monsters) {
        FUZZ_CHECK(engine::get_int(monster, "hp", 0) >= 0, monster.dump());
        FUZZ_CHECK(engine::get_int(monster, "max_hp", 0) >= 0, monster.dump());
    }
}

inline void check_equipment(const orvane::EquipmentInventory& e) {
    using namespace orvane;
    FUZZ_CHECK(e.inverse_time_cores() >= 0, std::to_string(e.inverse_time_cores()));
    FUZZ_CHECK(e.pet_pity() >= 0, std::to_string(e.pet_pity()));
    FUZZ_CHECK(e.next_id() >= 1, std::to_string(e.next_id()));
    for (const auto& item : e.items()) {
        FUZZ_CHECK(!engine::get_text(item, "id").empty(), item.dump());
        // A negative index means the name is not in the table, so an item with a missing or
        // misspelled slot or rarity fails here.
        FUZZ_CHECK(EquipmentDB::slot_index(engine::get_text(item, "slot")) >= 0, item.dump());
        FUZZ_CHECK(EquipmentDB::rarity_index(engine::get_text(item, "rarity")) >= 0, item.dump());
        const std::string set_id = engine::get_text(item, "set_id");
        // Belonging to a set is optional, but a set id that is present must be known.
        FUZZ_CHECK(set_id.empty() || EquipmentDB::is_set_id(set_id), item.dump());
    }
    // The named copy keeps the record alive for the whole loop. Calling items() directly on a
    // returned temporary could leave the loop reading a destroyed object.
    const engine::Record equipped = e.equipped();
    for (const auto& [slot, id] : equipped.items()) {
        // A slot whose value is not a string, or is empty, counts as bare.
        if (!id.is_string() || id.get<std::string>().empty()) continue;
        // Both views must agree: the id is reported as equipped, and the inventory still holds an
        // item with that id.
        FUZZ_CHECK(e.is_equipped(id.get<std::string>()) && !e.item_by_id(id.get<std::string>()).empty(),
                   slot + " " + id.dump());
    }
}

inline void check_wallet(const orvane::CultivationState& w) {
    using namespace orvane;
    // Amounts run from 0 to MAX_WHOLE, both included; coins, seeds, produce and ranch goods share
    // this range.
    const auto whole = [](std::int64_t v) { return v >= 0 && v <= CultivationState::MAX_WHOLE; };
    FUZZ_CHECK(whole(w.coins), std::to_string(w.coins));
    for (const auto& [id, n] : w.seeds) FUZZ_CHECK(CultivationDB::is_crop(id) && whole(n), id + " " + std::to_string(n));
    for (const auto& [id, n] : w.produce) FUZZ_CHECK(CultivationDB::is_crop(id) && whole(n), id + " " + std::to_string(n));
    // The number of plots is fixed, so a save with fewer or more entries must still end up with
    // exactly PLOT_COUNT.
    FUZZ_CHECK(w.plots.size() == CultivationState::PLOT_COUNT, std::to_string(w.plots.size()));
    for (const auto& plot : w.plots) {
        // An empty crop id marks an unplanted plot, whose remaining time must be valid all the
        // same.
        FUZZ_CHECK(plot.crop_id.empty() || CultivationDB::is_crop(plot.crop_id), plot.crop_id);
        FUZZ_CHECK(finite_at_least_zero(plot.remaining), std::to_string(plot.remaining));
    }
    for (const auto& [type, pet] : w.pet_progress) {
        FUZZ_CHECK(EquipmentDB::is_pet_type(type), type);
        FUZZ_CHECK(pet.level >= 1 && pet.xp >= 0, type + " " + std::to_string(pet.level) + " " + std::to_string(pet.xp));
    }
    for (const auto& [id, n] : w.ranch_inventory) FUZZ_CHECK(RanchDB::is_item(id) && whole(n), id + " " + std::to_string(n));
    for (const auto& animal : w.ranch_animals) {
        FUZZ_CHECK(RanchDB::is_animal_type(animal.type), animal.type);
        FUZZ_CHECK(finite_at_least_zero(animal.age) && finite_at_least_zero(animal.progress), animal.id);
        // Weight and position need only be finite here; no sign or range is required of them.
        FUZZ_CHECK(std::isfinite(animal.weight) && std::isfinite(animal.x) && std::isfinite(animal.y), animal.id);
    }
    // Strictly positive, unlike the stored amounts above: an output of 0 on the ground fails.
    for (const auto& out : w.ranch_ground_outputs) FUZZ_CHECK(out.amount > 0, std::to_string(out.amount));
    FUZZ_CHECK(finite_at_least_zero(w.ranch_feed_units), std::to_string(w.ranch_feed_units));
    FUZZ_CHECK(w.next_ranch_animal_id >= 1 && w.next_ranch_output_id >= 1, std::to_string(w.next_ranch_animal_id));
    for (const auto& [id, n] : w.daily_counters) FUZZ_CHECK(n >= 0, id + " " + std::to_string(n));
    for (const auto& order : w.merchant_orders) FUZZ_CHECK(order.coins >= 0, std::to_string(order.coins));
    for (const auto& task : w.daily_tasks) FUZZ_CHECK(task.target >= 0, std::to_string(task.target));
}

inline void check_beavers(const orvane::BeaverState& b) {
    using namespace orvane;
    FUZZ_CHECK(b.building_stage >= 0 && b.building_stage <= 2, std::to_string(b.building_stage));
    for (const auto& [id, entry] : b.beavers) {
        FUZZ_CHECK(BeaverDB::is_beaver(id), id);
        FUZZ_CHECK(entry.loyalty >= 0 && entry.loyalty <= BeaverDB::MAX_LOYALTY, id + " " + std::to_string(entry.loyalty));
        // Zero is the lowest cursor; no upper limit is tested against the number of lines.
        FUZZ_CHECK(entry.dialogue_cursor >= 0 && entry.reply_cursor >= 0, id);
    }
    for (const auto& id : b.dispatch_workers) FUZZ_CHECK(id.empty() || BeaverDB::is_beaver(id), id);  // "": job open
}

inline void check_station(const orvane::PurificationState& p) {
    using namespace orvane;
    FUZZ_CHECK(p.stage >= 0 && p.stage <= PurificationState::FINAL_STAGE, std::to_string(p.stage));
    FUZZ_CHECK(p.supplies >= 0 && p.supplies <= PurificationState::MAX_SUPPLIES, std::to_string(p.supplies));
    FUZZ_CHECK(p.harvest_total >= 0 && p.pickup_total >= 0, std::to_string(p.harvest_total));
    FUZZ_CHECK(p.badges >= 0, std::to_string(p.badges));
    FUZZ_CHECK(std::isfinite(p.construction_remaining) && p.construction_remaining >= 0.0,
               std::to_string(p.construction_remaining));
}

// Prints both documents and their JSON patch, then aborts.
inline void check_same(const engine::Record& first, const engine::Record& second, const char* what) {
    if (first == second) return;
    // The patch lists the steps that turn first into second, so its values come from second:
    // {"a":1} against {"a":2} gives a replace of /a with 2. Callers pass the earlier save as
    // first, so a field lost on reloading shows as a remove.
    fail(what, engine::Record::diff(first, second).dump());
}

}  // namespace fuzz
