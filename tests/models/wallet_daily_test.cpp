// The wallet's daily board: day keys and the 05:00 turn, commissions and counters, the four
// chests, the swap and the delivery; the merchant orders and the codex seed offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/models/wallet_test_support.hpp"

namespace {

using namespace orvane;
using wallet_test::kBias;
using wallet_test::kNow;
using wallet_test::TestWallet;

// 05:00:00 at UTC+8 on 2023-11-15 (21:00:00 UTC on the 14th).
constexpr double kDayTurn = 1699995600.0;

std::vector<std::string> task_ids(const CultivationState& wallet) {
    std::vector<std::string> ids;
    for (const DailyTask& task : wallet.daily_tasks) ids.push_back(task.id);
    return ids;
}

TEST(WalletDailyKey, FiveInTheMorningLocalTime) {
    struct Case {
        double t;
        std::int64_t bias;
        std::int64_t key;
    };
    // The key is floor((t + bias * 60 - 18000) / 86400), with the bias in minutes. For kDayTurn at
    // 480, 1699995600 + 28800 - 18000 = 1700006400, which is exactly 19676 * 86400, so one second
    // less falls to 19675. The floor matters below zero: the last case gives -277200 / 86400 =
    // -3.2 and so -4, where a truncating division would give -3.
    const Case cases[] = {
        {0.0, 0, -1},  // 00:00 UTC on 1 January 1970 is still the day before
        {18000.0, 0, 0},
        {17999.0, 0, -1},
        {kDayTurn, 480, 19676},
        {kDayTurn - 1.0, 480, 19675},
        {kDayTurn + 86399.5, 480, 19676},
        {kNow, -300, 19675},
        {-3.0 * 86400.0, 0, -4},
    };
    for (const Case& c : cases) EXPECT_EQ(CultivationState::day_key_at(c.t, c.bias), c.key) << c.t << " " << c.bias;
}

TEST(WalletDailyRollOver, TurnsAtFiveAndFollowsAClockSetBack) {
    TestWallet w(kDayTurn - 6.0 * 3600.0);  // 23:00 local the evening before
    EXPECT_EQ(w->daily_key, 19675);
    w->daily_counters["monster_kills"] = 5;
    w->daily_claimed = {1};
    w.clear_signals();
    EXPECT_FALSE(w->ensure_daily(kDayTurn - 1.0));  // 04:59:59: still the evening's board
    EXPECT_EQ(w->daily_counters["monster_kills"], 5);
    EXPECT_TRUE(w.signals.empty());

    // The first call past the turn rebuilds the board and returns true. The second finds the key
    // current and returns false without a signal.
    EXPECT_TRUE(w->ensure_daily(kDayTurn));
    EXPECT_FALSE(w->ensure_daily(kDayTurn));
    EXPECT_EQ(w.changes(), 1);
    EXPECT_EQ(w->daily_key, 19676);
    // Comparing the whole map means the reset has to leave exactly these five keys at 0 and drop
    // all others.
    EXPECT_EQ(w->daily_counters, (CountMap{{"monster_kills", 0}, {"highest_stage", 0}, {"seeds_planted", 0},
                                          {"crops_harvested", 0}, {"merchant_orders", 0}}));
    EXPECT_TRUE(w->daily_claimed.empty());
    EXPECT_FALSE(w->daily_refreshed);
    EXPECT_EQ(w->codex_seed_offer_day, 19676);
    EXPECT_EQ(w->codex_seed_offer_choices, CultivationState::_make_codex_seed_offer(19676, 0));
    EXPECT_EQ(w->merchant_orders.size(), 3u);

    // The operations check the day with the clock: a clock set back a day resets to that day.
    w.clock.set_now(kDayTurn - 3600.0);
    // The day is settled before the event is counted: the key goes back from 19676 to 19675, the
    // counters are cleared, then the 2 is added. Counting first would lose it in the reset. Each
    // of the two resets gave one signal and the recording none.
    w->record_daily_event("monster_kills", 2);
    EXPECT_EQ(w->daily_key, 19675);
    EXPECT_EQ(w->daily_counters["monster_kills"], 2);
    EXPECT_EQ(w.changes(), 2);
}

TEST(WalletDailyCommissions, KeyRemaindersPickTitleAndPool) {
    struct Case {
        std::int64_t key;
        std::vector<std::string> ids;
        const char* title;
    };
    // The key modulo 2 picks the first two commissions and modulo 3 the title, so the pairs repeat
    // every 6 days, as keys 0 and 6 show. In C++ -1 % 3 is -1, so remainders have to be brought
    // into range first: -1 becomes 1 by 2 and 2 by 3, the same pair as key 5.
    const Case cases[] = {
        {0, {"defeat", "sow", "talk"}, "修复过滤池"},
        {6, {"defeat", "sow", "talk"}, "修复过滤池"},
        {5, {"stage", "harvest", "talk"}, "筹备清水补给"},  // odd, remainder 2 by 3
        {1, {"stage", "harvest", "talk"}, "疏通净水管线"},
        {4, {"defeat", "sow", "talk"}, "疏通净水管线"},
        {-1, {"stage", "harvest", "talk"}, "筹备清水补给"},  // non-negative remainders
        {-6, {"defeat", "sow", "talk"}, "修复过滤池"},
    };
    TestWallet w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        w->_make_daily_commissions(c.key);
        EXPECT_EQ(task_ids(*w), c.ids);
        EXPECT_EQ(w->daily_event_title, c.title);
    }
    w->_make_daily_commissions(0);
    EXPECT_EQ(w->daily_tasks[0], (DailyTask{"defeat", "monster_kills", 8, "清理管道旁的怪物", "battle",
                                            "assets/ui/reels/blade.png", std::nullopt}));
    // Pool 2 holds the two alternatives for the third place on the board; a swap there puts in
    // index 1. An index outside the pools yields an empty list instead of an out-of-range read.
    const auto town = CultivationState::_commission_pool(2);
    ASSERT_EQ(town.size(), 2u);
    EXPECT_EQ(town[1].id, "delivery");
    EXPECT_EQ(town[1].target, 2);
    EXPECT_EQ(town[1].route, "delivery");
    EXPECT_TRUE(CultivationState::_commission_pool(3).empty());
    EXPECT_TRUE(CultivationState::_commission_pool(-1).empty());
}

