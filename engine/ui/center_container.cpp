// Centring children.
#include "engine/ui/center_container.hpp"

#include <cmath>

namespace engine {

// Centres each child at its minimum size, independently of the others, so children overlap and the
// largest sets the minimum.
Vec2 CenterContainer::content_minimum_size() const {
    Vec2 largest;
    for (Control* child : sorted_children()) largest = Vec2::max(largest, child->minimum_size());
    return largest;
}

void CenterContainer::layout_children() {
    for (Control* child : sorted_children()) {
        const Vec2 m = child->minimum_size();
        // A 31-wide child in 100 starts at 34, not 34.5.
        const Vec2 at{std::floor((size().x - m.x) * 0.5f), std::floor((size().y - m.y) * 0.5f)};
        child->set_rect_managed(Rect2(at, m));
    }
}

}  // namespace engine
