// Pictures of the merchant orders screen as a player sees it, opened from the farm: with every
// order sellable but one short, and again after a sale. Written as PNGs into
// $ORVANE_CAPTURE_DIR (or /tmp); each must be written and not blank.
#include <cstdlib>
#include <set>
#include <string>

#include "scripts/cultivation_db.hpp"
#include "tests/world/world_fixture.hpp"

namespace world_test {
namespace {

class MerchantCaptures : public WorldScreen {
protected:
    // A wide order first, so its needs break over lines; produce for all but one item of the
    // last order; the screen opened from the farm's merchant.
    void stage() {
        orvane::Main& m = boot_world();
        orvane::CultivationState& wallet = *m.cultivation;
        wallet.coins = 126;
        for (std::string_view crop : orvane::CultivationDB::CROP_IDS) wallet.produce[std::string(crop)] = 30;
        for (const char* crop : {"carrot", "potato", "cabbage", "onion", "beet"}) wallet.merchant_orders[0].items[crop] = 6;
        const std::string short_crop = wallet.merchant_orders[2].items.begin()->first;
        wallet.merchant_orders[2].items[short_crop] = 31;
        m._go_to_farm();
        harness->step_seconds(0.5);
        ASSERT_TRUE(harness->press("FarmMerchant"));
        ASSERT_NE(node("MerchantOrders"), nullptr);
    }
    void capture(const std::string& name) {
        harness->step(2);
        write_capture("merchant_" + name);
    }
};

TEST_F(MerchantCaptures, OverTheFarm) {
    stage();
    capture("open");
}

TEST_F(MerchantCaptures, AfterASale) {
    stage();
    ASSERT_TRUE(harness->press("MerchantSubmit_0"));
    ASSERT_TRUE(main->cultivation->merchant_orders[0].completed);
    capture("sold");
}

}  // namespace
}  // namespace world_test
