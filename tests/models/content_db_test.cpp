// The content tables checked against their published values, and the stage rules recomputed
// from the base rows: fixed adjustments first, then the late-stage life scale.
#include "scripts/content_db.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/numbers.hpp"
#include "engine/core/record.hpp"

namespace {

using namespace orvane;
namespace db = orvane::ContentDB;
using engine::Record;

// Compares the content tables with expected values written out here, then recomputes derived
// values from the base rows to show that the rules and the published numbers agree. Lookups are
// tried with known and unknown ids, and returned copies are changed to prove that the tables
// behind them stay intact. Stage life gets two independent checks, against a literal table and
// against base life, adjustment and scale. parse turns the expected JSON into records; on bad text
// it records a failure and returns an empty object, so the calling test can go on and report its
// own mismatch.
Record parse(std::string_view text) {
    auto parsed = engine::parse_record(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(Record::object());
}

// Records are compared through their text, so a field too many or too few fails just as a wrong
// value does, and the failure message shows both records in full.
std::string dump(const Record& record) { return engine::dump_record(record); }

// ---------------------------------------------------------------------------------------------
// Icons, charms, recipes, records

TEST(ContentDbIcons, NamesFollowTheIconOrder) {
    const std::vector<std::pair<std::string_view, std::string_view>> expected = {
        {"blade", "裂刃"}, {"fire", "炽焰"}, {"frost", "霜晶"}, {"time", "时针"}, {"vortex", "涡流"},
    };
    ASSERT_EQ(db::ICONS.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(db::ICONS[i], expected[i].first) << i;
        EXPECT_EQ(db::icon_name(expected[i].first), expected[i].second);
    }
    // Names are matched exactly: a capital letter, a trailing space or an id that merely begins
    // with an icon's name finds nothing and gives an empty name.
    for (std::string_view unknown : {"", "Blade", "blade_shard", "time "}) EXPECT_EQ(db::icon_name(unknown), "") << unknown;
}

struct CharmExpect {
    std::string_view id;
    std::string_view name;
    std::string_view tier;
};

// The order is part of the expectation. The ten base charms come first and the five evolved ones
// after them, and the test of base_charms relies on this by comparing its results with the first
// ten entries.
const std::vector<CharmExpect> EXPECTED_CHARMS = {
    {"blade_shard", "裂刃片", "base"},        {"ember_jar", "余烬罐", "base"},
    {"frost_needle", "裂霜针", "base"},       {"echo_coil", "回响线圈", "base"},
    {"return_impeller", "回流叶轮", "base"},  {"double_reed", "双响簧", "base"},
    {"tri_phase_ring", "三相环", "base"},     {"overload_lamp", "过载灯", "base"},
    {"targeting_lens", "瞄准镜", "base"},     {"arc_capacitor", "电弧电容", "base"},
    {"storm_blade_core", "风暴刃芯", "evolved"}, {"solar_furnace", "日轮熔炉", "evolved"},
    {"absolute_zero_coil", "绝对零线圈", "evolved"}, {"orvane_turbine", "时涡轮机", "evolved"},
    {"thunder_sight", "雷霆瞄准仪", "evolved"},
};

TEST(ContentDbCharms, TableHoldsFifteenCharmsAndLookupReturnsTheRow) {
    const auto& charms = db::charms();
    // This has to be an ASSERT, because the loop uses one index for both tables.
    ASSERT_EQ(charms.size(), EXPECTED_CHARMS.size());
    for (std::size_t i = 0; i < charms.size(); ++i) {
        SCOPED_TRACE(charms[i].id);
        EXPECT_EQ(charms[i].id, EXPECTED_CHARMS[i].id);
        EXPECT_EQ(charms[i].name, EXPECTED_CHARMS[i].name);
        EXPECT_EQ(charms[i].tier, EXPECTED_CHARMS[i].tier);
        EXPECT_EQ(charms[i].is_base(), EXPECTED_CHARMS[i].tier == "base");
        EXPECT_FALSE(charms[i].desc.empty());
        // The row itself, not a copy: callers read it in place.
        EXPECT_EQ(&db::charm_by_id(EXPECTED_CHARMS[i].id), &charms[i]);
    }
    EXPECT_EQ(charms[0].desc, "每段“裂刃”攻击后，再对当前目标造成 4 点伤害。");
    EXPECT_EQ(charms[14].desc, "出现三个不同图案时，追加三次 18 点单体伤害和两次 12 点全体伤害。");

    for (std::string_view unknown : {"", "no_such_charm", "blade", "BLADE_SHARD"}) {
        // An unknown id gives a reference to an empty record rather than a null pointer, so
        // callers can read its fields and test empty() afterwards.
        const CharmRecord& charm = db::charm_by_id(unknown);
        EXPECT_TRUE(charm.empty()) << unknown;
        EXPECT_TRUE(charm.name.empty()) << unknown;
    }
}

TEST(ContentDbCharms, BaseCharmsAreIndependentCopiesInTableOrder) {
    std::vector<CharmRecord> base = db::base_charms();
    ASSERT_EQ(base.size(), 10u);
    for (std::size_t i = 0; i < base.size(); ++i) {
        EXPECT_EQ(base[i].id, EXPECTED_CHARMS[i].id);
        EXPECT_TRUE(base[i].is_base());
    }
    // Renaming an entry, changing its tier and removing another must stay within this vector. The
    // table and a second call of base_charms are read afterwards and still show ten unchanged
    // charms.
    base[0].name = "changed";
    base[0].tier = "evolved";
    base.pop_back();
    EXPECT_EQ(db::charm_by_id("blade_shard").name, "裂刃片");
    EXPECT_EQ(db::charm_by_id("blade_shard").tier, "base");
    EXPECT_EQ(db::base_charms().size(), 10u);
    EXPECT_EQ(db::base_charms()[0].name, "裂刃片");
}

// is_base accepts a missing tier as well as the text "base", so a charm becomes evolved only when
// its row says so.
TEST(ContentDbCharms, EmptyTierCountsAsBase) {
    EXPECT_TRUE((CharmRecord{"x", "x", "", ""}).is_base());
    EXPECT_FALSE((CharmRecord{"x", "x", "evolved", ""}).is_base());
}

// Holds one recipe with its two components, what they make and the finished text shown for it.
struct RecipeExpect {
    std::string_view a;
    std::string_view b;
    std::string_view result;
    std::string_view text;
};

const std::vector<RecipeExpect> EXPECTED_RECIPES = {
    {"blade_shard", "double_reed", "storm_blade_core", "裂刃片 + 双响簧 → 风暴刃芯"},
    {"ember_jar", "overload_lamp", "solar_furnace", "余烬罐 + 过载灯 → 日轮熔炉"},
    {"frost_needle", "echo_coil", "absolute_zero_coil", "裂霜针 + 回响线圈 → 绝对零线圈"},
    {"return_impeller", "tri_phase_ring", "orvane_turbine", "回流叶轮 + 三相环 → 时涡轮机"},
    {"targeting_lens", "arc_capacitor", "thunder_sight", "瞄准镜 + 电弧电容 → 雷霆瞄准仪"},
};

// Covers the lookups from all three positions in a recipe. The text is first rebuilt from the
// charm names, which ties the expected string to the charm table as well as to the function under
// test.
TEST(ContentDbRecipes, TableLookupsAndTexts) {
    const auto& recipes = db::charm_recipes();
    ASSERT_EQ(recipes.size(), EXPECTED_RECIPES.size());
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        const RecipeExpect& want = EXPECTED_RECIPES[i];
        SCOPED_TRACE(want.result);
        EXPECT_EQ(recipes[i].a, want.a);
        EXPECT_EQ(recipes[i].b, want.b);
        EXPECT_EQ(recipes[i].result, want.result);

        // The text rule: names of a, b and result in the recipe's own order.
        const std::string from_rule = db::charm_by_id(want.a).name + " + " + db::charm_by_id(want.b).name + " → " +
                                      db::charm_by_id(want.result).name;
        EXPECT_EQ(from_rule, want.text);
        // Either component or the result leads to the same text, and the names stay in the
        // recipe's order whichever id was asked for.
        for (std::string_view id : {want.a, want.b, want.result}) EXPECT_EQ(db::recipe_text_for_charm(id), want.text) << id;

        EXPECT_EQ(db::recipe_for_result(want.result).a, want.a);
        // The lookups are strict about the role. A component is no result and a result is no
        // component, so both crossed lookups come back empty.
        EXPECT_TRUE(db::recipe_for_result(want.a).empty());
        EXPECT_TRUE(db::recipe_for_component(want.result).empty());
        for (std::string_view component : {want.a, want.b}) EXPECT_EQ(db::recipe_for_component(component).result, want.result);

        EXPECT_EQ(db::recipe_partner(want.a), want.b);
        EXPECT_EQ(db::recipe_partner(want.b), want.a);
        // The result has no partner even though it belongs to the recipe, because only the two
        // components are partners of each other.
        EXPECT_EQ(db::recipe_partner(want.result), "");
    }
}

// A base charm must be a component exactly once and an evolved charm a result exactly once. The
// first part makes the partner of a charm unambiguous: a base charm in two recipes would have two
// possible answers. Five recipes with two components apiece use up the ten base charms.
TEST(ContentDbRecipes, EveryBaseCharmIsOneComponentAndEveryEvolvedCharmOneResult) {
    for (const CharmRecord& charm : db::charms()) {
        int as_component = 0;
        int as_result = 0;
        for (const CharmRecipe& recipe : db::charm_recipes()) {
            // The comparisons are added as 0 or 1, so a recipe that used the same charm twice
            // would count 2 and fail.
            as_component += (recipe.a == charm.id) + (recipe.b == charm.id);
            as_result += recipe.result == charm.id;
        }
        EXPECT_EQ(as_component, charm.is_base() ? 1 : 0) << charm.id;
        EXPECT_EQ(as_result, charm.is_base() ? 0 : 1) << charm.id;
    }
}

TEST(ContentDbRecipes, IdsInNoRecipeGiveEmptyResults) {
    // Apart from the empty and the invented id, blade is an icon and egg a monster. Ids that are
    // valid in another table must find nothing here either.
    for (std::string_view id : {"", "no_such_charm", "blade", "egg"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(db::recipe_for_component(id).empty());
        EXPECT_TRUE(db::recipe_for_result(id).empty());
        EXPECT_EQ(db::recipe_partner(id), "");
        EXPECT_EQ(db::recipe_text_for_charm(id), "");
    }
}

TEST(ContentDbRecords, TwelveDistinctChineseLines) {
    const auto& lines = db::records();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(db::RECORD_COUNT));
    ASSERT_EQ(db::RECORD_COUNT, 12);
    std::set<std::string> seen;
    for (const std::string& line : lines) {
        EXPECT_FALSE(line.empty());
        EXPECT_NE(line.find("。"), std::string::npos) << line;  // one full sentence each
        // Inserting into a set reports false for a value already present, so a repeated line fails
        // and is printed.
        EXPECT_TRUE(seen.insert(line).second) << line;
    }
}

// ---------------------------------------------------------------------------------------------
// Monsters

struct MonsterExpect {
    std::string_view id;
    std::string_view row;  // the whole table row as JSON
};

// Rows stand in the order of monster_ids, and the position matters twice: the row test walks both
// lists with one index, and the deep-copy test reads nest as entry 11. A row inserted above nest
// would shift that entry.
const std::vector<MonsterExpect> EXPECTED_MONSTERS = {
    {"red_fungus", R"({"name":"赤帽菌","hp":25,"asset":"fungus/29.png"})"},
    {"medicine_fungus", R"({"name":"药囊菌","hp":30,"asset":"fungus/30.png","heal_on_death":8})"},
    {"crawler_fungus", R"({"name":"爬行菌","hp":70,"asset":"fungus/31.png"})"},
    {"spore_fungus", R"({"name":"孢子菌","hp":35,"asset":"fungus/32.png","cost_aura":1})"},
    {"fungus_king", R"({"name":"菌巢王","hp":300,"asset":"fungus/boss.png","texture":"assets/monsters/fungus/boss.png","boss":true,"phase_cost":1,"heal_on_death":15})"},
    {"red_fungus_b", R"({"name":"碧帽菌","hp":38,"asset":"fungus/29b.png"})"},
    {"medicine_fungus_b", R"({"name":"紫药菌","hp":45,"asset":"fungus/30b.png","heal_on_death":10})"},
    {"crawler_fungus_b", R"({"name":"苔壳爬菌","hp":105,"asset":"fungus/31b.png"})"},
    {"spore_fungus_b", R"({"name":"紫孢菌","hp":53,"asset":"fungus/32b.png","cost_aura":2})"},
    {"fungus_king_b", R"({"name":"镜像菌王","hp":450,"asset":"fungus/18b.png","boss":true,"phase_cost":2,"heal_on_death":20})"},
    {"echo", R"({"name":"回声兽","hp":50,"asset":"main/16.png","residual":1})"},
    {"nest", R"({"name":"护巢兽","hp":100,"asset":"main/17.png","ally_reduce":25,"ally_reduce_cap":75})"},
    {"echo_boss", R"({"name":"回声母体","hp":600,"asset":"main/18.png","boss":true,"damage_cap":20,"phase_damage_cap":10,"heal_on_death":25})"},
    {"echo_b", R"({"name":"镜鸣兽","hp":63,"asset":"main/16b.png","residual":2})"},
    {"nest_b", R"({"name":"硬壳护巢兽","hp":125,"asset":"main/17b.png","ally_reduce":35,"ally_reduce_cap":80})"},
    {"echo_boss_b", R"({"name":"镜像回声母体","hp":750,"asset":"main/18b.png","boss":true,"damage_cap":15,"phase_damage_cap":8,"heal_on_death":30})"},
    {"lizard", R"({"name":"晶甲蜥","hp":75,"asset":"main/19.png","refresh_shield":12})"},
    {"mage", R"({"name":"折光法师","hp":150,"asset":"main/20.png","ally_shield":15,"ally_shield_cap":45})"},
    {"crystal_boss", R"({"name":"晶核巨像","hp":900,"asset":"main/21.png","boss":true,"refresh_shield":50,"phase_refresh_shield":100,"heal_on_death":35})"},
    {"lizard_b", R"({"name":"紫晶甲蜥","hp":88,"asset":"main/19b.png","refresh_shield":20})"},
    {"mage_b", R"({"name":"镜光法师","hp":175,"asset":"main/20b.png","ally_shield":25,"ally_shield_cap":75})"},
    {"crystal_boss_b", R"({"name":"镜像晶核巨像","hp":1050,"asset":"main/21b.png","boss":true,"refresh_shield":75,"phase_refresh_shield":150,"heal_on_death":40})"},
    {"shell_bug", R"({"name":"壳甲虫","hp":100,"asset":"main/22.png","block_first":1})"},
    {"healer", R"({"name":"浮游愈体","hp":160,"asset":"main/23.png","heal_others":15})"},
    {"life_sac", R"({"name":"生命囊","hp":240,"asset":"main/24.png","heal_on_death":20})"},
    {"shell_boss", R"({"name":"甲壳统领","hp":1200,"asset":"main/25.png","boss":true,"block_first":2,"phase_block_first":4,"heal_on_death":45})"},
    {"egg", R"({"name":"时育卵","hp":135,"asset":"main/26.png","hatch":2,"hatch_into":"dragon"})"},
    {"dragon", R"({"name":"暖巢幼龙","hp":225,"asset":"main/27.png","warm_nest":true})"},
    {"egg_boss", R"({"name":"孵化母巢","hp":1350,"asset":"main/28.png","boss":true,"phase_shell":180,"heal_on_death":50})"},
    {"supply", R"({"name":"补给矿工","hp":125,"asset":"main/01.png","heal_on_death":12})"},
    {"guard", R"({"name":"护卫矿工","hp":225,"asset":"main/02.png","intercept":true})"},
    {"miner_boss", R"({"name":"矿区监工","hp":1500,"asset":"main/03.png","boss":true,"refresh_shield":60,"phase_cost":1,"phase_disable_shield":true,"heal_on_death":55})"},
    {"sticky", R"({"name":"黏腹虫","hp":165,"asset":"main/04.png","swallow_overflow":true})"},
    {"bat", R"({"name":"回声蝠","hp":138,"asset":"main/06.png","block_every":4})"},
    {"belly_boss", R"({"name":"吞响巨腹","hp":1650,"asset":"main/05.png","boss":true,"damage_cap":25,"phase_block_every":3,"heal_on_death":60})"},
    {"curve_shield", R"({"name":"弧盾卫","hp":240,"asset":"main/08.png","aoe_reduce":50})"},
    {"long_shield", R"({"name":"长盾卫","hp":300,"asset":"main/09.png","single_reduce":50})"},
    {"shield_boss", R"({"name":"双相盾主","hp":1800,"asset":"main/07.png","boss":true,"aoe_reduce":50,"phase_single_reduce":50,"heal_on_death":65})"},
    {"timekeeper", R"({"name":"计时者","hp":260,"asset":"main/10.png","periodic_cycle":3,"periodic_cost":2})"},
    {"two_eye", R"({"name":"双眼侍从","hp":163,"asset":"main/12.png","heal_on_death":15})"},
    {"three_eye", R"({"name":"三眼侍从","hp":195,"asset":"main/13.png","cost_aura":1})"},
    {"crystal_guard", R"({"name":"晶石护卫","hp":390,"asset":"main/14.png","ally_reduce":20,"ally_reduce_cap":60})"},
    {"clock_boss", R"({"name":"逆时钟王","hp":1500,"asset":"main/11.png","boss":true,"periodic_cycle":3,"periodic_cost":3,"phase_periodic_cycle":2,"heal_on_death":35})"},
    {"mainframe", R"({"name":"相位主机","hp":1500,"asset":"main/15.png","boss":true,"link_reduce":25,"phase_link_reduce":40,"heal_on_death":35})"},
};

// Each row must hold its fields and no others, so a new ability in the table needs its entry in
// the expected JSON too. The id is not part of the row; it is the key under which the row is
// found.
TEST(ContentDbMonsters, RowsHoldExactlyTheirFields) {
    const auto& ids = db::monster_ids();
    ASSERT_EQ(ids.size(), 44u);
    ASSERT_EQ(ids.size(), EXPECTED_MONSTERS.size());
    int bosses = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const MonsterExpect& want = EXPECTED_MONSTERS[i];
        EXPECT_EQ(ids[i], want.id);
        EXPECT_TRUE(db::has_monster(want.id));
        EXPECT_EQ(dump(db::monster_row(want.id)), dump(parse(want.row))) << want.id;
        // Most rows have no boss field, and a missing one reads as false, which adds 0 to the
        // count.
        bosses += engine::get_bool(db::monster_row(want.id), "boss");
    }
    EXPECT_EQ(bosses, 13);
}

