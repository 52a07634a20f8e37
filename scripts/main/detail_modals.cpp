#include "scripts/main/detail_modals.hpp"

#include "scripts/main/main.hpp"

namespace orvane {

DetailModals::DetailModals(Main& main) : main_(main) {}

engine::VBox* DetailModals::_build_rules_modal(const std::string&) { return nullptr; }
void DetailModals::_add_rules_close(engine::VBox&) {}
void DetailModals::_show_rules() {}
void DetailModals::_show_icon_damage(int) {}
void DetailModals::_show_monster_detail(std::int64_t) {}
void DetailModals::_show_charm_detail(std::int64_t) {}
std::vector<std::string> DetailModals::_monster_mechanic_descriptions(const MonsterRecord&) { return {}; }

}  // namespace orvane