TEST(WalletDailyCounters, RecordingAndProgress) {
    TestWallet w;
    w.clear_signals();
    // The two counters combine differently: "highest_stage" keeps the maximum while
    // "stages_reached" adds up. Stages 3 and 4 leave 4 and 2; a sum would give 7 for the first.
    for (std::int64_t stage : {3, 4}) {
        w->record_daily_event("highest_stage", stage);
        w->record_daily_event("stages_reached", 1);
    }
    EXPECT_EQ(w->daily_counters["stages_reached"], 2);
    EXPECT_EQ(w->daily_counters["highest_stage"], 4);
    w->record_daily_event("highest_stage", 12);
    w->record_daily_event("highest_stage", 7);
    EXPECT_EQ(w->daily_counters["highest_stage"], 12);
    w->record_daily_event("monster_kills");
    w->record_daily_event("monster_kills", -5);  // counters only grow
    EXPECT_EQ(w->daily_counters["monster_kills"], 1);
    EXPECT_TRUE(w.signals.empty());  // recording emits nothing of its own

    // Progress is the counter less the baseline, held between 0 and the target of 8, and an unset
    // baseline counts as 0. The counter goes from 1 to 31 below, so the results are 1, then 31 cut
    // to 8, then 31 - 28 = 3, then 31 - 40 = -9 raised to 0.
    DailyTask defeat = DailyTask::from_template(CultivationState::_commission_pool(0)[0]);
    EXPECT_EQ(w->daily_task_progress(defeat), 1);
    w->record_daily_event("monster_kills", 30);
    EXPECT_EQ(w->daily_task_progress(defeat), 8);  // clamped to the target
    defeat.baseline = 28;
    EXPECT_EQ(w->daily_task_progress(defeat), 3);
    defeat.baseline = 40;
    EXPECT_EQ(w->daily_task_progress(defeat), 0);
}

// A board whose three commissions are complete: counters set directly.
void complete_all(CultivationState& wallet) {
    // This writes the target itself and ignores any baseline, so it completes a commission only
    // while its baseline is unset. After a swap, a delivery with target 2 and baseline 1 would
    // stand at 1.
    for (const DailyTask& task : wallet.daily_tasks) wallet.daily_counters[task.counter] = task.target;
}

