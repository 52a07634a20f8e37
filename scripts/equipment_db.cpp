/*
 * Holds the equipment tables and turns them into items, display texts and combat numbers.
 * roll_drop() settles rarity and slot and passes them to create_item(), which picks the set or pet
 * type and rolls the affixes; normalize_item() puts the derived fields of an existing item back in
 * order. Stats are gathered by add_snapshot_stat() into the record that empty_combat_snapshot()
 * prepares, and combat_profile() condenses that record into three ratings. The rolling functions
 * share no state except the generator the caller passes in, so the number and order of their draws
 * are part of the result.
 */
#include "scripts/equipment_db.hpp"

#include <algorithm>

#include "engine/core/hash.hpp"
#include "engine/core/numbers.hpp"
#include "scripts/content_db.hpp"

namespace orvane {

engine::Record SetBonusEntry::to_record() const {
    return engine::Record{{"pieces", pieces}, {"id", id}, {"value", value}};
}

engine::Record SetBonus::to_record() const {
    engine::Record list = engine::Record::array();
    for (const SetBonusEntry& entry : entries) list.push_back(entry.to_record());
    return engine::Record{{"set_id", set_id}, {"pieces", pieces}, {"entries", std::move(list)}};
}

namespace EquipmentDB {

// --- Tables ---------------------------------------------------------------------------------

const std::array<RarityDef, 6> RARITY_DEFS = {{
    {"white", "普通", {0xf2, 0xe7, 0xd5}},
    {"green", "精良", {0x73, 0xd6, 0x6d}},
    {"blue", "稀有", {0x69, 0xb7, 0xff}},
    {"purple", "史诗", {0xc5, 0x8c, 0xff}},
    {"orange", "传说", {0xff, 0xaa, 0x3c}},
    {"red", "逆时", {0xff, 0x5a, 0x5f}},
}};

namespace {

// An id in these pools needs a row in AFFIX_DEFS, or its value is rolled between 0 and 0. The
// length of a pool also sets how many draws its shuffle takes, so adding or removing an id shifts
// what the same generator yields afterwards.
constexpr std::array<std::string_view, 6> HELMET_POOL = {
    "start_hp", "heal_pct", "boss_pct", "pair_pct", "triple_pct", "different_pct"};
constexpr std::array<std::string_view, 6> BRACERS_POOL = {
    "original_pct", "boss_pct", "blade_pct", "frost_pct", "time_pct", "pair_pct"};
constexpr std::array<std::string_view, 5> CHEST_POOL = {
    "start_hp", "heal_pct", "boss_pct", "cost_buffer_pct", "original_pct"};
constexpr std::array<std::string_view, 5> LEGS_POOL = {
    "original_pct", "fire_pct", "vortex_pct", "different_pct", "boss_pct"};
constexpr std::array<std::string_view, 10> BOOTS_POOL = {
    "cost_buffer_pct", "original_pct", "blade_pct", "fire_pct",   "frost_pct",
    "time_pct",        "vortex_pct",   "pair_pct",  "triple_pct", "different_pct"};
constexpr std::array<std::string_view, 6> PET_POOL = {
    "secondary_pct", "heal_pct", "boss_pct", "pair_pct", "triple_pct", "different_pct"};

// One low and high pair per rarity, white first, with both ends included: a green affix is exactly
// 1 and an orange one in this table is 5 to 8.
constexpr std::array<AffixRange, 6> COMMON_RANGES = {{{0, 0}, {1, 1}, {1, 2}, {1, 2}, {5, 8}, {9, 13}}};
constexpr std::array<AffixRange, 6> WIDE_RANGES = {{{0, 0}, {1, 1}, {1, 2}, {1, 2}, {5, 9}, {10, 16}}};

}  // namespace

// The rows must keep the order of SLOTS, because slot_index() finds a position there and uses it
// directly as an index here. The numbers in braces are the main stat's value for each rarity, so a
// red chest starts with 18. The first row also serves create_item() when the slot is unknown.
const std::array<SlotDef, 6> SLOT_DEFS = {{
    {"helmet", "头盔", "start_hp", "初始生命", {1, 2, 3, 3, 7, 12}, HELMET_POOL},
    {"bracers", "护臂", "single_original_pct", "单体原始伤害", {1, 1, 2, 2, 5, 8}, BRACERS_POOL},
    {"chest", "身甲", "start_hp", "初始生命", {2, 3, 4, 4, 10, 18}, CHEST_POOL},
    {"legs", "腿甲", "aoe_original_pct", "全体原始伤害", {1, 1, 2, 2, 5, 8}, LEGS_POOL},
    {"boots", "战鞋", "cost_buffer_pct", "转动成本缓冲", {1, 1, 2, 2, 5, 8}, BOOTS_POOL},
    {"pet", "宠物", "secondary_pct", "挂件次生伤害", {1, 1, 2, 2, 5, 8}, PET_POOL},
}};

// Each rule reads as pieces needed, stat, divisor. The summed quality points are divided by the
// last number, so a smaller divisor means a larger bonus. Rules must stay sorted by pieces,
// because set_bonus_entries() stops at the first one not reached. The first row lends its name to
// unknown sets.
const std::array<SetDef, 5> SET_DEFS = {{
    {"scavenger", "拾荒", {{{2, "start_hp", 30}, {3, "original_pct", 30}, {5, "boss_pct", 30}}}},
    {"filter_fungus", "滤菌",
     {{{2, "heal_pct", 15}, {3, "secondary_pct", 20}, {5, "start_hp", 10}}}},
    {"pipe_service", "管务",
     {{{2, "vortex_pct", 15}, {3, "cost_buffer_pct", 25}, {5, "aoe_original_pct", 20}}}},
    {"mine_duty", "矿勤", {{{2, "blade_pct", 15}, {3, "boss_pct", 20}, {5, "original_pct", 20}}}},
    {"old_guard", "旧卫", {{{2, "start_hp", 10}, {3, "original_pct", 20}, {5, "boss_pct", 15}}}},
}};

// Rows must follow the order of PET_TYPE_IDS, since pet_definition() looks an id up there and
// takes the row at the same position. The first row stands in for unknown pet types.
const std::array<PetDef, 4> PET_DEFS = {{
    {"basket_fungus", "背篓菌宠", "assets/equipment/pets/basket_fungus.png", "cabbage", 50, 1, 4.0,
     2.0, "均衡追击：每轮追击 1 次。"},
    {"moss_mouse", "苔帽团鼠", "assets/equipment/pets/moss_mouse.png", "carrot", 50, 2, 2.0, 1.0,
     "连携追击：每轮追击 2 次，可接续攻击下一只怪物。"},
    {"pipe_mole", "管尾鼹兽", "assets/equipment/pets/pipe_mole.png", "potato", 50, 1, 10.0, 2.0,
     "重掘追击：每轮追击 1 次，单次伤害较高。"},
    {"rain_sparrow", "蓑羽芽雀", "assets/equipment/pets/rain_sparrow.png", "beet", 50, 3, 2.0, 0.65,
     "轻羽追击：每轮追击 3 次，可接续攻击下一只怪物。"},
}};

const std::array<AffixDef, 14> AFFIX_DEFS = {{
    {"start_hp", "初始生命", "", {{{0, 0}, {1, 1}, {1, 2}, {1, 2}, {5, 8}, {9, 14}}}},
    {"original_pct", "全部原始伤害", "%", COMMON_RANGES},
    {"secondary_pct", "挂件次生伤害", "%", COMMON_RANGES},
    {"boss_pct", "Boss 伤害", "%", COMMON_RANGES},
    {"heal_pct", "恢复效果", "%", WIDE_RANGES},
    {"blade_pct", "裂刃伤害", "%", WIDE_RANGES},
    {"fire_pct", "炽焰伤害", "%", WIDE_RANGES},
    {"frost_pct", "霜晶伤害", "%", WIDE_RANGES},
    {"time_pct", "时针伤害", "%", WIDE_RANGES},
    {"vortex_pct", "涡流伤害", "%", WIDE_RANGES},
    {"pair_pct", "对子伤害", "%", WIDE_RANGES},
    {"triple_pct", "三个相同图案伤害", "%", WIDE_RANGES},
    {"different_pct", "三个不同伤害", "%", WIDE_RANGES},
    {"cost_buffer_pct", "转动成本缓冲", "%", {{{0, 0}, {1, 1}, {1, 1}, {1, 1}, {4, 6}, {7, 10}}}},
}};

// The two numbers are the orange and the red value. For time_rewind and cost_cycle the value is a
// threshold, so the red one is smaller: the effect comes after 8 segments instead of 12, and on
// every 3rd spin instead of every 4th. Each description needs "%d" where the value goes and "%%"
// for a percent sign.
const std::array<SpecialDef, 14> SPECIAL_DEFS = {{
    {"pair_overdrive", "helmet", 20, 35, "对子匹配奖励 +%d%%"},
    {"triple_overdrive", "helmet", 30, 50, "三个相同图案的匹配奖励 +%d%%"},
    {"different_overdrive", "helmet", 15, 25, "三个不同时，本轮原始伤害 +%d%%"},
    {"blade_echo", "bracers", 10, 18, "裂刃原始攻击追加 %d%% 次生伤害"},
    {"time_rewind", "bracers", 12, 8, "每轮累计 %d 段时针，下一转成本 -1"},
    {"cost_cycle", "chest", 4, 3, "高成本战中每第 %d 次转动少扣 1"},
    {"heal_solidify", "chest", 20, 35, "血包与关底恢复额外 +%d%%"},
    {"fire_burst", "legs", 8, 14, "炽焰匹配后追加 %d 点全体伤害"},
    {"vortex_resonance", "legs", 4, 6, "涡流每 8 段追加 %d 点全体伤害"},
    {"first_reel", "boots", 18, 30, "第一转轴图案原始伤害 +%d%%"},
    {"third_reel_echo", "boots", 25, 40, "第三转轴基础伤害以 %d%% 强度回响"},
    {"first_charm", "pet", 30, 50, "最左挂件次生伤害 +%d%%"},
    {"evolved_charm", "pet", 20, 35, "合成挂件次生伤害 +%d%%"},
    {"charm_repeat", "pet", 35, 60, "每轮首次挂件以 %d%% 强度复鸣"},
}};

// Keyed by the rarity that comes out of the fusion, not by the one that goes in.
const std::array<std::pair<std::string_view, int>, 2> FUSION_COIN_COSTS = {{
    {"orange", 30},
    {"red", 80},
}};

// Has a name for each stat that SET_DEFS grants; a stat added there without a row here is
// displayed as its raw id.
const std::array<std::pair<std::string_view, std::string_view>, 9> SET_STAT_NAMES = {{
    {"start_hp", "初始生命"},
    {"heal_pct", "恢复效果"},
    {"cost_buffer_pct", "转动成本缓冲"},
    {"secondary_pct", "挂件次生伤害"},
    {"vortex_pct", "涡流伤害"},
    {"aoe_original_pct", "全体原始伤害"},
    {"blade_pct", "裂刃伤害"},
    {"boss_pct", "Boss 伤害"},
    {"original_pct", "全部原始伤害"},
}};

namespace {

// Drop bands by stage: the last stage of each band, and the weights of white upward.
struct RarityBand {
    // The band includes this stage, so with 10 and 20 as neighbours stage 10 belongs to the first
    // band and stage 11 to the second.
    std::int64_t last_stage;
    std::array<int, 6> normal;
    std::array<int, 6> boss;
};

constexpr std::int64_t OPEN_END = INT64_MAX;
// Bands must ascend by last stage, because the first match wins, and every weight row must add up
// to 100, because roll_rarity() compares a roll of 1 to 100 with the running sum. The last two
// columns are zero throughout, so orange and red never come from these weights; normal drops end
// at blue and boss drops at purple.
constexpr std::array<RarityBand, 6> RARITY_BANDS = {{
    {10, {80, 20, 0, 0, 0, 0}, {45, 45, 10, 0, 0, 0}},
    {20, {65, 32, 3, 0, 0, 0}, {25, 50, 23, 2, 0, 0}},
    {30, {50, 42, 8, 0, 0, 0}, {10, 50, 35, 5, 0, 0}},
    {40, {35, 50, 15, 0, 0, 0}, {0, 40, 50, 10, 0, 0}},
    {50, {20, 55, 25, 0, 0, 0}, {0, 25, 58, 17, 0, 0}},
    {OPEN_END, {10, 50, 40, 0, 0, 0}, {0, 15, 60, 25, 0, 0}},
}};

constexpr int RED_INDEX = 5;
constexpr std::string_view FALLBACK_SET = "scavenger";
constexpr std::string_view MISSING_ID_HASH_TEXT = "equipment";

// Combat profile weights, in percent.
constexpr int PROFILE_SECONDARY_PERCENT = 40;
constexpr int PROFILE_BOSS_PERCENT = 25;
constexpr int PROFILE_HEAL_PERCENT = 35;
constexpr int PROFILE_COST_BUFFER_PERCENT = 60;
// Applies to specials without a row in SPECIAL_PROFILE_WEIGHTS, which among SPECIAL_DEFS are the
// three pet ones. They count towards both damage ratings, so a first_charm of 30 adds 7.5, rounded
// to 8, to each.
constexpr int PROFILE_OTHER_SPECIAL_PERCENT = 25;
// Snapshot numbers the profile reads are clamped to this size so its products stay in range
// whatever record it is handed.
constexpr std::int64_t PROFILE_VALUE_LIMIT = 1'000'000'000'000;

// Names the rating a special raises; both adds the full amount to single and aoe rather than
// splitting it.
enum class ProfileTarget { survival, single, aoe, both };

struct SpecialProfileWeight {
    std::string_view id;
    ProfileTarget target;
    int percent;
};

constexpr std::array<SpecialProfileWeight, 11> SPECIAL_PROFILE_WEIGHTS = {{
    {"time_rewind", ProfileTarget::survival, 35},
    {"cost_cycle", ProfileTarget::survival, 35},
    {"heal_solidify", ProfileTarget::survival, 35},
    {"fire_burst", ProfileTarget::aoe, 60},
    {"vortex_resonance", ProfileTarget::aoe, 60},
    {"blade_echo", ProfileTarget::single, 60},
    {"pair_overdrive", ProfileTarget::both, 35},
    {"triple_overdrive", ProfileTarget::both, 35},
    {"different_overdrive", ProfileTarget::both, 35},
    {"first_reel", ProfileTarget::both, 35},
    {"third_reel_echo", ProfileTarget::both, 35},
}};

constexpr std::array<std::string_view, 3> PATTERN_KEYS = {"pair", "triple", "different"};

// Returns a pointer into the table itself, or null when no row has the id. The table must
// therefore outlive the result, which holds for the constant tables used here. If an id occurred
// twice, the first row would win.
template <typename Table>
auto find_row(const Table& table, std::string_view id) -> decltype(&table[0]) {
    for (const auto& row : table)
        if (row.id == id) return &row;
    return nullptr;
}

template <std::size_t N>
int index_in(const std::array<std::string_view, N>& list, std::string_view id) {
    for (std::size_t i = 0; i < N; ++i)
        if (list[i] == id) return static_cast<int>(i);
    return -1;
}

// An unknown rarity gives -1 from rarity_index() and becomes 0 here, so the result can index the
// six-entry rarity tables without a further check.
int clamped_rarity_index(std::string_view rarity) {
    return std::clamp(rarity_index(rarity), 0, static_cast<int>(RARITIES.size()) - 1);
}

const SlotDef* find_slot(std::string_view slot) {
    const int index = slot_index(slot);
    return index < 0 ? nullptr : &SLOT_DEFS[static_cast<std::size_t>(index)];
}

// Fills a description format: "%d" takes the value, "%%" writes "%".
std::string fill_format(std::string_view format, std::int64_t value) {
    // Copies from left to right, so "+%d%%" with 20 becomes "+20%". A percent sign at the end or
    // before any other character is kept as it is, and every "%d" receives the same value.
    std::string text;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == 'd') {
                text += std::to_string(value);
                ++i;
                continue;
            }
            if (format[i + 1] == '%') {
                text += '%';
                ++i;
                continue;
            }
        }
        text += format[i];
    }
    return text;
}

