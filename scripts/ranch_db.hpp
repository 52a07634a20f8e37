// The ranch's tables: limits and timings, the animals, the chicken colours, the feed value of
// each crop, the eleven ranch items and the price of opening the purification station.
// Constant data and lookups; no state. The simulation lives in CultivationState.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace orvane {

// One animal type. `feed_rate` is in feed units per fed second.
struct AnimalDefinition {
    std::string_view type;
    std::string_view name;
    std::int64_t price;  // coins; 0 for the chicken, which is never sold
    double feed_rate;
    std::string_view sprite;  // sprite sheet path
};

struct RanchItemRecord {
    std::string_view id;
    std::string_view name;
};

// A chicken colour with what it is called and what it yields.
struct ChickenVariant {
    std::string_view variant;
    std::string_view name;
    std::string_view egg;
    std::string_view meat;
};

namespace RanchDB {

// All times are fed seconds: seconds in which the ranch had feed.
inline constexpr std::size_t MAX_ANIMALS = 12;
inline constexpr double CHICK_GROW_SECONDS = 600.0;
inline constexpr double CHICKEN_PRODUCE_SECONDS = 240.0;
inline constexpr double COW_PRODUCE_SECONDS = 480.0;
inline constexpr double SHEEP_PRODUCE_SECONDS = 360.0;
inline constexpr double PIG_SECONDS_PER_KG = 45.0;
inline constexpr double PIG_START_WEIGHT = 50.0;
inline constexpr double PIG_MAX_WEIGHT = 300.0;
inline constexpr double FEED_CONSUMPTION_SLOWDOWN = 4.0;

// What the shop sells, in shop order; chickens only come from grown chicks.
inline constexpr std::array<std::string_view, 4> ANIMAL_TYPES = {"chick", "cow", "pig", "sheep"};

// The first row is also the fallback of chicken_name, chicken_egg and chicken_meat.
inline constexpr std::array<ChickenVariant, 3> CHICKEN_VARIANTS = {{
    {"white", "白鸡", "white_egg", "white_chicken_meat"},
    {"black", "黑鸡", "black_egg", "black_chicken_meat"},
    {"golden", "黄鸡", "golden_egg", "golden_chicken_meat"},
}};

// The chick's row comes first: it is the fallback of animal().
inline constexpr std::array<AnimalDefinition, 5> ANIMALS = {{
    {"chick", "小鸡", 18, 1.0 / (45.0 * FEED_CONSUMPTION_SLOWDOWN),
     "assets/ranch/animals/chick_sprite_sheet.png"},
    {"chicken", "鸡", 0, 1.0 / (60.0 * FEED_CONSUMPTION_SLOWDOWN),
     "assets/ranch/animals/chicken_sprite_sheet.png"},
    {"cow", "奶牛", 95, 1.0 / (30.0 * FEED_CONSUMPTION_SLOWDOWN),
     "assets/ranch/animals/cow_sprite_sheet.png"},
    {"pig", "猪", 45, 1.0 / (40.0 * FEED_CONSUMPTION_SLOWDOWN),
     "assets/ranch/animals/pig_sprite_sheet.png"},
    {"sheep", "绵羊", 72, 1.0 / (45.0 * FEED_CONSUMPTION_SLOWDOWN),
     "assets/ranch/animals/sheep_sprite_sheet.png"},
}};

// Feed units that one produce of a crop gives.
inline constexpr std::array<std::pair<std::string_view, double>, 8> FEED_UNITS = {{
    {"carrot", 2.0}, {"potato", 3.0}, {"cabbage", 4.0}, {"beet", 5.0},
    {"onion", 2.0}, {"pumpkin", 5.0}, {"pepper", 3.0}, {"corn", 6.0},
}};

// The order of the backpack, of counting and of spending ranch items of any kind.
inline constexpr std::array<std::string_view, 11> ITEM_IDS = {
    "white_egg", "black_egg", "golden_egg", "milk", "wool", "white_chicken_meat",
    "black_chicken_meat", "golden_chicken_meat", "beef", "pork", "mutton"};

// In ITEM_IDS order; white_egg's row is the fallback of item().
inline constexpr std::array<RanchItemRecord, 11> ITEMS = {{
    {"white_egg", "白鸡蛋"}, {"black_egg", "黑鸡蛋"}, {"golden_egg", "黄鸡蛋"},
    {"milk", "牛奶"}, {"wool", "羊毛"}, {"white_chicken_meat", "白鸡肉"},
    {"black_chicken_meat", "黑鸡肉"}, {"golden_chicken_meat", "黄鸡肉"},
    {"beef", "牛肉"}, {"pork", "猪肉"}, {"mutton", "羊肉"},
}};

// Opening the station takes three ranch items of any kind and 30 coins.
inline constexpr std::pair<std::string_view, std::int64_t> FOURTH_SCENE_COST = {"any_ranch", 3};
inline constexpr std::int64_t FOURTH_SCENE_COIN_COST = 30;

// The chick's definition for a type outside ANIMALS.
const AnimalDefinition& animal(std::string_view type);
// One of the five types of ANIMALS ("chicken" included).
bool is_animal_type(std::string_view type);
// One of ANIMAL_TYPES: a type the shop sells.
bool is_shop_type(std::string_view type);

// white_egg's record for an id outside ITEMS.
const RanchItemRecord& item(std::string_view item_id);
bool is_item(std::string_view item_id);
std::string item_icon_path(std::string_view item_id);

// The white chicken's name, egg and meat for anything but "black" and "golden".
std::string_view chicken_name(std::string_view variant);
std::string_view chicken_egg(std::string_view variant);
std::string_view chicken_meat(std::string_view variant);

// The crop's feed units × max(0, amount); 0 for a crop outside FEED_UNITS.
double feed_units(std::string_view crop_id, std::int64_t amount = 1);

}  // namespace RanchDB
}  // namespace orvane
