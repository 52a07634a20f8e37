// The item bag (the satchel page "ItemBackpack" with a seed and a produce tab, where produce
// feeds the equipped pet), the pet detail opened from the farm page, and the breathing of the
// battle page's pet companion and of the farm's pet, both on one clock.
//
// The bag is rebuilt whole on every tab switch and feeding: closed, then reopened at the end of
// the frame, and its list scrolled back a frame later to the offset remembered for the tab.
#pragma once

#include <map>
#include <string>

#include "engine/ui/scroll_container.hpp"

namespace orvane {

class Main;

class ItemBag {
public:
    static constexpr double PET_BREATH_SECONDS = 1.8;
    static constexpr double FARM_PET_BREATH_SECONDS = 2.0 * PET_BREATH_SECONDS;

    explicit ItemBag(Main& main);

    void _show_item_bag();
    void _select_inventory_tab(const std::string& tab_id);
    void _feed_pet(const std::string& crop_id);
    void _remember_item_bag_scroll();
    void _restore_item_bag_scroll(engine::ScrollContainer& scroll, const std::string& tab_id);
    void _show_farm_pet_detail(const std::string& pet_id);
    void _update_pet_breathing(double delta);

    // Tab id ("seed", "produce") -> the list's vertical offset in pixels; not saved.
    std::map<std::string, int> item_bag_scroll_memory{{"seed", 0}, {"produce", 0}};
    double pet_breath_elapsed = 0.0;

private:
    Main& main_;
};

}  // namespace orvane
