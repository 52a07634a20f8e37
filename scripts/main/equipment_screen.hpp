// The equipment screen: the loadout, the active sets and the backpack filtered by slot; an
// item's detail with equip, lock and fuse; auto-equip and auto-fuse in one tap.
//
// Every view is a full-screen child of the root screen's overlay layer, built anew each time it
// opens and freed with the overlay. Going from one view to another clears the overlay first; the
// backpack view reopens at the end of the frame. The filter and the list's scroll memory live
// here, in memory only, for the life of the game.
//
// Files: equipment_screen.cpp (the screen, the backpack, the filter), equipment_screen_detail.cpp
// (the item's detail and the actions).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node_ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_container.hpp"
#include "scripts/equipment_db.hpp"

namespace orvane {

class Main;

class EquipmentScreen {
public:
    // Height of one list row, its gap included; rows stand at fixed positions in the list.
    static constexpr float ROW_HEIGHT = 100.0f;

    explicit EquipmentScreen(Main& main);

    // "all" or a slot id; survives closing and reopening the screen.
    std::string equipment_filter = "all";
    // The item list's vertical offset to restore when the backpack view opens.
    std::int64_t equipment_scroll_memory = 0;

    // --- The backpack view ----------------------------------------------------------------
    // Opens the backpack view unless busy or an overlay is open. A count above 0 shows the line
    // "完成 %d 次装备升阶" in place of the divider.
    void _show_equipment(int fusion_count = 0);
    // One loadout pocket, or one list row, added to `parent` at `rect`.
    engine::Button* _make_loadout_button(engine::Control& parent, std::string_view slot, engine::Rect2 rect);
    engine::Button* _make_equipment_list_button(engine::Control& parent, const EquipmentItem& item,
                                                engine::Rect2 rect);
    // The backpack's items that pass the filter, in the list's order: equipped first, then the
    // higher rarity, then the higher score; ties keep the order of `items`.
    std::vector<const EquipmentItem*> filtered_sorted_items() const;

    // --- The slot filter ------------------------------------------------------------------
    void _toggle_equipment_filter_menu();
    void _select_equipment_filter(const std::string& filter);
    std::string _equipment_filter_name() const;
    void _add_equipment_filter_arrow(engine::Button& button);

    // --- The detail view and the way back -------------------------------------------------
    void _show_equipment_detail(const std::string& item_id);
    void _return_to_equipment();
    // One frame after the backpack view is built: the list to the scroll memory; nothing when
    // the list is gone by then.
    void _restore_equipment_scroll();

    // --- Actions --------------------------------------------------------------------------
    void _equip_item(const std::string& item_id);
    void _auto_equip_items();
    void _toggle_equipment_lock(const std::string& item_id);
    void _fuse_equipment(const std::string& slot, const std::string& rarity, const std::string& pet_type);
    void _auto_fuse_equipment();

    // The list of the open backpack view; null when none is open.
    engine::ScrollContainer* list() const { return list_.get(); }

private:
    // The full-screen root of a view on the overlay layer, touches stopped, with a dark shade.
    engine::Control* _open_view(const char* name, float shade_alpha);
    // Reopens the backpack view at the end of the frame (after the cleared overlay is empty).
    void _reopen_equipment_deferred(int fusion_count = 0);
    // Shows only the list rows that overlap the list's view, so that a long backpack draws only
    // what can be seen.
    void _update_visible_rows();
    // The pet beside the hero and, when it is the active page, the farm page.
    void _refresh_after_loadout_change();
    bool _taps_blocked() const;
    void _style(engine::Button& button, std::string_view kind, int design_size);

    Main& main_;
    engine::NodeRef<engine::ScrollContainer> list_;
    engine::NodeRef<engine::Button> filter_button_;
    engine::NodeRef<engine::Control> filter_menu_;
    engine::NodeRef<engine::Control> view_;
    std::vector<engine::NodeRef<engine::Control>> rows_;
};

}  // namespace orvane
