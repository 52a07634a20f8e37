// The crop and pet tables: lookups, the order and duration texts, pet growth and feeding.
#include "scripts/cultivation_db.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace orvane;
namespace cdb = orvane::CultivationDB;

TEST(CultivationTablesCrops, RowsFollowCropIdsAndUnknownIdsFallBackToCarrot) {
    // Equal sizes are asserted first because the loop indexes both tables with the same i.
    ASSERT_EQ(cdb::CROPS.size(), cdb::CROP_IDS.size());
    for (std::size_t i = 0; i < cdb::CROP_IDS.size(); ++i) {
        EXPECT_EQ(cdb::CROPS[i].id, cdb::CROP_IDS[i]);
        // Comparing addresses shows that the lookup returns the table row itself, not an equal
        // copy.
        EXPECT_EQ(&cdb::crop(cdb::CROP_IDS[i]), &cdb::CROPS[i]);
        EXPECT_TRUE(cdb::is_crop(cdb::CROP_IDS[i]));
    }
    const CropRecord& beet = cdb::crop("beet");
    EXPECT_EQ(beet.name, "甜菜");
    EXPECT_EQ(beet.seed_name, "甜菜种子");
    EXPECT_EQ(beet.grow_seconds, 2700.0);
    EXPECT_EQ(beet.feed_xp, 25);
    EXPECT_EQ(beet.harvest_min, 1);
    EXPECT_EQ(beet.harvest_max, 3);
    EXPECT_EQ(cdb::crop("potato").seed_name, "土豆种薯");

    // Ids match by exact case, so "Carrot" is no crop even though crop() still answers with the
    // carrot row. Callers that must tell the two apart need is_crop().
    for (const char* other : {"", "Carrot", "tomato"}) {
        EXPECT_FALSE(cdb::is_crop(other));
        EXPECT_EQ(cdb::crop(other).name, "胡萝卜");
        EXPECT_EQ(cdb::crop(other).grow_seconds, 300.0);
    }
    EXPECT_EQ(cdb::texture_path("pumpkin", "sprout"), "assets/farming/crops/pumpkin_sprout.png");
    // The path is joined from the raw texts, without the carrot fallback that crop() applies.
    EXPECT_EQ(cdb::texture_path("nope", "x"), "assets/farming/crops/nope_x.png");
}

TEST(CultivationTablesCosts, RanchGateChestsAndRecipes) {
    EXPECT_EQ(cdb::THIRD_SCENE_COST[0].crop_id, "carrot");
    EXPECT_EQ(cdb::THIRD_SCENE_COST[0].count, 6);
    EXPECT_EQ(cdb::THIRD_SCENE_COST[1].crop_id, "potato");
    EXPECT_EQ(cdb::THIRD_SCENE_COST[1].count, 4);
    EXPECT_EQ(cdb::THIRD_SCENE_COIN_COST, 20);
    EXPECT_EQ(cdb::daily_coin_reward(1), 8);
    EXPECT_EQ(cdb::daily_coin_reward(2), 12);
    EXPECT_EQ(cdb::daily_coin_reward(3), 18);
    EXPECT_EQ(cdb::daily_coin_reward(4), 0);

    struct Row {
        const char* name;
        const char* text;
        std::int64_t coins;
    };
    // Each text joins crop name and count with " + ", and the coins are compared apart from it, so
    // a changed recipe has to be updated in both columns.
    const Row rows[] = {
        {"炖菜备料", "胡萝卜 ×8 + 土豆 ×5", 10},
        {"红根菜箱", "胡萝卜 ×6 + 甜菜 ×3", 12},
        {"地窖叶菜", "土豆 ×5 + 卷心菜 ×3", 13},
        {"厨房辛香料", "洋葱 ×4 + 辣椒 ×2", 14},
        {"秋收菜篮", "洋葱 ×4 + 南瓜 ×2", 15},
        {"巡逻队口粮", "胡萝卜 ×5 + 土豆 ×4 + 玉米 ×2", 18},  // CROP_IDS order, not the recipe's
        {"据点大采购", "胡萝卜 ×20 + 土豆 ×10 + 甜菜 ×5", 20},
    };
    ASSERT_EQ(cdb::MERCHANT_RECIPES.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(cdb::MERCHANT_RECIPES[i].name, rows[i].name);
        EXPECT_EQ(cdb::merchant_order_text(cdb::MERCHANT_RECIPES[i]), rows[i].text);
        EXPECT_EQ(cdb::MERCHANT_RECIPES[i].coins, rows[i].coins);
    }
    // Entries with a zero or negative count and ids outside the crop table are skipped, and the
    // separator stands only between printed entries. A list with nothing left gives an empty text.
    EXPECT_EQ(cdb::merchant_order_text(CropCounts{{"carrot", 0}, {"potato", 3}}), "土豆 ×3");
    EXPECT_EQ(cdb::merchant_order_text(CropCounts{}), "");
    EXPECT_EQ(cdb::merchant_order_text(CropCounts{{"weed", 4}, {"corn", -1}}), "");
}

