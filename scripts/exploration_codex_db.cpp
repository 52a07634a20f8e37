/*
 * Answers codex lookups by turning fixed row tables and ContentDB's monster rows into entries that
 * own their strings. Region entries, character entries and the sets are built on first use and
 * kept for the rest of the run, while a monster or boss entry is put together anew on every
 * request. Lookups branch on the category id and yield an empty result for one they don't know.
 * The first-stage table feeds both the place and the story of a monster entry. No call has to come
 * before another, because each table fills itself when first needed.
 */
#include "scripts/exploration_codex_db.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>

#include "engine/core/record.hpp"
#include "scripts/content_db.hpp"

namespace orvane::ExplorationCodexDB {
namespace {

// Filled with the zone title and the stage number as text, so a first stage of 6 ends in "第 6
// 关首次出现".
constexpr std::string_view PLACE_FORMAT = "%s · 第 %d 关首次出现";
constexpr std::string_view DROP_BASE = "随机装备 ×1、随机种子 ×1 至 2";
constexpr std::string_view DROP_HEAL_FORMAT = "、血包 +%d";
// The markers take, in this order, the kind word, the monster's name and the zone. Reordering them
// means reordering the arguments in _monster_entry too.
constexpr std::string_view STORY_FORMAT = "%s档案：%s在%s留下了稳定的时间读数，说明它并非偶然闯入这条时间线。";
constexpr std::string_view STORY_BOSS = "首领";
constexpr std::string_view STORY_CREATURE = "生物";

struct RegionRow {
    // Also the image's file name without ".png", and the id that sets() lists as a member. For the
    // battle zones it has to match what zone_id_for_stage builds, such as "zone_07".
    std::string_view id;
    std::string_view name;
    // Written by hand, not computed. A change to STAGES_PER_ZONE needs these texts changed as
    // well.
    std::string_view stages;
    std::string_view story;
};

// The twelve battle zones (five stages each, named as the stage titles), then the home regions.
constexpr std::array<RegionRow, 15> REGION_ROWS = {{
    {"zone_01", "菌穴前哨", "第 1 至 5 关", "菌丝爬满的洞口前哨，是时间线裂开后第一处被孢子占据的据点。"},
    {"zone_02", "镜菌回廊", "第 6 至 10 关", "回廊两侧的镜面菌盖，映出另一条时间线里同一群菌类的倒影。"},
    {"zone_03", "回声裂谷", "第 11 至 15 关", "裂谷深处的每一声脚步，都会在数息之后原样传回耳边。"},
    {"zone_04", "反响镜界", "第 16 至 20 关", "镜界里的回声总比声音本身更早抵达，仿佛时间在这里倒着流淌。"},
    {"zone_05", "旧校庭院", "第 21 至 25 关", "荒废的校舍庭院里，晶甲蜥把碎裂的窗玻璃堆成了闪亮的巢。"},
    {"zone_06", "灰庭和室", "第 26 至 30 关", "积满灰尘的和室中，折光法师借纸门上的光影编织护盾。"},
    {"zone_07", "甲壳培育区", "第 31 至 35 关", "培育槽早已干涸，只剩甲壳虫在锈蚀的管道间层层筑壳。"},
    {"zone_08", "时育孵化室", "第 36 至 40 关", "孵化室的温控仍在运转，每一枚卵都按着错乱的钟点醒来。"},
    {"zone_09", "旧矿补给站", "第 41 至 45 关", "废弃矿道尽头的补给站里，矿工们仍守着最后几箱物资。"},
    {"zone_10", "吞响腹地", "第 46 至 50 关", "这片腹地会吞掉落下的一切声响，只留下黏稠的寂静。"},
    {"zone_11", "双盾长廊", "第 51 至 55 关", "长廊两端立着弧盾与长盾，任何攻势都得先穿过它们交错的防线。"},
    {"zone_12", "相位核心", "第 56 至 60 关", "时间线的核心在此缓缓转动，计时者守着主机的每一次相位切换。"},
    {"farm", "草地农场", "据点建设", "诺伊在草地上开垦的第一片田，是这条时间线里最安稳的角落。"},
    {"ranch", "河湾牧场", "农场右侧", "河湾旁的牧场水草丰美，农场的产物在这里换来新的生机。"},
    {"town", "河狸城镇", "农场左侧", "河狸们在河岸重建的小镇，每一根木桩都记着一位伙伴的名字。"},
}};

struct CharacterRow {
    std::string_view id;
    std::string_view name;
    std::string_view place;
    std::string_view ability;
    std::string_view art;
    // Pixels in the sheet named by `art`. {144, 0, 48, 96} covers columns 144 to 191 and rows 0 to
    // 95.
    CodexFrame frame;
    std::string_view story;
};

constexpr std::array<CharacterRow, 6> CHARACTER_ROWS = {{
    {"noah", "诺伊", "战斗区域", "以生命驱动转轮，并用共鸣固定未来。", "assets/characters/noah_sheet.png",
     {144, 0, 48, 96}, "诺伊从裂开的时间线中醒来，决心用转轮把失落的未来一格格拨回原位。"},
    {"merchant", "吉普赛商人", "草地农场", "每日发布三份产物订单并结算金币。",
     "assets/farming/merchant/gipsy_spritesheet.png", {0, 0, 80, 80},
     "吉普赛商人背着叮当作响的货箱走遍各地，总能报出下一份订单的好价钱。"},
    {"libao", "狸宝", "河狸城镇", "负责重建河狸之家，并介绍失散的伙伴。", "assets/town/beavers/libao_idle.png",
     {0, 0, 96, 80}, "狸宝是河狸一家的主心骨，坚信每位走散的伙伴终会回到重建的家。"},
    {"dali", "大力狸", "河狸城镇", "为未来的树林工程储备木料与力气。", "assets/town/beavers/dali_idle.png",
     {0, 0, 96, 80}, "大力狸一口气能扛起三根原木，却总把最好的木料留给别人。"},
    {"redhat", "红帽子狸", "河狸城镇 / 草地农场", "工作时令农作物成长速度提高 30%。",
     "assets/town/beavers/redhat_idle.png", {0, 0, 96, 80},
     "红帽子狸从不摘下那顶旧红帽，说是戴着它田里的庄稼才肯长得快。"},
    {"aili", "爱理不狸", "河狸城镇", "用尖锐评论守住城镇审美，也接受金币赞助。", "assets/town/beavers/aili_idle.png",
     {0, 0, 96, 80}, "爱理不狸嘴上挑剔城镇的每一处摆设，心里却比谁都在意这个家。"},
}};

// The first rule whose field the monster has (a number above 0 or a set flag) describes it.
// Each "%d" of a line is filled from `args`, in order.
struct MechanicRule {
    std::string_view field;
    std::string_view line;
    // Names of the row fields whose numbers go into `line`. An empty name means there is no value
    // to read.
    std::array<std::string_view, 2> args;
};

// Order is priority, since only one rule describes a monster. One with both "cost_aura" and
// "heal_on_death" shows the cost line here, and a heal amount above 0 still reaches the player
// through the drop text.
constexpr std::array<MechanicRule, 18> MECHANIC_RULES = {{
    {"cost_aura", "存活时使每次转动额外消耗 %d 点生命。", {"cost_aura", ""}},
    {"periodic_cycle", "每 %d 轮令转动额外消耗 %d 点生命。", {"periodic_cycle", "periodic_cost"}},
    {"residual", "受到致命伤害时可保留 1 点生命。", {}},
    {"ally_reduce", "降低其他怪物受到的伤害。", {}},
    {"refresh_shield", "每轮开始刷新护盾。", {}},
    {"ally_shield", "每轮为其他怪物补充护盾。", {}},
    {"block_first", "每轮抵挡最先到来的数段伤害。", {}},
    {"heal_others", "每轮治疗其他怪物。", {}},
    {"hatch", "倒计时结束后孵化为新的怪物。", {}},
    {"warm_nest", "加速场上孵化倒计时。", {}},
    {"intercept", "每轮首次替同伴拦截单体攻击。", {}},
    {"swallow_overflow", "被击败时吞掉本段攻击的溢出伤害。", {}},
    {"block_every", "周期性令一段伤害无效。", {}},
    {"aoe_reduce", "降低受到的全体伤害。", {}},
    {"single_reduce", "降低受到的单体伤害。", {}},
    {"damage_cap", "限制每段攻击能够造成的最高伤害。", {}},
    {"link_reduce", "两名首领共存时获得同步减伤。", {}},
    {"heal_on_death", "被击败后掉落恢复生命的血包。", {}},
}};
constexpr std::string_view NO_MECHANIC_LINE = "没有特殊机制，按普通伤害规则结算。";

// Writes `args` over the "%s" and "%d" markers of `pattern`, in order.
std::string fill(std::string_view pattern, std::initializer_list<std::string> args) {
    // The pattern is read once from left to right, and inserted text is not scanned again, so a
    // "%d" inside a name stays as it is. Surplus arguments are ignored; a marker with no argument
    // left is copied unchanged.
    std::string out;
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // The length test keeps a "%" at the very end from reading past the pattern. Any other "%"
        // is ordinary text.
        const bool marker = pattern[i] == '%' && i + 1 < pattern.size() &&
                            (pattern[i + 1] == 's' || pattern[i + 1] == 'd');
        if (marker && next != args.end()) {
            out += *next++;
            // Steps over the marker's letter; the loop's own increment steps over the "%".
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// Rows mark flags as true and numbers as whole numbers; either counts when "above 0".
bool has_mechanic(const engine::Record& row, std::string_view field) {
    return engine::get_bool(row, field) || engine::get_int(row, field) > 0;
}

std::string _mechanic_summary(const engine::Record& row) {
    for (const MechanicRule& rule : MECHANIC_RULES) {
        if (!has_mechanic(row, rule.field)) continue;
        // An unnamed argument becomes "0", which never shows because such a line has no marker for
        // it. With a cycle of 3 and a cost of 2, the periodic rule reads "每 3 轮令转动额外消耗 2 点生命。".
        const std::string first = std::to_string(rule.args[0].empty() ? 0 : engine::get_int(row, rule.args[0]));
        const std::string second = std::to_string(rule.args[1].empty() ? 0 : engine::get_int(row, rule.args[1]));
        return fill(rule.line, {first, second});
    }
    return std::string(NO_MECHANIC_LINE);
}

// `is_boss` follows the tab asked for, not the row's own flag.
CodexEntry _monster_entry(std::string_view monster_id, bool is_boss) {
    // Checked before the row is fetched, so an unknown id ends as an entry whose empty() is true.
    if (!ContentDB::has_monster(monster_id)) return {};
    const engine::Record& row = ContentDB::monster_row(monster_id);
    const int stage = first_stage_for_monster(monster_id);
    // First stage 0 means that no stage lists the monster. The title is then not asked for, and
    // the unknown-zone name takes its place.
    const std::string zone(stage > 0 ? ContentDB::stage_title(stage) : UNKNOWN_ZONE_NAME);

    CodexEntry result;
    result.id = std::string(monster_id);
    result.name = engine::get_text(row, "name");
    result.art = std::string(MONSTER_ART_DIR) + engine::get_text(row, "asset");
    result.place = fill(PLACE_FORMAT, {zone, std::to_string(stage)});
    result.ability = _mechanic_summary(row);
    result.drop = std::string(DROP_BASE);
    const std::int64_t heal = engine::get_int(row, "heal_on_death");
    // Added only for a positive amount: 20 appends "、血包 +20" to the base drop text.
    if (heal > 0) result.drop += fill(DROP_HEAL_FORMAT, {std::to_string(heal)});
    result.story = fill(STORY_FORMAT, {std::string(is_boss ? STORY_BOSS : STORY_CREATURE), result.name, zone});
    return result;
}

template <typename List>
bool lists(const List& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

std::size_t category_index(std::string_view category) {
    // An unknown category gives CATEGORY_ORDER.size(), one past the last index. The callers'
    // bounds checks depend on that.
    return static_cast<std::size_t>(std::find(CATEGORY_ORDER.begin(), CATEGORY_ORDER.end(), category) -
                                    CATEGORY_ORDER.begin());
}

std::vector<std::string> entry_ids(const std::vector<CodexEntry>& entries) {
    std::vector<std::string> out;
    out.reserve(entries.size());
    for (const CodexEntry& entry : entries) out.push_back(entry.id);
    return out;
}

CodexEntry find_entry(const std::vector<CodexEntry>& rows, std::string_view id) {
    for (const CodexEntry& row : rows)
        if (row.id == id) return row;
    return {};
}

}  // namespace

bool is_category(std::string_view category) { return category_index(category) < CATEGORY_ORDER.size(); }

std::string_view category_name(std::string_view category) {
    const std::size_t index = category_index(category);
    // The order and name arrays are parallel, so "bosses" has index 1 and gives "Boss". The view
    // points into a constant and stays valid for the whole run.
    return index < CATEGORY_NAMES.size() ? CATEGORY_NAMES[index] : std::string_view();
}

std::string_view category_color(std::string_view category) {
    const std::size_t index = category_index(category);
    return index < CATEGORY_COLORS.size() ? CATEGORY_COLORS[index] : std::string_view();
}

const std::vector<CodexEntry>& region_entries() {
    // The lambda runs once, on the first call, and later calls return the same vector. References
    // to it therefore stay valid until the program ends.
    static const std::vector<CodexEntry> entries = [] {
        std::vector<CodexEntry> out;
        for (const RegionRow& row : REGION_ROWS) {
            CodexEntry entry;
            entry.id = std::string(row.id);
            entry.name = std::string(row.name);
            entry.art = std::string(REGION_ART_DIR) + std::string(row.id) + ".png";
            entry.stages = std::string(row.stages);
            entry.story = std::string(row.story);
            out.push_back(std::move(entry));
        }
        return out;
    }();
    return entries;
}

const std::vector<CodexEntry>& character_entries() {
    static const std::vector<CodexEntry> entries = [] {
        std::vector<CodexEntry> out;
        for (const CharacterRow& row : CHARACTER_ROWS) {
            CodexEntry entry;
            entry.id = std::string(row.id);
            entry.name = std::string(row.name);
            entry.art = std::string(row.art);
            // Sets the optional frame, which region and monster entries leave unset.
            entry.region = row.frame;
            entry.place = std::string(row.place);
            entry.ability = std::string(row.ability);
            entry.story = std::string(row.story);
            out.push_back(std::move(entry));
        }
        return out;
    }();
    return entries;
}

const std::vector<CodexSet>& sets() {
    // Members are matched by plain text. Renaming an id in a row table or id list without changing
    // it here leaves a member that no entry answers to.
    static const std::vector<CodexSet> table = {
        {"sewer_watch", "回声管网", "monsters", {"echo", "nest", "echo_b", "nest_b"}, "时耗预警",
         "怪物卡会显示周期加费距离下一次触发还有几轮。"},
        {"boss_memory", "首领残响", "bosses", {"fungus_king", "echo_boss", "crystal_boss"}, "先声共鸣",
         "每局第一次进入 Boss 关时获得 1 格共鸣。"},
        {"green_route", "河湾生息", "regions", {"farm", "ranch", "town"}, "种子换新",
         "每日种子礼盒可免费刷新一次，再从三种种子中领取一枚。"},
        {"all_regions", "十二区同步", "regions",
         {"zone_01", "zone_02", "zone_03", "zone_04", "zone_05", "zone_06", "zone_07", "zone_08", "zone_09",
          "zone_10", "zone_11", "zone_12"},
         "净潮辉光", "解锁一套清澈的战斗场景辉光。"},
        {"beaver_family", "河狸一家", "characters", {"libao", "dali", "redhat", "aili"}, "耐心施工",
         "河狸连续工作时间延长 10%，忠心消耗更慢。"},
    };
    return table;
}

std::vector<std::string> ids(std::string_view category) {
    // The range constructor makes an owned string from each view, so the caller gets a list of its
    // own.
    if (category == "monsters") return {MONSTER_IDS.begin(), MONSTER_IDS.end()};
    if (category == "bosses") return {BOSS_IDS.begin(), BOSS_IDS.end()};
    if (category == "regions") return entry_ids(region_entries());
    if (category == "characters") return entry_ids(character_entries());
    return {};
}

CodexEntry entry(std::string_view category, std::string_view entry_id) {
    // The category changes only the kind word in the story. A boss id asked for under "monsters"
    // still gets its entry, described as "生物".
    if (category == "monsters" || category == "bosses") return _monster_entry(entry_id, category == "bosses");
    if (category == "regions") return find_entry(region_entries(), entry_id);
    if (category == "characters") return find_entry(character_entries(), entry_id);
    return {};
}

std::string_view category_for_monster(std::string_view monster_id) {
    return lists(BOSS_IDS, monster_id) ? "bosses" : "monsters";
}

// Stages 1 to 5 give zone 1 and stage 6 gives (6 - 1) / 5 + 1 = 2. Stage 61 computes to 13 and is
// clamped to 12, and stage 0 gives 1 because the division truncates toward zero.
std::string zone_id_for_stage(int stage) {
    // Widened so that the extreme ints do not overflow on the way to the clamp.
    const std::int64_t zone =
        std::clamp<std::int64_t>((static_cast<std::int64_t>(stage) - 1) / STAGES_PER_ZONE + 1, 1, ZONE_COUNT);
    char text[16];
    // The clamp keeps the number within two digits, so the seven characters and the terminator fit
    // the buffer.
    std::snprintf(text, sizeof text, "zone_%02d", static_cast<int>(zone));
    return text;
}

std::vector<CodexSet> sets_for_category(std::string_view category) {
    std::vector<CodexSet> out;
    for (const CodexSet& set : sets())
        if (set.category == category) out.push_back(set);
    return out;
}

CodexSet set_by_id(std::string_view set_id) {
    for (const CodexSet& set : sets())
        if (set.id == set_id) return set;
    return {};
}

int first_stage_for_monster(std::string_view monster_id) {
    // The stage tables never change, so the first appearance of every monster is found once.
    static const std::map<std::string, int, std::less<>> first_stage = [] {
        std::map<std::string, int, std::less<>> out;
        // Stages must be visited in ascending order: emplace keeps the value already stored for an
        // id, so the lowest stage wins over later appearances.
        for (int stage = 1; stage <= ContentDB::STAGE_COUNT; ++stage)
            for (const std::string& id : ContentDB::stage_monster_ids(stage)) out.emplace(id, stage);
        return out;
    }();
    // The map's transparent comparison lets the view be looked up without building a string.
    const auto it = first_stage.find(monster_id);
    return it == first_stage.end() ? 0 : it->second;
}

}  // namespace orvane::ExplorationCodexDB
