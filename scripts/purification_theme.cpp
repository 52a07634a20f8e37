#include "scripts/purification_theme.hpp"

#include <string>

namespace orvane::purification_theme {

std::shared_ptr<engine::StyleBoxTexture> material(engine::TextureCache& textures, int index, engine::Color tint) {
    if (index < 0 || index >= int(MATERIALS.size())) index = 0;
    const std::string path = "assets/purification/ui/" + std::string(MATERIALS[std::size_t(index)]) + ".png";
    auto s = std::make_shared<engine::StyleBoxTexture>(engine::TextureRegion(textures.load(path)));
    s->set_axis_stretch(engine::AxisStretch::Stretch, engine::AxisStretch::Stretch);
    s->set_texture_margin_all(15);
    s->set_content_margin_all(18);
    s->set_tint(tint);
    return s;
}

engine::TextureRegion texture(engine::TextureCache&, int) { return {}; }

void apply_button(engine::TextureCache&, engine::Button&, bool, bool, int) {}

std::shared_ptr<engine::StyleBoxFlat> focus_shadow() {
    auto s = std::make_shared<engine::StyleBoxFlat>(engine::Color::transparent());
    s->set_shadow_color(engine::Color::rgb(0.65f, 0.94f, 0.75f, 0.38f));
    s->set_shadow_size(7);
    s->set_shadow_offset({0, 2});
    s->set_corner_radius_all(8);
    return s;
}

}  // namespace orvane::purification_theme
