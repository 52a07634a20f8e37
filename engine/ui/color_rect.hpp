// A rectangle of one colour (alpha allowed).
#pragma once

#include "engine/ui/control.hpp"

namespace engine {

// Fills its rectangle, from its local origin to its current size, with one stored colour, white by
// default; changing the colour queues a redraw but no layout.
class ColorRect : public Control {
public:
    explicit ColorRect(Color color = Color::white(), std::string name = {})
        : Control(std::move(name)), color_(color) {}
    const char* type_name() const override { return "ColorRect"; }

    Color color() const { return color_; }
    void set_color(Color color) { color_ = color; queue_redraw(); }
    void draw(DrawContext& ctx) override;

private:
    Color color_;
};

}  // namespace engine
