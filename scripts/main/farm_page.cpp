#include "scripts/main/farm_page.hpp"

#include "scripts/main/farm_redhat.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/seed_picker.hpp"

namespace orvane {

const FarmCloudSpec FarmPage::FARM_CLOUD_SPECS[4] = {
    {"assets/farming/environment/clouds.png", {190, 84}, 90, 25.0},
    {"assets/farming/environment/clouds_02.png", {240, 107}, 122, 29.0},
    {"assets/farming/environment/clouds_05.png", {190, 84}, 104, 23.0},
    {"assets/farming/environment/clouds_06.png", {230, 102}, 146, 31.0},
};

FarmPage::FarmPage(Main& main, engine::TextureCache& textures)
    : redhat(std::make_unique<FarmRedhat>(main, *this)),
      seed_picker(std::make_unique<SeedPicker>(main, *this)),
      main_(main),
      textures_(textures),
      styles_(textures) {}
FarmPage::~FarmPage() = default;

void FarmPage::_build_farm_scene() {}
void FarmPage::_refresh_farm_scene() {}
void FarmPage::_set_farm_hint(const std::string&) {}
void FarmPage::_set_farm_clouds_visible(bool) {}
void FarmPage::_build_farm_cloud() {}
void FarmPage::_start_farm_cloud_pass() {}
void FarmPage::_on_farm_cloud_pass_finished() {}
void FarmPage::_on_farm_cloud_gap_finished() {}

}  // namespace orvane
