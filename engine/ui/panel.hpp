// A plain box drawn with its "panel" style; it places children by their anchors.
#pragma once

#include "engine/ui/control.hpp"

namespace engine {

class Panel : public Control {
public:
    explicit Panel(std::string name = {}) : Control(std::move(name)) {}
    const char* type_name() const override { return "Panel"; }

    void set_panel_style(StyleRef style) { add_style_override("panel", std::move(style)); }
    void draw(DrawContext& ctx) override;
};

}  // namespace engine
