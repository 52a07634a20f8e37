// A styled box around children.
#include "engine/ui/panel_container.hpp"

#include "engine/scene/draw_context.hpp"

namespace engine {

// Draws a themed box and fits its children into one shared content rectangle, so the minimum size
// is the largest child minimum on each axis plus the style's own. Drawing, measuring and layout
// each look the style up again; without one nothing is drawn and children get the full size.
PanelContainer::PanelContainer(std::string name) : Container(std::move(name)) {
    set_mouse_filter(MouseFilter::Stop);
}

void PanelContainer::draw(DrawContext& ctx) {
    if (StyleBox* style = find_theme_style("panel")) style->draw(ctx, Rect2({0, 0}, size()));
}

Vec2 PanelContainer::content_minimum_size() const {
    Vec2 inner;
    for (Control* child : sorted_children()) inner = Vec2::max(inner, child->minimum_size());
    if (StyleBox* style = find_theme_style("panel")) inner += style->minimum_size();
    return inner;
}

void PanelContainer::layout_children() {
    Rect2 inner({0, 0}, size());
    if (StyleBox* style = find_theme_style("panel")) inner = style->content_rect(inner);
    for (Control* child : sorted_children()) fit_child_in_rect(*child, inner);
}

}  // namespace engine
