// Pictures of the item bag's two tabs and of the pet detail as a player sees them, written as
// PNGs into $ORVANE_CAPTURE_DIR (or /tmp). Each must be written and not blank.
#include <cstdlib>
#include <set>
#include <string>

#include "scripts/main/item_bag.hpp"
#include "tests/world/world_fixture.hpp"

namespace world_test {
namespace {

class ItemBagCaptures : public WorldScreen {
protected:
    // Returns the id of the equipped pet, which the pet detail needs to open.
    std::string stage() {
        orvane::Main& m = boot_world();
        const std::string pet = engine::get_text(m.equipment->add_item("pet", "purple", "moss_mouse"), "id");
        m.equipment->equip(pet);
        m.cultivation->pet_progress[pet] = orvane::PetEntry{12, 37};
        for (const auto& [crop, count] : {std::pair<const char*, int>{"carrot", 14}, {"potato", 3}, {"cabbage", 1200},
                                          {"beet", 0}, {"onion", 7}, {"pumpkin", 2}}) {
            m.cultivation->produce[crop] = count;
            // Integer halving: 14 carrots give 7 seeds, 3 potatoes give 1, and beet's 0 stays 0,
            // so both tabs show an empty row.
            m.cultivation->seeds[crop] = count / 2;
        }
        // The level was written straight into the map after equipping, so the companion is
        // refreshed last, when both are in place.
        m._refresh_pet_companion();
        return pet;
    }
    void capture(const std::string& name) {
        // A newly opened bag restores its scroll offset a frame later, so the picture waits two
        // frames.
        harness->step(2);
        write_capture("item_bag_" + name);
    }
};

TEST_F(ItemBagCaptures, SeedTab) {
    stage();
    main->_show_item_bag();
    ASSERT_NE(node("ItemBackpack"), nullptr);
    capture("seed");
}

TEST_F(ItemBagCaptures, ProduceTab) {
    stage();
    // The tab has to be chosen before the bag is shown, because the bag is built for the tab named
    // here.
    main->inventory_tab = "produce";
    main->_show_item_bag();
    ASSERT_NE(node("InventoryPetSummary"), nullptr);
    capture("produce");
}

TEST_F(ItemBagCaptures, ProduceTabWithoutPet) {
    // Boots without stage(), so no pet is equipped.
    boot_world();
    main->cultivation->produce["corn"] = 5;
    main->inventory_tab = "produce";
    main->_show_item_bag();
    capture("produce_no_pet");
}

TEST_F(ItemBagCaptures, PetDetail) {
    const std::string pet = stage();
    main->_show_farm_pet_detail(pet);
    ASSERT_NE(node("FarmPetDetail"), nullptr);
    capture("pet_detail");
}

}  // namespace
}  // namespace world_test
