// A texture style: a nine-patch box cut from an image (or a region of one). The four texture
// margins are the widths of the image's border bands, drawn unscaled; the edges and the centre
// stretch (or tile) to fill the box, per axis. The tint multiplies the image's colours, alpha
// included, and may exceed 1. Content margins default to the texture margins.
//
// Drawn, the whole box is baked once per (settings, whole-pixel size, filter) into a cached
// texture (engine/render/style_raster.hpp) and copied in one plain draw: the tint is in the
// pixels (a channel above 1 brightens, clamped at white), and the bands are scaled on the CPU.
// A texture without readable pixels is drawn piece by piece instead.
#pragma once

#include <string>

#include "engine/render/color.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/style_box.hpp"

namespace engine {

// Stretch scales the middle band; Tile repeats it at its own size (the last copy cut); TileFit
// repeats it a whole number of times, each copy scaled a little to fill the band exactly.
enum class AxisStretch { Stretch, Tile, TileFit };

class StyleBoxTexture : public StyleBox {
public:
    StyleBoxTexture() = default;
    explicit StyleBoxTexture(TextureRegion texture) : texture_(std::move(texture)) {}
    StyleBoxTexture(const StyleBoxTexture& other) = default;

    const TextureRegion& texture() const { return texture_; }
    void set_texture(TextureRegion texture) { texture_ = std::move(texture); emit_changed(); }
    float texture_margin(Side side) const { return margins_[side]; }
    void set_texture_margin(Side side, float margin);
    void set_texture_margin_all(float margin);
    Color tint() const { return tint_; }
    void set_tint(Color tint) { tint_ = tint; emit_changed(); }
    AxisStretch axis_stretch_horizontal() const { return h_axis_; }
    AxisStretch axis_stretch_vertical() const { return v_axis_; }
    void set_axis_stretch(AxisStretch horizontal, AxisStretch vertical);
    bool draws_center() const { return draw_center_; }
    void set_draw_center(bool on) { draw_center_ = on; emit_changed(); }

    void draw(DrawContext& ctx, const Rect2& rect) const override;
    StyleRef duplicate() const override { return std::make_shared<StyleBoxTexture>(*this); }

protected:
    float default_content_margin(Side side) const override { return margins_[side]; }

private:
    // Calls fn(source, dest) for every piece of the nine-patch over `rect`.
    template <typename Fn>
    void for_each_piece(const Rect2& rect, Fn&& fn) const;
    std::string bake_key(int width, int height, TextureFilter filter) const;

    TextureRegion texture_;
    float margins_[4] = {0, 0, 0, 0};
    Color tint_ = Color::white();
    AxisStretch h_axis_ = AxisStretch::Stretch;
    AxisStretch v_axis_ = AxisStretch::Stretch;
    bool draw_center_ = true;
};

}  // namespace engine
