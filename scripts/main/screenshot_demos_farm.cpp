// The farm's demos of the screenshot mode: the farm page with ripe, growing and empty plots
// and a level-10 pet (also with a ripe beet, and with the pet's detail open), and the item bag
// on its produce tab. The farm names are captured once the page has slid in and rests.
#include <string>
#include <vector>

#include "engine/scene/scene_tree.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/equipment_db.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/screenshot_mode.hpp"

namespace orvane {

namespace {

constexpr double FARM_AT_REST_SECONDS = 0.4;  // the 0.34 s slide and a little
constexpr std::int64_t DEMO_SEEDS_PER_CROP = 4;

void plant_with(CultivationState& wallet, std::int64_t plot, std::string_view crop_id, double remaining) {
    if (!wallet.plant(plot, crop_id)) return;
    wallet.plots[std::size_t(plot)].remaining = remaining;
}

// A purple pet, added and equipped; its id.
std::string equip_purple_pet(Main& m, std::string_view pet_type = {}) {
    const std::string id = engine::get_text(m.equipment->add_item(EquipmentDB::PET_SLOT, "purple"), "id");
    if (!pet_type.empty()) {
        if (EquipmentItem* item = m.equipment->find_item(id)) (*item)["pet_type"] = std::string(pet_type);
    }
    m.equipment->equip(id);
    m._refresh_pet_companion();
    return id;
}

engine::Task stage_farm(Main& m, std::string name) {
    CultivationState& wallet = *m.cultivation;
    for (std::string_view crop_id : CultivationDB::CROP_IDS) wallet.add_seed(crop_id, DEMO_SEEDS_PER_CROP);
    plant_with(wallet, 0, "carrot", 0.0);
    plant_with(wallet, 1, "potato", 245.0);
    plant_with(wallet, 2, "cabbage", 0.0);
    plant_with(wallet, 5, "beet", name == "farm_mature_beet" ? 0.0 : 1350.0);
    plant_with(wallet, 12, "carrot", 291.0);
    const std::string pet_id = equip_purple_pet(m, "moss_mouse");
    wallet.pet_progress[pet_id] = PetEntry{10, 12};
    m._go_to_farm();
    co_await m.tree()->wait(FARM_AT_REST_SECONDS);
    if (name == "farm_pet_detail") m._show_farm_pet_detail(pet_id);
}

engine::Task stage_items(Main& m, std::string) {
    CultivationState& wallet = *m.cultivation;
    std::int64_t position = 0;
    for (std::string_view crop_id : CultivationDB::CROP_IDS) {
        wallet.add_seed(crop_id, position + 2);
        wallet.produce[std::string(crop_id)] += 6 + 3 * position;
        ++position;
    }
    equip_purple_pet(m);
    m.inventory_tab = "produce";
    if (m.overlay_open()) m._clear_overlay(false);
    m._show_item_bag();
    co_return;
}

// The farm's screens need the battle page's textures and a tree to wait in.
template <DemoRow::Staging Stage>
engine::Task with_pages(Main& m, std::string name) {
    if (!m.farm_page || !m.battle_page || !m.tree()) co_return;
    co_await Stage(m, std::move(name));
}

template <DemoRow::Staging Stage>
DemoRow row(std::string_view name) {
    return DemoRow{name, false, ScreenshotMode::DEFAULT_DELAY, with_pages<Stage>, {std::string(name)}};
}

}  // namespace

std::vector<DemoRow> farm_demo_rows() {
    return {
        row<stage_farm>("farm"),
        row<stage_farm>("farm_pet_detail"),
        row<stage_farm>("farm_mature_beet"),
        row<stage_items>("items"),
    };
}

}  // namespace orvane
