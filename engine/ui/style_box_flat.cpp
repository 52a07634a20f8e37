// Drawing flat styles: plain rectangles when square, cached CPU rasters otherwise.
#include "engine/ui/style_box_flat.hpp"

#include <cmath>

#include "engine/render/resources.hpp"
#include "engine/render/style_raster.hpp"
#include "engine/scene/draw_context.hpp"

namespace engine {

// Draws a flat box in one of two ways. Without radius or shadow it issues plain rectangles
// directly; otherwise it copies its settings into a FlatBoxShape, gets the matching raster from
// the style cache and draws that as a texture. The setters turn negative widths and radii into 0,
// so the drawing code can take them as they are, and then emit `changed`.
void StyleBoxFlat::set_corner_radius(Corner corner, float radius) {
    radius_[corner] = radius < 0 ? 0 : radius;
    emit_changed();
}

void StyleBoxFlat::set_corner_radius_all(float radius) {
    for (float& r : radius_) r = radius < 0 ? 0 : radius;
    emit_changed();
}

void StyleBoxFlat::set_border_width(Side side, float width) {
    border_[side] = width < 0 ? 0 : width;
    emit_changed();
}

void StyleBoxFlat::set_border_width_all(float width) {
    for (float& b : border_) b = width < 0 ? 0 : width;
    emit_changed();
}

void StyleBoxFlat::draw(DrawContext& ctx, const Rect2& rect) const {
    if (rect.empty()) return;
    const bool rounded = radius_[0] > 0 || radius_[1] > 0 || radius_[2] > 0 || radius_[3] > 0;
    const bool shadowed = shadow_size_ > 0 && shadow_color_.a > 0;
    const bool bordered = border_[0] > 0 || border_[1] > 0 || border_[2] > 0 || border_[3] > 0;
    if (!rounded && !shadowed) {
        const float l = border_[SIDE_LEFT], t = border_[SIDE_TOP];
        const float r = border_[SIDE_RIGHT], b = border_[SIDE_BOTTOM];
        // The fill stops at the border's inner edge, so a translucent border does not blend over
        // it.
        const Rect2 inner = rect.grown(-l, -t, -r, -b);
        if (draw_center_ && !inner.empty()) ctx.rect(inner, fill_);
        if (bordered && border_color_.a > 0) {
            const Vec2 p = rect.position, e = rect.end();
            ctx.rect(Rect2(p.x, p.y, rect.size.x, t), border_color_);
            ctx.rect(Rect2(p.x, e.y - b, rect.size.x, b), border_color_);
            // The side strips leave out the top and bottom strips, so corners are painted once. In
            // a box 40 high with a border of 2 they start at 2 and are 36 high.
            ctx.rect(Rect2(p.x, p.y + t, l, rect.size.y - t - b), border_color_);
            ctx.rect(Rect2(e.x - r, p.y + t, r, rect.size.y - t - b), border_color_);
        }
        return;
    }
    Resources* resources = ctx.resources();
    if (!resources) return;
    FlatBoxShape shape;
    // Rounded sizes let 99.6 and 100.2 share one raster of 100.
    shape.width = int(std::lround(rect.size.x));
    shape.height = int(std::lround(rect.size.y));
    shape.fill = fill_;
    shape.draw_center = draw_center_;
    for (int i = 0; i < 4; ++i) {
        shape.radius[i] = radius_[i];
        shape.border[i] = border_[i];
    }
    shape.border_color = border_color_;
    shape.shadow_color = shadow_color_;
    shape.shadow_size = shadow_size_;
    shape.shadow_offset = shadow_offset_;
    shape.anti_aliased = anti_aliased_;
    const StyleRasterCache::Raster* raster = resources->styles().get(shape);
    if (!raster || !raster->texture) return;
    const Texture& texture = *raster->texture;
    // The raster's origin is where the box's corner lies inside it: a box at 50 with an origin of
    // 8 is drawn from 42.
    const Vec2 at{std::round(rect.position.x) - raster->origin.x, std::round(rect.position.y) - raster->origin.y};
    ctx.plain_texture(texture, Rect2({0, 0}, texture.size()), Rect2(at, texture.size()));
}

}  // namespace engine