// The texture path has to match the asset path with the monsters folder in front. Both must be
// changed together, since either one alone breaks this check.
TEST(ContentDbMonsters, FungusKingTextureIsItsOwnAssetAndTheOnlyTexture) {
    const Record& king = db::monster_row("fungus_king");
    EXPECT_EQ(engine::get_text(king, "texture"), db::FUNGUS_KING_TEXTURE);
    EXPECT_EQ("assets/monsters/" + engine::get_text(king, "asset"), db::FUNGUS_KING_TEXTURE);
    for (const std::string& id : db::monster_ids()) {
        if (id != "fungus_king") {
            EXPECT_FALSE(engine::has_key(db::monster_row(id), "texture")) << id;
        }
    }
}

// monster() copies the row, adds the id and then lays the overrides on top. Fields named in the
// overrides are replaced or added, and the rest keep their table values: nest gets life 5 and a
// shield of 3 but still has ally_reduce 25.
TEST(ContentDbMonsters, MonsterIsADeepCopyWithIdAndOverrides) {
    const Record egg = db::monster("egg");
    EXPECT_EQ(engine::get_text(egg, "id"), "egg");
    EXPECT_EQ(engine::get_int(egg, "hatch"), 2);
    EXPECT_EQ(engine::get_text(egg, "hatch_into"), "dragon");
    // The egg's own row has no hatch_hp. That field enters through the adjustment of stage 44.
    EXPECT_FALSE(engine::has_key(egg, "hatch_hp"));
    EXPECT_FALSE(engine::has_key(db::monster_row("egg"), "id"));

    Record nest = db::monster("nest", parse(R"({"hp": 5, "shield": 3, "alive": true})"));
    EXPECT_EQ(engine::get_int(nest, "hp"), 5);
    EXPECT_EQ(engine::get_int(nest, "shield"), 3);
    EXPECT_TRUE(engine::get_bool(nest, "alive"));
    EXPECT_EQ(engine::get_int(nest, "ally_reduce"), 25);
    EXPECT_EQ(engine::get_text(nest, "name"), "护巢兽");

    // The copy is changed after it was made, and the table row must still match its JSON. The next
    // calls show that neither these edits nor the earlier overrides carry over into a new copy.
    nest["hp"] = 1;
    nest["ally_reduce"] = 99;
    EXPECT_EQ(dump(db::monster_row("nest")), dump(parse(EXPECTED_MONSTERS[11].row)));
    EXPECT_EQ(engine::get_int(db::monster("nest"), "ally_reduce"), 25);
    EXPECT_FALSE(engine::has_key(db::monster("nest"), "shield"));
}

