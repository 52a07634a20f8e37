// The ranch merchant's shop headless: its cards and texts, the buy buttons' coin and pen-size
// gates, a purchase's effects in their order, a refusal that changes nothing, and the trimmed
// animal pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/texture_cache.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/main/ranch_page.hpp"
#include "scripts/ranch_db.hpp"
#include "tests/world/world_fixture.hpp"

namespace world_test {
namespace {

// Runs the ranch merchant's shop inside a booted world and checks it through named nodes, the
// wallet, the played sounds and the save count. A test starts with boot_shop, which fills the pen
// through the wallet's own purchases and moves to the ranch page, and then open_shop, which steps
// one frame so the dialog is laid out. Sounds and saves are counted from a starting point: booting
// empties the sound list, but opening the shop adds to it, so tests about later sounds empty it
// once more. Tests that count saves must boot with saving on. Price and pen size are checked both
// at the button and in the handler behind it.
class RanchShopTest : public WorldScreen {
protected:
    // The ranch open and shown with `animals` animals, every third a grown chicken, and `coins`.
    orvane::Main& boot_shop(std::int64_t coins, int animals, bool saving = false) {
        orvane::Main& m = boot_world(saving);
        orvane::CultivationState& wallet = *m.cultivation;
        wallet.third_scene_unlocked = true;
        const char* types[] = {"chick", "cow", "pig", "sheep"};
        for (int i = 0; i < animals; ++i) {
            // Refilled before each purchase because buying spends coins; 1000 covers even the cow
            // at 95.
            wallet.coins = 1000;
            EXPECT_TRUE(wallet.buy_ranch_animal(types[i % 4])) << i;
            // With 11 animals, indexes 0, 3, 6 and 9 become golden chickens, whatever type was
            // bought there. The change goes straight into the entry just added, so the pen count
            // stays the same.
            if (i % 3 == 0) {
                wallet.ranch_animals.back().type = "chicken";
                wallet.ranch_animals.back().variant = "golden";
            }
        }
        // Must come after the loop, which spends coins and resets them.
        wallet.coins = coins;
        // Made known before the page switch, so arriving at the ranch is not a first discovery
        // with a save of its own.
        m._discover_codex_entries("regions", {"farm", "ranch"}, false);
        m._set_world_page("third");
        harness->step(1);
        // Drops the sounds of the boot and the page switch, so that a later ranch_open can only
        // come from the shop.
        backend->plays.clear();
        return m;
    }
    void open_shop() {
        main->ranch_page->_show_ranch_merchant();
        harness->step(1);
    }
    engine::Button* buy(const std::string& type) { return node<engine::Button>("RanchBuy_" + type); }
    // The sound ids in the order they were played, so a test can compare positions as well as
    // presence.
    std::vector<std::string> sounds() const {
        std::vector<std::string> ids;
        for (const auto& play : backend->plays) ids.push_back(play.id);
        return ids;
    }
};

TEST_F(RanchShopTest, CardsShowEachAnimalWithItsNameNoteAndPrice) {
    boot_shop(480, 3);
    open_shop();
    ASSERT_NE(node("RanchMerchantShop"), nullptr);
    EXPECT_EQ(count_of("ranch_open"), 1u);
    EXPECT_EQ(node<engine::Label>("RanchShopCapacity")->text(), "当前动物 3 / 12");
    // The expected texts of one card. The line breaks inside the notes are part of the comparison.
    struct Card {
        const char* type;
        const char* name;
        const char* note;
        const char* price;
    };
    const Card cards[] = {{"chick", "小鸡", "10分钟后随机\n长成三种鸡", "18金币购买"},
                          {"cow", "奶牛", "有饲料时\n8分钟产1份牛奶", "95金币购买"},
                          {"pig", "猪", "50kg起\n最高300kg", "45金币购买"},
                          {"sheep", "绵羊", "有饲料时\n6分钟产1份羊毛", "72金币购买"}};
    // Kept outside the loop because the layout checks compare cards with each other.
    engine::Rect2 rects[4];
    for (int i = 0; i < 4; ++i) {
        const Card& c = cards[i];
        SCOPED_TRACE(c.type);
        auto* card = node<engine::Control>(std::string("RanchProduct_") + c.type);
        ASSERT_NE(card, nullptr);
        rects[i] = card->rect();
        ASSERT_NE(card->find_child("ProductBacking"), nullptr);
        ASSERT_NE(card->find_child("RanchShopAnimal"), nullptr);
        EXPECT_EQ(card->find<engine::Label>("ProductName")->text(), c.name);
        EXPECT_EQ(card->find<engine::Label>("ProductNote")->text(), c.note);
        EXPECT_EQ(buy(c.type)->text(), c.price);
        // 480 coins cover the dearest animal and 3 of 12 places are taken, so no gate may close a
        // button here.
        EXPECT_FALSE(buy(c.type)->is_disabled());
        EXPECT_TRUE(card->is_ancestor_of(buy(c.type)));
    }
    // Two to a row: chick and cow, then pig and sheep.
    EXPECT_FLOAT_EQ(rects[0].position.y, rects[1].position.y);
    EXPECT_LT(rects[0].position.x, rects[1].position.x);
    EXPECT_FLOAT_EQ(rects[2].position.y, rects[3].position.y);
    // The second row has to begin below the bottom edge of the first, so the cards cannot overlap.
    EXPECT_GT(rects[2].position.y, rects[0].end().y);
    EXPECT_FLOAT_EQ(rects[2].position.x, rects[0].position.x);
}

// One wallet and pen with the expected state of the chick's button, whose price is 18.
struct GateCase {
    std::int64_t coins;
    int animals;
    bool chick_enabled;
};

TEST_F(RanchShopTest, BuyButtonsNeedThePriceAndRoomInThePen) {
    // The rows sit on both sides of each limit: 17 and 18 coins around the price, 11 and 12
    // animals around the pen size. Only 18 coins with 11 animals passes, and 5000 coins do not
    // help against a full pen.
    const GateCase cases[] = {{17, 11, false}, {18, 11, true}, {17, 12, false}, {18, 12, false}, {5000, 12, false}};
    for (const GateCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.coins) + " coins, " + std::to_string(c.animals) + " animals");
        // Boots a new world for each case, so a chick bought in one round does not count in the
        // next.
        boot_shop(c.coins, c.animals);
        open_shop();
        EXPECT_EQ(node<engine::Label>("RanchShopCapacity")->text(),
                  "当前动物 " + std::to_string(c.animals) + " / 12");
        EXPECT_EQ(!buy("chick")->is_disabled(), c.chick_enabled);
        // The pig (45) follows the same two gates at its own price.
        EXPECT_EQ(!buy("pig")->is_disabled(), c.animals < 12 && c.coins >= 45);
        const std::size_t before = main->cultivation->ranch_animals.size();
        // The result of the press is not checked, since the button is disabled in four of the five
        // cases. The animal count below decides.
        harness->press("RanchBuy_chick");
        harness->step(1);
        EXPECT_EQ(main->cultivation->ranch_animals.size(), before + (c.chick_enabled ? 1u : 0u));
    }
}

