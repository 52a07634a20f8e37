// Gifts, chat, watering, the home and the introductions that grow the town.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/models/town_test_support.hpp"

namespace {

using namespace orvane;
using town_test::Town;

// Runs the beavers' player-facing actions against a Town that pairs their state with a wallet and
// a list of emitted signals. Tests prepare hearts, coins or stock, call one action, then compare
// the returned value, the stored state and the signals, so a refused action can be shown to leave
// things as they were. CoinGift feeds the first test, where a row gives the state before a gift,
// the amount asked for and what must remain. Signals are cleared after the setup wherever the
// exact list matters, because the setup may emit its own.
struct CoinGift {
    std::int64_t hearts;
    double progress;
    std::int64_t coin_amount;
    bool accepted;
    std::int64_t spent;
    std::int64_t hearts_after;
    double progress_after;
};

// A coin is worth two progress points and 100 points make a heart. With 95 points, 50 coins give
// 195, which is one heart with 95 points left over. At four hearts, 30 + 100 reaches the fifth
// heart and the remaining 30 points are dropped.
TEST(BeaverGift, CoinGiftsScaleByAmountAndOverflowIsLostAtFullHearts) {
    const CoinGift gifts[] = {
        {2, 0.0, 0, true, 5, 2, 10.0},     // 0 means the smallest gift
        {2, 0.0, 10, true, 10, 2, 20.0},
        {2, 0.0, 20, true, 20, 2, 40.0},
        {2, 0.0, 50, true, 50, 3, 0.0},    // one heart's worth
        {2, 95.0, 50, true, 50, 3, 95.0},
        {4, 30.0, 50, true, 50, 5, 0.0},   // the fifth heart; the rest is lost
        {5, 0.0, 5, true, 5, 5, 0.0},      // not refused at full hearts
        {2, 0.0, 7, false, 0, 2, 0.0},
        {2, 0.0, 100, false, 0, 2, 0.0},
    };
    for (const CoinGift& gift : gifts) {
        SCOPED_TRACE(std::to_string(gift.coin_amount) + " at " + std::to_string(gift.hearts));
        Town town;
        // With 100 coins in hand, the refusals of 7 and 100 cannot come from a lack of money. They
        // show that the amount has to be one of the accepted gift sizes.
        town.wallet->coins = 100;
        town.settle("libao", gift.hearts);
        town.beavers.beavers["libao"].loyalty_progress = gift.progress;
        town.clear_signals();
        const auto result = town.beavers.reward("libao", "coin", *town.wallet, "", gift.coin_amount);
        // An ASSERT leaves the whole test function, so rows after a mismatch here are not tried.
        // SCOPED_TRACE names the row that stopped it.
        ASSERT_EQ(result.has_value(), gift.accepted);
        EXPECT_EQ(town.wallet->coins, 100 - gift.spent);
        EXPECT_EQ(town.beavers.loyalty("libao"), gift.hearts_after);
        EXPECT_DOUBLE_EQ(town.beavers.beavers["libao"].loyalty_progress, gift.progress_after);
        if (!result) {
            EXPECT_TRUE(town.signals.empty());
            EXPECT_TRUE(town.wallet.signals.empty());
            // A refused gift has no result, and the checks below dereference it.
            continue;
        }
        // The result reports the coins really paid, not the amount asked for: a request of 0
        // reports 5.
        EXPECT_EQ(result->coin_amount, gift.spent);
        // Gain counts whole hearts. A small gift reports 0 here even though it moved the progress.
        EXPECT_EQ(result->gain, gift.hearts_after - gift.hearts);
        EXPECT_EQ(town.signals, std::vector<std::string>{"beavers.changed"});
        EXPECT_EQ(town.wallet.changes(), 2);  // the spending, then the gift's own
    }
}

TEST(BeaverGift, ItemGiftsTakeOneItemWorthFivePoints) {
    Town town;
    town.settle("libao", 2);
    town.beavers.beavers["libao"].loyalty_progress = 95.0;
    town.wallet->produce["carrot"] = 3;
    // Starting at 95, the first carrot reaches 100 and becomes the third heart with progress 0;
    // the next two leave 5 and 10.
    for (double expected : {0.0, 5.0, 10.0}) {
        const auto result = town.beavers.reward("libao", "produce", *town.wallet, "carrot");
        ASSERT_TRUE(result);
        EXPECT_DOUBLE_EQ(result->progress_after, expected);
        // The gain stays 5 for the first carrot too, where the stored progress drops from 95 to 0,
        // so it cannot be worked out by subtracting the progress before from the progress after.
        EXPECT_EQ(result->progress_gain, 5.0);
    }
    EXPECT_EQ(town.beavers.loyalty("libao"), 3);
    EXPECT_EQ(town.wallet->produce["carrot"], 0);
    EXPECT_FALSE(town.beavers.reward("libao", "produce", *town.wallet, "carrot"));  // none left
    EXPECT_FALSE(town.beavers.reward("libao", "produce", *town.wallet, "acorn"));   // no such crop

    // Ranch goods are kept in a stock of their own, and the kind argument selects which stock pays
    // for the gift.
    town.wallet->ranch_inventory["milk"] = 1;
    const auto milk = town.beavers.reward("libao", "ranch", *town.wallet, "milk");
    ASSERT_TRUE(milk);
    EXPECT_EQ(milk->kind, "ranch");
    EXPECT_EQ(milk->item_id, "milk");
    EXPECT_EQ(town.wallet->ranch_inventory["milk"], 0);
    EXPECT_FALSE(town.beavers.reward("libao", "ranch", *town.wallet, "milk"));
    EXPECT_FALSE(town.beavers.reward("libao", "hug", *town.wallet, "milk"));
}

TEST(BeaverGift, LockedOrUnknownBeaversRefuseAndTakeNothing) {
    Town town;
    // Coins are plentiful for the first two calls, so dali is refused for being locked and otter
    // for being no beaver at all. Afterwards 4 coins fall short of the smallest gift, which costs
    // 5.
    town.wallet->coins = 50;
    EXPECT_FALSE(town.beavers.reward("dali", "coin", *town.wallet));
    EXPECT_FALSE(town.beavers.reward("otter", "coin", *town.wallet));
    town.wallet->coins = 4;
    EXPECT_FALSE(town.beavers.reward("libao", "coin", *town.wallet));  // cannot pay
    EXPECT_EQ(town.wallet->coins, 4);
    EXPECT_TRUE(town.signals.empty());
}

// Three hearts allow 3 × 8 h = 24 h of work, and the 5 h already booked leave 19 h. After the gift
// the full 24 h are back without a new heart, so the booked work has been cleared. Both idle
// timers restart from zero as well.
TEST(BeaverGift, AGiftRestoresTheFullWorkCapacityAndRestartsDecay) {
    Town town;
    town.wallet->coins = 10;
    town.settle("dali", 3);
    BeaverEntry& dali = town.beavers.beavers["dali"];
    dali.work_seconds = 5 * 3600.0;
    dali.idle_seconds = 10 * 3600.0;
    dali.offline_seconds = 3 * 3600.0;
    EXPECT_DOUBLE_EQ(town.beavers.work_capacity_seconds("dali"), 19 * 3600.0);
    ASSERT_TRUE(town.beavers.reward("dali", "coin", *town.wallet));
    EXPECT_DOUBLE_EQ(town.beavers.work_capacity_seconds("dali"), 24 * 3600.0);
    EXPECT_EQ(dali.idle_seconds, 0.0);
    EXPECT_EQ(dali.offline_seconds, 0.0);
}

// Zero hearts mean a strike. The gift is 50 coins because that is worth a full heart: dali goes
// from 0 to 1, which ends the strike and allows 8 h of work.
TEST(BeaverGift, AGiftEndsAStrike) {
    Town town;
    town.wallet->coins = 50;
    town.settle("dali", 0);
    EXPECT_TRUE(town.beavers.is_striking("dali"));
    ASSERT_TRUE(town.beavers.reward("dali", "coin", *town.wallet, "", 50));
    EXPECT_FALSE(town.beavers.is_striking("dali"));
    EXPECT_DOUBLE_EQ(town.beavers.work_capacity_seconds("dali"), 8 * 3600.0);
}

TEST(BeaverChat, DialogueCyclesThePoolAndLockedBeaversSayNothing) {
    Town town;
    const auto pool = BeaverDB::dialogue_pool("libao");
    // Two calls more than the pool holds make the lines wrap round to the first and second again.
    for (std::size_t i = 0; i < pool.size() + 2; ++i)
        EXPECT_EQ(town.beavers.next_dialogue("libao"), std::string(pool[i % pool.size()]));
    // The cursor counts calls and is not reduced when the lines wrap. A pool of 12 lines plus the
    // two extra calls gives 14.
    EXPECT_EQ(town.beavers.beavers["libao"].dialogue_cursor, 14);
    town.clear_signals();
    EXPECT_EQ(town.beavers.next_dialogue("aili"), "");
    EXPECT_EQ(town.beavers.next_dialogue("otter"), "");
    EXPECT_TRUE(town.signals.empty());
}

// Three flattering replies move the cursor to 3, so the next sarcastic reply is entry 3 of its own
// pool and the flattering one after it is entry 4. A cursor per pool would give entries 0 and 3
// instead. Aili is still locked here, and her replies come all the same.
TEST(BeaverChat, AiliRepliesShareOneCursorAcrossBothPools) {
    Town town;
    for (int i = 0; i < 3; ++i) town.beavers.next_aili_reply(true);
    EXPECT_EQ(town.beavers.next_aili_reply(false), std::string(BeaverDB::AILI_SARCASM[3]));
    EXPECT_EQ(town.beavers.next_aili_reply(true), std::string(BeaverDB::AILI_FLATTERY[4]));
    EXPECT_EQ(town.beavers.beavers["aili"].reply_cursor, 5);
}

TEST(BeaverChat, CursorsAtTheTopOfTheRangeStayThere) {
    Town town;
    ASSERT_TRUE(town.beavers.restore_data(
        {{"version", 2}, {"beavers", {{"libao", {{"unlocked", true}, {"dialogue_cursor", 1e300}}}}}},
        town_test::kNow, false));
    // The value is copied before the next line of dialogue is taken. Comparing against it shows
    // that a cursor at the limit neither overflows nor wraps, while the beaver still has something
    // to say.
    const std::int64_t top = town.beavers.beavers["libao"].dialogue_cursor;
    EXPECT_EQ(top, CultivationState::MAX_WHOLE);
    EXPECT_FALSE(town.beavers.next_dialogue("libao").empty());
    EXPECT_EQ(town.beavers.beavers["libao"].dialogue_cursor, top);
}

// The order of the rules is what counts. A strike outranks the one-heart warning, and that warning
// outranks the line about dali's own job, so the same beaver changes its text as the hearts fall
// from 3 to 1 to 0. The codex bonus is no rule of its own but a sentence appended to the watering
// text.
TEST(BeaverStatus, WorkStatusTakesTheFirstRuleThatApplies) {
    Town town;
    town.settle("redhat", 3);
    town.settle("dali", 3);
    EXPECT_EQ(town.beavers.work_status("libao"), "状态良好。");
    EXPECT_EQ(town.beavers.work_status("dali"), "砍树功能已登记，等待树林场景开放。");
    ASSERT_TRUE(town.beavers.set_watering_active(true));
    EXPECT_EQ(town.beavers.work_status("redhat"), "正在草地浇水：作物成长速度 +30%。");
    town.beavers.set_codex_work_duration_bonus(0.1);
    EXPECT_EQ(town.beavers.work_status("redhat"), "正在草地浇水：作物成长速度 +30%。 档案能力使连续工作时间 +10%。");
    town.settle("dali", 1);
    EXPECT_EQ(town.beavers.work_status("dali"), "只剩 1 颗心：我真的需要奖励和休息了。");
    town.settle("dali", 0);
    EXPECT_EQ(town.beavers.work_status("dali"), "躺平罢工中：送礼恢复忠心后才会工作。");
}

TEST(BeaverWatering, TurningOnIsRefusedWhileDispatchedLockedOrStriking) {
    Town town;
    EXPECT_FALSE(town.beavers.set_watering_active(true));  // locked
    town.settle("redhat", 0);
    EXPECT_FALSE(town.beavers.set_watering_active(true));  // striking
    town.settle("redhat", 2);
    // Redhat stands in the second slot, so the check has to look past an empty first slot.
    town.beavers.dispatch_workers = {"", "redhat"};
    EXPECT_FALSE(town.beavers.set_watering_active(true));
    town.beavers.dispatch_workers.clear();
    town.clear_signals();
    EXPECT_TRUE(town.beavers.set_watering_active(true));
    // The return value says whether the requested state holds, not whether something changed.
    EXPECT_TRUE(town.beavers.set_watering_active(true));  // the same value: nothing emitted
    EXPECT_EQ(town.count("beavers.changed"), 1);
    town.beavers.dispatch_workers = {"redhat", ""};
    EXPECT_TRUE(town.beavers.set_watering_active(false));  // off always works
    EXPECT_FALSE(town.beavers.watering_active);
    EXPECT_EQ(town.beavers.watering_growth_bonus(10.0), 0.0);
}

TEST(BeaverHome, ConstructionNeedsTheStoryAndTheCoins) {
    Town town;
    town.wallet->coins = 10;
    // The coins are already there, so the story is the one condition missing. Next the story is
    // reached with 9 coins, one short of the price of 10.
    EXPECT_FALSE(town.beavers.start_construction(*town.wallet));  // story not reached
    town.beavers.mark_story_offer_reached();
    town.wallet->coins = 9;
    EXPECT_FALSE(town.beavers.start_construction(*town.wallet));
    town.wallet->coins = 10;
    ASSERT_TRUE(town.beavers.start_construction(*town.wallet));
    EXPECT_EQ(town.wallet->coins, 0);
    EXPECT_EQ(town.beavers.building_stage, 1);
    EXPECT_DOUBLE_EQ(town.beavers.construction_remaining, 20.0);
    // The wallet is refilled so that the refusal can come only from the building stage, which is
    // already 1.
    town.wallet->coins = 10;
    EXPECT_FALSE(town.beavers.start_construction(*town.wallet));  // only from the ruin
}

TEST(BeaverHome, StoryFlagsSignalOnlyOnTheirFirstChange) {
    Town town;
    town.beavers.mark_story_seen();
    town.beavers.mark_story_seen();
    town.beavers.mark_story_offer_reached();
    town.beavers.mark_story_offer_reached();
    EXPECT_EQ(town.count("beavers.changed"), 2);
}

// The finished home lets the thanks be given, which unlocks dali. Libao at five hearts then
// introduces redhat, and dali at five hearts introduces aili. Setting building_stage to 2 by hand
// skips the countdown.
TEST(BeaverIntroductions, TheTownGrowsInItsChain) {
    Town town;
    town.settle("libao", 5);
    EXPECT_EQ(town.beavers.introduction_target("libao"), "");  // the home is not built
    EXPECT_FALSE(town.beavers.finish_gratitude());
    town.beavers.building_stage = 2;
    EXPECT_EQ(town.beavers.introduction_target("libao"), "redhat");

    town.clear_signals();
    EXPECT_TRUE(town.beavers.finish_gratitude());
    EXPECT_FALSE(town.beavers.finish_gratitude());  // answered once
    // The unlock signal comes first, followed by two change signals. The second, refused call adds
    // nothing to the list.
    EXPECT_EQ(town.signals, (std::vector<std::string>{"beaver_unlocked dali", "beavers.changed", "beavers.changed"}));
    EXPECT_EQ(town.beavers.loyalty("dali"), 2);  // a newcomer arrives with two hearts

    EXPECT_EQ(town.beavers.introduction_target("dali"), "");  // two hearts
    town.beavers.beavers["dali"].loyalty = 5;
    EXPECT_EQ(town.beavers.introduce_from("dali"), "aili");
    EXPECT_TRUE(town.beavers.is_unlocked("aili"));
    EXPECT_EQ(town.beavers.introduce_from("libao"), "redhat");
    EXPECT_EQ(town.beavers.introduction_target("libao"), "");  // for good
    EXPECT_EQ(town.beavers.introduce_from("libao"), "");

    town.clear_signals();
    // A beaver who already lives in town and an unknown id are refused alike, and silently.
    EXPECT_FALSE(town.beavers.unlock_beaver("redhat"));
    EXPECT_FALSE(town.beavers.unlock_beaver("otter"));
    EXPECT_TRUE(town.signals.empty());
}

// Time counted before the arrival must not cost a newcomer hearts, so both idle timers start
// again. Booked work and the dialogue cursor are kept.
TEST(BeaverIntroductions, UnlockingKeepsHeartsAndCursorsButClearsIdleTimers) {
    Town town;
    BeaverEntry& dali = town.beavers.beavers["dali"];
    dali.idle_seconds = 100.0;
    dali.offline_seconds = 200.0;
    dali.work_seconds = 300.0;
    dali.dialogue_cursor = 4;
    ASSERT_TRUE(town.beavers.unlock_beaver("dali"));
    EXPECT_EQ(dali.idle_seconds, 0.0);
    EXPECT_EQ(dali.offline_seconds, 0.0);
    EXPECT_EQ(dali.work_seconds, 300.0);
    EXPECT_EQ(dali.dialogue_cursor, 4);
}

}  // namespace