std::string stat_line(std::string_view name, std::int64_t value, std::string_view suffix) {
    std::string text(name);
    text += " +";
    text += std::to_string(value);
    text += suffix;
    return text;
}

// Fisher-Yates from the last index down: a list of n entries takes n - 1 draws.
template <typename T>
void shuffle(engine::Rng& rng, std::vector<T>& list) {
    // The condition tests i before lowering it, so three entries run with i = 2 and then 1, while
    // an empty or single-entry list never enters the loop. The partner may be i itself, which
    // leaves that entry where it is and is needed for an even shuffle.
    for (std::size_t i = list.size(); i-- > 1;) {
        const auto j = static_cast<std::size_t>(rng.randi_range(0, static_cast<std::int64_t>(i)));
        std::swap(list[i], list[j]);
    }
}

std::string roll_slot(engine::Rng& rng, bool is_boss) {
    const double pet_chance = is_boss ? BOSS_PET_CHANCE : NORMAL_PET_CHANCE;
    // A pet uses up one draw and a piece of armour two, so the outcome here also decides where the
    // generator stands for the affixes.
    if (rng.randf() < pet_chance) return std::string(PET_SLOT);
    const auto last = static_cast<std::int64_t>(ARMOR_SLOTS.size()) - 1;
    const auto index = static_cast<std::size_t>(rng.randi_range(0, last));
    return std::string(ARMOR_SLOTS[index]);
}

