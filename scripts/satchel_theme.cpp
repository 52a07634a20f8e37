/*
 * Builds the style boxes of the satchel look and puts them on a button. A kind name is first
 * resolved in a constant table to an image, margins and a stretch mode, then a tinted texture box
 * is made from that row. Dressing a button does this four times, once per state, with only the
 * tint changing, and adds a flat box for the focus glow.
 */
#include "scripts/satchel_theme.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace orvane::satchel_theme {

namespace {

struct Kind {
    std::string_view kind;
    std::string_view image;
    float left, top, right, bottom;  // texture margins
    engine::AxisStretch axis;
};

// The first row doubles as the fallback in lookup, so putting another kind on top changes the
// margins of unlisted kinds.
constexpr std::array<Kind, 5> KINDS = {{
    {"button_olive", "button_olive", 28, 19, 28, 23, engine::AxisStretch::Stretch},
    {"button_brown", "button_brown", 25, 18, 25, 22, engine::AxisStretch::Stretch},
    {"pocket", "pocket", 15, 13, 15, 65, engine::AxisStretch::Tile},
    {"nameplate", "nameplate", 26, 13, 26, 15, engine::AxisStretch::Stretch},
    {"backpack_panel", "background", 60, 120, 60, 110, engine::AxisStretch::Stretch},
}};

// A kind the table does not list: its own image with the olive margins.
Kind lookup(std::string_view kind) {
    for (const Kind& k : KINDS)
        if (k.kind == kind) return k;
    // "button_red", for example, would get button_red.png with margins 28, 19, 28, 23 and Stretch.
    Kind other = KINDS[0];
    // These views still point at the caller's text, which must outlive the returned row.
    other.kind = kind;
    other.image = kind;
    return other;
}

}  // namespace

std::shared_ptr<engine::StyleBoxTexture> style(engine::TextureCache& textures, std::string_view kind,
                                               engine::Color tint) {
    const Kind k = lookup(kind);
    auto s = std::make_shared<engine::StyleBoxTexture>(
        engine::TextureRegion(textures.load(std::string(ROOT) + std::string(k.image) + ".png")));
    s->set_texture_margin(engine::SIDE_LEFT, k.left);
    s->set_texture_margin(engine::SIDE_TOP, k.top);
    s->set_texture_margin(engine::SIDE_RIGHT, k.right);
    s->set_texture_margin(engine::SIDE_BOTTOM, k.bottom);
    // Not taken from the table: the content inset is the same for every kind, even for a pocket
    // with its bottom texture margin of 65.
    s->set_content_margin(engine::SIDE_LEFT, 30);
    s->set_content_margin(engine::SIDE_TOP, 12);
    s->set_content_margin(engine::SIDE_RIGHT, 30);
    s->set_content_margin(engine::SIDE_BOTTOM, 20);
    s->set_axis_stretch(k.axis, k.axis);
    s->set_tint(tint);
    return s;
}

std::shared_ptr<engine::StyleBoxFlat> focus() {
    auto s = std::make_shared<engine::StyleBoxFlat>(engine::Color::transparent());
    s->set_shadow_color(engine::Color::rgb(0.87f, 0.76f, 0.45f, 0.4f));
    s->set_shadow_size(6);
    s->set_shadow_offset({0, 0});
    s->set_corner_radius_all(8);
    return s;
}

void apply(engine::TextureCache& textures, engine::Button& button, int font_size, std::string_view kind) {
    // Only the height is raised: a minimum of 120 x 40 becomes 120 x 56, while 120 x 72 stays as
    // it is.
    const engine::Vec2 min = button.custom_minimum_size();
    button.set_custom_minimum_size({min.x, std::max(min.y, 56.0f)});
    button.set_texture_filter(engine::TextureFilter::Nearest);
    button.set_font_size(font_size);
    button.set_font_color("font_color", INK);
    button.set_font_color("font_hover_color", engine::Color::hex("#fff0c5"));
    button.set_font_color("font_pressed_color", INK);
    button.set_font_color("font_disabled_color", engine::Color::hex("#9b927a"));
    button.set_style("normal", style(textures, kind));
    button.set_style("hover", style(textures, kind, engine::Color::rgb(1.1f, 1.08f, 1.03f)));
    button.set_style("pressed", style(textures, kind, engine::Color::rgb(0.74f, 0.74f, 0.7f)));
    button.set_style("disabled", style(textures, kind, engine::Color::rgb(0.57f, 0.57f, 0.54f)));
    button.set_style("focus", focus());
}

}  // namespace orvane::satchel_theme
