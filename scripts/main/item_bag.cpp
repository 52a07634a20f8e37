#include "scripts/main/item_bag.hpp"

#include "scripts/main/main.hpp"

namespace orvane {

ItemBag::ItemBag(Main& main) : main_(main) {}
void ItemBag::_show_item_bag() {}
void ItemBag::_select_inventory_tab(const std::string&) {}
void ItemBag::_feed_pet(const std::string&) {}
void ItemBag::_remember_item_bag_scroll() {}
void ItemBag::_restore_item_bag_scroll(engine::ScrollContainer&, const std::string&) {}
void ItemBag::_show_farm_pet_detail(const std::string&) {}
void ItemBag::_update_pet_breathing(double) {}

}  // namespace orvane