TEST(WalletDailyChests, StagesAndTheFinalChest) {
    TestWallet w;
    EXPECT_EQ(w->daily_completed_count(), 0);
    // Stages count from 1: stages 1 to 3 belong to the commissions at index 0 to 2, and stage 4 is
    // the final chest for all three. 0 and 5 lie outside that range.
    for (std::int64_t stage : {0, 1, 2, 3, 4, 5}) EXPECT_FALSE(w->can_claim_daily_stage(stage)) << stage;

    // Finishing index 1 alone opens stage 2 and no other: a chest follows its own commission, not
    // the number completed.
    w->daily_counters[w->daily_tasks[1].counter] = w->daily_tasks[1].target;
    EXPECT_EQ(w->daily_completed_count(), 1);
    EXPECT_FALSE(w->can_claim_daily_stage(1));
    EXPECT_TRUE(w->can_claim_daily_stage(2));
    EXPECT_FALSE(w->can_claim_daily_stage(4));

    complete_all(*w);
    EXPECT_EQ(w->daily_completed_count(), 3);
    w.clear_signals();
    EXPECT_TRUE(w->claim_daily_stage(4));  // no need to claim 1 to 3 first
    EXPECT_FALSE(w->claim_daily_stage(4));
    EXPECT_FALSE(w->claim_daily_stage(5));
    EXPECT_FALSE(w->claim_daily_stage(0));
    EXPECT_TRUE(w->claim_daily_stage(2));
    // The list keeps the order of the claims, so a reader has to search it and cannot rely on it
    // being sorted.
    EXPECT_EQ(w->daily_claimed, (std::vector<std::int64_t>{4, 2}));
    EXPECT_EQ(w.changes(), 2);
}

TEST(WalletDailySwap, TalkBecomesDeliveryCountingFromNow) {
    TestWallet w;
    ASSERT_EQ(w->daily_tasks[2].id, "talk");
    // The delivery counter gets a head start before the commission exists. The swap stores that 1
    // as the baseline, so progress begins at 1 - 1 = 0 and earlier deliveries do not count.
    w->daily_counters["commission_delivery"] = 1;
    w.clear_signals();
    // Swaps take the commission's index from 0, unlike chest stages, so 3 is already past the end.
    // A refusal leaves the day's swap unspent, which the third call relies on.
    EXPECT_FALSE(w->refresh_daily_task(3));
    EXPECT_FALSE(w->refresh_daily_task(-1));
    EXPECT_TRUE(w->refresh_daily_task(2));
    EXPECT_EQ(w->daily_tasks[2].id, "delivery");
    EXPECT_EQ(w->daily_tasks[2].baseline, 1);
    EXPECT_TRUE(w->daily_refreshed);
    EXPECT_EQ(w->daily_task_progress(w->daily_tasks[2]), 0);
    EXPECT_EQ(w.changes(), 1);
    EXPECT_FALSE(w->refresh_daily_task(0));  // one swap a day

    // New wallets, since the swap already spent above would refuse these calls by itself. A
    // completed commission cannot be swapped, nor can one whose chest is claimed: stage 1 locks
    // index 0 but not index 1.
    TestWallet complete;
    complete_all(*complete);
    EXPECT_FALSE(complete->refresh_daily_task(0));
    TestWallet claimed;
    claimed->daily_claimed = {1};
    EXPECT_FALSE(claimed->refresh_daily_task(0));
    EXPECT_TRUE(claimed->refresh_daily_task(1));
}

TEST(WalletDailyDelivery, HandsInWhatTheCommissionStillNeeds) {
    struct Case {
        std::int64_t carrots, handed_in, left;
    };
    // The delivery commission wants 2 carrots, and the call takes the smaller of the stock and the
    // remaining need: 5 in stock hands in 2 and leaves 3, while 1 hands in 1 and leaves 0.
    for (const Case& c : {Case{5, 2, 3}, Case{1, 1, 0}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.carrots);
        TestWallet w;
        EXPECT_EQ(w->submit_daily_produce(2), 0);  // "talk" takes no carrots
        ASSERT_TRUE(w->refresh_daily_task(2));
        w->produce["carrot"] = c.carrots;
        w.clear_signals();
        EXPECT_EQ(w->submit_daily_produce(2), c.handed_in);
        EXPECT_EQ(w->produce["carrot"], c.left);
        EXPECT_EQ(w->daily_counters["commission_delivery"], c.handed_in);
        EXPECT_EQ(w.changes(), c.handed_in > 0 ? 1 : 0);
        EXPECT_EQ(w->daily_task_progress(w->daily_tasks[2]), c.handed_in);
    }
    TestWallet w;
    ASSERT_TRUE(w->refresh_daily_task(2));
    w->produce["carrot"] = 9;
    EXPECT_EQ(w->submit_daily_produce(2), 2);
    EXPECT_EQ(w->submit_daily_produce(2), 0);  // complete: nothing more is taken
    EXPECT_EQ(w->produce["carrot"], 7);
    EXPECT_EQ(w->submit_daily_produce(7), 0);
}

