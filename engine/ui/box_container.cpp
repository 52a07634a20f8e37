// Rows and columns.
#include "engine/ui/box_container.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// Places children one after another along a main axis, with vertical_ choosing which of x and y
// that is. content_minimum_size() and layout_children() add up the same child minimums and gaps,
// so a box at exactly its minimum has no free space to share out.
BoxContainer::BoxContainer(bool vertical, std::string name) : Container(std::move(name)), vertical_(vertical) {}

void BoxContainer::set_alignment(BoxAlignment alignment) {
    alignment_ = alignment;
    queue_sort();
}

Vec2 BoxContainer::content_minimum_size() const {
    const std::vector<Control*> kids = sorted_children();
    float main = 0, cross = 0;
    for (Control* child : kids) {
        const Vec2 m = child->minimum_size();
        main += vertical_ ? m.y : m.x;
        cross = std::max(cross, vertical_ ? m.x : m.y);
    }
    // Gaps lie only between children: three at separation 4 add 8. The check also keeps the
    // unsigned count from wrapping when there are none.
    if (kids.size() > 1) main += float(separation()) * float(kids.size() - 1);
    return vertical_ ? Vec2(cross, main) : Vec2(main, cross);
}

void BoxContainer::layout_children() {
    const std::vector<Control*> kids = sorted_children();
    if (kids.empty()) return;
    const float gap = float(separation());
    const float main_size = vertical_ ? size().y : size().x;
    const float cross_size = vertical_ ? size().x : size().y;
    std::vector<float> sizes, ratios;
    std::vector<bool> expand;
    float total = gap * float(kids.size() - 1);
    for (Control* child : kids) {
        const Vec2 m = child->minimum_size();
        sizes.push_back(vertical_ ? m.y : m.x);
        ratios.push_back(child->stretch_ratio());
        expand.push_back(((vertical_ ? child->v_size_flags() : child->h_size_flags()) & SIZE_EXPAND) != 0);
        total += sizes.back();
    }
    // Negative when the box is smaller than its content. Without expanding children the cursor
    // then stays at 0 and the row runs past the far end.
    const float free_space = main_size - total;
    const bool anyone_expands = std::find(expand.begin(), expand.end(), true) != expand.end();
    float cursor = 0;
    if (anyone_expands) {
        distribute(sizes, ratios, expand, free_space);
    } else if (free_space > 0) {
        if (alignment_ == BoxAlignment::Center) cursor = std::floor(free_space * 0.5f);
        if (alignment_ == BoxAlignment::End) cursor = free_space;
    }
    for (std::size_t i = 0; i < kids.size(); ++i) {
        // Both edges are rounded from the unrounded cursor, so errors do not build up. Three sizes
        // of 10.4 without a gap give edges 0, 10, 21 and 31, hence widths of 10, 11 and 10.
        const float start = std::round(cursor);
        const float end = std::round(cursor + sizes[i]);
        cursor += sizes[i] + gap;
        const Rect2 cell = vertical_ ? Rect2(0, start, cross_size, end - start)
                                     : Rect2(start, 0, end - start, cross_size);
        fit_child_in_rect(*kids[i], cell);
    }
}

}  // namespace engine