// An unknown id is no error: the row is an empty object, and monster() still builds a record from
// the id and the overrides. Callers that need a real monster have to ask has_monster first.
TEST(ContentDbMonsters, UnknownIdGivesOnlyIdAndOverrides) {
    EXPECT_FALSE(db::has_monster("ghost"));
    EXPECT_FALSE(db::has_monster(""));
    EXPECT_EQ(dump(db::monster_row("ghost")), "{}");
    EXPECT_EQ(dump(db::monster("ghost")), dump(parse(R"({"id": "ghost"})")));
    EXPECT_EQ(dump(db::monster("ghost", parse(R"({"hp": 7})"))), dump(parse(R"({"id": "ghost", "hp": 7})")));
}

// ---------------------------------------------------------------------------------------------
// Stages

struct StageMonster {
    std::string_view id;
    // This is the final life, after the stage's adjustment and the late-stage scale. The egg, for
    // instance, has 135 in its row but 480 in stage 44.
    std::int64_t hp;
};

// A monster may be listed more than once, so the entries are compared by position and not by id.
struct StageExpect {
    int number;
    std::vector<StageMonster> monsters;
};

// Each stage's monsters, left to right, with their life in that stage.
const std::vector<StageExpect> EXPECTED_STAGES = {
    {1, {{"red_fungus", 25}}},
    {2, {{"red_fungus", 25}, {"medicine_fungus", 30}}},
    {3, {{"crawler_fungus", 70}, {"red_fungus", 25}}},
    {4, {{"crawler_fungus", 70}, {"medicine_fungus", 30}, {"spore_fungus", 35}}},
    {5, {{"fungus_king", 300}}},
    {6, {{"red_fungus_b", 38}}},
    {7, {{"red_fungus_b", 38}, {"medicine_fungus_b", 45}}},
    {8, {{"crawler_fungus_b", 105}, {"red_fungus_b", 38}}},
    {9, {{"crawler_fungus_b", 105}, {"medicine_fungus_b", 45}, {"spore_fungus_b", 53}}},
    {10, {{"fungus_king_b", 450}}},
    {11, {{"echo", 50}}},
    {12, {{"echo", 50}, {"echo", 50}, {"medicine_fungus_b", 60}}},
    {13, {{"echo", 50}, {"nest", 100}}},
    {14, {{"echo_b", 75}, {"nest", 100}, {"spore_fungus_b", 70}}},
    {15, {{"echo_boss", 600}}},
    {16, {{"echo_b", 63}}},
    {17, {{"echo_b", 63}, {"echo_b", 63}, {"medicine_fungus_b", 75}}},
    {18, {{"echo_b", 63}, {"nest_b", 125}}},
    {19, {{"crawler_fungus_b", 175}, {"nest_b", 125}, {"spore_fungus_b", 88}}},
    {20, {{"echo_boss_b", 750}}},
    {21, {{"lizard", 75}}},
    {22, {{"lizard", 75}, {"lizard", 75}, {"medicine_fungus_b", 90}}},
    {23, {{"lizard", 75}, {"mage", 150}}},
    {24, {{"echo_b", 75}, {"mage", 150}, {"spore_fungus_b", 105}}},
    {25, {{"crystal_boss", 900}}},
    {26, {{"lizard_b", 88}}},
    {27, {{"lizard_b", 88}, {"lizard_b", 88}, {"medicine_fungus_b", 113}}},
    {28, {{"lizard_b", 88}, {"mage_b", 175}}},
    {29, {{"echo_b", 94}, {"mage_b", 175}, {"spore_fungus_b", 131}}},
    {30, {{"crystal_boss_b", 850}}},
    {31, {{"shell_bug", 100}}},
    {32, {{"shell_bug", 100}, {"healer", 160}}},
    {33, {{"shell_bug", 100}, {"shell_bug", 100}, {"life_sac", 240}}},
    {34, {{"life_sac", 240}, {"healer", 160}, {"shell_bug", 100}}},
    {35, {{"shell_boss", 1200}}},
    {36, {{"egg", 135}}},
    {37, {{"egg", 135}, {"dragon", 225}}},
    {38, {{"egg", 135}, {"egg", 135}, {"medicine_fungus_b", 135}}},
    {39, {{"egg", 135}, {"dragon", 225}, {"egg", 135}}},
    {40, {{"egg_boss", 2970}}},
    {41, {{"supply", 400}}},
    {42, {{"supply", 400}, {"guard", 720}}},
    {43, {{"supply", 400}, {"guard", 720}, {"guard", 720}}},
    {44, {{"egg", 480}, {"guard", 720}, {"supply", 442}}},
    {45, {{"miner_boss", 4800}}},
    {46, {{"sticky", 413}, {"sticky", 413}}},
    {47, {{"bat", 345}}},
    {48, {{"sticky", 413}, {"bat", 345}, {"supply", 345}}},
    {49, {{"sticky", 413}, {"bat", 345}, {"bat", 345}}},
    {50, {{"belly_boss", 2970}}},
    {51, {{"curve_shield", 600}}},
    {52, {{"long_shield", 750}}},
    {53, {{"curve_shield", 600}, {"long_shield", 750}}},
    {54, {{"curve_shield", 600}, {"supply", 375}, {"long_shield", 750}}},
    {55, {{"shield_boss", 3240}}},
    {56, {{"timekeeper", 390}}},
    {57, {{"two_eye", 245}, {"three_eye", 293}}},
    {58, {{"two_eye", 245}, {"crystal_guard", 585}, {"timekeeper", 390}}},
    {59, {{"three_eye", 293}, {"crystal_guard", 585}, {"timekeeper", 390}}},
    {60, {{"clock_boss", 1500}, {"mainframe", 1500}}},
};

