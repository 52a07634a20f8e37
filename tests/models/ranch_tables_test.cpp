// The ranch tables: animals, chicken colours, feed values, items and the station's price.
#include "scripts/ranch_db.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using namespace orvane;
namespace rdb = orvane::RanchDB;

// Checks each animal's row and the fallback for an unknown type.
TEST(RanchTablesAnimals, PricesRatesAndFallbacks) {
    struct Row {
        const char* type;
        const char* name;
        std::int64_t price;
        // The time one unit of feed lasts. The table stores the inverse, feed_rate, so a cow's 120
        // seconds stand for 1/120 unit a second.
        double seconds_per_unit;
    };
    const Row rows[] = {
        {"chick", "小鸡", 18, 180}, {"chicken", "鸡", 0, 240}, {"cow", "奶牛", 95, 120},
        {"pig", "猪", 45, 160},     {"sheep", "绵羊", 72, 180},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        const AnimalDefinition& def = rdb::animal(row.type);
        EXPECT_EQ(def.type, row.type);
        EXPECT_EQ(def.name, row.name);
        EXPECT_EQ(def.price, row.price);
        // Compared with a small tolerance, because taking the inverse twice can differ in the last
        // digit.
        EXPECT_DOUBLE_EQ(1.0 / def.feed_rate, row.seconds_per_unit);
        EXPECT_EQ(def.sprite, "assets/ranch/animals/" + std::string(row.type) + "_sprite_sheet.png");
        EXPECT_TRUE(rdb::is_animal_type(row.type));
    }
    // An unknown type yields the chick's row instead of failing, so callers that must tell the
    // difference have to ask is_animal_type.
    EXPECT_EQ(rdb::animal("goat").type, "chick");
    EXPECT_FALSE(rdb::is_animal_type("goat"));
    EXPECT_FALSE(rdb::is_shop_type("chicken"));  // chickens only come from chicks
    EXPECT_TRUE(rdb::is_shop_type("pig"));
    EXPECT_EQ(rdb::MAX_ANIMALS, 12u);
}

// Covers the lookups by colour, feed and item, each with an input outside its table.
TEST(RanchTablesItems, VariantsFeedAndStationPrice) {
    // An empty or unknown colour is treated as white in all three lookups, so name, egg and meat
    // stay consistent.
    const std::tuple<const char*, const char*, const char*, const char*> variants[] = {
        {"white", "白鸡", "white_egg", "white_chicken_meat"},
        {"black", "黑鸡", "black_egg", "black_chicken_meat"},
        {"golden", "黄鸡", "golden_egg", "golden_chicken_meat"},
        {"", "白鸡", "white_egg", "white_chicken_meat"},
        {"purple", "白鸡", "white_egg", "white_chicken_meat"},
    };
    for (const auto& [variant, name, egg, meat] : variants) {
        SCOPED_TRACE(variant);
        EXPECT_EQ(rdb::chicken_name(variant), name);
        EXPECT_EQ(rdb::chicken_egg(variant), egg);
        EXPECT_EQ(rdb::chicken_meat(variant), meat);
    }

    // Corn is worth 6 units each, so three give 18. A negative count gives 0 and does not take
    // feed away.
    EXPECT_EQ(rdb::feed_units("corn", 3), 18.0);
    EXPECT_EQ(rdb::feed_units("corn", -2), 0.0);
    // Without a count one piece is meant, so this is beet's value, 5. Tomato is no feed and gives
    // 0 whatever the count.
    EXPECT_EQ(rdb::feed_units("beet"), 5.0);
    EXPECT_EQ(rdb::feed_units("tomato", 4), 0.0);

    // The two tables are parallel and the loop reads both by one index, so unequal sizes must stop
    // the test here.
    ASSERT_EQ(rdb::ITEMS.size(), rdb::ITEM_IDS.size());
    for (std::size_t i = 0; i < rdb::ITEM_IDS.size(); ++i) {
        EXPECT_EQ(rdb::ITEMS[i].id, rdb::ITEM_IDS[i]);
        EXPECT_TRUE(rdb::is_item(rdb::ITEM_IDS[i]));
    }
    EXPECT_EQ(rdb::item("golden_chicken_meat").name, "黄鸡肉");
    EXPECT_EQ(rdb::item("mutton").name, "羊肉");
    EXPECT_EQ(rdb::item("chicken_meat").name, "白鸡蛋");  // outside the table: white_egg's row
    EXPECT_FALSE(rdb::is_item("chicken_meat"));
    EXPECT_EQ(rdb::item_icon_path("milk"), "assets/ranch/items/milk.png");
    // The station's price has two parts, three ranch products and 30 coins.
    EXPECT_EQ(rdb::FOURTH_SCENE_COST.first, "any_ranch");
    EXPECT_EQ(rdb::FOURTH_SCENE_COST.second, 3);
    EXPECT_EQ(rdb::FOURTH_SCENE_COIN_COST, 30);
}

}  // namespace
