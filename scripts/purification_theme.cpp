#include "scripts/purification_theme.hpp"

namespace orvane::purification_theme {

std::shared_ptr<engine::StyleBoxFlat> focus_shadow() {
    auto s = std::make_shared<engine::StyleBoxFlat>(engine::Color::transparent());
    s->set_shadow_color(engine::Color::rgb(0.65f, 0.94f, 0.75f, 0.38f));
    s->set_shadow_size(7);
    s->set_shadow_offset({0, 2});
    s->set_corner_radius_all(8);
    return s;
}

}  // namespace orvane::purification_theme
