// A text link: text only, no box, coloured per state ("font_color", "font_hover_color",
// "font_pressed_color", "font_disabled_color", theme type "LinkButton") and underlined while
// hovered (or always, or never).
#pragma once

#include "engine/ui/button.hpp"

namespace engine {

enum class Underline { OnHover, Always, Never };

class LinkButton : public Button {
public:
    explicit LinkButton(std::string text = {}, std::string name = {});
    const char* type_name() const override { return "LinkButton"; }

    Underline underline() const { return underline_; }
    void set_underline(Underline mode) { underline_ = mode; queue_redraw(); }

protected:
    void draw_content(DrawContext& ctx, const Rect2& content, DrawMode mode) override;

private:
    Underline underline_ = Underline::OnHover;
};

}  // namespace engine
