// Pictures of the ranch page and its animal merchant as a player sees them, written as PNGs
// into $ORVANE_CAPTURE_DIR (or /tmp). Each must be written and not blank.
#include <cstdlib>
#include <set>
#include <string>

#include "scripts/main/ranch_page.hpp"
#include "scripts/main/screenshot_mode.hpp"
#include "tests/world/world_fixture.hpp"

namespace world_test {
namespace {

class RanchCaptures : public WorldScreen {
protected:
    // The ranch open and shown, with a few of every animal and a pile under some of them.
    void stage_ranch(bool feed, bool animals) {
        orvane::Main& m = boot_world();
        orvane::CultivationState& wallet = *m.cultivation;
        wallet.third_scene_unlocked = true;
        wallet.coins = 480;
        if (feed) {
            for (std::string_view crop : orvane::CultivationDB::CROP_IDS) wallet.produce[std::string(crop)] = 18;
            wallet.ranch_feed_units = 86;
        }
        if (animals) {
            for (const char* type : {"chick", "cow", "pig", "sheep", "chick", "pig", "cow", "sheep"}) {
                wallet.coins += 100;
                wallet.buy_ranch_animal(type);
            }
            wallet.ranch_animals[0].type = "chicken";
            wallet.ranch_animals[0].variant = "white";
            wallet.ranch_animals[3].type = "chicken";
            wallet.ranch_animals[3].variant = "black";
            wallet.coins = 480;
            wallet._add_ranch_output("white_egg", 3, wallet.ranch_animals[0].id, false);
            wallet._add_ranch_output("milk", 2, wallet.ranch_animals[1].id, false);
            wallet._add_ranch_output("wool", 1, wallet.ranch_animals[7].id, false);
        }
        m._discover_codex_entries("regions", {"farm", "ranch"}, false);
        m._set_world_page("third");
    }
    void capture(const std::string& name) {
        harness->step_seconds(0.6);
        write_capture("ranch_" + name);
    }
};

TEST_F(RanchCaptures, PageWithAnimalsAndPiles) {
    stage_ranch(true, true);
    ASSERT_NE(node("RanchScene"), nullptr);
    capture("page");
}

TEST_F(RanchCaptures, PageWithoutFeedOrProduce) {
    stage_ranch(false, false);
    capture("page_empty");
}

TEST_F(RanchCaptures, MerchantShop) {
    stage_ranch(true, true);
    main->ranch_page->_show_ranch_merchant();
    ASSERT_NE(node("RanchMerchantShop"), nullptr);
    capture("shop");
}

// The ground demo as the screenshot mode stages it: reached from the farm, three piles laid.
TEST_F(RanchCaptures, GroundDemo) {
    boot_world();
    for (const orvane::DemoRow& row : orvane::ranch_demo_rows()) {
        if (row.name != "ranch_ground") continue;
        main->tree()->start(*main, row.stage(*main, "ranch_ground"));
    }
    harness->step_seconds(1.0);
    capture("demo_ground");
}

TEST_F(RanchCaptures, MerchantShopWithFewCoins) {
    stage_ranch(true, true);
    main->cultivation->coins = 40;
    main->ranch_page->_show_ranch_merchant();
    capture("shop_few_coins");
}

}  // namespace
}  // namespace world_test
