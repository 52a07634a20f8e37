// The exploration codex's tables: its four categories, the ids each lists, the entry of every
// id and the five collection sets. Monster and boss entries are derived from ContentDB; region
// and character entries are rows here. Constant data and lookups; no state. What the player has
// discovered lives with the root screen.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// A rectangle of an image in pixels: the frame of a character sheet that the codex shows.
struct CodexFrame {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const CodexFrame&) const = default;
};

// One codex entry. Which fields are filled depends on the category; the others stay empty:
//   monsters, bosses: id, name, art, place, ability, drop, story
//   regions:          id, name, art, stages, story
//   characters:       id, name, art, region, place, ability, story
struct CodexEntry {
    std::string id;
    std::string name;
    std::string art;                   // image path
    std::optional<CodexFrame> region;  // the frame of `art` to show; characters only
    std::string place;                 // where it is met ("出现地点")
    std::string stages;                // a region's stage span, shown in place of `place`
    std::string ability;
    std::string drop;
    std::string story;

    bool empty() const { return id.empty(); }
};

// A collection set: while every member of `category` is discovered, its ability works.
struct CodexSet {
    std::string id;
    std::string name;
    std::string category;
    std::vector<std::string> members;  // entry ids of `category`
    std::string ability;               // the ability's name
    std::string desc;                  // the ability as the player reads it

    bool empty() const { return id.empty(); }
};

namespace ExplorationCodexDB {

// The order of the tabs, of the saved codex lists and of every loop over categories.
inline constexpr std::array<std::string_view, 4> CATEGORY_ORDER = {"monsters", "bosses", "regions",
                                                                    "characters"};
// Display name and accent colour of each category, index for index with CATEGORY_ORDER.
inline constexpr std::array<std::string_view, 4> CATEGORY_NAMES = {"怪物", "Boss", "区域", "角色"};
inline constexpr std::array<std::string_view, 4> CATEGORY_COLORS = {"#79d6bd", "#ff9a76", "#8fc8ff",
                                                                     "#ffe08a"};

// Card order of the two monster tabs; together they hold every monster of ContentDB once.
inline constexpr std::array<std::string_view, 31> MONSTER_IDS = {
    "red_fungus", "medicine_fungus", "crawler_fungus", "spore_fungus", "red_fungus_b",
    "medicine_fungus_b", "crawler_fungus_b", "spore_fungus_b", "echo", "nest",
    "echo_b", "nest_b", "lizard", "mage", "lizard_b",
    "mage_b", "shell_bug", "healer", "life_sac", "egg",
    "dragon", "supply", "guard", "sticky", "bat",
    "curve_shield", "long_shield", "timekeeper", "two_eye", "three_eye",
    "crystal_guard"};
inline constexpr std::array<std::string_view, 13> BOSS_IDS = {
    "fungus_king", "fungus_king_b", "echo_boss", "echo_boss_b", "crystal_boss",
    "crystal_boss_b", "shell_boss", "egg_boss", "miner_boss", "belly_boss",
    "shield_boss", "clock_boss", "mainframe"};

inline constexpr int ZONE_COUNT = 12;
inline constexpr int STAGES_PER_ZONE = 5;
inline constexpr std::string_view UNKNOWN_ZONE_NAME = "未知区域";
inline constexpr std::string_view MONSTER_ART_DIR = "assets/monsters/";
inline constexpr std::string_view REGION_ART_DIR = "assets/codex/regions/";

bool is_category(std::string_view category);
// "" for a category outside CATEGORY_ORDER.
std::string_view category_name(std::string_view category);
std::string_view category_color(std::string_view category);

const std::vector<CodexEntry>& region_entries();     // REGION_ENTRIES, in card order, art filled in
const std::vector<CodexEntry>& character_entries();  // CHARACTER_ENTRIES, in card order
const std::vector<CodexSet>& sets();                 // SETS, in table order

// The ids of a category in card order; empty for any other category.
std::vector<std::string> ids(std::string_view category);
// A fresh entry; empty when the category's source has no such id.
CodexEntry entry(std::string_view category, std::string_view entry_id);
// "bosses" for an id of BOSS_IDS, otherwise "monsters" (also for ids of no table).
std::string_view category_for_monster(std::string_view monster_id);
// "zone_01" .. "zone_12", five stages a zone; stages out of 1..60 fall into the end zones.
std::string zone_id_for_stage(int stage);
// Copies of the sets of a category, in table order.
std::vector<CodexSet> sets_for_category(std::string_view category);
// A copy of the set, or an empty set for an unknown id.
CodexSet set_by_id(std::string_view set_id);
// The lowest stage (1..60) listing the monster; 0 when none does.
int first_stage_for_monster(std::string_view monster_id);

}  // namespace ExplorationCodexDB
}  // namespace orvane
