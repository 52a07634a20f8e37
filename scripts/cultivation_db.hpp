// The farm's and the pets' tables: the crops, the price of opening the ranch, the coins of the
// daily chests, the merchant's recipes, the pets' growth and chase rules, and the formatters
// of crop pictures, order texts and durations. Constant data and lookups; no state. The pet
// rules read the pet definitions of EquipmentDB.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scripts/equipment_db.hpp"

namespace orvane {

// Counts keyed by crop id (seeds, produce, an order's items).
using CropCounts = std::map<std::string, std::int64_t, std::less<>>;

struct CropRecord {
    std::string_view id;
    std::string_view name;       // shown to the player
    std::string_view seed_name;
    double grow_seconds;         // planting to maturity at full rate
    std::int64_t feed_xp;        // experience one produce gives a pet
    std::int64_t harvest_min;    // inclusive bounds of one harvest's yield
    std::int64_t harvest_max;
};

struct RecipeItem {
    std::string_view crop_id;
    std::int64_t count;
};

struct MerchantRecipe {
    std::string_view name;
    std::span<const RecipeItem> items;  // in the order the recipe lists them
    std::int64_t coins;                 // paid on delivery
};

}  // namespace orvane

namespace orvane::CultivationDB {

// The level from which a pet chases.
inline constexpr std::int64_t PET_CHASE_LEVEL = 10;

// The damage of each chase hit of a pet of this type and level, all hits equal; empty below
// PET_CHASE_LEVEL. A type outside the pet table chases as the default pet type.
std::vector<std::int64_t> pet_chase_hits(std::string_view pet_type, std::int64_t level);

// The order of every loop over crops: picker rows, tie-breaks, order texts and random draws.
inline constexpr std::array<std::string_view, 8> CROP_IDS = {
    "carrot", "potato", "cabbage", "beet", "onion", "pumpkin", "pepper", "corn"};

// In CROP_IDS order; carrot's row is the fallback of crop().
inline constexpr std::array<CropRecord, 8> CROPS = {{
    {"carrot", "胡萝卜", "胡萝卜种子", 300.0, 8, 2, 4},
    {"potato", "土豆", "土豆种薯", 720.0, 12, 2, 4},
    {"cabbage", "卷心菜", "卷心菜种子", 1500.0, 18, 2, 3},
    {"beet", "甜菜", "甜菜种子", 2700.0, 25, 1, 3},
    {"onion", "洋葱", "洋葱种子", 480.0, 10, 2, 4},
    {"pumpkin", "南瓜", "南瓜种子", 1080.0, 16, 2, 3},
    {"pepper", "辣椒", "辣椒种子", 1800.0, 22, 2, 3},
    {"corn", "玉米", "玉米种子", 3000.0, 28, 1, 3},
}};

// Opening the ranch takes this produce and these coins.
inline constexpr std::array<RecipeItem, 2> THIRD_SCENE_COST = {{{"carrot", 6}, {"potato", 4}}};
inline constexpr std::int64_t THIRD_SCENE_COIN_COST = 20;

// Coins of daily chest stages 1 to 3; stage 4 pays an equipment piece instead.
inline constexpr std::array<std::pair<std::int64_t, std::int64_t>, 3> DAILY_COIN_REWARDS = {{
    {1, 8}, {2, 12}, {3, 18}}};

// Row order matters: the day's draw shuffles the row numbers.
extern const std::array<MerchantRecipe, 7> MERCHANT_RECIPES;

inline constexpr std::int64_t PET_MAX_LEVEL = 20;

const CropRecord& crop(std::string_view crop_id);  // carrot's record outside CROPS
bool is_crop(std::string_view crop_id);
// The stage is "seed", "sprout", "mature" or "produce"; nothing is validated.
std::string texture_path(std::string_view crop_id, std::string_view stage);
// The coins of a chest stage; 0 for a stage without an entry.
std::int64_t daily_coin_reward(std::int64_t stage);

// "胡萝卜 ×5 + 土豆 ×4": counts above 0, in CROP_IDS order whatever the record's order.
std::string merchant_order_text(const CropCounts& items);
std::string merchant_order_text(const MerchantRecipe& recipe);
// "1小时30分", "5分00秒" or "59秒", from the seconds rounded up.
std::string format_duration(double seconds);

// Experience to leave a level: 20 + 10 × level, the level clamped to 1..PET_MAX_LEVEL.
std::int64_t pet_xp_required(std::int64_t level);
// The sum of pet_chase_hits (note the argument order).
std::int64_t pet_chase_damage(std::int64_t level,
                              std::string_view pet_type = EquipmentDB::DEFAULT_PET_TYPE);
std::string pet_chase_text(std::string_view pet_type, std::int64_t level);
// A crop's feed_xp, raised by the type's bonus when it is the type's preferred crop.
std::int64_t pet_feed_xp(std::string_view pet_type, std::string_view crop_id);
bool pet_prefers_crop(std::string_view pet_type, std::string_view crop_id);
std::string pet_preference_text(std::string_view pet_type);

}  // namespace orvane::CultivationDB
