/*
 * Holds the game's fixed content in static tables and answers lookups by id or stage number. A
 * stage is assembled on request: its number is clamped, its monster ids are read from the stage
 * table, and each monster's row is copied and overlaid with that stage's adjustments. Charms and
 * recipes refer to each other by id, and a lookup that finds nothing gives an empty value instead
 * of an error. The tables do not change once built, so returned references stay valid, while
 * assembled records belong to the caller.
 */
#include "scripts/content_db.hpp"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "engine/core/numbers.hpp"

namespace orvane::ContentDB {
namespace {

// ---------------------------------------------------------------------------------------------
// Reel icons, charms, recipes, records

struct IconName {
    std::string_view icon;
    std::string_view name;
};

// is_icon checks ICONS and not this table, so a new icon has to be entered in both to be
// recognised and to have a name.
constexpr std::array<IconName, 5> ICON_NAMES = {{
    {"blade", "裂刃"},
    {"fire", "炽焰"},
    {"frost", "霜晶"},
    {"time", "时针"},
    {"vortex", "涡流"},
}};

// Gives charm_by_id something to refer to on a miss; a local record would be gone by the time the
// caller read it.
const CharmRecord& empty_charm() {
    static const CharmRecord empty;
    return empty;
}

// ---------------------------------------------------------------------------------------------
// Monsters

// One mechanic field of a monster row: a whole number, a flag (always true) or a text.
struct Field {
    // Tells the table builder which member to store: `number`, `text`, or for a flag neither.
    enum class Kind { Number, Flag, Text };
    std::string_view key;
    Kind kind = Kind::Number;
    std::int64_t number = 0;
    std::string_view text;
};

Field num(std::string_view key, std::int64_t value) { return {key, Field::Kind::Number, value, {}}; }
// There is no way to write a false flag: a monster without the trait simply lacks the key, so
// readers must treat a missing key as false.
Field flag(std::string_view key) { return {key, Field::Kind::Flag, 0, {}}; }
Field text(std::string_view key, std::string_view value) { return {key, Field::Kind::Text, 0, value}; }

// The source form of a monster, used just while the table is built; its texts are copied into the
// finished record.
struct MonsterRow {
    std::string_view id;
    std::string_view name;
    std::int64_t hp;
    std::string_view asset;
    std::vector<Field> fields;
};

struct MonsterTable {
    // Kept beside the map because the map sorts by id and would lose the order in which the
    // monsters are written.
    std::vector<std::string> ids;                               // table order
    std::map<std::string, engine::Record, std::less<>> rows;    // without "id"
};

const MonsterTable& monster_table() {
    // Built on the first call and kept for the rest of the program, so the references that
    // monster_row and monster_ids hand out do not expire.
    static const MonsterTable table = [] {
        const Field boss = flag("boss");
        // Each row gives id, name, life, picture and mechanics. The egg's "hatch_into" text is the
        // id of another row, so renaming the dragon means changing it there and in the stage table
        // too.
        const std::vector<MonsterRow> source = {
            {"red_fungus", "赤帽菌", 25, "fungus/29.png", {}},
            {"medicine_fungus", "药囊菌", 30, "fungus/30.png", {num("heal_on_death", 8)}},
            {"crawler_fungus", "爬行菌", 70, "fungus/31.png", {}},
            {"spore_fungus", "孢子菌", 35, "fungus/32.png", {num("cost_aura", 1)}},
            {"fungus_king", "菌巢王", 300, "fungus/boss.png",
             {text("texture", FUNGUS_KING_TEXTURE), boss, num("phase_cost", 1), num("heal_on_death", 15)}},
            {"red_fungus_b", "碧帽菌", 38, "fungus/29b.png", {}},
            {"medicine_fungus_b", "紫药菌", 45, "fungus/30b.png", {num("heal_on_death", 10)}},
            {"crawler_fungus_b", "苔壳爬菌", 105, "fungus/31b.png", {}},
            {"spore_fungus_b", "紫孢菌", 53, "fungus/32b.png", {num("cost_aura", 2)}},
            {"fungus_king_b", "镜像菌王", 450, "fungus/18b.png",
             {boss, num("phase_cost", 2), num("heal_on_death", 20)}},
            {"echo", "回声兽", 50, "main/16.png", {num("residual", 1)}},
            {"nest", "护巢兽", 100, "main/17.png", {num("ally_reduce", 25), num("ally_reduce_cap", 75)}},
            {"echo_boss", "回声母体", 600, "main/18.png",
             {boss, num("damage_cap", 20), num("phase_damage_cap", 10), num("heal_on_death", 25)}},
            {"echo_b", "镜鸣兽", 63, "main/16b.png", {num("residual", 2)}},
            {"nest_b", "硬壳护巢兽", 125, "main/17b.png", {num("ally_reduce", 35), num("ally_reduce_cap", 80)}},
            {"echo_boss_b", "镜像回声母体", 750, "main/18b.png",
             {boss, num("damage_cap", 15), num("phase_damage_cap", 8), num("heal_on_death", 30)}},
            {"lizard", "晶甲蜥", 75, "main/19.png", {num("refresh_shield", 12)}},
            {"mage", "折光法师", 150, "main/20.png", {num("ally_shield", 15), num("ally_shield_cap", 45)}},
            {"crystal_boss", "晶核巨像", 900, "main/21.png",
             {boss, num("refresh_shield", 50), num("phase_refresh_shield", 100), num("heal_on_death", 35)}},
            {"lizard_b", "紫晶甲蜥", 88, "main/19b.png", {num("refresh_shield", 20)}},
            {"mage_b", "镜光法师", 175, "main/20b.png", {num("ally_shield", 25), num("ally_shield_cap", 75)}},
            {"crystal_boss_b", "镜像晶核巨像", 1050, "main/21b.png",
             {boss, num("refresh_shield", 75), num("phase_refresh_shield", 150), num("heal_on_death", 40)}},
            {"shell_bug", "壳甲虫", 100, "main/22.png", {num("block_first", 1)}},
            {"healer", "浮游愈体", 160, "main/23.png", {num("heal_others", 15)}},
            {"life_sac", "生命囊", 240, "main/24.png", {num("heal_on_death", 20)}},
            {"shell_boss", "甲壳统领", 1200, "main/25.png",
             {boss, num("block_first", 2), num("phase_block_first", 4), num("heal_on_death", 45)}},
            {"egg", "时育卵", 135, "main/26.png", {num("hatch", 2), text("hatch_into", "dragon")}},
            {"dragon", "暖巢幼龙", 225, "main/27.png", {flag("warm_nest")}},
            {"egg_boss", "孵化母巢", 1350, "main/28.png", {boss, num("phase_shell", 180), num("heal_on_death", 50)}},
            {"supply", "补给矿工", 125, "main/01.png", {num("heal_on_death", 12)}},
            {"guard", "护卫矿工", 225, "main/02.png", {flag("intercept")}},
            {"miner_boss", "矿区监工", 1500, "main/03.png",
             {boss, num("refresh_shield", 60), num("phase_cost", 1), flag("phase_disable_shield"),
              num("heal_on_death", 55)}},
            {"sticky", "黏腹虫", 165, "main/04.png", {flag("swallow_overflow")}},
            {"bat", "回声蝠", 138, "main/06.png", {num("block_every", 4)}},
            {"belly_boss", "吞响巨腹", 1650, "main/05.png",
             {boss, num("damage_cap", 25), num("phase_block_every", 3), num("heal_on_death", 60)}},
            {"curve_shield", "弧盾卫", 240, "main/08.png", {num("aoe_reduce", 50)}},
            {"long_shield", "长盾卫", 300, "main/09.png", {num("single_reduce", 50)}},
            {"shield_boss", "双相盾主", 1800, "main/07.png",
             {boss, num("aoe_reduce", 50), num("phase_single_reduce", 50), num("heal_on_death", 65)}},
            {"timekeeper", "计时者", 260, "main/10.png", {num("periodic_cycle", 3), num("periodic_cost", 2)}},
            {"two_eye", "双眼侍从", 163, "main/12.png", {num("heal_on_death", 15)}},
            {"three_eye", "三眼侍从", 195, "main/13.png", {num("cost_aura", 1)}},
            {"crystal_guard", "晶石护卫", 390, "main/14.png", {num("ally_reduce", 20), num("ally_reduce_cap", 60)}},
            {"clock_boss", "逆时钟王", 1500, "main/11.png",
             {boss, num("periodic_cycle", 3), num("periodic_cost", 3), num("phase_periodic_cycle", 2),
              num("heal_on_death", 35)}},
            {"mainframe", "相位主机", 1500, "main/15.png",
             {boss, num("link_reduce", 25), num("phase_link_reduce", 40), num("heal_on_death", 35)}},
        };

        MonsterTable built;
        built.ids.reserve(source.size());
        for (const MonsterRow& row : source) {
            engine::Record record = engine::Record::object();
            record["name"] = std::string(row.name);
            record["hp"] = row.hp;
            record["asset"] = std::string(row.asset);
            for (const Field& field : row.fields) {
                // Mechanics are written after the common fields, so a mechanic keyed "name", "hp"
                // or "asset" would replace the value set above.
                const std::string key(field.key);
                switch (field.kind) {
                    case Field::Kind::Number: record[key] = field.number; break;
                    case Field::Kind::Flag: record[key] = true; break;
                    case Field::Kind::Text: record[key] = std::string(field.text); break;
                }
            }
            // Ids must be unique: a repeated one would be listed twice here, while emplace keeps
            // the first row and drops the second.
            built.ids.emplace_back(row.id);
            built.rows.emplace(std::string(row.id), std::move(record));
        }
        return built;
    }();
    return table;
}

// ---------------------------------------------------------------------------------------------
// Stages

constexpr std::array<std::string_view, 12> ZONE_TITLES = {
    "菌穴前哨", "镜菌回廊", "回声裂谷", "反响镜界", "旧校庭院", "灰庭和室",
    "甲壳培育区", "时育孵化室", "旧矿补给站", "吞响腹地", "双盾长廊", "相位核心",
};

// Row n - 1 holds the monsters of stage n in order, and an id written twice means two separate
// monsters. The lookup does not check bounds, so there must be a row for every number up to
// STAGE_COUNT. An id without a monster row would produce a record with no name or life from the
// table.
const std::vector<std::vector<std::string>>& stage_table() {
    static const std::vector<std::vector<std::string>> table = {
        /* 1 */ {"red_fungus"},
        /* 2 */ {"red_fungus", "medicine_fungus"},
        /* 3 */ {"crawler_fungus", "red_fungus"},
        /* 4 */ {"crawler_fungus", "medicine_fungus", "spore_fungus"},
        /* 5 */ {"fungus_king"},
        /* 6 */ {"red_fungus_b"},
        /* 7 */ {"red_fungus_b", "medicine_fungus_b"},
        /* 8 */ {"crawler_fungus_b", "red_fungus_b"},
        /* 9 */ {"crawler_fungus_b", "medicine_fungus_b", "spore_fungus_b"},
        /* 10 */ {"fungus_king_b"},
        /* 11 */ {"echo"},
        /* 12 */ {"echo", "echo", "medicine_fungus_b"},
        /* 13 */ {"echo", "nest"},
        /* 14 */ {"echo_b", "nest", "spore_fungus_b"},
        /* 15 */ {"echo_boss"},
        /* 16 */ {"echo_b"},
        /* 17 */ {"echo_b", "echo_b", "medicine_fungus_b"},
        /* 18 */ {"echo_b", "nest_b"},
        /* 19 */ {"crawler_fungus_b", "nest_b", "spore_fungus_b"},
        /* 20 */ {"echo_boss_b"},
        /* 21 */ {"lizard"},
        /* 22 */ {"lizard", "lizard", "medicine_fungus_b"},
        /* 23 */ {"lizard", "mage"},
        /* 24 */ {"echo_b", "mage", "spore_fungus_b"},
        /* 25 */ {"crystal_boss"},
        /* 26 */ {"lizard_b"},
        /* 27 */ {"lizard_b", "lizard_b", "medicine_fungus_b"},
        /* 28 */ {"lizard_b", "mage_b"},
        /* 29 */ {"echo_b", "mage_b", "spore_fungus_b"},
        /* 30 */ {"crystal_boss_b"},
        /* 31 */ {"shell_bug"},
        /* 32 */ {"shell_bug", "healer"},
        /* 33 */ {"shell_bug", "shell_bug", "life_sac"},
        /* 34 */ {"life_sac", "healer", "shell_bug"},
        /* 35 */ {"shell_boss"},
        /* 36 */ {"egg"},
        /* 37 */ {"egg", "dragon"},
        /* 38 */ {"egg", "egg", "medicine_fungus_b"},
        /* 39 */ {"egg", "dragon", "egg"},
        /* 40 */ {"egg_boss"},
        /* 41 */ {"supply"},
        /* 42 */ {"supply", "guard"},
        /* 43 */ {"supply", "guard", "guard"},
        /* 44 */ {"egg", "guard", "supply"},
        /* 45 */ {"miner_boss"},
        /* 46 */ {"sticky", "sticky"},
        /* 47 */ {"bat"},
        /* 48 */ {"sticky", "bat", "supply"},
        /* 49 */ {"sticky", "bat", "bat"},
        /* 50 */ {"belly_boss"},
        /* 51 */ {"curve_shield"},
        /* 52 */ {"long_shield"},
        /* 53 */ {"curve_shield", "long_shield"},
        /* 54 */ {"curve_shield", "supply", "long_shield"},
        /* 55 */ {"shield_boss"},
        /* 56 */ {"timekeeper"},
        /* 57 */ {"two_eye", "three_eye"},
        /* 58 */ {"two_eye", "crystal_guard", "timekeeper"},
        /* 59 */ {"three_eye", "crystal_guard", "timekeeper"},
        /* 60 */ {"clock_boss", "mainframe"},
    };
    return table;
}

// A fixed adjustment of one monster in one stage: a new base life and at most one other field.
struct StageAdjustment {
    int stage;
    std::string_view id;
    // Replaces the table's life before the late-stage scale is applied, so it is not the final
    // value from stage 41 on.
    std::int64_t hp;
    std::string_view extra_key;  // "" when only the life changes
    std::int64_t extra_value;
};

// One entry per stage and monster, since the search stops at the first match. In stage 30 the boss
// drops from 1050 to 850 life and its "phase_refresh_shield" from 150 to 125. Stage 44 gives the
// egg a "hatch_hp" that its row does not have.
constexpr std::array<StageAdjustment, 18> STAGE_ADJUSTMENTS = {{
    {12, "medicine_fungus_b", 60, "", 0},
    {14, "echo_b", 75, "", 0},
    {14, "spore_fungus_b", 70, "", 0},
    {17, "medicine_fungus_b", 75, "", 0},
    {19, "crawler_fungus_b", 175, "", 0},
    {19, "spore_fungus_b", 88, "", 0},
    {22, "medicine_fungus_b", 90, "", 0},
    {24, "echo_b", 75, "", 0},
    {24, "spore_fungus_b", 105, "", 0},
    {27, "medicine_fungus_b", 113, "", 0},
    {29, "echo_b", 94, "", 0},
    {29, "spore_fungus_b", 131, "", 0},
    {30, "crystal_boss_b", 850, "phase_refresh_shield", 125},
    {38, "medicine_fungus_b", 135, "", 0},
    {44, "egg", 150, "hatch_hp", 125},
    {44, "supply", 138, "", 0},
    {48, "supply", 138, "", 0},
    {54, "supply", 150, "", 0},
}};

// The late-stage life scale in tenths; the order of the checks matters (first match wins).
std::int64_t stage_life_scale_tenths(int number) {
    // Stages 50, 55 and 60 lie inside the ranges below and must be tested before them: stage 47
    // gets 25 tenths, but stage 50 gets 18. Ten tenths leaves the life unchanged.
    if (number == 40) return 22;
    if (number == 50) return 18;
    if (number == 55) return 18;
    if (number == 60) return 10;
    if (number >= 56) return 15;
    if (number >= 51) return 25;
    if (number >= 46) return 25;
    if (number >= 41) return 32;
    return 10;
}

// Turns zero and negative numbers into stage 1 and too large ones into the last stage, so the
// table indexes derived from it stay in range.
int clamp_stage(int number) { return engine::clamp_value(number, 1, STAGE_COUNT); }

// The stage's adjustments of one monster: the fixed ones, then the late-stage life scale.
engine::Record stage_overrides(int number, std::string_view id) {
    engine::Record overrides = engine::Record::object();
    for (const StageAdjustment& adjustment : STAGE_ADJUSTMENTS) {
        if (adjustment.stage != number || adjustment.id != id) continue;
        overrides["hp"] = adjustment.hp;
        if (!adjustment.extra_key.empty()) overrides[std::string(adjustment.extra_key)] = adjustment.extra_value;
        break;
    }
    const std::int64_t scale = stage_life_scale_tenths(number);
    // At ten tenths no "hp" is added, so a monster without a fixed adjustment keeps the life from
    // its row.
    if (scale > 10) {
        // A fixed adjustment takes the place of the row's life as the base, and the scale then
        // applies on top. The egg of stage 44 goes from 150 to 150 * 32 / 10 = 480, not from the
        // 135 in its row. Its "hatch_hp" stays 125, because only the life is scaled.
        const std::int64_t base =
            engine::has_key(overrides, "hp") ? engine::get_int(overrides, "hp") : engine::get_int(monster_row(id), "hp");
        // In integers: 163 × 1.5 must give 245, which a double product may miss.
        overrides["hp"] = engine::round_div(base * scale, 10);
    }
    return overrides;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

bool is_icon(std::string_view id) {
    return std::find(ICONS.begin(), ICONS.end(), id) != ICONS.end();
}

// An unknown icon gives an empty view. Known names point at literals, so the result can be kept.
std::string_view icon_name(std::string_view icon) {
    for (const IconName& entry : ICON_NAMES)
        if (entry.icon == icon) return entry.name;
    return {};
}

// The ids are what charm_recipes refers to, so renaming one means changing it there as well. The
// numbers in the descriptions are plain text that nothing here calculates with, and the order is
// the one base_charms keeps.
const std::vector<CharmRecord>& charms() {
    static const std::vector<CharmRecord> table = {
        {"blade_shard", "裂刃片", "base", "每段“裂刃”攻击后，再对当前目标造成 4 点伤害。"},
        {"ember_jar", "余烬罐", "base", "每段“炽焰”攻击后，再对所有怪物造成 2 点伤害。"},
        {"frost_needle", "裂霜针", "base", "出现 1、2、3 个霜晶时，追加 4、12、24 点单体伤害。"},
        {"echo_coil", "回响线圈", "base", "“时针”每攻击 3 段，再对当前目标造成 4 点伤害。"},
        {"return_impeller", "回流叶轮", "base", "“涡流”每攻击 4 段，再对所有怪物造成 2 点伤害。"},
        {"double_reed", "双响簧", "base", "出现两个相同图案时，额外攻击当前目标 2 次，每次 5 点。"},
        {"tri_phase_ring", "三相环", "base", "出现三个相同图案时，额外攻击所有怪物 3 次，每次 5 点。"},
        {"overload_lamp", "过载灯", "base", "任意图案累计攻击 8 段，再对所有怪物造成 4 点伤害。"},
        {"targeting_lens", "瞄准镜", "base", "出现三个不同图案时，对当前目标追加 18 点伤害。"},
        {"arc_capacitor", "电弧电容", "base", "出现三个不同图案时，对所有怪物追加 6 点伤害。"},
        {"storm_blade_core", "风暴刃芯", "evolved", "每段裂刃追加 15 点伤害；出现对子时，再追加两次 15 点单体伤害。"},
        {"solar_furnace", "日轮熔炉", "evolved", "每段炽焰追加 8 点全体伤害；每累计 8 段攻击，再追加 15 点全体伤害。"},
        {"absolute_zero_coil", "绝对零线圈", "evolved",
         "出现 1、2、3 个霜晶时追加 14、40、78 点；时针每 3 段追加 12 点，并受脆裂强化。"},
        {"orvane_turbine", "时涡轮机", "evolved",
         "涡流每攻击 4 段追加 8 点全体伤害；出现三个相同图案时再追加三次 16 点全体伤害。"},
        {"thunder_sight", "雷霆瞄准仪", "evolved", "出现三个不同图案时，追加三次 18 点单体伤害和两次 12 点全体伤害。"},
    };
    return table;
}

// Two components and their result. Each base charm appears in exactly one recipe, which is why
// recipe_for_component can stop at the first match; a second recipe for the same charm would never
// be found by it.
const std::vector<CharmRecipe>& charm_recipes() {
    static const std::vector<CharmRecipe> table = {
        {"blade_shard", "double_reed", "storm_blade_core"},
        {"ember_jar", "overload_lamp", "solar_furnace"},
        {"frost_needle", "echo_coil", "absolute_zero_coil"},
        {"return_impeller", "tri_phase_ring", "orvane_turbine"},
        {"targeting_lens", "arc_capacitor", "thunder_sight"},
    };
    return table;
}

// Has to stay in step with ZONE_TITLES: the third line belongs to stages 11 to 15, and a line
// inserted before it would shift the rest.
const std::vector<std::string>& records() {
    // One line per zone, in zone order; the n-th unlocks with the n-th boss stage cleared.
    static const std::vector<std::string> table = {
        "菌穴前哨的赤帽菌在潮湿的岩缝里成片生长，菌巢王就睡在最深处。",
        "镜菌回廊的墙面映出另一群菌类，颜色与原本的恰好相反。",
        "回声裂谷里每一声脚步都会被回声兽学去，再从背后传回来。",
        "反响镜界的回声从不消散，只会在镜面之间越撞越响。",
        "旧校庭院的晶甲蜥把碎掉的窗玻璃磨成了自己的鳞甲。",
        "灰庭和室落满紫色晶尘，镜光法师在纸门后守着巨像。",
        "甲壳培育区的壳甲虫一层层加厚外壳，浮游愈体替它们修补裂纹。",
        "时育孵化室的卵听得见时间流动，暖巢幼龙一靠近，它们就孵得更快。",
        "旧矿补给站的矿工仍在搬运补给，监工的号令从未停过。",
        "吞响腹地的巨腹吞下一切声响，连回声蝠也只能贴着岩壁飞行。",
        "双盾长廊的盾卫一弧一长，合起来挡住了通往核心的路。",
        "相位核心里逆时钟王与相位主机彼此牵引，让整座洞穴的时间倒流。",
    };
    return table;
}

// A miss returns the shared empty record, so the reference can be read without a check, and
// recipe_text_for_charm relies on that for the names.
const CharmRecord& charm_by_id(std::string_view id) {
    if (id.empty()) return empty_charm();
    for (const CharmRecord& charm : charms())
        if (charm.id == id) return charm;
    return empty_charm();
}

// Copies the records, so the caller may reorder or change the list without touching the table.
std::vector<CharmRecord> base_charms() {
    std::vector<CharmRecord> result;
    for (const CharmRecord& charm : charms())
        if (charm.is_base()) result.push_back(charm);
    return result;
}

// Matches either side of a recipe. An evolved charm is no component, so it gives an empty recipe,
// as does an unknown id.
CharmRecipe recipe_for_component(std::string_view id) {
    if (id.empty()) return {};
    for (const CharmRecipe& recipe : charm_recipes())
        if (recipe.a == id || recipe.b == id) return recipe;
    return {};
}

CharmRecipe recipe_for_result(std::string_view id) {
    if (id.empty()) return {};
    for (const CharmRecipe& recipe : charm_recipes())
        if (recipe.result == id) return recipe;
    return {};
}

// Works in both directions: "ember_jar" gives "overload_lamp" and the reverse. A charm that is no
// component has no partner and gives an empty string.
std::string recipe_partner(std::string_view id) {
    const CharmRecipe recipe = recipe_for_component(id);
    if (recipe.empty()) return {};
    return recipe.a == id ? recipe.b : recipe.a;
}

// Tries the charm as a result first, then as a component, so "blade_shard" and "storm_blade_core"
// both give the line 裂刃片 + 双响簧 → 风暴刃芯.
std::string recipe_text_for_charm(std::string_view id) {
    CharmRecipe recipe = recipe_for_result(id);
    if (recipe.empty()) recipe = recipe_for_component(id);
    if (recipe.empty()) return {};
    return charm_by_id(recipe.a).name + " + " + charm_by_id(recipe.b).name + " → " + charm_by_id(recipe.result).name;
}

const std::vector<std::string>& monster_ids() { return monster_table().ids; }

bool has_monster(std::string_view id) {
    const auto& rows = monster_table().rows;
    return rows.find(id) != rows.end();
}

// An unknown id gives an empty object, so use has_monster where the difference matters. The row
// lacks its own id, which monster() adds to the copy.
const engine::Record& monster_row(std::string_view id) {
    const auto& rows = monster_table().rows;
    const auto it = rows.find(id);
    return it == rows.end() ? engine::empty_object() : it->second;
}

// Overrides are written last and win over the row, even over "id". Anything but an object is
// ignored. An unknown id still gives a record, holding just the id and the overrides.
engine::Record monster(std::string_view id, const engine::Record& overrides) {
    engine::Record record = monster_row(id);  // a deep copy
    record["id"] = std::string(id);
    if (overrides.is_object())
        for (const auto& [key, value] : overrides.items()) record[key] = value;
    return record;
}

// Clamps first so that title, monsters and adjustments describe the same stage. stage_overrides
// does not clamp for itself: given 99 it would apply the 15 tenths meant for stages 56 to 59,
// while the monsters came from the last stage.
StageRecord stage(int number) {
    number = clamp_stage(number);
    StageRecord record;
    record.number = number;
    record.title = std::string(stage_title(number));
    const std::vector<std::string>& ids = stage_monster_ids(number);
    record.monsters.reserve(ids.size());
    for (const std::string& id : ids) record.monsters.push_back(monster(id, stage_overrides(number, id)));
    return record;
}

const std::vector<std::string>& stage_monster_ids(int number) {
    return stage_table()[static_cast<std::size_t>(clamp_stage(number) - 1)];
}

std::string_view stage_title(int number) {
    // Five stages share a title, and subtracting 1 first keeps the fifth in its own zone: stage 5
    // gives 4 / 5 = 0, stage 6 gives 1 and stage 60 gives 11.
    return ZONE_TITLES[static_cast<std::size_t>((clamp_stage(number) - 1) / 5)];
}

// Every fifth stage is a boss stage. The clamp matters for 0, which divides by 5 without remainder
// but stands for stage 1.
bool is_boss_stage(int number) { return clamp_stage(number) % 5 == 0; }

}  // namespace orvane::ContentDB
