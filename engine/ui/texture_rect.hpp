// An image (a texture or a region of one) drawn in the control's rectangle by a stretch mode:
// Scale fills the rectangle; Tile repeats the image at its own size from the top-left (the last
// row and column cut); Keep draws it at its own size at the top-left, KeepCentered in the
// middle; KeepAspect scales it to fit without distortion (at the top-left, or centred); Covered
// scales it to cover the whole rectangle, centred, cutting what overflows. Tint it with
// set_self_modulate. Its minimum size ignores the image unless `min_size_from_texture` is set.
#pragma once

#include "engine/ui/control.hpp"

namespace engine {

enum class StretchMode { Scale, Tile, Keep, KeepCentered, KeepAspect, KeepAspectCentered, KeepAspectCovered };

class TextureRect : public Control {
public:
    explicit TextureRect(TextureRegion texture = {}, std::string name = {});
    const char* type_name() const override { return "TextureRect"; }

    const TextureRegion& texture() const { return texture_; }
    void set_texture(TextureRegion texture);
    StretchMode stretch_mode() const { return stretch_; }
    void set_stretch_mode(StretchMode mode) { stretch_ = mode; queue_redraw(); }
    bool flip_h() const { return flip_h_; }
    void set_flip_h(bool flip) { flip_h_ = flip; queue_redraw(); }
    bool flip_v() const { return flip_v_; }
    void set_flip_v(bool flip) { flip_v_ = flip; queue_redraw(); }
    void set_min_size_from_texture(bool on);

    // Where the image lands in the control's coordinates, and which part of it shows (for the
    // stretch modes that draw one piece).
    void image_placement(Rect2& dest, Rect2& source) const;
    void draw(DrawContext& ctx) override;

protected:
    Vec2 content_minimum_size() const override;

private:
    TextureRegion texture_;
    StretchMode stretch_ = StretchMode::Scale;
    bool flip_h_ = false;
    bool flip_v_ = false;
    bool min_from_texture_ = false;
};

}  // namespace engine