std::size_t hash_index(std::int32_t hash, std::size_t count) {
    // The hash is signed and a plain remainder could be negative. With five sets, a hash of -7
    // gives 3, not -2.
    return static_cast<std::size_t>(engine::positive_mod(hash, static_cast<std::int64_t>(count)));
}

// The set (or pet type) of a new item, chosen without a draw from the id and the generator's
// current state, so a restored generator makes the same item again.
std::string hashed_variant(const engine::Rng& rng, std::string_view item_id, bool is_pet) {
    // The exact text is part of the result: another separator or suffix would give a different set
    // or pet type for the same id and generator state.
    std::string text(item_id);
    text += ':';
    text += rng.state_text();
    if (is_pet) text += ":pet";
    const std::int32_t hash = engine::stable_hash(text);
    if (is_pet) return std::string(PET_TYPE_IDS[hash_index(hash, PET_TYPE_IDS.size())]);
    return std::string(SET_IDS[hash_index(hash, SET_IDS.size())]);
}

// Works from the id alone, with no generator state, so repairing the same item again always leads
// to the same set. Items without an id share one fixed text and therefore one set.
std::string hashed_set_for_id(std::string_view item_id) {
    const std::string_view text = item_id.empty() ? MISSING_ID_HASH_TEXT : item_id;
    return std::string(SET_IDS[hash_index(engine::stable_hash(text), SET_IDS.size())]);
}

