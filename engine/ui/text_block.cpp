// Cached text layout and drawing.
#include "engine/ui/text_block.hpp"

#include <cmath>

#include "engine/render/font_cache.hpp"
#include "engine/scene/draw_context.hpp"

namespace engine {

// Keeps one text layout and a texture for each non-empty line, and redoes each part when its
// inputs change. layout must run before draw, which shows nothing until then or after invalidate.
// A new layout clears the textures, and draw makes them again as it reaches each line.
const TextLayout& TextBlock::layout(FontCache* fonts, std::string_view text, const TextStyle& style) {
    if (valid_ && fonts == fonts_ && style == style_ && text == text_) return layout_;
    text_.assign(text);
    style_ = style;
    fonts_ = fonts;
    valid_ = true;
    textures_.clear();
    if (!fonts) {
        layout_ = TextLayout{};
        // One empty line stands in, so callers still find a first line without fonts.
        layout_.lines.push_back({});
        return layout_;
    }
    TextLayoutOptions options;
    options.font_size = style.font_size;
    options.bold = style.bold;
    options.wrap = style.wrap;
    options.max_width = style.max_width;
    options.line_spacing = style.line_spacing;
    layout_ = layout_text(*fonts, text, options);
    return layout_;
}

void TextBlock::draw(DrawContext& ctx, const Rect2& area, HAlign h, VAlign v, Color color, Color outline_color) {
    if (!valid_ || !fonts_ || layout_.lines.empty()) return;
    const std::size_t count = layout_.lines.size();
    // After a new layout the list is empty, so the count differs and the slots are set up again.
    if (textures_.size() != count || !(color == color_) || !(outline_color == outline_color_)) {
        textures_.assign(count, nullptr);
        color_ = color;
        outline_color_ = outline_color;
    }
    const int outline = outline_color.a > 0 ? style_.outline : 0;
    float y = area.position.y;
    // Rounded down to keep a whole-pixel shift: 15 in 20 moves by 2, not 2.5.
    if (v == VAlign::Center) y += std::floor((area.size.y - layout_.height) * 0.5f);
    if (v == VAlign::Bottom) y += area.size.y - layout_.height;
    for (std::size_t i = 0; i < count; ++i) {
        const TextLine& line = layout_.lines[i];
        if (line.text.empty()) continue;
        // Empty lines are skipped but still counted in `i`, so blank lines keep their height.
        const float line_y = y + float(i) * (layout_.line_height + style_.line_spacing);
        float x = area.position.x;
        if (h == HAlign::Center) x += std::floor((area.size.x - line.width) * 0.5f);
        if (h == HAlign::Right) x += area.size.x - line.width;
        if (!textures_[i])
            textures_[i] = fonts_->text_texture(line.text, style_.font_size, color, outline, outline_color, style_.bold);
        // Shifted by the outline so the letters stay aligned: with an outline of 2, drawing starts
        // 2 pixels further left and up. A null texture is requested again on the next draw.
        if (textures_[i]) ctx.text(*textures_[i], {x - float(outline), line_y - float(outline)});
    }
}

}  // namespace engine
