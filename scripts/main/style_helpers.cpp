/*
 * Turns texture paths, tints and sizes into style boxes, labels and skinned buttons, with the
 * borrowed texture cache as the sole shared resource. Pixel panels and button states meet in
 * _texture_style, and text goes through _label, which applies the font bump. Button skinning runs
 * in a fixed order: the state boxes are assigned first, and the content is shifted afterwards,
 * because the shift edits the normal box already in place. The satchel builders go one step
 * further and add a finished control to a parent; the parent then owns it and the caller gets a
 * plain pointer for further changes.
 */
#include "scripts/main/style_helpers.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/ui/panel.hpp"
#include "engine/ui/style_box.hpp"
#include "engine/ui/texture_rect.hpp"

#include "scripts/battle_console_theme.hpp"
#include "scripts/pixel_button_layout.hpp"
#include "scripts/purification_theme.hpp"

namespace orvane {

namespace {

using Mode = engine::Button::DrawMode;

// Both bases are multiplied by the caller's fill, so a fill colours the teal instead of replacing
// it.
const engine::Color BUTTON_BASE = engine::Color::hex("#5e8f94");
const engine::Color BUTTON_DISABLED_BASE = engine::Color::hex("#3d5557");
const engine::Color BUTTON_INK = engine::Color::hex("#fff1c8");
const engine::Color BUTTON_DISABLED_INK = engine::Color::hex("#778c86");
const engine::Color ARROW_COLOR = engine::Color::hex("#c8ddd2");

// Raises the height alone: a minimum of (240, 0) becomes (240, 56), while (240, 64) stays as it
// is. The width is passed back unchanged because the setter takes both values at once.
void at_least_56_high(engine::Control& control) {
    const engine::Vec2 min = control.custom_minimum_size();
    control.set_custom_minimum_size({min.x, std::max(min.y, 56.0f)});
}

}  // namespace

// Needs no texture cache, so it can be called without an instance. A design size of 17 is drawn at
// 22; callers that pass an already bumped size would bump it twice.
std::unique_ptr<engine::Label> StyleHelpers::_label(std::string text_value, int font_size, engine::Color color) {
    auto label = std::make_unique<engine::Label>(std::move(text_value));
    label->set_font_size(_display_font_size(font_size));
    label->set_font_color(color);
    label->set_outline(engine::Color::black(), 4);
    return label;
}

// Sets size, text and the state boxes first, then shifts the content. The shift reads the normal
// box, so it has to follow the assignment of "normal", or it would work on whatever box the button
// had before.
void StyleHelpers::_style_button(engine::Button& button, engine::Color fill, engine::Color border, int font_size) {
    (void)border;
    at_least_56_high(button);
    button.add_color_override("font_outline_color", engine::Color::black());
    button.add_constant_override("outline_size", 4);
    button.set_font_size(_display_font_size(font_size));
    button.set_font_color("font_color", BUTTON_INK);
    button.set_font_color("font_hover_color", engine::Color::white());
    button.set_font_color("font_pressed_color", BUTTON_INK);
    button.set_font_color("font_disabled_color", BUTTON_DISABLED_INK);

    // One tint serves three states: hover is 12 % lighter, and pressed is 8 % darker on its own
    // pressed image. Disabled starts from a separate, duller base but still takes the fill, so a
    // coloured button keeps its hue when disabled.
    const engine::Color tint = BUTTON_BASE * fill;
    button.set_style("normal", _texture_style(PIXEL_PANEL_TEXTURE, tint, 28, 14));
    button.set_style("hover", _texture_style(PIXEL_PANEL_TEXTURE, tint.lightened(0.12f), 28, 14));
    button.set_style("pressed", _texture_style(PIXEL_PANEL_PRESSED_TEXTURE, tint.darkened(0.08f), 28, 14));
    button.set_style("disabled", _texture_style(PIXEL_PANEL_TEXTURE, BUTTON_DISABLED_BASE * fill, 28, 14));
    // With a left shift of 0 the normal box keeps its left margin of 14 at this step; the call is
    // here for the lift of 4 and the press behaviour that the pixel layout adds.
    _offset_button_content(button, 0, 4);
    button.set_style("focus", purification_theme::focus_shadow());
}

// Takes the whole common skin and then replaces its focus box. The glow must come second, since
// _style_button assigns a focus box of its own.
void StyleHelpers::_style_commission_button(engine::Button& button, int font_size) {
    _style_button(button, engine::Color::white(), engine::Color::white(), font_size);
    auto glow = std::make_shared<engine::StyleBoxFlat>(engine::Color::rgb(0.65f, 0.9f, 0.75f, 0.08f));
    glow->set_shadow_color(engine::Color::rgb(0.65f, 0.9f, 0.75f, 0.45f));
    glow->set_shadow_size(5);
    glow->set_corner_radius_all(8);
    button.set_style("focus", std::move(glow));
}

// The console skin goes on first, because the loop below only adjusts the boxes that skin has
// placed. The text size comes out as 14 + 5 = 19.
void StyleHelpers::_style_resonance_button(engine::Button& button) {
    battle_console_theme::button(textures_, button, _display_font_size(14), "button");
    const std::pair<const char*, Mode> states[] = {{"normal", Mode::Normal},
                                                   {"hover", Mode::Hover},
                                                   {"pressed", Mode::Pressed},
                                                   {"hover_pressed", Mode::HoverPressed},
                                                   {"disabled", Mode::Disabled}};
    for (const auto& [name, mode] : states) {
        const engine::StyleRef current = button.style_override(name);
        // A state without an override has no box to copy, so it is left to whatever the button
        // falls back on.
        if (!current) continue;
        const bool down = mode == Mode::Pressed || mode == Mode::HoverPressed;
        // The margins are changed on a duplicate, so a box that the skin shares between buttons or
        // states is not altered.
        engine::StyleRef copy = current->duplicate();
        // Both pairs add up to 32 (16 + 16 at rest, 20 + 12 when down). The text therefore moves
        // down 4 px without changing the height the button needs.
        copy->set_content_margin(engine::SIDE_TOP, down ? 20.0f : 16.0f);
        copy->set_content_margin(engine::SIDE_BOTTOM, down ? 12.0f : 16.0f);
        button.set_style(name, std::move(copy));
    }
}

// The left shift is added to the margin the normal state has at the time of the call, not to a
// fixed base: 14 with a shift of 6 gives 20.
void StyleHelpers::_offset_button_content(engine::Button& button, float left, float up) {
    // A copy with the wider margin takes the normal style's place, rather than a change in
    // place, so a style shared with other controls (or held by a theme) stays as it was.
    if (const engine::StyleBox* normal = button.state_style(Mode::Normal)) {
        engine::StyleRef copy = normal->duplicate();
        copy->set_content_margin(engine::SIDE_LEFT, normal->content_margin(engine::SIDE_LEFT) + left);
        button.set_style("normal", std::move(copy));
    }
    // Runs even when there is no normal box, so the lift and press behaviour do not depend on the
    // copy above.
    pixel_button_layout::apply(button, 20.0f, up);
}

// Accepts the parameters of a flat panel but uses the fill alone; two calls that differ just in
// border, width or radius give equal looks.
StyleHelpers::TextureStyle StyleHelpers::_panel_style(engine::Color fill, engine::Color border, int width,
                                                      int radius) {
    (void)border;
    (void)width;
    (void)radius;
    return _pixel_panel_style(fill, 28);
}

// The top and bottom margins overwrite the even 14 that _texture_style sets. Their sum stays 28
// (10 + 18), so the content area keeps its height and sits 4 px higher.
StyleHelpers::TextureStyle StyleHelpers::_pixel_panel_style(engine::Color tint, int margin) {
    TextureStyle s = _texture_style(PIXEL_PANEL_TEXTURE, tint, float(margin), 14);
    s->set_content_margin(engine::SIDE_TOP, 10);
    s->set_content_margin(engine::SIDE_BOTTOM, 18);
    return s;
}

// The texture margin is the band at each edge that keeps its size while the middle stretches; the
// content margin is the separate inset for children or text. The box is new on each call, so
// callers such as _pixel_panel_style can go on changing it.
StyleHelpers::TextureStyle StyleHelpers::_texture_style(std::string_view path, engine::Color tint, float margin,
                                                        float content_margin) {
    auto s = std::make_shared<engine::StyleBoxTexture>(engine::TextureRegion(textures_.load(path)));
    s->set_texture_margin_all(margin);
    s->set_content_margin_all(content_margin);
    s->set_tint(tint);
    return s;
}

StyleHelpers::TextureStyle StyleHelpers::_bar_style(std::string_view path, engine::Color tint) {
    const engine::TextureRef image = textures_.load(path);
    auto s = std::make_shared<engine::StyleBoxTexture>(engine::TextureRegion(image));
    // The kind of bar is read from the path: "_base" anywhere in it counts. Renaming such an image
    // would silently drop its side bands.
    const bool base = path.find("_base") != std::string_view::npos;
    // Rounding down keeps the band on whole pixels: a 120 px wide image gives 16.8, so 16. A null
    // image gives 0, and the check also guards the width() call.
    const float side = (base && image) ? std::floor(float(image->width()) * 0.14f) : 0.0f;
    s->set_texture_margin(engine::SIDE_LEFT, side);
    s->set_texture_margin(engine::SIDE_RIGHT, side);
    s->set_texture_margin(engine::SIDE_TOP, 0);
    s->set_texture_margin(engine::SIDE_BOTTOM, 0);
    s->set_content_margin_all(0);
    s->set_tint(tint);
    return s;
}

StyleHelpers::TextureStyle StyleHelpers::_monster_bar_style(std::string_view path, engine::Color tint,
                                                            engine::Color fill) {
    (void)fill;
    // Unlike _bar_style, the side bands are a fixed 6 whatever the image's width or name, so
    // backgrounds and fills get the same ends.
    auto s = std::make_shared<engine::StyleBoxTexture>(engine::TextureRegion(textures_.load(path)));
    s->set_texture_margin(engine::SIDE_LEFT, 6);
    s->set_texture_margin(engine::SIDE_RIGHT, 6);
    s->set_texture_margin(engine::SIDE_TOP, 0);
    s->set_texture_margin(engine::SIDE_BOTTOM, 0);
    s->set_content_margin_all(0);
    s->set_tint(tint);
    return s;
}

engine::TextureRegion StyleHelpers::_atlas_texture(std::string_view path, engine::Rect2 region) {
    return textures_.region(path, region);
}

engine::PixelImage StyleHelpers::equipment_dropdown_arrow_image() {
    // The drawing leaves row 0, row 6 and the outer columns untouched, a one-pixel border around
    // the 9 px wide top row of the arrow.
    engine::PixelImage image(11, 7);
    const engine::Rgba8 ink{ARROW_COLOR.r8(), ARROW_COLOR.g8(), ARROW_COLOR.b8(), 255};
    // Rows 1 to 5 narrow by one pixel on each side: x 1..9, 2..8, 3..7, 4..6, then the tip at 5.
    for (int y = 1; y <= 5; ++y)
        for (int x = y; x <= 10 - y; ++x) image.set(x, y, ink);
    return image;
}

engine::TextureRef StyleHelpers::_equipment_dropdown_arrow() {
    return textures_.from_pixels(equipment_dropdown_arrow_image(), "equipment_dropdown_arrow");
}

// --- Satchel pieces ------------------------------------------------------------------------

std::unique_ptr<engine::Label> StyleHelpers::_satchel_label(std::string text_value, int font_size, engine::Color color) {
    auto label = _label(std::move(text_value), font_size, color);
    // Replaces the outline that _label has just set, so it has to come after that call.
    label->set_outline(color.darkened(0.25f), 1);
    return label;
}

engine::Label* StyleHelpers::_satchel_plate(engine::Node& parent, std::string text_value, engine::Rect2 rect,
                                            int font_size) {
    auto plate = _satchel_label(std::move(text_value), font_size, satchel_theme::INK);
    plate->set_h_align(engine::HAlign::Center);
    plate->set_v_align(engine::VAlign::Center);
    plate->set_background(satchel_theme::style(textures_, "nameplate"));
    // Ownership moves to the parent here; the returned pointer is valid only while the label lives
    // there.
    auto* placed = parent.add_child(std::move(plate));
    placed->set_rect(rect);
    return placed;
}

engine::Control* StyleHelpers::_satchel_frame(engine::Node& parent, engine::Rect2 rect) {
    auto style = std::make_shared<engine::StyleBoxTexture>(engine::TextureRegion(textures_.load(STITCHED_FRAME)));
    style->set_texture_margin_all(18);
    style->set_tint(STITCHED_TINT);
    auto* frame = parent.add_child(std::make_unique<engine::Panel>("SatchelFrame"));
    frame->set_panel_style(style);
    frame->set_texture_filter(engine::TextureFilter::Nearest);
    frame->set_mouse_filter(engine::MouseFilter::Ignore);
    frame->set_rect(rect);
    return frame;
}

engine::Control* StyleHelpers::_satchel_seam(engine::Node& parent, engine::Rect2 rect) {
    char name[64];
    // The position is cut to whole numbers, so a seam at (48, 120.7) is named
    // "SatchelSeam_48_120". Two seams at the same whole position ask for the same name. The
    // longest result is 35 characters, well within the buffer.
    std::snprintf(name, sizeof name, "SatchelSeam_%d_%d", int(rect.position.x), int(rect.position.y));
    auto* seam = parent.add_child(std::make_unique<engine::TextureRect>(
        engine::TextureRegion(textures_.load(STITCHED_FRAME), engine::Rect2(24, 1, 592, 9)), name));
    seam->set_stretch_mode(engine::StretchMode::Scale);
    seam->set_texture_filter(engine::TextureFilter::Nearest);
    seam->set_self_modulate(STITCHED_TINT);
    seam->set_mouse_filter(engine::MouseFilter::Ignore);
    seam->set_rect(rect);
    return seam;
}

// Runs from x 48 to 672, which leaves equal sides in a panel 720 wide.
engine::Control* StyleHelpers::_satchel_divider(engine::Node& parent, float y) {
    return _satchel_seam(parent, engine::Rect2(48, y, 624, 8));
}

engine::Label* StyleHelpers::_equipment_detail_line(engine::Node& parent, std::string text_value, int font_size,
                                                    engine::Color color) {
    auto line = _label(std::move(text_value), font_size, color);
    line->set_h_align(engine::HAlign::Center);
    line->set_wrap(true);
    return parent.add_child(std::move(line));
}

// Each state gets its own empty box, hover_pressed and focus included; a state left out of the
// list could still show a box from an earlier skin.
void clear_button_box(engine::Button& button) {
    for (const char* state : {"normal", "hover", "pressed", "hover_pressed", "disabled", "focus"})
        button.set_style(state, std::make_shared<engine::StyleBoxEmpty>());
}

}  // namespace orvane
