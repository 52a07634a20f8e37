// The equipment screen: the loadout, the active sets and the backpack filtered by slot; an
// item's detail with equip, lock and fuse; auto-equip and auto-fuse in one tap.
//
// Files: equipment_screen.cpp (the screen, the backpack, the filter), equipment_screen_detail.cpp
// (the item's detail and the actions).
#pragma once

namespace orvane {

class Main;

class EquipmentScreen {
public:
    explicit EquipmentScreen(Main& main);

    void _show_equipment(int fusion_count = 0);

private:
    Main& main_;
};

}  // namespace orvane
