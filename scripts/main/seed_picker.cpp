#include "scripts/main/seed_picker.hpp"

#include "scripts/main/farm_page.hpp"
#include "scripts/main/main.hpp"

namespace orvane {

SeedPicker::SeedPicker(Main& main, FarmPage& page) : main_(main), page_(page) {}
void SeedPicker::_on_plot_pressed(std::int64_t) {}
void SeedPicker::_show_seed_picker(std::int64_t) {}
void SeedPicker::_refresh_codex_seed_offer(std::int64_t) {}
void SeedPicker::_claim_codex_seed(std::int64_t, const std::string&) {}
void SeedPicker::_plant_seed(std::int64_t, const std::string&) {}
void SeedPicker::_plant_all_crops() {}
void SeedPicker::_harvest_all_crops() {}

}  // namespace orvane