TEST_F(RanchShopTest, PurchaseTakesEffectInOrderAndTheNextOpeningShowsAFullPen) {
    // Exactly one chick's price and exactly one free place, so this purchase brings both gates to
    // their limit: 18 - 18 = 0 coins and 11 + 1 = 12 animals.
    boot_shop(18, 11, true);
    open_shop();
    backend->plays.clear();
    const std::int64_t saves = main->save_write_count();
    harness->press("RanchBuy_chick");
    harness->step(1);

    orvane::CultivationState& wallet = *main->cultivation;
    EXPECT_EQ(wallet.coins, 0);
    ASSERT_EQ(wallet.ranch_animals.size(), 12u);
    // A reference into the animal list. It stays valid only while nothing is added to or removed
    // from the list, and its id is still needed for the sprite lookup below.
    const orvane::RanchAnimal& chick = wallet.ranch_animals.back();
    EXPECT_EQ(chick.type, "chick");
    // The whole purchase writes one save, not one per step.
    EXPECT_EQ(main->save_write_count(), saves + 1);
    const std::vector<std::string> played = sounds();
    const auto buy_at = std::find(played.begin(), played.end(), "ranch_buy");
    const auto close_at = std::find(played.begin(), played.end(), "ui_confirm");
    ASSERT_NE(buy_at, played.end());
    ASSERT_NE(close_at, played.end());
    // Both iterators point into the same list, so the smaller one was played first: the purchase
    // sounds before the shop closes.
    EXPECT_LT(buy_at, close_at);
    EXPECT_FALSE(main->overlay_open());
    // The refresh's sync has put the chick into the pen, resting.
    auto* sprite = main->ranch_page->ranch_animal_layer->find<engine::AnimatedSprite>("RanchAnimal_" + chick.id);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->animation(), "idle");
    auto* notice = main->third_screen->find<engine::Label>("RanchNotice", false);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), "已购入小鸡");

    open_shop();
    EXPECT_EQ(node<engine::Label>("RanchShopCapacity")->text(), "当前动物 12 / 12");
    // The pen is full and the wallet is at 0, so no type can be bought, whatever its price.
    for (std::string_view type : orvane::RanchDB::ANIMAL_TYPES) EXPECT_TRUE(buy(std::string(type))->is_disabled());
}

