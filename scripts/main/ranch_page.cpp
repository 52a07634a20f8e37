#include "scripts/main/ranch_page.hpp"

#include "scripts/main/main.hpp"

namespace orvane {

RanchPage::RanchPage(Main& main, engine::TextureCache& textures) : main_(main), textures_(textures), styles_(textures) {}
RanchPage::~RanchPage() = default;

void RanchPage::_build_third_scene() {}
void RanchPage::_refresh_ranch_scene() {}
void RanchPage::_show_ranch_notice(const std::string&, engine::Color) {}
void RanchPage::_build_ranch_fence() {}
engine::TextureRect* RanchPage::_add_ranch_environment_sprite(std::string_view, engine::Vec2, engine::Vec2,
                                                              const std::string&) {
    return nullptr;
}
engine::Button* RanchPage::_ranch_npc_button(const std::string&, std::string_view, engine::Vec2, int, int, double,
                                             float, engine::Vec2, engine::Vec2, const std::string&) {
    return nullptr;
}

}  // namespace orvane
