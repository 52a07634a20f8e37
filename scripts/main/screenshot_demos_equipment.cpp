// The equipment screen's demos of the screenshot mode: the backpack with a full loadout, its
// filter menu, and the detail of a green bracer and of a red pet. Each staging replaces the
// player's inventory with a seeded one, so the items are the same on every run.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_tree.hpp"
#include "scripts/main/equipment_screen.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/screenshot_mode.hpp"

namespace orvane {

namespace {

constexpr std::uint64_t BACKPACK_DEMO_SEED = 47;
constexpr std::uint64_t DETAIL_DEMO_SEED = 73;

EquipmentInventory& fresh_inventory(Main& m, std::uint64_t seed) {
    m.equipment = std::make_unique<EquipmentInventory>(seed);
    return *m.equipment;
}

// The screen opens only over an empty overlay layer.
void open_backpack(Main& m) {
    if (m.overlay_open()) m._clear_overlay(false);
    m._show_equipment();
}

void open_detail(Main& m, const std::string& item_id) {
    if (m.overlay_open()) m._clear_overlay(false);
    m.equipment_screen->_show_equipment_detail(item_id);
}

engine::Task stage_equipment(Main& m, std::string) {
    EquipmentInventory& inventory = fresh_inventory(m, BACKPACK_DEMO_SEED);
    inventory.add_inverse_time_cores(3);
    for (std::string_view slot : EquipmentDB::ARMOR_SLOTS) {
        inventory.equip(engine::get_text(inventory.add_item(slot, "purple", "filter_fungus"), "id"));
    }
    inventory.equip(engine::get_text(inventory.add_item(EquipmentDB::PET_SLOT, "purple"), "id"));
    for (std::string_view set_id : EquipmentDB::SET_IDS) {
        for (std::string_view slot : {"helmet", "chest", "boots"}) inventory.add_item(slot, "blue", set_id);
    }
    open_backpack(m);
    co_return;
}

engine::Task stage_equipment_dropdown(Main& m, std::string) {
    EquipmentInventory& inventory = fresh_inventory(m, BACKPACK_DEMO_SEED);
    for (std::string_view slot : EquipmentDB::SLOTS) {
        inventory.equip(engine::get_text(inventory.add_item(slot, "purple"), "id"));
    }
    open_backpack(m);
    co_await m.tree()->next_frame();
    if (m.find_child("EquipmentFilter", true)) m.equipment_screen->_toggle_equipment_filter_menu();
}

engine::Task stage_equipment_font_check(Main& m, std::string) {
    EquipmentInventory& inventory = fresh_inventory(m, DETAIL_DEMO_SEED);
    const std::string id = engine::get_text(inventory.add_item("bracers", "green", "filter_fungus"), "id");
    if (EquipmentItem* item = inventory.find_item(id)) {
        (*item)["affixes"] = engine::Record::array(
            {engine::Record{{"id", "original_pct"}, {"value", 1}, {"special", false}}});
    }
    inventory.equip(id);
    open_detail(m, id);
    co_return;
}

engine::Task stage_equipment_detail(Main& m, std::string) {
    EquipmentInventory& inventory = fresh_inventory(m, DETAIL_DEMO_SEED);
    open_detail(m, engine::get_text(inventory.add_item(EquipmentDB::PET_SLOT, "red"), "id"));
    co_return;
}

// The screen needs the battle page (its skins) and a tree to defer in; without a renderer
// there are neither, and nothing is staged.
template <DemoRow::Staging Stage>
engine::Task with_screen(Main& m, std::string name) {
    if (!m.equipment_screen || !m.battle_page || !m.overlay_layer || !m.tree()) co_return;
    co_await Stage(m, std::move(name));
}

template <DemoRow::Staging Stage>
DemoRow row(std::string_view name) {
    return DemoRow{name, false, ScreenshotMode::DEFAULT_DELAY, with_screen<Stage>, {std::string(name)}};
}

}  // namespace

std::vector<DemoRow> equipment_demo_rows() {
    return {
        row<stage_equipment>("equipment"),
        row<stage_equipment_dropdown>("equipment_dropdown"),
        row<stage_equipment_font_check>("equipment_font_check"),
        row<stage_equipment_detail>("equipment_detail"),
    };
}

}  // namespace orvane
