// A flat style: one fill colour, a border per side, a radius per corner and a soft shadow
// (colour, size, offset). Square boxes without a shadow are drawn as plain rectangles; anything
// rounded or shadowed is rasterised on the CPU once per parameters and size and then drawn as a
// cached texture (engine/render/style_raster.hpp).
#pragma once

#include "engine/render/color.hpp"
#include "engine/ui/style_box.hpp"

namespace engine {

enum Corner : int { CORNER_TOP_LEFT = 0, CORNER_TOP_RIGHT = 1, CORNER_BOTTOM_RIGHT = 2, CORNER_BOTTOM_LEFT = 3 };

class StyleBoxFlat : public StyleBox {
public:
    StyleBoxFlat() = default;
    explicit StyleBoxFlat(Color fill) : fill_(fill) {}
    StyleBoxFlat(const StyleBoxFlat& other) = default;

    Color fill() const { return fill_; }
    void set_fill(Color c) { fill_ = c; emit_changed(); }
    bool draws_center() const { return draw_center_; }
    void set_draw_center(bool on) { draw_center_ = on; emit_changed(); }

    float corner_radius(Corner corner) const { return radius_[corner]; }
    void set_corner_radius(Corner corner, float radius);
    void set_corner_radius_all(float radius);

    float border_width(Side side) const { return border_[side]; }
    void set_border_width(Side side, float width);
    void set_border_width_all(float width);
    Color border_color() const { return border_color_; }
    void set_border_color(Color c) { border_color_ = c; emit_changed(); }

    Color shadow_color() const { return shadow_color_; }
    void set_shadow_color(Color c) { shadow_color_ = c; emit_changed(); }
    float shadow_size() const { return shadow_size_; }
    void set_shadow_size(float size) { shadow_size_ = size < 0 ? 0 : size; emit_changed(); }
    Vec2 shadow_offset() const { return shadow_offset_; }
    void set_shadow_offset(Vec2 offset) { shadow_offset_ = offset; emit_changed(); }

    bool anti_aliased() const { return anti_aliased_; }
    void set_anti_aliased(bool on) { anti_aliased_ = on; emit_changed(); }

    void draw(DrawContext& ctx, const Rect2& rect) const override;
    StyleRef duplicate() const override { return std::make_shared<StyleBoxFlat>(*this); }

private:
    Color fill_ = Color::rgb(0.6f, 0.6f, 0.6f);
    bool draw_center_ = true;
    float radius_[4] = {0, 0, 0, 0};
    float border_[4] = {0, 0, 0, 0};
    Color border_color_ = Color::rgb(0.8f, 0.8f, 0.8f);
    Color shadow_color_ = Color::rgb(0, 0, 0, 0.6f);
    float shadow_size_ = 0;
    Vec2 shadow_offset_;
    bool anti_aliased_ = true;
};

}  // namespace engine