TEST(CultivationTablesDuration, RoundsUpAndClampsAbsurdValues) {
    // Seconds are rounded up before they are split into units, so 59.2 becomes 60 and reads as one
    // minute, and 3599.5 becomes 3600 and reads as one hour. From an hour up the seconds are
    // dropped: 3661 shows 1 hour 01 minute. The cap of 9007199254740991 seconds is 2501999792983
    // hours with 2191 seconds left, which is 36 full minutes.
    const std::pair<double, const char*> cases[] = {
        {300, "5分00秒"},      {3000, "50分00秒"},   {59.2, "1分00秒"},  {3599.5, "1小时00分"},
        {5400, "1小时30分"},   {3661, "1小时01分"}, {-3, "0秒"},       {0.1, "1秒"},
        {59, "59秒"},          {0, "0秒"},
        {std::numeric_limits<double>::quiet_NaN(), "0秒"},
        {-std::numeric_limits<double>::infinity(), "0秒"},
        {std::numeric_limits<double>::infinity(), "2501999792983小时36分"},  // 2^53 - 1 seconds
        {1e300, "2501999792983小时36分"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(cdb::format_duration(seconds), text) << seconds;
}

TEST(CultivationTablesPets, ExperienceChaseTextsAndFeeding) {
    EXPECT_EQ(cdb::PET_MAX_LEVEL, 20);
    EXPECT_EQ(cdb::pet_xp_required(1), 30);
    EXPECT_EQ(cdb::pet_xp_required(19), 210);
    // Levels below 1 cost the same as level 1, and level 25 costs 220, one step of 10 above level
    // 19.
    EXPECT_EQ(cdb::pet_xp_required(0), 30);
    EXPECT_EQ(cdb::pet_xp_required(-7), 30);
    EXPECT_EQ(cdb::pet_xp_required(25), 220);
    std::int64_t total = 0;
    // The sum stops before 20 because nineteen steps lead from level 1 to the cap. With 20 + 10 ×
    // level per step it is 380 + 1900 = 2280.
    for (std::int64_t level = 1; level < 20; ++level) total += cdb::pet_xp_required(level);
    EXPECT_EQ(total, 2280);

    EXPECT_EQ(cdb::pet_chase_text("basket_fungus", 9), "追击尚未解锁（LV10）");
    EXPECT_EQ(cdb::pet_chase_text("rain_sparrow", 20), "追击 3 次 × 15 点（共 45 点）");
    EXPECT_EQ(cdb::pet_chase_text("moss_mouse", 10), "追击 2 次 × 12 点（共 24 点）");
    // This call takes the level first and the pet type last, the reverse of pet_chase_text, and
    // returns the total over all hits: 3 × 15 = 45.
    EXPECT_EQ(cdb::pet_chase_damage(20, "rain_sparrow"), 45);
    EXPECT_EQ(cdb::pet_chase_damage(20), 44);  // the default pet type
    EXPECT_EQ(cdb::pet_chase_damage(9, "pipe_mole"), 0);

    struct Feed {
        const char* type;
        const char* crop;
        std::int64_t xp;
        bool preferred;
    };
    // A preferred crop is worth one and a half times its feed experience: beet has 25, so the
    // sparrow gets 37.5, stored as 38. An unknown pet takes over the default pet's preference as
    // well, which is why cabbage gives it 27.
    const Feed feeds[] = {
        {"basket_fungus", "cabbage", 27, true}, {"basket_fungus", "carrot", 8, false},
        {"moss_mouse", "carrot", 12, true},     {"pipe_mole", "potato", 18, true},
        {"rain_sparrow", "beet", 38, true},  // 37.5 rounds up
        {"rain_sparrow", "corn", 28, false},    {"no_such_pet", "cabbage", 27, true},
    };
    for (const Feed& f : feeds) {
        SCOPED_TRACE(std::string(f.type) + " " + f.crop);
        EXPECT_EQ(cdb::pet_feed_xp(f.type, f.crop), f.xp);
        EXPECT_EQ(cdb::pet_prefers_crop(f.type, f.crop), f.preferred);
    }
    EXPECT_EQ(cdb::pet_preference_text("basket_fungus"), "偏好：卷心菜（喂养经验 +50%）");
    EXPECT_EQ(cdb::pet_preference_text("rain_sparrow"), "偏好：甜菜（喂养经验 +50%）");
}

}  // namespace