TEST(ContentDbStages, SixtyStagesMatchTheirTable) {
    ASSERT_EQ(EXPECTED_STAGES.size(), static_cast<std::size_t>(db::STAGE_COUNT));
    for (const StageExpect& want : EXPECTED_STAGES) {
        SCOPED_TRACE(want.number);
        const StageRecord got = db::stage(want.number);
        EXPECT_EQ(got.number, want.number);
        // The plain id list and the full records are separate results of the same stage, and they
        // have to agree in length and order.
        const auto& ids = db::stage_monster_ids(want.number);
        ASSERT_EQ(got.monsters.size(), want.monsters.size());
        ASSERT_EQ(ids.size(), want.monsters.size());
        for (std::size_t i = 0; i < want.monsters.size(); ++i) {
            EXPECT_EQ(ids[i], want.monsters[i].id);
            EXPECT_EQ(engine::get_text(got.monsters[i], "id"), want.monsters[i].id);
            EXPECT_EQ(engine::get_int(got.monsters[i], "hp"), want.monsters[i].hp) << want.monsters[i].id;
        }
    }
}

// The fixed adjustments of a stage: a new base life and possibly one other field.
struct Adjustment {
    int stage;
    std::string_view id;
    std::int64_t hp;
    // An empty key means that the adjustment changes the life alone. The key and value pair serves
    // stage 30, with phase_refresh_shield 125, and the egg of stage 44, with hatch_hp 125.
    std::string_view key = "";
    std::int64_t value = 0;
};

