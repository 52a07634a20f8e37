// The laid-out text of a label or a button, redone only when its text or style changes, with
// the textures of its lines kept between frames (made again when the colours change).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/control.hpp"

namespace engine {

class DrawContext;
class FontCache;

struct TextStyle {
    int font_size = 16;
    bool bold = false;
    bool wrap = false;
    float max_width = 0;  // wrapping width
    float line_spacing = 0;
    int outline = 0;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

class TextBlock {
public:
    // The layout of `text` in `style`; `fonts` may be null (then the text measures as empty).
    const TextLayout& layout(FontCache* fonts, std::string_view text, const TextStyle& style);
    const TextLayout& current() const { return layout_; }
    // Draws the current layout aligned in `area`.
    void draw(DrawContext& ctx, const Rect2& area, HAlign h, VAlign v, Color color, Color outline_color);
    void invalidate() { valid_ = false; }

private:
    std::string text_;
    TextStyle style_;
    FontCache* fonts_ = nullptr;
    bool valid_ = false;
    TextLayout layout_;
    std::vector<TextureRef> textures_;  // per line, made on first draw
    Color color_, outline_color_;       // the colours textures_ were made in
};

}  // namespace engine
