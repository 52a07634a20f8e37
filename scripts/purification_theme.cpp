/*
 * Builds the nine-patch and flat styles of the purification page and puts them on buttons.
 * apply_button asks kind_of for the colours and face indexes of a button's kind, turns the indexes
 * into styles through material and adds the focus style from focus_shadow. Images come from the
 * caller's texture cache, and texture cuts single icons out of the atlas. Nothing but constants is
 * kept here between calls.
 */
#include "scripts/purification_theme.hpp"

#include <algorithm>
#include <string>

namespace orvane::purification_theme {

std::shared_ptr<engine::StyleBoxTexture> material(engine::TextureCache& textures, int index, engine::Color tint) {
    if (index < 0 || index >= int(MATERIALS.size())) index = 0;
    const std::string path = "assets/purification/ui/" + std::string(MATERIALS[std::size_t(index)]) + ".png";
    auto s = std::make_shared<engine::StyleBoxTexture>(engine::TextureRegion(textures.load(path)));
    s->set_axis_stretch(engine::AxisStretch::Stretch, engine::AxisStretch::Stretch);
    s->set_texture_margin_all(15);
    // Three pixels wider than the fixed border of 15, so content starts just inside it.
    s->set_content_margin_all(18);
    s->set_tint(tint);
    return s;
}

engine::TextureRegion texture(engine::TextureCache& textures, int index) {
    // Index 7, for example, is column 3 of row 1 and starts at (192, 64).
    const float x = float((index % ATLAS_COLUMNS) * ATLAS_CELL);
    const float y = float((index / ATLAS_COLUMNS) * ATLAS_CELL);
    return engine::TextureRegion(textures.load(ATLAS), engine::Rect2(x, y, float(ATLAS_CELL), float(ATLAS_CELL)));
}

namespace {

const engine::Color INK = engine::Color::hex("#362414");
const engine::Color DISABLED_TEXT = engine::Color::hex("#a2aea0");
const engine::Color DISABLED_TINT = engine::Color::hex("#777e77");

// One kind of workshop button: its text colour per state and the material of its normal and
// hover faces. Pressed, disabled and focus are the same for every kind.
struct ButtonKind {
    engine::Color normal, hover, focus;
    int normal_material, hover_material;
};

// The plain kind shows the enamel panel and borrows the selected face and gold text on hover; the
// other two kinds look the same at rest and hovered.
ButtonKind kind_of(bool primary, bool selected) {
    if (primary) return {INK, INK, INK, 3, 3};
    if (selected) return {GOLD, GOLD, GOLD, 2, 2};
    return {LIGHT, GOLD, GOLD, 0, 2};
}

}  // namespace

void apply_button(engine::TextureCache& textures, engine::Button& button, bool primary, bool selected,
                  int font_size) {
    // The width is kept and a low height raised: a 132 x 40 minimum becomes 132 x 56, while a
    // height of 74 stays.
    const engine::Vec2 min = button.custom_minimum_size();
    button.set_custom_minimum_size({min.x, std::max(min.y, 56.0f)});
    button.set_texture_filter(engine::TextureFilter::Nearest);
    button.set_font_size(font_size + 2);
    const ButtonKind kind = kind_of(primary, selected);
    // Every key is written on each call, so a second skin fully replaces the first.
    button.set_font_color("font_color", kind.normal);
    button.set_font_color("font_hover_color", kind.hover);
    button.set_font_color("font_focus_color", kind.focus);
    button.set_font_color("font_pressed_color", GOLD);
    button.set_font_color("font_hover_pressed_color", GOLD);
    button.set_font_color("font_disabled_color", DISABLED_TEXT);
    button.set_style("normal", material(textures, kind.normal_material));
    button.set_style("hover", material(textures, kind.hover_material));
    button.set_style("pressed", material(textures, 5));
    button.set_style("hover_pressed", material(textures, 5));
    button.set_style("disabled", material(textures, 4, DISABLED_TINT));
    button.set_style("focus", focus_shadow());
}

std::shared_ptr<engine::StyleBoxFlat> focus_shadow() {
    auto s = std::make_shared<engine::StyleBoxFlat>(engine::Color::transparent());
    s->set_shadow_color(engine::Color::rgb(0.65f, 0.94f, 0.75f, 0.38f));
    s->set_shadow_size(7);
    s->set_shadow_offset({0, 2});
    s->set_corner_radius_all(8);
    return s;
}

}  // namespace orvane::purification_theme