engine::Record make_affix(std::string_view id, std::int64_t value, bool special) {
    return engine::Record{{"id", id}, {"value", value}, {"special", special}};
}

engine::Record roll_normal_affixes(engine::Rng& rng, const SlotDef& slot, int rarity) {
    std::vector<std::string_view> pool(slot.affix_pool.begin(), slot.affix_pool.end());
    shuffle(rng, pool);  // drawn also when no affix is taken, so the stream stays aligned
    engine::Record affixes = engine::Record::array();
    // Capped by the pool size so that the loop below cannot run past the shuffled list. Taking the
    // first entries of that list also means no affix id is picked twice, as long as the pool has
    // no repeats.
    const auto count = std::min<std::size_t>(
        static_cast<std::size_t>(NORMAL_AFFIX_COUNTS[static_cast<std::size_t>(rarity)]), pool.size());
    for (std::size_t i = 0; i < count; ++i) {
        // The value is drawn even if the id has no row, in which case the range is 0 to 0 and the
        // affix has no effect.
        const AffixDef* def = find_row(AFFIX_DEFS, pool[i]);
        const AffixRange range = def ? def->ranges[static_cast<std::size_t>(rarity)] : AffixRange{0, 0};
        affixes.push_back(make_affix(pool[i], rng.randi_range(range.low, range.high), false));
    }
    return affixes;
}

