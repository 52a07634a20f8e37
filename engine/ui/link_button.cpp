// Text links.
#include "engine/ui/link_button.hpp"

#include <cmath>

#include "engine/scene/draw_context.hpp"

namespace engine {

// Lets the button draw its content, then adds a one-pixel line under the text in the colour of the
// current state. The line is placed from the text layout and alignment, so it has to keep matching
// the way the button positions its text.
LinkButton::LinkButton(std::string text, std::string name) : Button(std::move(text), std::move(name)) {
    set_text_alignment(HAlign::Left);
    set_focus_mode(FocusMode::Click);
}

void LinkButton::draw_content(DrawContext& ctx, const Rect2& content, DrawMode mode) {
    Button::draw_content(ctx, content, mode);
    const bool over = mode == DrawMode::Hover || mode == DrawMode::HoverPressed;
    if (underline_ == Underline::Never || (underline_ == Underline::OnHover && !over) || text().empty()) return;
    const TextLayout& layout = text_layout();
    float x = content.position.x;
    if (text_alignment() == HAlign::Center) x += std::floor((content.size.x - layout.width) * 0.5f);
    if (text_alignment() == HAlign::Right) x += content.size.x - layout.width;
    // With content 30 high and text 20 high, the default spacing gives 5 + 20 + 2 - 2 = 25, the
    // bottom of the text.
    const float y = content.position.y + std::floor((content.size.y - layout.height) * 0.5f) + layout.height +
                    float(theme_constant("underline_spacing", 2)) - 2.0f;
    ctx.rect(Rect2(x, y, layout.width, 1), state_font_color(mode));
}

}  // namespace engine