TEST(WalletDailyBoard, SameDaySameBoardAndTheOldFiveCommissionLayout) {
    TestWallet a;
    // The board depends on the day key alone. If the generator or the hour had a part in it, the
    // same day could show different commissions, orders and seeds.
    TestWallet b(kNow + 3600.0, kBias, 99);  // another generator, later the same day
    EXPECT_EQ(a->daily_tasks, b->daily_tasks);
    EXPECT_EQ(a->merchant_orders, b->merchant_orders);
    EXPECT_EQ(a->codex_seed_offer_choices, b->codex_seed_offer_choices);
    EXPECT_EQ(a->daily_event_title, b->daily_event_title);

    // Five entries stand on the board while the day key stays current. ensure_daily then remakes
    // the commissions alone and returns true with one signal, although the day did not turn.
    a->daily_tasks.resize(5, a->daily_tasks[0]);
    a->daily_counters["monster_kills"] = 4;
    a->daily_claimed = {1};
    a->daily_refreshed = true;
    const auto orders = a->merchant_orders;
    a.clear_signals();
    EXPECT_TRUE(a->ensure_daily());
    EXPECT_EQ(a->daily_tasks, b->daily_tasks);
    EXPECT_EQ(a->daily_counters["monster_kills"], 4);
    EXPECT_EQ(a->daily_claimed, std::vector<std::int64_t>{1});
    EXPECT_TRUE(a->daily_refreshed);
    EXPECT_EQ(a->merchant_orders, orders);
    EXPECT_EQ(a.changes(), 1);
}

// --- Merchant orders -----------------------------------------------------------------------------

TEST(WalletMerchant, DeliveryAndItsRefusals) {
    TestWallet w;
    w->merchant_orders[0] = MerchantOrder::from_recipe(CultivationDB::MERCHANT_RECIPES[0]);  // 8 carrots, 5 potatoes
    // One carrot is missing while the potatoes are exactly met: each item has to be covered. The
    // refusals take nothing, as the later delivery still finds the 5 potatoes.
    w->produce["carrot"] = 7;
    w->produce["potato"] = 5;
    w.clear_signals();
    EXPECT_FALSE(w->can_complete_merchant_order(0));
    EXPECT_FALSE(w->complete_merchant_order(0));
    EXPECT_FALSE(w->complete_merchant_order(3));
    EXPECT_FALSE(w->complete_merchant_order(-1));
    EXPECT_TRUE(w.signals.empty());

    w->produce["carrot"] = 8;
    EXPECT_TRUE(w->can_complete_merchant_order(0));
    const auto delivered = w->complete_merchant_order(0);
    ASSERT_TRUE(delivered);
    EXPECT_EQ(delivered->name, "炖菜备料");
    EXPECT_TRUE(delivered->completed);
    EXPECT_EQ(w->produce["carrot"], 0);
    EXPECT_EQ(w->produce["potato"], 0);
    EXPECT_EQ(w->coins, 10);
    EXPECT_EQ(w->daily_counters["merchant_orders"], 1);
    EXPECT_EQ(w.changes(), 2);
    // Stock is now well past the recipe, so only the completed mark can refuse the second
    // delivery.
    w->produce["carrot"] = 50;
    w->produce["potato"] = 50;
    EXPECT_FALSE(w->complete_merchant_order(0));  // once a day
}