void append_specials(engine::Rng& rng, std::string_view slot, int rarity, engine::Record& affixes) {
    // Collected in table order before the shuffle, so reordering SPECIAL_DEFS changes which
    // specials a given generator state produces.
    std::vector<const SpecialDef*> specials;
    for (const SpecialDef& def : SPECIAL_DEFS)
        if (def.slot == slot) specials.push_back(&def);
    shuffle(rng, specials);  // drawn also when no special is taken
    const auto count = std::min<std::size_t>(
        static_cast<std::size_t>(SPECIAL_AFFIX_COUNTS[static_cast<std::size_t>(rarity)]), specials.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Specials have fixed values per rarity rather than a range, so nothing is drawn here.
        // Whatever is not red takes the orange value; whether a rarity gets any specials is
        // decided by the count above.
        const int value = rarity == RED_INDEX ? specials[i]->red : specials[i]->orange;
        affixes.push_back(make_affix(specials[i]->id, value, true));
    }
}

std::int64_t clamp_stored(std::int64_t value) {
    return std::clamp(value, -MAX_STORED_NUMBER, MAX_STORED_NUMBER);
}

// Limits each value before it is multiplied by a percentage or summed, so one huge number in the
// record cannot overflow the ratings.
std::int64_t profile_value(const engine::Record& record, std::string_view key) {
    return std::clamp(engine::get_int(record, key), -PROFILE_VALUE_LIMIT, PROFILE_VALUE_LIMIT);
}

// value x percent / 100 rounded half away from zero, at least 1: a special always counts.
std::int64_t special_weight(std::int64_t value, int percent) {
    return std::max<std::int64_t>(1, engine::percent_round(value, percent));
}

}  // namespace

// --- Lookups --------------------------------------------------------------------------------

std::string_view text_field(const engine::Record& record, std::string_view key) {
    // Missing keys, values that are not text and records that are not objects all read as empty.
    // The returned view points into the record, so it must not be kept after the record is changed
    // or destroyed.
    if (!record.is_object()) return {};
    const auto found = record.find(key);
    if (found == record.end()) return {};
    const std::string* text = found->get_ptr<const std::string*>();  // null unless text; never throws
    return text ? std::string_view(*text) : std::string_view();
}

int rarity_index(std::string_view rarity) { return index_in(RARITIES, rarity); }

std::string_view rarity_name(std::string_view rarity) {
    const RarityDef* def = find_row(RARITY_DEFS, rarity);
    return def ? def->name : std::string_view();
}

std::string_view slot_name(std::string_view slot) {
    const int index = slot_index(slot);
    return index < 0 ? std::string_view() : SLOT_DEFS[std::size_t(index)].name;
}

// Returns an empty string for the highest rarity as well as for an unknown one, which the fusion
// cost functions rely on to find no match.
std::string next_rarity(std::string_view rarity) {
    const int index = rarity_index(rarity);
    if (index < 0 || index + 1 >= static_cast<int>(RARITIES.size())) return "";
    return std::string(RARITIES[static_cast<std::size_t>(index + 1)]);
}

Rgb rarity_color(std::string_view rarity) {
    const RarityDef* def = find_row(RARITY_DEFS, rarity);
    return def ? def->color : Rgb{};
}

int slot_index(std::string_view slot) { return index_in(SLOTS, slot); }
bool is_armor_slot(std::string_view slot) { return index_in(ARMOR_SLOTS, slot) >= 0; }
bool is_set_id(std::string_view set_id) { return index_in(SET_IDS, set_id) >= 0; }
bool is_pet_type(std::string_view pet_type) { return index_in(PET_TYPE_IDS, pet_type) >= 0; }

// Going from purple to orange costs 30 and from orange to red 80. A result of 0 covers every other
// case, including unknown rarities and red itself, so it does not tell whether a fusion exists.
int fusion_coin_cost(std::string_view rarity) {
    const std::string next = next_rarity(rarity);
    for (const auto& [result, coins] : FUSION_COIN_COSTS)
        if (result == next) return coins;
    return 0;
}

int fusion_core_cost(std::string_view rarity) { return next_rarity(rarity) == "red" ? 1 : 0; }

// Unknown ids get the name of the first row, the same set that icon_path() falls back to, so name
// and picture agree.
std::string armor_set_name(std::string_view set_id) {
    const SetDef* def = find_row(SET_DEFS, set_id);
    return std::string(def ? def->name : SET_DEFS[0].name);
}

const PetDef& pet_definition(std::string_view pet_type) {
    const int index = index_in(PET_TYPE_IDS, pet_type);
    return PET_DEFS[static_cast<std::size_t>(index < 0 ? 0 : index)];
}

std::string pet_name(std::string_view pet_type) { return std::string(pet_definition(pet_type).name); }

// --- Items ----------------------------------------------------------------------------------

std::string item_name(std::string_view slot, std::string_view set_id, std::string_view pet_type) {
    // Pets are named by their type alone and set_id is ignored; armour joins the set name and the
    // slot name and ignores pet_type.
    if (slot == PET_SLOT) return pet_name(pet_type);
    const SlotDef* def = find_slot(slot);
    return armor_set_name(set_id) + std::string(def ? def->name : "装备");
}

