// Gifts from the beaver dialog: the coin picker's amounts, the vegetable and ranch pickers with
// every item listed, a drag over the list that gives nothing and scrolls once, full hearts, and
// the way back to the same chat line.
#include "engine/ui/scroll_container.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/ranch_db.hpp"
#include "tests/town_station/town_dialog_support.hpp"

namespace town_station_test {
namespace {

// Gifts are given the way a player gives them: from a beaver's chat into a picker, then by a press
// on an amount or an item card, after which the wallet, the loyalty progress and the thanks are
// compared. Coins, stock and hearts are set before the chat opens, because its gift buttons open
// or close by them. Pickers and cards are found by node name and checked through their meta
// values. Where a button is closed, the test calls the town page directly to see what lies behind
// it.
class TownGifts : public TownDialogScreen {
protected:
    // Libao in his chat, the home built, with `coins`.
    void chat_with_libao(std::int64_t coins) {
        boot_world(true);
        // Without the home libao would tell his story, which has no gift buttons.
        build_home();
        wallet().coins = coins;
        show_town();
        talk_to("libao");
    }
    // For buttons whose text carries an amount or a count; unlike button(), it does not ask
    // whether the button is visible.
    engine::Button* named(const std::string& name) { return modal().find<engine::Button>(name); }
};

TEST_F(TownGifts, CoinPickerByCoinsAndHearts) {
    chat_with_libao(30);
    ASSERT_TRUE(tap("金币"));
    engine::Node* picker = modal().find_child("CoinGiftPicker");
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->meta_text("beaver_id"), "libao");
    EXPECT_TRUE(shows("选择赠送金额 · 当前金币 30"));
    ASSERT_TRUE(modal().find_child("CoinGiftGrid"));
    for (std::int64_t amount : orvane::BeaverDB::COIN_GIFT_AMOUNTS) {
        SCOPED_TRACE(amount);
        engine::Button* option = named("CoinGift_" + std::to_string(amount));
        ASSERT_TRUE(option);
        EXPECT_EQ(option->meta_int("coin_amount"), amount);
        // An amount equal to the purse is still open: with 30 coins only those above 30 are
        // closed.
        EXPECT_EQ(option->is_disabled(), amount > 30);
    }

    const auto saves = main->save_write_count();
    const double progress = beavers().loyalty_progress("libao");
    ASSERT_TRUE(harness->press("CoinGift_10"));
    EXPECT_EQ(wallet().coins, 20);
    // Ten coins add 20 to the progress, two for each coin, measured against the value read before
    // the press.
    EXPECT_DOUBLE_EQ(beavers().loyalty_progress("libao"), progress + 20.0);
    EXPECT_EQ(count_of("ui_confirm"), 1u);
    EXPECT_TRUE(audio->missing_files().empty());
    EXPECT_EQ(main->save_write_count(), saves + 1);
    EXPECT_FALSE(modal().find_child("CoinGiftPicker"));
    EXPECT_TRUE(shows("谢谢你的奖励！我会记在心里。"));
    ASSERT_TRUE(tap("返回城镇"));
    EXPECT_FALSE(modal_open());

