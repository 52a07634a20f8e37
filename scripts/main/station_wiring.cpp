#include "scripts/main/station_wiring.hpp"

#include "engine/render/resources.hpp"
#include "scripts/main/main.hpp"
#include "scripts/purification_view.hpp"

namespace orvane {

StationWiring::StationWiring(Main& main) : main_(main) {}

void StationWiring::_build_purification_scene() {
    Main& m = main_;
    engine::Resources* res = m.resources();
    if (!res || !m.purification || !m.cultivation || !m.beaver_state || !m.model) return;
    auto page = std::make_unique<PurificationView>(res->textures(), m.clock());
    page->setup(*m.purification, *m.cultivation, *m.beaver_state, *m.model);
    page->set_visible(false);
    page->set_z_index(30);
    m.purification_screen = m.add_child(std::move(page));
}
void StationWiring::_refresh_purification_scene() {}
void StationWiring::_update_purification_return() {}
void StationWiring::_return_to_purification() {}
void StationWiring::_open_purification(const std::string&) {}
void StationWiring::_purification_route(const std::string&) {}
void StationWiring::_refresh_purification_ui() {}
void StationWiring::_submit_purification_material(const std::string&) {}
void StationWiring::_start_purification_build() {}
void StationWiring::_craft_purification_supply() {}
void StationWiring::_pack_purification_supply() {}
void StationWiring::_on_purification_stage_completed(std::int64_t) {}
void StationWiring::_show_supply_info() {}
void StationWiring::_show_purification_workers(const std::string&) {}
void StationWiring::_assign_purification_worker(const std::string&, const std::string&) {}

}  // namespace orvane