std::string icon_path(std::string_view slot, std::string_view variant_id) {
    if (slot == PET_SLOT) return std::string(pet_definition(variant_id).icon);
    // Slot and set enter the path only after matching a known id, so stray text from an item never
    // becomes part of a file name. The fallback set has its pictures directly in the equipment
    // folder: boots of mine_duty give "assets/equipment/sets/mine_duty/boots.png", and of
    // scavenger "assets/equipment/boots.png".
    const std::string_view armor_slot = is_armor_slot(slot) ? slot : ARMOR_SLOTS[0];
    const std::string_view set = is_set_id(variant_id) ? variant_id : FALLBACK_SET;
    if (set == FALLBACK_SET) return "assets/equipment/" + std::string(armor_slot) + ".png";
    return "assets/equipment/sets/" + std::string(set) + "/" + std::string(armor_slot) + ".png";
}

std::string item_icon_path(const EquipmentItem& item) {
    const std::string slot = engine::get_text(item, "slot", "helmet");
    if (slot == PET_SLOT) return icon_path(slot, engine::get_text(item, "pet_type", DEFAULT_PET_TYPE));
    return icon_path(slot, engine::get_text(item, "set_id", FALLBACK_SET));
}

EquipmentItem& normalize_item(EquipmentItem& item) {
    if (!item.is_object()) return item;
    // Icons are always built from the tables (item_icon_path); a path carried in saved text is
    // dropped so nothing ever opens it.
    item.erase("icon");
    const std::string slot = engine::get_text(item, "slot", "helmet");
    // Pets carry no set, so theirs is blanked, while an unknown pet type becomes the default.
    // Armour keeps a known set and otherwise gets one from its id. Running this twice changes
    // nothing more.
    if (slot == PET_SLOT) {
        item["set_id"] = "";
        if (!is_pet_type(engine::get_text(item, "pet_type"))) item["pet_type"] = DEFAULT_PET_TYPE;
    } else if (!is_set_id(engine::get_text(item, "set_id"))) {
        item["set_id"] = hashed_set_for_id(engine::get_text(item, "id"));
    }
    // Comes last because the name is built from the ids corrected above; a name already stored in
    // the item is overwritten.
    item["name"] = item_name(slot, engine::get_text(item, "set_id"), engine::get_text(item, "pet_type"));
    return item;
}

std::array<int, 6> rarity_weights(std::int64_t stage, bool is_boss) {
    // Stages of zero or below fall into the first band, and OPEN_END lets the last band take
    // everything above 50.
    for (const RarityBand& band : RARITY_BANDS)
        if (stage <= band.last_stage) return is_boss ? band.boss : band.normal;
    return is_boss ? RARITY_BANDS.back().boss : RARITY_BANDS.back().normal;
}

std::string roll_rarity(engine::Rng& rng, std::int64_t stage, bool is_boss) {
    // At stage 25 a normal drop has the weights 50, 42 and 8, so rolls of 1 to 50 give white, 51
    // to 92 green and 93 to 100 blue. A weight of 0 leaves the running sum unchanged and so can
    // never be the first to reach the roll.
    const std::int64_t roll = rng.randi_range(1, 100);
    const std::array<int, 6> weights = rarity_weights(stage, is_boss);
    std::int64_t running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        if (roll <= running) return std::string(RARITIES[i]);
    }
    return std::string(RARITIES[0]);
}

EquipmentItem roll_drop(engine::Rng& rng, std::int64_t stage, bool is_boss, std::string_view item_id,
                        std::string_view forced_slot) {
    // Rarity is drawn before the slot, and swapping the two would change every drop for a given
    // generator state. A recognised forced slot skips the slot draws altogether, while an unknown
    // one counts as not forced.
    const std::string rarity = roll_rarity(rng, stage, is_boss);
    const std::string slot = slot_index(forced_slot) >= 0 ? std::string(forced_slot) : roll_slot(rng, is_boss);
    return create_item(rng, item_id, slot, rarity);
}

EquipmentItem create_item(engine::Rng& rng, std::string_view item_id, std::string_view slot_id,
                          std::string_view rarity_id, std::string_view forced_set) {
    // Bad input still yields an item: an unknown rarity becomes the lowest and an unknown slot the
    // first row, the helmet.
    const int rarity = clamped_rarity_index(rarity_id);
    const SlotDef* found = find_slot(slot_id);
    const SlotDef& slot = found ? *found : SLOT_DEFS[0];
    const bool is_pet = slot.id == PET_SLOT;

    // Must run before any affix is rolled, because the hash reads the generator's current state
    // and each draw changes it. It takes no draw itself, so a forced set leaves the affixes of the
    // item as they would have been.
    std::string variant = hashed_variant(rng, item_id, is_pet);
    if (is_pet ? is_pet_type(forced_set) : is_set_id(forced_set)) variant = std::string(forced_set);
    const std::string set_id = is_pet ? "" : variant;
    const std::string pet_type = is_pet ? variant : "";

    engine::Record affixes = roll_normal_affixes(rng, slot, rarity);
    append_specials(rng, slot.id, rarity, affixes);

    // Both set_id and pet_type are written for every item, one of them empty. No icon is stored,
    // since item_icon_path() works it out from the other fields.
    return engine::Record{
        {"id", item_id},
        {"slot", slot.id},
        {"rarity", RARITIES[static_cast<std::size_t>(rarity)]},
        {"set_id", set_id},
        {"pet_type", pet_type},
        {"name", item_name(slot.id, set_id, pet_type)},
        {"main_id", slot.main_stat_id},
        {"main_value", slot.main_values[static_cast<std::size_t>(rarity)]},
        {"affixes", std::move(affixes)},
        {"locked", false},
    };
}