    // At five hearts the gift buttons and every amount are closed.
    unlock("redhat");  // else libao at five hearts would introduce her
    set_hearts("libao", orvane::BeaverDB::MAX_LOYALTY);
    // Gives the vegetable button something to offer, so only the full hearts can be what closes
    // it.
    wallet().produce["carrot"] = 3;
    talk_to("libao");
    EXPECT_EQ(actions(),
              (std::vector<std::pair<std::string, bool>>{{"金币", false}, {"蔬菜", false}, {"牧场产物", false},
                                                         {"结束", true}}));
    // The coin button is closed by now, so the picker is opened directly. The purse still holds 20
    // coins, so an amount such as 10 is closed by the hearts and not by the price.
    town()._show_coin_picker("libao", "x", false);
    for (std::int64_t amount : orvane::BeaverDB::COIN_GIFT_AMOUNTS) {
        EXPECT_TRUE(named("CoinGift_" + std::to_string(amount))->is_disabled()) << amount;
    }
}

TEST_F(TownGifts, BackToTheDialogShowsTheSameLine) {
    chat_with_libao(30);
    const std::string first = std::string(orvane::BeaverDB::DIALOGUES[0].lines[0]);
    ASSERT_TRUE(shows(first));
    const auto cursor = beavers().beavers["libao"].dialogue_cursor;
    ASSERT_TRUE(tap("金币"));
    ASSERT_TRUE(tap("返回对话"));
    EXPECT_TRUE(shows(first));
    EXPECT_EQ(beavers().beavers["libao"].dialogue_cursor, cursor);
    ASSERT_TRUE(tap("结束"));
    talk_to("libao");
    EXPECT_FALSE(shows(first));
    EXPECT_TRUE(shows(std::string(orvane::BeaverDB::DIALOGUES[0].lines[1])));
}

struct PickerCase {
    // Serves twice: it chooses which stock of the wallet to fill and is the reward_kind the picker
    // must carry.
    const char* kind;
    const char* button;
    const char* title;
    // In the order of the cards: card i of the grid must belong to ids[i].
    std::vector<std::string_view> ids;
    const char* given;  // the one id the player holds
};

TEST_F(TownGifts, ItemPickersListEveryItem) {
    const PickerCase cases[] = {
        {"produce", "蔬菜", "选择蔬菜", {orvane::CultivationDB::CROP_IDS.begin(), orvane::CultivationDB::CROP_IDS.end()},
         "potato"},
        {"ranch", "牧场产物", "选择牧场产物", {orvane::RanchDB::ITEM_IDS.begin(), orvane::RanchDB::ITEM_IDS.end()},
         "milk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // The second kind starts from a new world, so the gift of the first leaves no trace in
        // dali's progress.
        TearDown();
        boot_world(true);
        build_home();
        // Bound after the boot, so it refers to this row's wallet, and by reference, so the count
        // below shows the gift. The kind is wrapped in a string because comparing two char
        // pointers would compare addresses.
        auto& stock = std::string(c.kind) == "produce" ? wallet().produce : wallet().ranch_inventory;
        stock[c.given] = 2;
        show_town();
        talk_to("dali");
        ASSERT_TRUE(tap(c.button));
        engine::Node* picker = modal().find_child("RewardInventoryPicker");
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->meta_text("reward_kind"), c.kind);
        EXPECT_TRUE(shows(c.title));
        auto* grid = modal().find_child("RewardItemGrid");
        ASSERT_TRUE(grid);
        // Fatal on a mismatch, which keeps child(i) in range below and catches a card too many as
        // well as one missing.
        ASSERT_EQ(grid->child_count(), c.ids.size());
        for (std::size_t i = 0; i < c.ids.size(); ++i) {
            const std::string id(c.ids[i]);
            auto* card = dynamic_cast<engine::Button*>(grid->child(i));
            ASSERT_TRUE(card);
            EXPECT_EQ(card->name(), "RewardItem_" + id);
            const std::int64_t held = id == c.given ? 2 : 0;
            // The default of -1 tells a card without the count from one that honestly says 0.
            EXPECT_EQ(card->meta_int("inventory_count", -1), held) << id;
            EXPECT_EQ(card->is_disabled(), held == 0) << id;
            EXPECT_NE(card->text().find("拥有 ×" + std::to_string(held) + " · 赠送 1 个"), std::string::npos);
            EXPECT_GE(card->size().x, 246.0f);
            EXPECT_GE(card->size().y, 96.0f);
        }
        const double progress = beavers().loyalty_progress("dali");
        ASSERT_TRUE(harness->press("RewardItem_" + std::string(c.given)));
        EXPECT_EQ(stock[c.given], 1);
        // One piece adds 5 to the progress, be it a potato or milk.
        EXPECT_DOUBLE_EQ(beavers().loyalty_progress("dali"), progress + 5.0);
        EXPECT_TRUE(shows("谢谢你的奖励！我会记在心里。"));
        EXPECT_TRUE(harness->textures().failed_loads().empty());
    }
}

// A drag over the list moves it once by the finger's distance, whether it starts on a card or in
// a gap between cards, and its release gives nothing; a plain tap gives one piece.
TEST_F(TownGifts, DragScrollsOnceAndGivesNothing) {
    boot_world(true);
    build_home();
    // With five of everything each card can be given, so a drag that ended as a press would show
    // in the stock.
    for (std::string_view id : orvane::RanchDB::ITEM_IDS) wallet().ranch_inventory[std::string(id)] = 5;
    show_town();
    talk_to("dali");
    ASSERT_TRUE(tap("牧场产物"));
    auto* scroll = modal().find<engine::ScrollContainer>("BeaverRewardScroll");
    ASSERT_TRUE(scroll);
    EXPECT_TRUE(scroll->meta_bool("direct_drag_scroll"));
    const int room = scroll->max_scroll_vertical();
    const int finger = 8;  // the distance that blocks a release
    // A list with room for only 8 would stop a doubled move of 16 at 8 and make it look right;
    // more than 12 leaves such a mistake visible.
    ASSERT_GT(room, finger + 4) << "the list must be able to scroll further than one drag";

    auto* grid = modal().find<engine::Control>("RewardItemGrid");
    auto* first = modal().find<engine::Control>("RewardItem_" + std::string(orvane::RanchDB::ITEM_IDS[0]));
    auto* second = modal().find<engine::Control>("RewardItem_" + std::string(orvane::RanchDB::ITEM_IDS[1]));
    ASSERT_TRUE(grid && first && second);
    // Taken while the list is at the top; the cards move with it, so the point is good only at
    // scroll 0.
    const engine::Vec2 on_card = first->global_rect().center();
    // Between the two cards of the first row.
    const engine::Vec2 in_gap((first->global_rect().end().x + second->global_rect().position.x) / 2,
                              on_card.y);
    for (engine::Vec2 from : {on_card, in_gap}) {
        SCOPED_TRACE(from.x);
        // Back to the top, so both starting points lie again where they were measured.
        scroll->set_scroll_vertical(0);
        harness->step(1);
        // A copy of the whole stock, so a gift of any item would be noticed, not only of the card
        // under the finger.
        const auto stock = wallet().ranch_inventory;
        harness->drag(from, from - engine::Vec2(0, float(finger)), 4);
        // Moving the finger up by 8 moves the list down by 8; handled by both the card and the
        // list it would be 16.
        EXPECT_EQ(scroll->scroll_vertical(), finger);
        EXPECT_EQ(wallet().ranch_inventory, stock);
        ASSERT_TRUE(modal().find_child("RewardInventoryPicker"));
        harness->step_seconds(0.3);  // the drag's block runs out
    }

    scroll->set_scroll_vertical(0);
    harness->step(1);
    // The control for the drags: the same card, pressed without moving, does give, and its five
    // become four.
    harness->tap(first->global_rect().center());
    EXPECT_EQ(wallet().ranch_inventory[std::string(orvane::RanchDB::ITEM_IDS[0])], 4);
    EXPECT_TRUE(shows("谢谢你的奖励！我会记在心里。"));
}

TEST_F(TownGifts, AiliTipStaysOpenAtFiveHearts) {
    boot_world(true);
    build_home();
    unlock("aili");
    set_hearts("aili", orvane::BeaverDB::MAX_LOYALTY);
    wallet().coins = 10;
    show_town();
    talk_to("aili");
    engine::Button* pay = button("给 5 金币");
    ASSERT_TRUE(pay);
    // Full hearts close the coin picker's amounts but not the tip, which depends on the coins
    // alone.
    EXPECT_FALSE(pay->is_disabled());
    ASSERT_TRUE(tap("给 5 金币"));
    EXPECT_EQ(wallet().coins, 5);
    // The tip is paid, 10 - 5 = 5, and the hearts stay at their maximum.
    EXPECT_EQ(beavers().loyalty("aili"), orvane::BeaverDB::MAX_LOYALTY);
}

}  // namespace
}  // namespace town_station_test