// The life given here replaces the row's life before scaling. Stages up to 39 have scale 1, so the
// number is also the final life; in stage 44 the egg's 150 still becomes 150 × 3.2 = 480.
const std::vector<Adjustment> ADJUSTMENTS = {
    {12, "medicine_fungus_b", 60}, {14, "echo_b", 75},           {14, "spore_fungus_b", 70},
    {17, "medicine_fungus_b", 75}, {19, "crawler_fungus_b", 175}, {19, "spore_fungus_b", 88},
    {22, "medicine_fungus_b", 90}, {24, "echo_b", 75},           {24, "spore_fungus_b", 105},
    {27, "medicine_fungus_b", 113}, {29, "echo_b", 94},          {29, "spore_fungus_b", 131},
    {30, "crystal_boss_b", 850, "phase_refresh_shield", 125},    {38, "medicine_fungus_b", 135},
    {44, "egg", 150, "hatch_hp", 125}, {44, "supply", 138},      {48, "supply", 138},
    {54, "supply", 150},
};

// Stage and id must both match, because the same monster has different adjustments in different
// stages: medicine_fungus_b has 60 in stage 12 and 75 in stage 17. A null result means the row's
// own life applies. The returned pointer leads into the constant table, so it stays valid.
const Adjustment* adjustment_for(int stage, std::string_view id) {
    for (const Adjustment& adjustment : ADJUSTMENTS)
        if (adjustment.stage == stage && adjustment.id == id) return &adjustment;
    return nullptr;
}