std::string affix_text(const EquipmentAffix& affix) {
    const std::string id = engine::get_text(affix, "id");
    const std::int64_t value = engine::get_int(affix, "value");
    // The flag chooses the table: specials fill their own sentence, the others become a name,
    // value and suffix. An id found in neither is shown as it stands, so an outdated affix still
    // gets a line.
    if (engine::get_bool(affix, "special")) {
        const SpecialDef* def = find_row(SPECIAL_DEFS, id);
        return def ? fill_format(def->description, value) : id + " +" + std::to_string(value);
    }
    const AffixDef* def = find_row(AFFIX_DEFS, id);
    return def ? stat_line(def->name, value, def->suffix) : stat_line(id, value, "");
}

std::string main_text(const EquipmentItem& item) {
    const std::string slot = engine::get_text(item, "slot");
    const SlotDef* def = find_slot(slot);
    // These two slots have start_hp as their main stat, a flat number; the main stats of the other
    // four are percentages.
    const bool plain = slot == "helmet" || slot == "chest";
    return stat_line(def ? def->main_stat_name : "主属性", engine::get_int(item, "main_value"), plain ? "" : "%");
}

std::int64_t item_score(const EquipmentItem& item) {
    // Stored values are clamped so that no item, however damaged, overflows the score.
    std::int64_t score = rarity_index(text_field(item, "rarity")) * 10000;
    // One rarity step weighs 10000, as much as 1000 points of main value. An orange helmet with
    // main value 7, a normal affix of 6 and a special of 20 scores 40000 + 70 + 6 + 400 = 40476.
    // An unknown rarity has index -1 and starts at -10000.
    score += clamp_stored(engine::get_int(item, "main_value")) * 10;
    for (const engine::Record& affix : engine::get_list(item, "affixes")) {
        const std::int64_t value = clamp_stored(engine::get_int(affix, "value"));
        score += engine::get_bool(affix, "special") ? value * 20 : value;
    }
    return score;
}

// --- Set bonuses and the combat snapshot -----------------------------------------------------

std::vector<SetBonusEntry> set_bonus_entries(std::string_view set_id,
                                             const std::vector<EquipmentItem>& pieces) {
    // The caller must pass only pieces of this set, since their own set_id is not looked at here.
    // An unknown set or fewer than two pieces gives no bonus.
    const SetDef* def = find_row(SET_DEFS, set_id);
    if (!def || pieces.size() < 2) return {};
    // Every piece adds points by its rarity, and one with a missing or unknown rarity counts as
    // the lowest. All rules reached share this total, so upgrading one piece can raise several
    // bonuses at once.
    std::int64_t power = 0;
    for (const EquipmentItem& piece : pieces)
        power += SET_QUALITY_POINTS[static_cast<std::size_t>(
            clamped_rarity_index(engine::get_text(piece, "rarity", "white")))];
    std::vector<SetBonusEntry> entries;
    for (const SetBonusRule& rule : def->bonuses) {
        if (pieces.size() < static_cast<std::size_t>(rule.pieces)) break;
        // Rounds up and never falls below 1. If three scavenger pieces total 40 points, the rules
        // for 2 and 3 pieces each give 40 / 30, rounded up to 2, and the rule for 5 is not
        // reached.
        const std::int64_t value = std::max<std::int64_t>(1, engine::ceil_div(power, rule.divisor));
        entries.push_back({rule.pieces, std::string(rule.stat), value});
    }
    return entries;
}

std::string set_bonus_text(const SetBonusEntry& entry) {
    std::string_view name = entry.id;
    for (const auto& [stat, stat_name] : SET_STAT_NAMES)
        if (stat == entry.id) name = stat_name;
    return stat_line(name, entry.value, entry.id == "start_hp" ? "" : "%");
}

std::string set_progress_text(std::string_view set_id, const std::vector<EquipmentItem>& pieces) {
    const std::vector<SetBonusEntry> entries = set_bonus_entries(set_id, pieces);
    const std::string head = armor_set_name(set_id) + "套装 " + std::to_string(pieces.size());
    // Until a bonus is active the text counts towards the first step, as in 1/2; after that it
    // counts towards the full five and lists the active bonuses, as in 3/5 with two of them.
    if (entries.empty()) return head + "/2";
    std::string text = head + "/5：";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) text += " · ";
        text += set_bonus_text(entries[i]);
    }
    return text;
}

// Every stat starts at an explicit zero. Icons and patterns sit in their own groups under the bare
// name, such as "pair", which is the form add_snapshot_stat() writes and combat_profile() reads.
CombatSnapshot empty_combat_snapshot() {
    engine::Record icons = engine::Record::object();
    for (std::string_view icon : ContentDB::ICONS) icons[std::string(icon)] = 0;
    engine::Record patterns = engine::Record::object();
    for (std::string_view pattern : PATTERN_KEYS) patterns[std::string(pattern)] = 0;
    return engine::Record{
        {"start_hp", 0},
        {"single_original_pct", 0},
        {"aoe_original_pct", 0},
        {"original_pct", 0},
        {"secondary_pct", 0},
        {"boss_pct", 0},
        {"heal_pct", 0},
        {"cost_buffer_pct", 0},
        {"icon_pct", std::move(icons)},
        {"pattern_pct", std::move(patterns)},
        {"specials", engine::Record::object()},
        {"set_bonuses", engine::Record::array()},
    };
}

