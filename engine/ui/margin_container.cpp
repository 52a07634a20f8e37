// Margins around children.
#include "engine/ui/margin_container.hpp"

#include <algorithm>

namespace engine {

// Stores the margins as theme constants and reads them back for both the minimum size and the
// inner rectangle. The children all share that one rectangle, which is why the minimum size takes
// the largest child minimum on each axis and not a sum.
void MarginContainer::set_margins(int left, int top, int right, int bottom) {
    add_constant_override("margin_left", left);
    add_constant_override("margin_top", top);
    add_constant_override("margin_right", right);
    add_constant_override("margin_bottom", bottom);
    queue_sort();
}

Rect2 MarginContainer::inner_rect() const {
    const float l = float(theme_constant("margin_left")), t = float(theme_constant("margin_top"));
    const float r = float(theme_constant("margin_right")), b = float(theme_constant("margin_bottom"));
    // Clamped so that margins larger than the container give an empty rectangle: 15 left and 10
    // right in a width of 20 give 0, not -5.
    return Rect2(l, t, std::max(0.0f, size().x - l - r), std::max(0.0f, size().y - t - b));
}

Vec2 MarginContainer::content_minimum_size() const {
    Vec2 inner;
    for (Control* child : sorted_children()) inner = Vec2::max(inner, child->minimum_size());
    return inner + Vec2(float(theme_constant("margin_left") + theme_constant("margin_right")),
                        float(theme_constant("margin_top") + theme_constant("margin_bottom")));
}

void MarginContainer::layout_children() {
    const Rect2 inner = inner_rect();
    for (Control* child : sorted_children()) fit_child_in_rect(*child, inner);
}

}  // namespace engine
