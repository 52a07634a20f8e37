// A style box: what a control draws behind its content (a panel, a button state), and the
// content margins that inset the content from the box's edge. Styles are shared objects: a
// control keeps a StyleRef, and a style changed in place tells its users through `changed`.
// duplicate() gives an independent copy to change without touching anyone else's.
#pragma once

#include <memory>

#include "engine/core/signal.hpp"
#include "engine/render/geometry.hpp"

namespace engine {

class DrawContext;
class StyleBox;
using StyleRef = std::shared_ptr<StyleBox>;

enum Side : int { SIDE_LEFT = 0, SIDE_TOP = 1, SIDE_RIGHT = 2, SIDE_BOTTOM = 3 };

class StyleBox {
public:
    StyleBox() = default;
    StyleBox(const StyleBox& other);  // copies the look, not the listeners
    StyleBox& operator=(const StyleBox&) = delete;
    virtual ~StyleBox() = default;

    // The margin set for a side, or the style's own default (0, or a texture style's texture
    // margin) when none was set.
    float content_margin(Side side) const;
    // A negative margin means "not set": the default applies again.
    void set_content_margin(Side side, float margin);
    void set_content_margin_all(float margin);
    Vec2 minimum_size() const;  // the content margins on each axis
    Rect2 content_rect(const Rect2& rect) const;

    virtual void draw(DrawContext& ctx, const Rect2& rect) const = 0;
    virtual StyleRef duplicate() const = 0;

    Signal<> changed;

protected:
    virtual float default_content_margin(Side side) const { (void)side; return 0.0f; }
    void emit_changed() { changed.emit(); }

private:
    float margins_[4] = {-1, -1, -1, -1};
};

// Draws nothing; only its content margins count.
class StyleBoxEmpty : public StyleBox {
public:
    void draw(DrawContext&, const Rect2&) const override {}
    StyleRef duplicate() const override { return std::make_shared<StyleBoxEmpty>(*this); }
};

}  // namespace engine
