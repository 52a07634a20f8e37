// The battle's content tables: reel icons, charms and their recipes, lore records, monsters
// and the sixty stages. Constant data and lookups; no state.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/record.hpp"

namespace orvane {

// One charm. `tier` is "base" or "evolved"; an empty tier counts as base.
struct CharmRecord {
    std::string id;
    std::string name;
    std::string tier;
    std::string desc;

    bool empty() const { return id.empty(); }
    bool is_base() const { return tier != "evolved"; }
};

// Two base charms `a` and `b` that fuse into the evolved charm `result`.
struct CharmRecipe {
    std::string a;
    std::string b;
    std::string result;

    bool empty() const { return result.empty(); }
};

// One stage: its number (1..60), zone title and fresh monster records, left to right.
struct StageRecord {
    int number = 0;
    std::string title;
    std::vector<engine::Record> monsters;
};

namespace ContentDB {

inline constexpr std::array<std::string_view, 5> ICONS = {"blade", "fire", "frost", "time", "vortex"};
inline constexpr int STAGE_COUNT = 60;
inline constexpr int RECORD_COUNT = 12;
// The boss of the first zone carries a preloaded image: the same file as its asset.
inline constexpr std::string_view FUNGUS_KING_TEXTURE = "assets/monsters/fungus/boss.png";

// Whether the id is one of the five reel icons.
bool is_icon(std::string_view id);
// The display name of a reel icon; "" for an id that is no icon.
std::string_view icon_name(std::string_view icon);

const std::vector<CharmRecord>& charms();          // CHARMS, in table order
const std::vector<CharmRecipe>& charm_recipes();   // CHARM_RECIPES, in table order
const std::vector<std::string>& records();         // RECORDS, the twelve lore lines

// The table row itself, for reading; an empty record for an unknown id.
const CharmRecord& charm_by_id(std::string_view id);
// Independent copies of the ten base charms, in table order.
std::vector<CharmRecord> base_charms();
CharmRecipe recipe_for_component(std::string_view id);
CharmRecipe recipe_for_result(std::string_view id);
std::string recipe_partner(std::string_view id);
std::string recipe_text_for_charm(std::string_view id);

// The ids of MONSTERS in table order.
const std::vector<std::string>& monster_ids();
bool has_monster(std::string_view id);
// The table row of a monster as it stands (without "id"); an empty object for an unknown id.
const engine::Record& monster_row(std::string_view id);
// A deep copy of the row with "id" set and every key of `overrides` written over it.
// An unknown id gives a record holding only "id" and the overrides.
engine::Record monster(std::string_view id, const engine::Record& overrides = engine::empty_object());

// A new stage record; numbers outside 1..60 are clamped into range.
StageRecord stage(int number);
// The monster ids of a stage, left to right. These three clamp `number` like `stage`.
const std::vector<std::string>& stage_monster_ids(int number);
std::string_view stage_title(int number);
// Every fifth stage: it holds bosses only (two at stage 60).
bool is_boss_stage(int number);

}  // namespace ContentDB
}  // namespace orvane
