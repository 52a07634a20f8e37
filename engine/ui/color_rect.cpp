// Plain colour rectangles.
#include "engine/ui/color_rect.hpp"

#include "engine/scene/draw_context.hpp"

namespace engine {

void ColorRect::draw(DrawContext& ctx) { ctx.rect(Rect2({0, 0}, size()), color_); }

}  // namespace engine
