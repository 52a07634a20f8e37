// Panels.
#include "engine/ui/panel.hpp"

namespace engine {

// Draws the themed box over the whole control, or nothing without a style.
void Panel::draw(DrawContext& ctx) {
    if (StyleBox* style = find_theme_style("panel")) style->draw(ctx, Rect2({0, 0}, size()));
}

}  // namespace engine
