// The ranch's demos of the screenshot mode: one stocked ranch (six animals, two of them grown
// chickens and a 168 kg pig, feed in the trough, every ranch item in the backpack) reached the
// way a player does, from the farm, and then the page alone or one of its dialogs.
#include <string>
#include <vector>

#include "engine/scene/scene_tree.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/ranch_page.hpp"
#include "scripts/main/screenshot_mode.hpp"
#include "scripts/ranch_db.hpp"

namespace orvane {

namespace {

constexpr double PAGE_SLIDE_SECONDS = 0.38;  // the 0.34 s slide and a little
constexpr std::int64_t DEMO_COINS = 480;
constexpr std::int64_t DEMO_PRODUCE_PER_CROP = 18;
constexpr double DEMO_FEED_UNITS = 86.0;
constexpr double DEMO_PIG_WEIGHT = 168.0;
constexpr const char* DEMO_ANIMALS[] = {"chick", "cow", "pig", "sheep", "chick", "pig"};

void stock_ranch(CultivationState& wallet) {
    wallet.third_scene_unlocked = true;
    wallet.coins = DEMO_COINS;
    for (std::string_view crop_id : CultivationDB::CROP_IDS) wallet.produce[std::string(crop_id)] = DEMO_PRODUCE_PER_CROP;
    for (const char* type : DEMO_ANIMALS) wallet.buy_ranch_animal(type);
    std::vector<RanchAnimal>& animals = wallet.ranch_animals;
    if (animals.size() > 3) {
        animals[0].type = "chicken";
        animals[0].variant = "white";
        animals[3].type = "chicken";
        animals[3].variant = "black";
        animals[2].weight = DEMO_PIG_WEIGHT;
    }
    wallet.ranch_feed_units = DEMO_FEED_UNITS;
    std::int64_t position = 0;
    for (std::string_view item_id : RanchDB::ITEM_IDS) wallet.ranch_inventory[std::string(item_id)] += position++ + 2;
}

std::string animal_id(const CultivationState& wallet, std::size_t index) {
    return index < wallet.ranch_animals.size() ? wallet.ranch_animals[index].id : std::string();
}

engine::Task stage_ranch(Main& m, std::string name) {
    CultivationState& wallet = *m.cultivation;
    stock_ranch(wallet);
    m._go_to_farm();
    co_await m.tree()->wait(PAGE_SLIDE_SECONDS);
    m._go_to_third_scene();
    co_await m.tree()->wait(PAGE_SLIDE_SECONDS);
    RanchPage& ranch = *m.ranch_page;
    if (name == "ranch_merchant") {
        ranch._show_ranch_merchant();
    } else if (name == "ranch_butcher") {
        ranch._show_ranch_butcher();
    } else if (name == "ranch_bag") {
        ranch._show_ranch_backpack();
    } else if (name == "ranch_feed") {
        ranch._show_ranch_feed_picker();
    } else if (name == "ranch_detail") {
        ranch._show_ranch_animal_detail(animal_id(wallet, 0));
    } else if (name == "ranch_ground") {
        wallet._add_ranch_output("white_egg", 3, animal_id(wallet, 0), false);
        wallet._add_ranch_output("milk", 2, animal_id(wallet, 1), false);
        wallet._add_ranch_output("wool", 1, animal_id(wallet, 3), false);
        m._refresh_ranch_scene();
    } else if (name == "ranch_unlock") {
        m._show_fourth_scene_unlock();
    }
}

// The ranch needs its page, the farm it is reached from, and a tree to wait in.
engine::Task with_ranch(Main& m, std::string name) {
    if (!m.ranch_page || !m.farm_page || !m.cultivation || !m.tree()) co_return;
    co_await stage_ranch(m, std::move(name));
}

DemoRow row(std::string_view name) {
    return DemoRow{name, false, ScreenshotMode::DEFAULT_DELAY, with_ranch, {std::string(name)}};
}

}  // namespace

std::vector<DemoRow> ranch_demo_rows() {
    return {
        row("third"),         row("ranch"),       row("ranch_merchant"), row("ranch_butcher"), row("ranch_bag"),
        row("ranch_feed"),    row("ranch_detail"), row("ranch_ground"),  row("ranch_unlock"),
    };
}

}  // namespace orvane
