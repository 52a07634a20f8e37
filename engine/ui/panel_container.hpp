// Draws its "panel" style and fits its children inside the style's content margins.
#pragma once

#include "engine/ui/container.hpp"

namespace engine {

class PanelContainer : public Container {
public:
    explicit PanelContainer(std::string name = {});
    const char* type_name() const override { return "PanelContainer"; }

    // Sets the "panel" style override.
    void set_panel_style(StyleRef style) { add_style_override("panel", std::move(style)); }
    void draw(DrawContext& ctx) override;

protected:
    Vec2 content_minimum_size() const override;
    void layout_children() override;
};

}  // namespace engine