// The late-stage scale in tenths, written as stage ranges.
std::int64_t scale_tenths(int stage) {
    struct Range {
        int first, last;
        std::int64_t tenths;
    };
    // Both ends are included, and the ranges join without a gap from 1 to 60. Tenths keep the
    // scale in whole numbers, so 3.2 is 32 and no floating-point rounding enters the expected
    // life.
    const Range ranges[] = {{1, 39, 10},  {40, 40, 22}, {41, 45, 32}, {46, 49, 25}, {50, 50, 18},
                            {51, 54, 25}, {55, 55, 18}, {56, 59, 15}, {60, 60, 10}};
    for (const Range& range : ranges)
        if (stage >= range.first && stage <= range.last) return range.tenths;
    // A stage outside the ranges marks the test as failed but does not stop it. The neutral scale
    // of 10 tenths lets the caller finish its calculation.
    ADD_FAILURE() << "no scale for stage " << stage;
    return 10;
}

// Closes the triangle between rule, table and code: the recomputed life is compared with the
// literal stage table and then with what stage() returns. If one comparison fails and the other
// passes, that shows which side has moved.
TEST(ContentDbStages, LifeIsTheAdjustedBaseTimesTheLateStageScale) {
    for (const StageExpect& want : EXPECTED_STAGES) {
        const StageRecord got = db::stage(want.number);
        ASSERT_EQ(got.monsters.size(), want.monsters.size());
        for (std::size_t i = 0; i < want.monsters.size(); ++i) {
            const StageMonster& expect = want.monsters[i];
            SCOPED_TRACE(std::to_string(want.number) + " " + std::string(expect.id));
            const Adjustment* adjustment = adjustment_for(want.number, expect.id);
            const std::int64_t base = adjustment ? adjustment->hp : engine::get_int(db::monster_row(expect.id), "hp");
            // Multiplying comes before the single rounding division, so no fraction is lost on the
            // way. For the supply miner in stage 44, 138 × 32 = 4416, and a tenth of that, 441.6,
            // rounds to 442.
            const std::int64_t life = engine::round_div(base * scale_tenths(want.number), 10);
            EXPECT_EQ(life, expect.hp);  // the rule reproduces the published life
            EXPECT_EQ(engine::get_int(got.monsters[i], "hp"), life);
        }
    }
    // The halves round away from zero: 163 × 1.5 and 195 × 1.5, 165 × 2.5.
    EXPECT_EQ(engine::get_int(db::stage(57).monsters[0], "hp"), 245);
    EXPECT_EQ(engine::get_int(db::stage(57).monsters[1], "hp"), 293);
    // 165 × 2.5 is 412.5 and becomes 413; cutting off the fraction would give 412.
    EXPECT_EQ(engine::get_int(db::stage(46).monsters[0], "hp"), 413);
}

