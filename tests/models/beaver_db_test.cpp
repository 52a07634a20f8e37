// The beaver tables: lookups with their fallbacks, the pools' sizes and the rules' proportions.
#include <gtest/gtest.h>

#include <string>

#include "scripts/beaver_db.hpp"

namespace {

using namespace orvane;

TEST(BeaverTables, LookupsFallBackToLibao) {
    EXPECT_EQ(BeaverDB::beaver("otter").name, "狸宝");
    EXPECT_EQ(BeaverDB::beaver("").name, "狸宝");
    EXPECT_EQ(BeaverDB::beaver("redhat").sprite, "assets/town/beavers/redhat_walk.png");
    EXPECT_EQ(BeaverDB::beaver("aili").role, "城镇评论家");
    for (std::size_t i = 0; i < BeaverDB::BEAVER_ORDER.size(); ++i)
        EXPECT_EQ(BeaverDB::BEAVERS[i].first, BeaverDB::BEAVER_ORDER[i]);
}

TEST(BeaverTables, DialoguePoolsAreTheRightSizesAndAiliKeepsHerOwn) {
    EXPECT_EQ(BeaverDB::dialogue_pool("aili").size(), 32u);
    EXPECT_EQ(BeaverDB::dialogue_pool("aili").data(), BeaverDB::AILI_OPENINGS.data());
    for (const char* id : {"libao", "dali", "redhat"}) EXPECT_EQ(BeaverDB::dialogue_pool(id).size(), 12u);
    EXPECT_EQ(BeaverDB::dialogue_pool("otter").data(), BeaverDB::dialogue_pool("libao").data());
    EXPECT_NE(BeaverDB::dialogue_pool("dali").data(), BeaverDB::dialogue_pool("libao").data());
    for (const auto& pool : BeaverDB::DIALOGUES)
        for (std::string_view line : pool.lines) EXPECT_FALSE(line.empty());
}

TEST(BeaverTables, TextsCarryTheFactsTheStoryReliesOn) {
    EXPECT_NE(std::string(BeaverDB::LIBAO_STORY[2]).find("10"), std::string::npos);  // the price of the home
    EXPECT_NE(std::string(BeaverDB::GRATITUDE[2]).find("大力狸"), std::string::npos);  // calls dali
    bool mentions_growth = false;
    for (std::string_view line : BeaverDB::dialogue_pool("redhat"))
        mentions_growth = mentions_growth || line.find("30%") != std::string_view::npos;
    EXPECT_TRUE(mentions_growth);
}

TEST(BeaverTables, GiftAndDecayProportions) {
    // 50 coins are one heart; 5 coins are 10 points; an item is 5 points.
    EXPECT_EQ(BeaverDB::COIN_GIFT_PROGRESS * 50 / BeaverDB::COIN_GIFT_COST, BeaverDB::LOYALTY_PROGRESS_PER_HEART);
    EXPECT_EQ(BeaverDB::PRODUCE_GIFT_PROGRESS, 5.0);
    EXPECT_EQ(BeaverDB::RANCH_GIFT_PROGRESS, 5.0);
    // Work costs a heart twice as fast as online idling; closed-game idling is the slowest.
    EXPECT_EQ(BeaverDB::LOYALTY_DECAY_SECONDS, 2 * BeaverDB::WORK_LOYALTY_SECONDS);
    EXPECT_LT(BeaverDB::LOYALTY_DECAY_SECONDS, BeaverDB::OFFLINE_LOYALTY_DECAY_SECONDS);
}

}  // namespace
