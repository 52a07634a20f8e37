/*
 * Pins the codex lookups with GoogleTest, partly against literal expected text and partly against
 * values recomputed from ContentDB. The usual path is a category passed to ids(), an id from that
 * list passed to entry(), and then checks on the fields of the returned record; sets are tested by
 * resolving their members back through ids(). The tests share no fixture or mutable state, so they
 * can run in any order. Expected strings are compared exactly, which means a change of wording,
 * spacing or punctuation in the codex text must be repeated here.
 */
#include "scripts/exploration_codex_db.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/core/record.hpp"
#include "scripts/content_db.hpp"

namespace {

using namespace orvane;
namespace Codex = orvane::ExplorationCodexDB;

// Templated on the list type so that the same linear search serves codex id lists and ContentDB
// stage lists, whatever container each returns.
template <typename List>
bool contains(const List& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

TEST(ExplorationCodexCategories, OrderNamesColoursAndCounts) {
    struct Case {
        const char* category;
        const char* name;
        const char* color;
        std::size_t count;
    };
    const Case cases[] = {
        {"monsters", "怪物", "#79d6bd", 31},
        {"bosses", "Boss", "#ff9a76", 13},
        {"regions", "区域", "#8fc8ff", 15},
        {"characters", "角色", "#ffe08a", 6},
    };
    std::size_t total = 0;
    // The row index doubles as the position in CATEGORY_ORDER, so the rows of cases must stay in
    // display order.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.category);
        EXPECT_EQ(Codex::CATEGORY_ORDER[i], c.category);
        EXPECT_TRUE(Codex::is_category(c.category));
        EXPECT_EQ(Codex::category_name(c.category), c.name);
        EXPECT_EQ(Codex::category_color(c.category), c.color);
        const std::vector<std::string> ids = Codex::ids(c.category);
        EXPECT_EQ(ids.size(), c.count);
        // Every listed id has an entry in its own category, and no id is listed twice.
        for (const std::string& id : ids) EXPECT_EQ(Codex::entry(c.category, id).id, id);
        std::vector<std::string> sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        // Sorting a copy brings equal ids next to each other, so adjacent_find reaching the end
        // proves there are no duplicates.
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
        total += ids.size();
    }
    // 31 + 13 + 15 + 6 = 65. Adding an entry to the codex means updating both its category's count
    // and this total.
    EXPECT_EQ(total, 65u);

    // Near misses are deliberate: matching is case-sensitive ("Monsters") and needs the plural key
    // ("boss" fails). An unknown category yields empty results, not a fallback category.
    for (const char* other : {"", "Monsters", "boss", "items"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(Codex::is_category(other));
        EXPECT_TRUE(Codex::ids(other).empty());
        EXPECT_EQ(Codex::category_name(other), "");
        EXPECT_EQ(Codex::category_color(other), "");
    }
}

// The two lists are joined and sorted, then compared with the sorted monster table as vectors
// rather than sets. A monster missing from both lists, or present in both, therefore makes the
// comparison fail. The loop afterwards ties the split to the "boss" flag in each row.
TEST(ExplorationCodexMonsters, TwoListsHoldEveryMonsterOnceAndBossesAreTheBossRows) {
    std::vector<std::string> listed = Codex::ids("monsters");
    const std::vector<std::string> bosses = Codex::ids("bosses");
    listed.insert(listed.end(), bosses.begin(), bosses.end());
    std::vector<std::string> table = ContentDB::monster_ids();
    std::sort(listed.begin(), listed.end());
    std::sort(table.begin(), table.end());
    EXPECT_EQ(listed, table);

    for (const std::string& id : ContentDB::monster_ids()) {
        SCOPED_TRACE(id);
        const bool boss = engine::get_bool(ContentDB::monster_row(id), "boss");
        EXPECT_EQ(contains(bosses, id), boss);
        EXPECT_EQ(Codex::category_for_monster(id), boss ? "bosses" : "monsters");
    }
    // An unknown or empty id falls back to "monsters", so this result says nothing about whether
    // the monster exists.
    EXPECT_EQ(Codex::category_for_monster("no_such_monster"), "monsters");
    EXPECT_EQ(Codex::category_for_monster(""), "monsters");
}

TEST(ExplorationCodexMonsters, FirstStageIsTheLowestStageListingTheMonster) {
    for (const std::string& id : ContentDB::monster_ids()) {
        SCOPED_TRACE(id);
        const int first = Codex::first_stage_for_monster(id);
        // These are ASSERTs because first is used as a stage number below, and 0 means not found.
        // A failure ends the whole test, leaving the remaining monsters unchecked.
        ASSERT_GE(first, 1);
        ASSERT_LE(first, ContentDB::STAGE_COUNT);
        EXPECT_TRUE(contains(ContentDB::stage_monster_ids(first), id));
        // Checking that no earlier stage lists the id is what makes the result the lowest stage;
        // the loop does nothing when first is 1.
        for (int earlier = 1; earlier < first; ++earlier)
            EXPECT_FALSE(contains(ContentDB::stage_monster_ids(earlier), id)) << "stage " << earlier;
    }
    // echo_b first shows in stage 14, ahead of its own zone; the egg's hatchling is met in 37.
    EXPECT_EQ(Codex::first_stage_for_monster("echo_b"), 14);
    EXPECT_EQ(Codex::first_stage_for_monster("dragon"), 37);
    EXPECT_EQ(Codex::first_stage_for_monster("medicine_fungus_b"), 7);
    EXPECT_EQ(Codex::first_stage_for_monster("mainframe"), 60);
    // 0 lies outside the valid range, which starts at 1, so callers can tell an unknown monster
    // from a real stage.
    EXPECT_EQ(Codex::first_stage_for_monster("no_such_monster"), 0);
}

// A monster gets a single ability sentence even when several mechanics could apply, so rule order
// is part of the behaviour. For example, mainframe must show the shared damage reduction of two
// bosses, although its drop text also has a blood pack, which is the ability line of fungus_king.
// The timekeeper and clock_boss sentences differ only in the cost, 2 against 3, so that wording
// has to vary by monster. The red_fungus row is the fallback for a monster with no special
// mechanic.
TEST(ExplorationCodexMonsters, AbilityIsTheFirstMatchingMechanic) {
    struct Case {
        const char* category;
        const char* id;
        const char* ability;
    };
    // One monster per rule, plus rows where a lower rule or an unruled field must not win.
    const Case cases[] = {
        {"monsters", "spore_fungus_b", "存活时使每次转动额外消耗 2 点生命。"},
        {"monsters", "timekeeper", "每 3 轮令转动额外消耗 2 点生命。"},
        {"bosses", "clock_boss", "每 3 轮令转动额外消耗 3 点生命。"},
        {"monsters", "echo", "受到致命伤害时可保留 1 点生命。"},
        {"monsters", "crystal_guard", "降低其他怪物受到的伤害。"},
        {"bosses", "miner_boss", "每轮开始刷新护盾。"},
        {"bosses", "crystal_boss_b", "每轮开始刷新护盾。"},
        {"monsters", "mage", "每轮为其他怪物补充护盾。"},
        {"bosses", "shell_boss", "每轮抵挡最先到来的数段伤害。"},
        {"monsters", "healer", "每轮治疗其他怪物。"},
        {"monsters", "egg", "倒计时结束后孵化为新的怪物。"},
        {"monsters", "dragon", "加速场上孵化倒计时。"},
        {"monsters", "guard", "每轮首次替同伴拦截单体攻击。"},
        {"monsters", "sticky", "被击败时吞掉本段攻击的溢出伤害。"},
        {"monsters", "bat", "周期性令一段伤害无效。"},
        {"bosses", "shield_boss", "降低受到的全体伤害。"},
        {"monsters", "long_shield", "降低受到的单体伤害。"},
        {"bosses", "echo_boss", "限制每段攻击能够造成的最高伤害。"},
        {"bosses", "belly_boss", "限制每段攻击能够造成的最高伤害。"},
        {"bosses", "mainframe", "两名首领共存时获得同步减伤。"},
        {"bosses", "fungus_king", "被击败后掉落恢复生命的血包。"},
        {"bosses", "egg_boss", "被击败后掉落恢复生命的血包。"},
        {"monsters", "two_eye", "被击败后掉落恢复生命的血包。"},
        {"monsters", "red_fungus", "没有特殊机制，按普通伤害规则结算。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Codex::entry(c.category, c.id).ability, c.ability);
    }
}

// The place text joins an area name to the stage given by first_stage_for_monster, such as 14 for
// echo_b and 37 for dragon. The drop text starts with the same gear and seed part in all these
// rows; a blood pack adds a suffix with its amount, and the suffix is left out entirely for echo_b
// and dragon.
TEST(ExplorationCodexMonsters, PlaceAndDropFollowTheTables) {
    struct Case {
        const char* category;
        const char* id;
        const char* place;
        const char* drop;
    };
    const Case cases[] = {
        {"monsters", "echo_b", "回声裂谷 · 第 14 关首次出现", "随机装备 ×1、随机种子 ×1 至 2"},
        {"monsters", "dragon", "时育孵化室 · 第 37 关首次出现", "随机装备 ×1、随机种子 ×1 至 2"},
        {"monsters", "medicine_fungus", "菌穴前哨 · 第 2 关首次出现", "随机装备 ×1、随机种子 ×1 至 2、血包 +8"},
        {"bosses", "fungus_king", "菌穴前哨 · 第 5 关首次出现", "随机装备 ×1、随机种子 ×1 至 2、血包 +15"},
        {"bosses", "mainframe", "相位核心 · 第 60 关首次出现", "随机装备 ×1、随机种子 ×1 至 2、血包 +35"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const CodexEntry entry = Codex::entry(c.category, c.id);
        EXPECT_EQ(entry.place, c.place);
        EXPECT_EQ(entry.drop, c.drop);
    }
}

TEST(ExplorationCodexMonsters, BossEntryIsBuiltFromTheTableRow) {
    const CodexEntry king = Codex::entry("bosses", "fungus_king");
    EXPECT_EQ(king.id, "fungus_king");
    EXPECT_EQ(king.name, "菌巢王");
    EXPECT_EQ(king.art, "assets/monsters/fungus/boss.png");
    EXPECT_EQ(king.story, "首领档案：菌巢王在菌穴前哨留下了稳定的时间读数，说明它并非偶然闯入这条时间线。");
    // Monster entries use a whole image, so region stays unset, and their location goes in place
    // while stages stays empty.
    EXPECT_FALSE(king.region.has_value());
    EXPECT_TRUE(king.stages.empty());

    // Monster art paths can't be built from the id: crystal_guard maps to a numbered file.
    EXPECT_EQ(Codex::entry("monsters", "crystal_guard").art, "assets/monsters/main/14.png");
}

// Monsters and bosses can be looked up under either category, and the story title follows the
// category passed in, not the boss flag. So fungus_king asked for as a monster gets the creature
// title, and echo asked for as a boss gets the boss title. Calling rfind with position 0 can match
// only at the start, which makes it a prefix test.
TEST(ExplorationCodexMonsters, StoryTitleFollowsTheCategoryAsked) {
    EXPECT_EQ(Codex::entry("monsters", "fungus_king").story.rfind("生物档案：菌巢王在菌穴前哨", 0), 0u);
    EXPECT_EQ(Codex::entry("bosses", "echo").story.rfind("首领档案：回声兽在回声裂谷", 0), 0u);
    EXPECT_EQ(Codex::entry("monsters", "echo").story.rfind("生物档案：", 0), 0u);
}

TEST(ExplorationCodexRegions, ZonesMatchTheStageTitlesAndSpans) {
    for (int stage = 1; stage <= ContentDB::STAGE_COUNT; ++stage) {
        SCOPED_TRACE(stage);
        const CodexEntry zone = Codex::entry("regions", Codex::zone_id_for_stage(stage));
        EXPECT_EQ(zone.name, ContentDB::stage_title(stage));
        // Integer division rounds down to the start of a five-stage zone: stage 37 gives 36 / 5 =
        // 7, then 7 * 5 + 1 = 36, so the span is 36 to 40.
        const int first = (stage - 1) / 5 * 5 + 1;
        EXPECT_EQ(zone.stages, "第 " + std::to_string(first) + " 至 " + std::to_string(first + 4) + " 关");
    }
    const std::vector<std::string> ids = Codex::ids("regions");
    EXPECT_EQ(ids.front(), "zone_01");
    EXPECT_EQ(ids[11], "zone_12");
    // The three areas without numbered stages come after the twelve zones. The all_regions check
    // in the sets test relies on this order when it takes the first twelve ids.
    EXPECT_EQ(std::vector<std::string>(ids.begin() + 12, ids.end()),
              (std::vector<std::string>{"farm", "ranch", "town"}));
}

// Covers both sides of zone boundaries (30 gives zone_06, 31 gives zone_07) and values out of
// range. The INT_MIN case means the stage has to be clamped before 1 is subtracted, since INT_MIN
// - 1 overflows.
TEST(ExplorationCodexRegions, ZoneIdForStageClampsToTheTwelveZones) {
    const std::pair<int, const char*> cases[] = {
        {1, "zone_01"},  {5, "zone_01"},  {6, "zone_02"},  {30, "zone_06"},      {31, "zone_07"},
        {56, "zone_12"}, {60, "zone_12"}, {0, "zone_01"},  {61, "zone_12"},      {-7, "zone_01"},
        {INT_MIN, "zone_01"}, {INT_MAX, "zone_12"},
    };
    for (const auto& [stage, zone] : cases) EXPECT_EQ(Codex::zone_id_for_stage(stage), zone) << stage;
}

TEST(ExplorationCodexRegions, RegionEntryHasArtByIdStagesAndNoFrame) {
    const CodexEntry town = Codex::entry("regions", "town");
    EXPECT_EQ(town.name, "河狸城镇");
    EXPECT_EQ(town.art, "assets/codex/regions/town.png");
    EXPECT_FALSE(town.region.has_value());
    // For areas without numbered stages this field holds a free description, so it can't be parsed
    // as a stage span.
    EXPECT_EQ(town.stages, "农场左侧");
    EXPECT_TRUE(town.place.empty());
    EXPECT_TRUE(town.ability.empty());
    EXPECT_TRUE(town.drop.empty());

    for (const std::string& id : Codex::ids("regions")) {
        SCOPED_TRACE(id);
        const CodexEntry region = Codex::entry("regions", id);
        EXPECT_EQ(region.art, "assets/codex/regions/" + id + ".png");
        EXPECT_FALSE(region.story.empty());
    }
    EXPECT_EQ(Codex::entry("regions", "farm").stages, "据点建设");
}

TEST(ExplorationCodexCharacters, EntriesKeepPlaceAbilityArtAndFrame) {
    struct Case {
        const char* id;
        const char* name;
        const char* place;
        const char* art;
        CodexFrame frame;
    };
    const Case cases[] = {
        {"noah", "诺伊", "战斗区域", "assets/characters/noah_sheet.png", {144, 0, 48, 96}},
        {"merchant", "吉普赛商人", "草地农场", "assets/farming/merchant/gipsy_spritesheet.png", {0, 0, 80, 80}},
        {"libao", "狸宝", "河狸城镇", "assets/town/beavers/libao_idle.png", {0, 0, 96, 80}},
        {"dali", "大力狸", "河狸城镇", "assets/town/beavers/dali_idle.png", {0, 0, 96, 80}},
        {"redhat", "红帽子狸", "河狸城镇 / 草地农场", "assets/town/beavers/redhat_idle.png", {0, 0, 96, 80}},
        {"aili", "爱理不狸", "河狸城镇", "assets/town/beavers/aili_idle.png", {0, 0, 96, 80}},
    };
    std::vector<std::string> order;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        order.emplace_back(c.id);
        const CodexEntry entry = Codex::entry("characters", c.id);
        EXPECT_EQ(entry.name, c.name);
        EXPECT_EQ(entry.place, c.place);
        EXPECT_EQ(entry.art, c.art);
        // Here region is an optional CodexFrame, unrelated to the "regions" category. An unset
        // optional never equals a value, so this line checks both that a frame is present and that
        // its numbers match.
        EXPECT_EQ(entry.region, c.frame);
        EXPECT_FALSE(entry.ability.empty());
        EXPECT_FALSE(entry.story.empty());
        EXPECT_TRUE(entry.drop.empty());
        EXPECT_TRUE(entry.stages.empty());
    }
    // Rows were collected in table order, so this checks the listing order as well as the
    // membership.
    EXPECT_EQ(Codex::ids("characters"), order);
    EXPECT_EQ(Codex::entry("characters", "redhat").ability, "工作时令农作物成长速度提高 30%。");
}

// An id has to belong to the category asked for, not merely exist somewhere: "echo" is a monster
// but not a region, and "farm" is a region but not a character. A valid id under an unknown or
// empty category also gives nothing.
TEST(ExplorationCodexEntries, IdsOutsideTheCategorySourceGiveEmptyEntries) {
    const std::pair<const char*, const char*> cases[] = {
        {"regions", "zone_13"},  {"regions", "echo"},     {"monsters", "no_such_monster"},
        {"bosses", ""},          {"characters", "farm"},  {"characters", "beaver"},
        {"items", "echo"},       {"", "noah"},
    };
    for (const auto& [category, id] : cases) {
        SCOPED_TRACE(std::string(category) + "/" + id);
        const CodexEntry entry = Codex::entry(category, id);
        // Checking the fields as well as empty() rules out a half-filled record, such as one with
        // art but no id.
        EXPECT_TRUE(entry.empty());
        EXPECT_TRUE(entry.name.empty());
        EXPECT_TRUE(entry.art.empty());
        EXPECT_FALSE(entry.region.has_value());
    }
}

TEST(ExplorationCodexSets, TableOrderCategoriesAndMembers) {
    std::vector<std::string> order;
    for (const CodexSet& set : Codex::sets()) {
        SCOPED_TRACE(set.id);
        order.push_back(set.id);
        ASSERT_FALSE(set.members.empty());
        // Members must be ids of the set's own category, so renaming or removing a codex id also
        // affects the sets that use it.
        const std::vector<std::string> listed = Codex::ids(set.category);
        for (const std::string& member : set.members) EXPECT_TRUE(contains(listed, member)) << member;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"sewer_watch", "boss_memory", "green_route", "all_regions",
                                               "beaver_family"}));

    const std::pair<const char*, std::vector<std::string>> per_category[] = {
        {"monsters", {"sewer_watch"}},
        {"bosses", {"boss_memory"}},
        {"regions", {"green_route", "all_regions"}},
        {"characters", {"beaver_family"}},
        {"items", {}},
    };
    // Sets within a category keep their order from the full table, so green_route comes before
    // all_regions. An unknown category gives an empty list.
    for (const auto& [category, expected] : per_category) {
        std::vector<std::string> got;
        for (const CodexSet& set : Codex::sets_for_category(category)) got.push_back(set.id);
        EXPECT_EQ(got, expected) << category;
    }

    const std::vector<std::string> regions = Codex::ids("regions");
    // Despite its name, this set holds the twelve stage zones and leaves out farm, ranch and town.
    EXPECT_EQ(Codex::set_by_id("all_regions").members, std::vector<std::string>(regions.begin(), regions.begin() + 12));
    EXPECT_EQ(Codex::set_by_id("boss_memory").members,
              (std::vector<std::string>{"fungus_king", "echo_boss", "crystal_boss"}));

    const CodexSet family = Codex::set_by_id("beaver_family");
    EXPECT_EQ(family.name, "河狸一家");
    EXPECT_EQ(family.category, "characters");
    EXPECT_EQ(family.members, (std::vector<std::string>{"libao", "dali", "redhat", "aili"}));
    EXPECT_EQ(family.ability, "耐心施工");
    EXPECT_EQ(family.desc, "河狸连续工作时间延长 10%，忠心消耗更慢。");

    EXPECT_TRUE(Codex::set_by_id("no_such_set").empty());
    EXPECT_TRUE(Codex::set_by_id("").members.empty());
}

// Edits several returned records and then queries again; the second answers must show the original
// data, so no caller can alter what another one sees.
TEST(ExplorationCodexEntries, ReturnedRecordsAreIndependentCopies) {
    CodexEntry noah = Codex::entry("characters", "noah");
    noah.name = "changed";
    // Dereferencing region is valid because noah has a frame; monster entries such as fungus_king
    // have none.
    noah.region->x = 0;
    CodexEntry king = Codex::entry("bosses", "fungus_king");
    king.place.clear();
    CodexSet set = Codex::set_by_id("green_route");
    set.members.push_back("zone_01");
    std::vector<CodexSet> regions = Codex::sets_for_category("regions");
    // The front set is green_route, so it is altered twice by different routes: one copy grows to
    // 4 members and this one drops to 0, yet both later lookups must still report 3.
    regions.front().members.clear();
    std::vector<std::string> ids = Codex::ids("monsters");
    ids.clear();

    EXPECT_EQ(Codex::entry("characters", "noah").name, "诺伊");
    EXPECT_EQ(Codex::entry("characters", "noah").region, (CodexFrame{144, 0, 48, 96}));
    EXPECT_EQ(Codex::entry("bosses", "fungus_king").place, "菌穴前哨 · 第 5 关首次出现");
    EXPECT_EQ(Codex::set_by_id("green_route").members.size(), 3u);
    EXPECT_EQ(Codex::sets_for_category("regions").front().members.size(), 3u);
    EXPECT_EQ(Codex::ids("monsters").size(), 31u);
}

}  // namespace
