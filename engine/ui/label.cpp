// Labels: measured, wrapped and outlined text.
#include "engine/ui/label.hpp"

#include <algorithm>

#include "engine/render/font_cache.hpp"
#include "engine/scene/draw_context.hpp"

namespace engine {

// Measures and draws through one shared text block: the minimum size, the line query, the resize
// check and drawing ask it for a layout of the current text, under a style built from the theme.
// Changes to the text or to wrapping request a new minimum size and a redraw, while alignment
// needs only the redraw. With wrapping on, width feeds back into height, so a resize can call for
// a new minimum size.
Label::Label(std::string text, std::string name) : Control(std::move(name)), text_(std::move(text)) {
    set_mouse_filter(MouseFilter::Ignore);
}

void Label::set_text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    update_minimum_size();
    queue_redraw();
}

void Label::set_h_align(HAlign align) {
    h_align_ = align;
    queue_redraw();
}

void Label::set_v_align(VAlign align) {
    v_align_ = align;
    queue_redraw();
}

void Label::set_wrap(bool wrap) {
    if (wrap == wrap_) return;
    wrap_ = wrap;
    update_minimum_size();
    queue_redraw();
}

void Label::set_outline(Color color, int size) {
    add_color_override("font_outline_color", color);
    add_constant_override("outline_size", size);
}

float Label::text_width() const {
    float margins = 0;
    if (StyleBox* style = find_theme_style("normal")) margins = style->minimum_size().x;
    return size().x - margins;
}

TextStyle Label::text_style(float width) const {
    TextStyle s;
    s.font_size = theme_font_size("font_size", 16);
    s.bold = theme_constant("font_bold", 0) != 0;
    s.line_spacing = float(theme_constant("line_spacing", 0));
    s.outline = std::max(0, theme_constant("outline_size", 0));
    // Without a positive width, as when the margins take up the whole size, the text is laid out
    // unwrapped.
    s.wrap = wrap_ && width > 0;
    s.max_width = s.wrap ? width : 0;
    return s;
}

Vec2 Label::content_minimum_size() const {
    const TextLayout& layout = block_.layout(fonts(), text_, text_style(text_width()));
    // A wrapping label asks for no text width, so its minimum does not stop it from becoming
    // narrower than its text.
    Vec2 m{wrap_ ? 0.0f : layout.width, layout.height};
    // Stored before the margins are added, so that size_changed() compares text height with text
    // height.
    measured_height_ = layout.height;
    if (StyleBox* style = find_theme_style("normal")) m += style->minimum_size();
    return m;
}

float Label::measure_text_width(std::string_view text) const {
    FontCache* f = fonts();
    return f ? f->text_width(text, font_size(), theme_constant("font_bold", 0) != 0) : 0.0f;
}

const TextLayout& Label::lines() { return block_.layout(fonts(), text_, text_style(text_width())); }

void Label::size_changed() {
    if (!wrap_) return;
    // Wrapped text is as tall as its width makes it: a new width may change the minimum height.
    const TextLayout& layout = block_.layout(fonts(), text_, text_style(text_width()));
    // A resize that leaves the text height as it was asks for no new measuring.
    if (layout.height != measured_height_) update_minimum_size();
}

void Label::theme_changed() { block_.invalidate(); }

void Label::draw(DrawContext& ctx) {
    const Rect2 whole({0, 0}, size());
    Rect2 area = whole;
    if (StyleBox* style = find_theme_style("normal")) {
        style->draw(ctx, whole);
        area = style->content_rect(whole);
    }
    // The block is shared and may last have been laid out at another width, so it is laid out for
    // this area before it draws.
    block_.layout(fonts(), text_, text_style(area.size.x));
    block_.draw(ctx, area, h_align_, v_align_, theme_color("font_color"), theme_color("font_outline_color", Color::black()));
}

}  // namespace engine
