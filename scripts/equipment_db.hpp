// The equipment tables: slots, rarities, armour sets, pet types, main stats, affixes and
// specials; the item factory (monster drops and items of a given slot and rarity); item names,
// stat lines, icon paths and scores; set bonuses, the empty combat snapshot and the combat
// profile. Constant data and functions; no state. Random draws come from the caller's
// generator, which they advance.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/record.hpp"
#include "engine/core/rng.hpp"

namespace orvane {

// One piece of armour or a pet, an open record with the keys
//   "id" ("eq_%08d"), "slot", "rarity", "set_id" ("" for pets), "pet_type" ("" for armour),
//   "name", "main_id", "main_value" (whole), "affixes" (list of EquipmentAffix), "locked" (bool).
using EquipmentItem = engine::Record;
// One affix of an item: "id" (an affix or special id), "value" (whole), "special" (bool).
using EquipmentAffix = engine::Record;
// The summed equipment stats a run starts with; see empty_combat_snapshot() for its keys.
// Readers take a missing key as 0.
using CombatSnapshot = engine::Record;

struct Rgb {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct RarityDef {
    std::string_view id;
    std::string_view name;  // shown to the player
    Rgb color;              // item names, loadout pockets, drop toasts
};

struct SlotDef {
    std::string_view id;
    std::string_view name;
    std::string_view main_stat_id;
    std::string_view main_stat_name;
    std::array<int, 6> main_values;               // by rarity index
    std::span<const std::string_view> affix_pool;  // in pool order
};

struct AffixRange {
    int low;
    int high;  // inclusive
};

struct AffixDef {
    std::string_view id;
    std::string_view name;
    std::string_view suffix;            // "%" or ""
    std::array<AffixRange, 6> ranges;   // by rarity index
};

struct SpecialDef {
    std::string_view id;
    std::string_view slot;
    int orange;                      // value on an orange item
    int red;                         // value on a red item
    std::string_view description;    // "%d" takes the value, "%%" writes a percent sign
};

struct SetBonusRule {
    int pieces;             // threshold: 2, 3 or 5
    std::string_view stat;
    int divisor;            // value = ceil(set power / divisor), at least 1
};

struct SetDef {
    std::string_view id;
    std::string_view name;
    std::array<SetBonusRule, 3> bonuses;  // by threshold
};

struct PetDef {
    std::string_view type;
    std::string_view name;
    std::string_view icon;
    std::string_view preferred_crop;
    int preferred_bonus_pct;
    int chase_hits;
    double chase_base;
    double chase_per_level;
    std::string_view ability;
};

// One entry of an active set bonus.
struct SetBonusEntry {
    int pieces = 0;          // the threshold reached: 2, 3 or 5
    std::string id;          // the stat id
    std::int64_t value = 0;

    engine::Record to_record() const;  // {"pieces", "id", "value"}
    friend bool operator==(const SetBonusEntry&, const SetBonusEntry&) = default;
};

// A set with at least two equipped armour pieces.
struct SetBonus {
    std::string set_id;
    int pieces = 0;                      // equipped pieces of the set, 2 to 5
    std::vector<SetBonusEntry> entries;  // by threshold