TEST(ContentDbStages, OnlyLifeAndTheListedFieldsDifferFromTheRow) {
    for (int number = 1; number <= db::STAGE_COUNT; ++number) {
        for (const Record& got : db::stage(number).monsters) {
            const std::string id = engine::get_text(got, "id");
            SCOPED_TRACE(std::to_string(number) + " " + id);
            // A copy of the row serves as the expected record, and the permitted differences are
            // then written into it.
            Record expected = db::monster_row(id);
            ASSERT_FALSE(expected.empty());
            expected["id"] = id;
            // The life is taken over from the result itself, because the tests above already check
            // it. What remains to compare is every other field.
            expected["hp"] = engine::get_int(got, "hp");
            // An adjustment without a key changes just the life, so there is no further field to
            // set. The pointer is tested first because most monsters have no adjustment.
            if (const Adjustment* adjustment = adjustment_for(number, id); adjustment && !adjustment->key.empty())
                expected[std::string(adjustment->key)] = adjustment->value;
            EXPECT_EQ(dump(got), dump(expected));
        }
    }
}

// The scale applies to life and to nothing else. In stage 45 the boss's life grows from 1500 to
// 4800 while its refresh_shield stays 60, and in stage 44 the hatch_hp stays 125 where a scaled
// value would be 400.
TEST(ContentDbStages, NamedAdjustmentsAreNotScaled) {
    const Record boss = db::stage(30).monsters.at(0);
    EXPECT_EQ(engine::get_text(boss, "id"), "crystal_boss_b");
    EXPECT_EQ(engine::get_int(boss, "hp"), 850);
    EXPECT_EQ(engine::get_int(boss, "phase_refresh_shield"), 125);
    // The adjustment belongs to stage 30 alone: the table row still holds life 1050 and a shield
    // of 150.
    EXPECT_EQ(engine::get_int(db::monster_row("crystal_boss_b"), "hp"), 1050);
    EXPECT_EQ(engine::get_int(db::monster_row("crystal_boss_b"), "phase_refresh_shield"), 150);

    const StageRecord mine = db::stage(44);
    EXPECT_EQ(engine::get_int(mine.monsters.at(0), "hp"), 480);
    EXPECT_EQ(engine::get_int(mine.monsters.at(0), "hatch_hp"), 125);  // not × 3.2
    EXPECT_EQ(engine::get_int(mine.monsters.at(2), "hp"), 442);         // 138 × 3.2
    EXPECT_EQ(engine::get_int(db::stage(41).monsters.at(0), "hp"), 400);  // 125 × 3.2
    EXPECT_EQ(engine::get_int(db::stage(45).monsters.at(0), "refresh_shield"), 60);

    // The same egg appears in these stages without the extra field, so the adjustment of stage 44
    // has not leaked into the shared row.
    for (int number = 36; number <= 39; ++number)
        for (const Record& monster : db::stage(number).monsters)
            EXPECT_FALSE(engine::has_key(monster, "hatch_hp")) << number;
}