TEST(WalletMerchant, OrdersRenewWithTheDay) {
    TestWallet w;
    std::set<std::string> names;
    for (const MerchantOrder& order : w->merchant_orders) {
        names.insert(order.name);
        EXPECT_FALSE(order.completed);
    }
    EXPECT_EQ(names.size(), 3u);  // three different recipes
    for (auto& stock : w->produce) stock.second = 100;
    for (std::int64_t i = 0; i < 3; ++i) ASSERT_TRUE(w->complete_merchant_order(i));
    for (std::int64_t i = 0; i < 3; ++i) EXPECT_FALSE(w->can_complete_merchant_order(i));

    // A full 86400 s moves the key on by one. The query itself notices the new day and redraws the
    // orders, so daily_key is read after it; read earlier, it would name the old day.
    w.clock.advance(86400.0);
    for (std::int64_t i = 0; i < 3; ++i) EXPECT_TRUE(w->can_complete_merchant_order(i));
    // The day key shuffles all seven recipe rows and the first three become the orders. As each
    // row occurs once, no recipe can repeat within a day.
    const auto rows = CultivationState::merchant_order_rows(w->daily_key);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(w->merchant_orders[i], MerchantOrder::from_recipe(CultivationDB::MERCHANT_RECIPES[rows[i]]));
    std::vector<std::size_t> sorted(rows.begin(), rows.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6}));  // a shuffle of the rows
}

// --- Codex seed offer ----------------------------------------------------------------------------

TEST(WalletSeedOffer, ClaimRefreshAndRenewal) {
    TestWallet w;
    const std::vector<std::string> first = w->current_codex_seed_offer();
    EXPECT_EQ(first, CultivationState::_make_codex_seed_offer(w->daily_key, 0));
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), 3u);
    for (const std::string& id : first) EXPECT_TRUE(CultivationDB::is_crop(id));

    // This is a real crop outside the offer, so the refusal below comes from the offer and not
    // from an unknown id.
    const std::string not_offered = [&] {
        for (std::string_view id : CultivationDB::CROP_IDS)
            if (std::find(first.begin(), first.end(), id) == first.end()) return std::string(id);
        return std::string();
    }();
    w.clear_signals();
    EXPECT_FALSE(w->claim_codex_seed(not_offered));
    // A day allows one claim: taking first[1] closes the whole offer, so first[0] is refused as
    // well. The single signal shows that the four refusals are silent.
    EXPECT_TRUE(w->claim_codex_seed(first[1]));
    EXPECT_EQ(w->seeds[first[1]], 1);
    EXPECT_FALSE(w->claim_codex_seed(first[1]));
    EXPECT_FALSE(w->claim_codex_seed(first[0]));
    EXPECT_FALSE(w->refresh_codex_seed_offer());  // not after the claim
    EXPECT_EQ(w.changes(), 1);

    TestWallet r;
    EXPECT_TRUE(r->refresh_codex_seed_offer());
    const std::vector<std::string> refreshed = r->current_codex_seed_offer();
    EXPECT_EQ(refreshed, CultivationState::_make_codex_seed_offer(r->daily_key, 1));
    EXPECT_FALSE(r->refresh_codex_seed_offer());
    EXPECT_TRUE(r->claim_codex_seed(refreshed[0]));
    EXPECT_FALSE(r->claim_codex_seed(refreshed[2]));

    // The next day brings a fresh, unclaimed offer.
    r.clock.advance(86400.0);
    // Reading the offer is enough to roll the day, which clears both marks. The expected value is
    // built afterwards because it needs the new daily_key.
    const std::vector<std::string> next_day = r->current_codex_seed_offer();
    EXPECT_EQ(next_day, CultivationState::_make_codex_seed_offer(r->daily_key, 0));
    EXPECT_FALSE(r->codex_seed_offer_claimed);
    EXPECT_FALSE(r->codex_seed_offer_refreshed);

    // A stored offer of another day is renewed on its next use, without a signal of its own.
    TestWallet stale;
    // The board's key is current here, so the daily turn has nothing to do. The offer's own day is
    // checked separately; otherwise the old claim would still block today's offer.
    stale->codex_seed_offer_day = stale->daily_key - 3;
    stale->codex_seed_offer_claimed = true;
    stale.clear_signals();
    EXPECT_EQ(stale->current_codex_seed_offer(), CultivationState::_make_codex_seed_offer(stale->daily_key, 0));
    EXPECT_EQ(stale->codex_seed_offer_day, stale->daily_key);
    EXPECT_FALSE(stale->codex_seed_offer_claimed);
    EXPECT_TRUE(stale.signals.empty());
}

}  // namespace
