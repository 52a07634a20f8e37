// Pictures of the ranch's feed picker (with the starter pack and a stock of 1000 and more), the
// backpack and the butcher page as a player sees them, written as PNGs into
// $ORVANE_CAPTURE_DIR (or /tmp). Each must be written and not blank.
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "scripts/main/ranch_page.hpp"
#include "tests/world/world_fixture.hpp"

namespace world_test {
namespace {

class RanchActionsCaptures : public WorldScreen {
protected:
    // The ranch open and shown with produce, items and a few animals of every kind.
    void stage() {
        orvane::Main& m = boot_world();
        orvane::CultivationState& wallet = *m.cultivation;
        wallet.third_scene_unlocked = true;
        wallet.coins = 326;
        wallet.ranch_feed_units = 23.6;
        const std::pair<const char*, int> stock[] = {{"carrot", 1260}, {"potato", 14}, {"cabbage", 0}, {"beet", 3},
                                                     {"onion", 7},     {"pumpkin", 0}, {"pepper", 21}, {"corn", 2}};
        for (const auto& [crop, count] : stock) wallet.produce[crop] = count;
        const std::pair<const char*, int> items[] = {{"white_egg", 6}, {"golden_egg", 1}, {"milk", 3},
                                                     {"wool", 12},     {"beef", 6},       {"pork", 14}};
        for (const auto& [item, count] : items) wallet.ranch_inventory[item] = count;
        for (const auto& [type, variant, weight] :
             {std::tuple<const char*, const char*, double>{"chicken", "white", 50}, {"chicken", "golden", 50},
              {"cow", "", 50}, {"pig", "", 168}, {"pig", "", 97}, {"sheep", "", 50}, {"chick", "", 50}}) {
            orvane::RanchAnimal animal;
            animal.id = "ranch_" + std::to_string(wallet.next_ranch_animal_id++);
            animal.type = type;
            animal.variant = variant;
            animal.age = std::string_view(type) == "chick" ? 0 : 600;
            animal.weight = weight;
            wallet.ranch_animals.push_back(animal);
        }
        m._discover_codex_entries("regions", {"farm", "ranch"}, false);
        m._set_world_page("third");
        harness->step_seconds(1.0);
    }
    void capture(const std::string& name) {
        harness->step(2);
        write_capture("ranch_actions_" + name);
    }
};

TEST_F(RanchActionsCaptures, FeedPickerWithStarterPack) {
    stage();
    main->cultivation->arrival = orvane::ArrivalFlags{};
    main->cultivation->arrival->feed_pack = true;
    main->ranch_page->_show_ranch_feed_picker();
    ASSERT_NE(node("ArrivalFeedPack"), nullptr);
    capture("feed_picker");
}

TEST_F(RanchActionsCaptures, FeedPickerPlain) {
    stage();
    main->ranch_page->_show_ranch_feed_picker();
    ASSERT_NE(node("RanchFeedPicker"), nullptr);
    capture("feed_picker_plain");
}

TEST_F(RanchActionsCaptures, Backpack) {
    stage();
    main->ranch_page->_show_ranch_backpack();
    ASSERT_NE(node("RanchInventoryGrid"), nullptr);
    capture("backpack");
}

TEST_F(RanchActionsCaptures, Butcher) {
    stage();
    main->ranch_page->_show_ranch_butcher();
    ASSERT_NE(node("RanchButcherTasks"), nullptr);
    capture("butcher");
}

}  // namespace
}  // namespace world_test