TEST(ContentDbStages, BossStagesAndOnlyTheyHoldBosses) {
    // The multiset keeps repeated ids. Its size counts appearances, while the size of the set made
    // from it counts different bosses, and only if both are 13 does each boss appear exactly once.
    std::multiset<std::string> boss_appearances;
    std::set<std::string> seen;
    for (int number = 1; number <= db::STAGE_COUNT; ++number) {
        SCOPED_TRACE(number);
        const bool boss_stage = number % 5 == 0;
        EXPECT_EQ(db::is_boss_stage(number), boss_stage);
        const StageRecord record = db::stage(number);
        if (boss_stage) {
            // Stage 60 is the one boss stage with two bosses. Eleven stages with one boss and this
            // one with two make up the thirteen.
            EXPECT_EQ(record.monsters.size(), number == 60 ? 2u : 1u);
        } else {
            EXPECT_GE(record.monsters.size(), 1u);
            EXPECT_LE(record.monsters.size(), 3u);
        }
        for (const Record& monster : record.monsters) {
            const std::string id = engine::get_text(monster, "id");
            EXPECT_TRUE(db::has_monster(id)) << id;
            // The comparison works in both directions: a boss in an ordinary stage fails, and so
            // does an ordinary monster in a boss stage.
            EXPECT_EQ(engine::get_bool(monster, "boss"), boss_stage) << id;
            if (boss_stage) boss_appearances.insert(id);
            seen.insert(id);
        }
    }
    // The thirteen bosses appear once each; every monster of the table appears somewhere.
    EXPECT_EQ(boss_appearances.size(), 13u);
    EXPECT_EQ(std::set<std::string>(boss_appearances.begin(), boss_appearances.end()).size(), 13u);
    // The loop has checked that the ids seen are in the monster table, so equal counts mean that
    // no monster of the table is left without a stage.
    EXPECT_EQ(seen.size(), db::monster_ids().size());
}

TEST(ContentDbStages, TitlesFollowTheZones) {
    const std::vector<std::string_view> titles = {
        "菌穴前哨", "镜菌回廊", "回声裂谷", "反响镜界", "旧校庭院", "灰庭和室",
        "甲壳培育区", "时育孵化室", "旧矿补给站", "吞响腹地", "双盾长廊", "相位核心",
    };
    for (int number = 1; number <= db::STAGE_COUNT; ++number) {
        // Five stages share a title. Subtracting one before the division keeps stage 5 in the
        // first zone, (5 − 1) / 5 = 0, and puts stage 6 in the second; stage 60 reaches the last
        // index, 11.
        const std::string_view want = titles[static_cast<std::size_t>((number - 1) / 5)];
        EXPECT_EQ(db::stage_title(number), want) << number;
        EXPECT_EQ(db::stage(number).title, want) << number;
    }
}

TEST(ContentDbStages, ReturnedRecordsAreIndependentOfTheTables) {
    // Stage 44 is a good subject because it has an adjusted life, an added field and a monster
    // with a flag. The edits change a value, erase a key, flip a flag and shorten the list.
    StageRecord first = db::stage(44);
    first.monsters[0]["hp"] = 1;
    first.monsters[0].erase("hatch_hp");
    first.monsters[1]["intercept"] = false;
    first.monsters.pop_back();

    // Asking again must give the full stage with its adjustments. The rows are read as well, since
    // a shared record could damage the monster table without showing in the stage.
    const StageRecord again = db::stage(44);
    ASSERT_EQ(again.monsters.size(), 3u);
    EXPECT_EQ(engine::get_int(again.monsters[0], "hp"), 480);
    EXPECT_EQ(engine::get_int(again.monsters[0], "hatch_hp"), 125);
    EXPECT_TRUE(engine::get_bool(again.monsters[1], "intercept"));
    EXPECT_EQ(engine::get_int(db::monster_row("egg"), "hp"), 135);
    EXPECT_TRUE(engine::get_bool(db::monster_row("guard"), "intercept"));

    // A monster listed twice gives two records.
    StageRecord twins = db::stage(12);
    twins.monsters[0]["hp"] = 3;
    // Stage 12 lists the echo twice. Damage to the first one must not reach the second, which it
    // would if both entries shared one record.
    EXPECT_EQ(engine::get_int(twins.monsters[1], "hp"), 50);
}

// Numbers below 1 use stage 1 and numbers above 60 use stage 60. The record reports the stage
// really used, so a caller that asked for 61 sees 60.
TEST(ContentDbStages, NumbersOutsideTheRangeAreClamped) {
    for (const auto& [asked, used] : std::vector<std::pair<int, int>>{{0, 1}, {-7, 1}, {61, 60}, {1000, 60}}) {
        SCOPED_TRACE(asked);
        const StageRecord record = db::stage(asked);
        EXPECT_EQ(record.number, used);
        // The monster list is wrapped in a Record so that both lists can be compared as text in
        // one go.
        EXPECT_EQ(dump(Record(record.monsters)), dump(Record(db::stage(used).monsters)));
        // The smaller lookups must clamp in the same way as stage(); otherwise a title or an id
        // list could belong to a different stage from the monsters.
        EXPECT_EQ(db::stage_monster_ids(asked), db::stage_monster_ids(used));
        EXPECT_EQ(db::stage_title(asked), db::stage_title(used));
        EXPECT_EQ(db::is_boss_stage(asked), db::is_boss_stage(used));
    }
}

}  // namespace
