// A text: "\n" breaks lines; with wrapping on, lines also break to the label's width by the
// rules of engine/render/text_layout.hpp (between Chinese characters, never before closing
// punctuation). Its minimum size is the measured text (with wrapping: the height at its
// current width) plus its background style's margins.
//
// Theme items (type "Label"): colours "font_color", "font_outline_color"; constants
// "outline_size", "line_spacing", "font_bold"; font size "font_size"; style "normal" (the
// background). Labels let the pointer through by default.
#pragma once

#include "engine/ui/control.hpp"
#include "engine/ui/text_block.hpp"

namespace engine {

class Label : public Control {
public:
    explicit Label(std::string text = {}, std::string name = {});
    const char* type_name() const override { return "Label"; }

    const std::string& text() const { return text_; }
    void set_text(std::string text);
    HAlign h_align() const { return h_align_; }
    VAlign v_align() const { return v_align_; }
    void set_h_align(HAlign align);
    void set_v_align(VAlign align);
    bool wraps() const { return wrap_; }
    void set_wrap(bool wrap);

    // Shorthands for the theme overrides.
    void set_font_size(int size) { add_font_size_override("font_size", size); }
    void set_font_color(Color color) { add_color_override("font_color", color); }
    void set_outline(Color color, int size);
    void set_line_spacing(int pixels) { add_constant_override("line_spacing", pixels); }
    void set_bold(bool bold) { add_constant_override("font_bold", bold ? 1 : 0); }
    void set_background(StyleRef style) { add_style_override("normal", std::move(style)); }

    int font_size() const { return theme_font_size("font_size", 16); }
    // The width of any text in this label's font and size (0 outside a tree with resources).
    float measure_text_width(std::string_view text) const;
    // The lines as laid out at the label's current width.
    const TextLayout& lines();

    void draw(DrawContext& ctx) override;

protected:
    Vec2 content_minimum_size() const override;
    void size_changed() override;
    void theme_changed() override;

private:
    TextStyle text_style(float width) const;
    float text_width() const;  // the width wrapping uses: the size less the style's margins

    std::string text_;
    HAlign h_align_ = HAlign::Left;
    VAlign v_align_ = VAlign::Top;
    bool wrap_ = false;
    mutable TextBlock block_;
    mutable float measured_height_ = -1;
};

}  // namespace engine
