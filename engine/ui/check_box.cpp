// Check boxes.
#include "engine/ui/check_box.hpp"

#include <cmath>

#include "engine/render/font_cache.hpp"
#include "engine/scene/draw_context.hpp"

namespace engine {

// Puts a check image in front of the button's own content. content_size() reserves room for it,
// and draw_content() paints it and passes the remaining rectangle to Button, so both must agree on
// check_size() and the gap.
CheckBox::CheckBox(std::string text, std::string name) : Button(std::move(text), std::move(name)) {
    set_toggle_mode(true);
    set_text_alignment(HAlign::Left);
}

const TextureRegion* CheckBox::check_icon() const {
    const bool on = is_pressed();
    const char* name = is_disabled() ? (on ? "checked_disabled" : "unchecked_disabled") : (on ? "checked" : "unchecked");
    const TextureRegion* icon = find_theme_icon(name);
    // A disabled box without its own image borrows the enabled one for the same checked state.
    if (!icon && is_disabled()) icon = find_theme_icon(on ? "checked" : "unchecked");
    return (icon && icon->valid()) ? icon : nullptr;
}

Vec2 CheckBox::check_size() const {
    if (const TextureRegion* icon = check_icon()) return icon->size();
    // Without an image the box follows the font: size 16 gives a side of 12.
    const float side = std::round(float(theme_font_size("font_size", 16)) * 0.75f);
    return {side, side};
}

Vec2 CheckBox::content_size() const {
    const Vec2 check = check_size();
    const Vec2 rest = Button::content_size();
    // With neither text nor icon the gap is dropped, leaving just the check.
    const float gap = rest.x > 0 ? float(theme_constant("h_separation", 4)) : 0.0f;
    return {check.x + gap + rest.x, std::max(check.y, rest.y)};
}

void CheckBox::draw_content(DrawContext& ctx, const Rect2& content, DrawMode mode) {
    const Vec2 check = check_size();
    const float y = content.position.y + std::floor((content.size.y - check.y) * 0.5f);
    const Rect2 box(content.position.x, y, check.x, check.y);
    if (const TextureRegion* icon = check_icon()) {
        ctx.texture(*icon, box);
    } else {
        const Color edge = state_font_color(mode);
        ctx.rect(box, edge);
        // The inner fill leaves a 2-pixel edge. On a 12-pixel box it is 8 wide, and the mark 4.
        ctx.rect(box.grown(-2, -2, -2, -2), Color::rgb(0.1f, 0.1f, 0.12f));
        if (is_pressed()) ctx.rect(box.grown(-4, -4, -4, -4), edge);
    }
    const float gap = float(theme_constant("h_separation", 4));
    Rect2 rest = content;
    rest.position.x += check.x + gap;
    rest.size.x = std::max(0.0f, rest.size.x - check.x - gap);
    Button::draw_content(ctx, rest, mode);
}

}  // namespace engine
