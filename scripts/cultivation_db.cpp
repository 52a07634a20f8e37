/*
 * Looks up crops, rewards and pet definitions and turns them into numbers and player-facing text.
 * The pet functions build on one another: pet_chase_hits() works out the hits, pet_chase_damage()
 * sums them and pet_chase_text() prints both. Unknown crop ids fall back to carrot in crop(), so
 * callers that must reject them ask is_crop() first. Nothing here changes after start-up, and
 * rounding of game values is done on whole numbers.
 */
#include "scripts/cultivation_db.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/numbers.hpp"
#include "scripts/equipment_db.hpp"

namespace orvane::CultivationDB {

namespace {

// Levels far above the pet levels in play still compute without overflow.
constexpr std::int64_t kLevelBound = 1'000'000;

// The pet table's reals carry at most two decimals: in hundredths they are whole numbers,
// so halves round away from zero exactly (2 + 10 × 0.65 = 8.5 gives 9).
std::int64_t hundredths(double value) { return engine::round_half_away(value * 100.0); }

}  // namespace

// The unlock test comes before the bound, so a level below PET_CHASE_LEVEL, negative ones
// included, gives an empty list. From there on, at least one hit of at least 1 damage comes back,
// which lets pet_chase_text() call front() once it has ruled out an empty list.
std::vector<std::int64_t> pet_chase_hits(std::string_view pet_type, std::int64_t level) {
    if (level < PET_CHASE_LEVEL) return {};
    level = std::min(level, kLevelBound);
    const PetDef& pet = EquipmentDB::pet_definition(pet_type);
    const std::int64_t hits = std::max<std::int64_t>(1, pet.chase_hits);
    // Both terms are whole hundredths, so the only rounding left is the division by 100. With a
    // base of 2 and 0.65 per level, level 20 gives 200 + 20 × 65 = 1500, so 15 per hit.
    const std::int64_t total = hundredths(pet.chase_base) + level * hundredths(pet.chase_per_level);
    const std::int64_t damage = std::max<std::int64_t>(1, engine::round_div(total, 100));
    return std::vector<std::int64_t>(static_cast<std::size_t>(hits), damage);
}

namespace {

constexpr RecipeItem kStewItems[] = {{"carrot", 8}, {"potato", 5}};
constexpr RecipeItem kRedRootItems[] = {{"beet", 3}, {"carrot", 6}};
constexpr RecipeItem kCellarItems[] = {{"cabbage", 3}, {"potato", 5}};
constexpr RecipeItem kSpiceItems[] = {{"onion", 4}, {"pepper", 2}};
constexpr RecipeItem kAutumnItems[] = {{"pumpkin", 2}, {"onion", 4}};
constexpr RecipeItem kPatrolItems[] = {{"corn", 2}, {"potato", 4}, {"carrot", 5}};
constexpr RecipeItem kOutpostItems[] = {{"beet", 5}, {"potato", 10}, {"carrot", 20}};

// Durations beyond this are absurd; clamping keeps the arithmetic whole and exact.
constexpr double kMaxDurationSeconds = 9007199254740991.0;  // 2^53 - 1

// Longer results are cut to 159 bytes plus the terminator. The arguments pass through C varargs
// unchecked: whole numbers must be cast to long long for %lld, and strings passed as char
// pointers.
template <typename... Args>
std::string formatted(const char* pattern, Args... args) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

// CropCounts compares with std::less<>, so the view is looked up without building a string, and a
// missing id is not inserted.
std::int64_t count_of(const CropCounts& items, std::string_view crop_id) {
    const auto found = items.find(crop_id);
    return found == items.end() ? 0 : found->second;
}

}  // namespace

// Each row's span points into one of the arrays above, so those must keep static storage; a
// temporary list here would leave the spans dangling.
const std::array<MerchantRecipe, 7> MERCHANT_RECIPES = {{
    {"炖菜备料", kStewItems, 10},
    {"红根菜箱", kRedRootItems, 12},
    {"地窖叶菜", kCellarItems, 13},
    {"厨房辛香料", kSpiceItems, 14},
    {"秋收菜篮", kAutumnItems, 15},
    {"巡逻队口粮", kPatrolItems, 18},
    {"据点大采购", kOutpostItems, 20},
}};

const CropRecord& crop(std::string_view crop_id) {
    const auto row = std::find_if(CROPS.begin(), CROPS.end(),
                                  [&](const CropRecord& record) { return record.id == crop_id; });
    return row == CROPS.end() ? CROPS.front() : *row;
}

bool is_crop(std::string_view crop_id) {
    return std::find(CROP_IDS.begin(), CROP_IDS.end(), crop_id) != CROP_IDS.end();
}

std::string texture_path(std::string_view crop_id, std::string_view stage) {
    return "assets/farming/crops/" + std::string(crop_id) + "_" + std::string(stage) + ".png";
}

std::int64_t daily_coin_reward(std::int64_t stage) {
    for (const auto& [number, coins] : DAILY_COIN_REWARDS)
        if (number == stage) return coins;
    return 0;
}

// Walking CROP_IDS instead of the map fixes the order and leaves out ids that are no crops. An
// order with nothing above 0 gives an empty string.
std::string merchant_order_text(const CropCounts& items) {
    std::string text;
    for (std::string_view crop_id : CROP_IDS) {
        const std::int64_t count = count_of(items, crop_id);
        if (count <= 0) continue;
        if (!text.empty()) text += " + ";
        text += std::string(crop(crop_id).name) + formatted(" ×%lld", static_cast<long long>(count));
    }
    return text;
}

std::string merchant_order_text(const MerchantRecipe& recipe) {
    CropCounts items;
    for (const RecipeItem& item : recipe.items) items[std::string(item.crop_id)] += item.count;
    return merchant_order_text(items);
}

// The rounding up happens before the unit is chosen, so 59.2 seconds become 60 and read "1分00秒",
// never "60秒". From an hour on the seconds are dropped: 5430 gives "1小时30分".
std::string format_duration(double seconds) {
    // NaN and negative durations read as 0.
    const double rounded = seconds > 0.0 ? std::ceil(std::min(seconds, kMaxDurationSeconds)) : 0.0;
    const auto total = static_cast<long long>(rounded);
    if (total >= 3600) return formatted("%lld小时%02lld分", total / 3600, (total % 3600) / 60);
    if (total >= 60) return formatted("%lld分%02lld秒", total / 60, total % 60);
    return formatted("%lld秒", total);
}

// Level 1 needs 30 and level 20 needs 220; a level of 0 counts as 1.
std::int64_t pet_xp_required(std::int64_t level) {
    return 20 + 10 * std::clamp<std::int64_t>(level, 1, PET_MAX_LEVEL);
}

std::int64_t pet_chase_damage(std::int64_t level, std::string_view pet_type) {
    std::int64_t total = 0;
    for (std::int64_t hit : pet_chase_hits(pet_type, level)) total += hit;
    return total;
}

std::string pet_chase_text(std::string_view pet_type, std::int64_t level) {
    const std::vector<std::int64_t> hits = pet_chase_hits(pet_type, level);
    if (hits.empty()) return formatted("追击尚未解锁（LV%lld）", static_cast<long long>(PET_CHASE_LEVEL));
    return formatted("追击 %lld 次 × %lld 点（共 %lld 点）", static_cast<long long>(hits.size()),
                     static_cast<long long>(hits.front()),
                     static_cast<long long>(pet_chase_damage(level, pet_type)));
}

bool pet_prefers_crop(std::string_view pet_type, std::string_view crop_id) {
    const std::string_view preferred = EquipmentDB::pet_definition(pet_type).preferred_crop;
    return !preferred.empty() && preferred == crop_id;
}

// An unknown crop earns carrot's experience through crop(), without the bonus unless its id equals
// the preferred one. A bonus of 50 would turn carrot's 8 into 8 × 150 / 100 = 12.
std::int64_t pet_feed_xp(std::string_view pet_type, std::string_view crop_id) {
    const std::int64_t base = crop(crop_id).feed_xp;
    if (!pet_prefers_crop(pet_type, crop_id)) return base;
    const std::int64_t bonus_pct = EquipmentDB::pet_definition(pet_type).preferred_bonus_pct;
    return engine::round_div(base * (100 + bonus_pct), 100);
}

std::string pet_preference_text(std::string_view pet_type) {
    const PetDef& pet = EquipmentDB::pet_definition(pet_type);
    const std::string_view preferred = pet.preferred_crop.empty() ? "carrot" : pet.preferred_crop;
    // The temporary string behind c_str() lives until the end of the full expression, which is
    // long enough for the call; storing the pointer first would not be.
    return formatted("偏好：%s（喂养经验 +%lld%%）", std::string(crop(preferred).name).c_str(),
                     static_cast<long long>(pet.preferred_bonus_pct));
}

}  // namespace orvane::CultivationDB