    engine::Record to_record() const;  // {"set_id", "pieces", "entries"}
    friend bool operator==(const SetBonus&, const SetBonus&) = default;
};

// A snapshot summed up for comparing items.
struct CombatProfile {
    std::int64_t survival = 0;
    std::int64_t single = 0;
    std::int64_t aoe = 0;
    friend bool operator==(const CombatProfile&, const CombatProfile&) = default;
};

namespace EquipmentDB {

inline constexpr std::array<std::string_view, 6> RARITIES = {"white", "green", "blue",
                                                             "purple", "orange", "red"};
inline constexpr std::array<std::string_view, 6> SLOTS = {"helmet", "bracers", "chest",
                                                          "legs", "boots", "pet"};
inline constexpr std::array<std::string_view, 5> ARMOR_SLOTS = {"helmet", "bracers", "chest",
                                                                "legs", "boots"};
inline constexpr std::array<std::string_view, 5> SET_IDS = {"scavenger", "filter_fungus",
                                                            "pipe_service", "mine_duty",
                                                            "old_guard"};
inline constexpr std::array<std::string_view, 4> PET_TYPE_IDS = {"basket_fungus", "moss_mouse",
                                                                 "pipe_mole", "rain_sparrow"};
inline constexpr std::string_view DEFAULT_PET_TYPE = "basket_fungus";
inline constexpr std::string_view PET_SLOT = "pet";

inline constexpr std::array<int, 6> SET_QUALITY_POINTS = {1, 2, 3, 4, 6, 9};
inline constexpr std::array<int, 6> NORMAL_AFFIX_COUNTS = {0, 1, 2, 3, 3, 3};
inline constexpr std::array<int, 6> SPECIAL_AFFIX_COUNTS = {0, 0, 0, 0, 1, 2};
inline constexpr double BOSS_PET_CHANCE = 0.25;
inline constexpr double NORMAL_PET_CHANCE = 0.05;
// Whole numbers read back from a save are clamped to 0..MAX_STORED_NUMBER, so later sums and
// increments can never overflow.
inline constexpr std::int64_t MAX_STORED_NUMBER = 1'000'000'000;

extern const std::array<RarityDef, 6> RARITY_DEFS;        // RARITY_NAMES and RARITY_COLORS
extern const std::array<SlotDef, 6> SLOT_DEFS;            // in SLOTS order
extern const std::array<SetDef, 5> SET_DEFS;              // in SET_IDS order
extern const std::array<PetDef, 4> PET_DEFS;              // in PET_TYPE_IDS order
extern const std::array<AffixDef, 14> AFFIX_DEFS;
extern const std::array<SpecialDef, 14> SPECIAL_DEFS;     // the order create_item lists them
extern const std::array<std::pair<std::string_view, int>, 2> FUSION_COIN_COSTS;  // by result
extern const std::array<std::pair<std::string_view, std::string_view>, 9> SET_STAT_NAMES;

// --- Lookups --------------------------------------------------------------------------------

// A text field of a record viewed in place; "" when missing or not text. Valid while the
// record is unchanged. For loops over many items, where get_text would copy every field.
std::string_view text_field(const engine::Record& record, std::string_view key);

int rarity_index(std::string_view rarity);          // -1 outside the table
std::string_view rarity_name(std::string_view rarity);  // "" outside the table
std::string_view slot_name(std::string_view slot);      // "" outside the table
std::string next_rarity(std::string_view rarity);   // "" for red and outside the table
Rgb rarity_color(std::string_view rarity);          // white (#ffffff) outside the table
int slot_index(std::string_view slot);              // index in SLOTS, -1 outside
bool is_armor_slot(std::string_view slot);
bool is_set_id(std::string_view set_id);
bool is_pet_type(std::string_view pet_type);

// Coins for fusing five items of this rarity: FUSION_COIN_COSTS of the next rarity, else 0.
int fusion_coin_cost(std::string_view rarity);
// 1 when fusing makes a red item (orange inputs), else 0.
int fusion_core_cost(std::string_view rarity);

std::string armor_set_name(std::string_view set_id);  // "拾荒" outside the table
// The table row itself, for reading; the default pet type's row outside the table.
const PetDef& pet_definition(std::string_view pet_type);
std::string pet_name(std::string_view pet_type);

// --- Items ----------------------------------------------------------------------------------

std::string item_name(std::string_view slot, std::string_view set_id,
                      std::string_view pet_type = DEFAULT_PET_TYPE);
std::string icon_path(std::string_view slot, std::string_view variant_id = "scavenger");
std::string item_icon_path(const EquipmentItem& item);

// Repairs set and pet type of an item read back from a save and rebuilds its name, in place.
EquipmentItem& normalize_item(EquipmentItem& item);

// A monster's drop: rarity from the stage's band, then the slot (unless `forced_slot` is a
// slot), then create_item.
EquipmentItem roll_drop(engine::Rng& rng, std::int64_t stage, bool is_boss,
                        std::string_view item_id, std::string_view forced_slot = "");
// An item of this slot and rarity; `forced_set` (a set id for armour, a pet type for a pet)
// replaces the hashed choice. Unknown rarities make white items, unknown slots helmets.
EquipmentItem create_item(engine::Rng& rng, std::string_view item_id, std::string_view slot,
                          std::string_view rarity, std::string_view forced_set = "");

// Drop weights per rarity index for a stage; each band sums to 100.
std::array<int, 6> rarity_weights(std::int64_t stage, bool is_boss);
// One draw from 1 to 100 against rarity_weights.
std::string roll_rarity(engine::Rng& rng, std::int64_t stage, bool is_boss);

std::string affix_text(const EquipmentAffix& affix);
std::string main_text(const EquipmentItem& item);
// rarity index x 10000 + main value x 10 + affix values (specials count 20 times).
std::int64_t item_score(const EquipmentItem& item);

// --- Set bonuses and the combat snapshot -----------------------------------------------------

std::vector<SetBonusEntry> set_bonus_entries(std::string_view set_id,
                                             const std::vector<EquipmentItem>& pieces);
std::string set_bonus_text(const SetBonusEntry& entry);
std::string set_progress_text(std::string_view set_id, const std::vector<EquipmentItem>& pieces);

// Every stat 0, "icon_pct" and "pattern_pct" with all their keys at 0, no specials, no sets.
CombatSnapshot empty_combat_snapshot();
// Adds a stat to a snapshot: icon affixes to "icon_pct", pattern affixes to "pattern_pct",
// anything else to the top-level number of that name.
void add_snapshot_stat(CombatSnapshot& snapshot, std::string_view stat_id, std::int64_t value);
CombatProfile combat_profile(const CombatSnapshot& snapshot);

}  // namespace EquipmentDB
}  // namespace orvane