void add_snapshot_stat(CombatSnapshot& snapshot, std::string_view stat_id, std::int64_t value) {
    if (!snapshot.is_object() || stat_id.empty()) return;
    value = clamp_stored(value);
    constexpr std::string_view suffix = "_pct";
    std::string key(stat_id);
    engine::Record* target = &snapshot;
    // An id ending in "_pct" is split to see whether its stem is an icon or a pattern: "pair_pct"
    // is stored as "pair" in pattern_pct, while "boss_pct" matches neither and stays whole at the
    // top level. The length test leaves a bare "_pct" unsplit.
    if (stat_id.size() > suffix.size() && stat_id.substr(stat_id.size() - suffix.size()) == suffix) {
        const std::string_view stem = stat_id.substr(0, stat_id.size() - suffix.size());
        const bool is_icon = std::find(ContentDB::ICONS.begin(), ContentDB::ICONS.end(), stem) !=
                             ContentDB::ICONS.end();
        const bool is_pattern = index_in(PATTERN_KEYS, stem) >= 0;
        if (is_icon || is_pattern) {
            engine::Record& group = snapshot[is_icon ? "icon_pct" : "pattern_pct"];
            // A group that is missing or holds something else is replaced by an empty object, so
            // that the key can be added to it.
            if (!group.is_object()) group = engine::Record::object();
            target = &group;
            key = std::string(stem);
        }
    }
    // Looking up an absent key creates it as null, which is why null passes the check below: a
    // stat not seen before is allowed to start here.
    engine::Record& slot = (*target)[key];
    // A stat id that names one of the snapshot's records ("specials", ...) must not replace it.
    if (!slot.is_null() && !slot.is_number()) return;
    slot = engine::get_int(*target, key) + value;
}

CombatProfile combat_profile(const CombatSnapshot& snapshot) {
    const engine::Record& patterns = engine::get_object(snapshot, "pattern_pct");
    const engine::Record& icons = engine::get_object(snapshot, "icon_pct");
    std::int64_t pattern_sum = 0;
    for (std::string_view key : PATTERN_KEYS) pattern_sum += profile_value(patterns, key);

    // The part that single and aoe share. With original_pct 10, patterns adding up to 9,
    // secondary_pct 10 and boss_pct 8 it is 10 + 3 + 4 + 2 = 19. The pattern bonuses are averaged
    // over all three, so a bonus to one of them counts for a third.
    const std::int64_t common = profile_value(snapshot, "original_pct") + engine::round_div(pattern_sum, 3) +
                                engine::percent_round(profile_value(snapshot, "secondary_pct"), PROFILE_SECONDARY_PERCENT) +
                                engine::percent_round(profile_value(snapshot, "boss_pct"), PROFILE_BOSS_PERCENT);
    // Icon bonuses are averaged over the icons of their group, three for single and two for area
    // damage. A blade bonus of 6 alone adds 2 to single, whereas a fire bonus of 6 alone adds 3 to
    // aoe.
    const std::int64_t single_icons = engine::round_div(
        profile_value(icons, "blade") + profile_value(icons, "frost") + profile_value(icons, "time"), 3);
    const std::int64_t area_icons = engine::round_div(profile_value(icons, "fire") + profile_value(icons, "vortex"), 2);

    CombatProfile profile;
    profile.survival = profile_value(snapshot, "start_hp") +
                       engine::percent_round(profile_value(snapshot, "heal_pct"), PROFILE_HEAL_PERCENT) +
                       engine::percent_round(profile_value(snapshot, "cost_buffer_pct"), PROFILE_COST_BUFFER_PERCENT);
    profile.single = common + profile_value(snapshot, "single_original_pct") + single_icons;
    profile.aoe = common + profile_value(snapshot, "aoe_original_pct") + area_icons;

    for (const auto& [id, raw] : engine::get_object(snapshot, "specials").items()) {
        // An entry that is not a number reads as 0, which special_weight() then lifts to 1, so
        // merely having a special raises a rating.
        const std::int64_t value =
            std::clamp(engine::as_int(raw).value_or(0), -PROFILE_VALUE_LIMIT, PROFILE_VALUE_LIMIT);
        const SpecialProfileWeight* weight = find_row(SPECIAL_PROFILE_WEIGHTS, id);
        const ProfileTarget target = weight ? weight->target : ProfileTarget::both;
        // The weight applies once per special, whatever it targets: fire_burst at 8 gives 60
        // percent, 4.8, rounded to 5 and added to aoe alone, while pair_overdrive at 20 adds 7 to
        // both single and aoe.
        const std::int64_t added = special_weight(value, weight ? weight->percent : PROFILE_OTHER_SPECIAL_PERCENT);
        if (target == ProfileTarget::survival) profile.survival += added;
        if (target == ProfileTarget::single || target == ProfileTarget::both) profile.single += added;
        if (target == ProfileTarget::aoe || target == ProfileTarget::both) profile.aoe += added;
    }
    return profile;
}

}  // namespace EquipmentDB
}  // namespace orvane
