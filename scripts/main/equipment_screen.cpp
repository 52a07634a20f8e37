#include "scripts/main/equipment_screen.hpp"

#include "scripts/main/main.hpp"

namespace orvane {

EquipmentScreen::EquipmentScreen(Main& main) : main_(main) {}

void EquipmentScreen::_show_equipment(int) {}

}  // namespace orvane