TEST_F(RanchShopTest, RefusedPurchaseLeavesTheShopOpenAndChangesNothing) {
    // One coin short with plenty of room, so the price is the only reason for the refusal.
    boot_shop(17, 2, true);
    open_shop();
    backend->plays.clear();
    const std::int64_t saves = main->save_write_count();
    // The button is disabled; a press on it does nothing at all.
    harness->press("RanchBuy_chick");
    harness->step(1);
    // A missing notice shows that the press never reached the handler, because the handler's
    // refusal does put one up, as checked further down.
    EXPECT_EQ(main->third_screen->find_child("RanchNotice", false), nullptr);
    // Called anyway (the button was enabled when the shop opened), the wallet refuses.
    main->ranch_page->_buy_ranch_animal("chick");
    // A type the shop has no card for must be refused in the same quiet way, without a charge or a
    // new animal.
    main->ranch_page->_buy_ranch_animal("dragon");
    harness->step(1);
    EXPECT_EQ(main->cultivation->coins, 17);
    EXPECT_EQ(main->cultivation->ranch_animals.size(), 2u);
    EXPECT_EQ(main->save_write_count(), saves);
    // The list was emptied after the shop opened, so the refusals themselves must be silent.
    EXPECT_TRUE(backend->plays.empty());
    EXPECT_NE(node("RanchMerchantShop"), nullptr);
    auto* notice = main->third_screen->find<engine::Label>("RanchNotice", false);
    ASSERT_NE(notice, nullptr);
    // One text covers both causes, too few coins or a full pen.
    EXPECT_EQ(notice->text(), "金币不足或牧场已满");
}

TEST_F(RanchShopTest, OpeningOverAnotherDialogDoesNothing) {
    boot_shop(480, 0);
    open_shop();
    backend->plays.clear();
    // Taken with the first shop open. An equal count after the second call means that no further
    // dialog was stacked on it.
    const std::size_t layers = main->overlay_layer->child_count();
    main->ranch_page->_show_ranch_merchant();
    EXPECT_EQ(main->overlay_layer->child_count(), layers);
    EXPECT_EQ(count_of("ranch_open"), 0u);
}

TEST_F(RanchShopTest, PicturesAreCutToTheirVisiblePixels) {
    boot_shop(480, 0);
    open_shop();
    struct Frame {
        const char* type;
        engine::Rect2 frame;  // the preview frame on the sheet
    };
    // The two frames differ in size and place. The sheep's starts at (32, 32), so a cut that lost
    // the frame's offset would fail there, while the chick's starts at the sheet's origin and
    // would not show it.
    const Frame frames[] = {{"sheep", engine::Rect2(32, 32, 64, 64)}, {"chick", engine::Rect2(0, 0, 32, 32)}};
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.type);
        auto* picture =
            node<engine::Control>(std::string("RanchProduct_") + f.type)->find<engine::TextureRect>("RanchShopAnimal");
        ASSERT_NE(picture, nullptr);
        const engine::TextureRegion shown = picture->texture();
        ASSERT_TRUE(shown.valid());
        // The expected cut is computed from the same texture with the full frame, so no pixel
        // bounds are written down here and new artwork does not break the test.
        const engine::TextureRegion expected = engine::TextureCache::trimmed(engine::TextureRegion(shown.texture, f.frame));
        EXPECT_EQ(shown.source_rect(), expected.source_rect());
        // Inside the frame, and smaller: the frame has an empty margin.
        const engine::Rect2 cut = shown.source_rect();
        EXPECT_GE(cut.position.x, f.frame.position.x);
        EXPECT_GE(cut.position.y, f.frame.position.y);
        EXPECT_LE(cut.end().x, f.frame.end().x);
        EXPECT_LE(cut.end().y, f.frame.end().y);
        // Compares areas: the sheep's cut must cover less than 64 x 64 = 4096 pixels, the chick's
        // less than 32 x 32 = 1024.
        EXPECT_LT(cut.size.x * cut.size.y, f.frame.size.x * f.frame.size.y);
        EXPECT_EQ(picture->stretch_mode(), engine::StretchMode::KeepAspectCentered);
        EXPECT_EQ(picture->texture_filter(), engine::TextureFilter::Nearest);
        // The picture must let the mouse through, or it could take input meant for the controls
        // around it.
        EXPECT_EQ(picture->mouse_filter(), engine::MouseFilter::Ignore);
    }
}

}  // namespace
}  // namespace world_test
