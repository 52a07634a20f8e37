// Shared container behaviour: re-sorting on child changes and fitting a child in a cell.
#include "engine/ui/container.hpp"

#include <cmath>

namespace engine {

// Places child controls by minimum size and size flags instead of by anchors. The hooks for a
// child control added, removed, shown, hidden or remeasured queue a layout and refresh the
// container's own minimum, which carries the change on to its parent; reordering queues a layout
// and a redraw only. For the placement itself, sorted_children picks the controls, distribute
// shares out a length and fit_child_in_rect puts one child in its cell.
Container::Container(std::string name) : Control(std::move(name)) { set_mouse_filter(MouseFilter::Pass); }

void Container::fit_child_in_rect(Control& child, const Rect2& rect) {
    const Vec2 minimum = child.minimum_size();
    Rect2 r = rect;
    const int h = child.h_size_flags(), v = child.v_size_flags();
    // Fill wins over the shrink flags and Shrink End over Shrink Center; with none of them set the
    // child sits at the start.
    if (!(h & SIZE_FILL)) {
        r.size.x = minimum.x;
        if (h & SIZE_SHRINK_END) {
            r.position.x += rect.size.x - minimum.x;
        } else if (h & SIZE_SHRINK_CENTER) {
            // Rounded down to a whole pixel: a minimum of 40 in a cell of 101 moves the child by
            // 30, not 30.5.
            r.position.x += std::floor((rect.size.x - minimum.x) * 0.5f);
        }
    }
    if (!(v & SIZE_FILL)) {
        r.size.y = minimum.y;
        if (v & SIZE_SHRINK_END) {
            r.position.y += rect.size.y - minimum.y;
        } else if (v & SIZE_SHRINK_CENTER) {
            r.position.y += std::floor((rect.size.y - minimum.y) * 0.5f);
        }
    }
    child.set_rect_managed(r);
}

std::vector<Control*> Container::sorted_children() const {
    std::vector<Control*> result;
    for (const auto& c : children()) {
        Control* child = dynamic_cast<Control*>(c.get());
        if (child && child->is_visible()) result.push_back(child);
    }
    return result;
}

void Container::distribute(std::vector<float>& sizes, const std::vector<float>& ratios,
                           const std::vector<bool>& expand, float free_space) {
    if (free_space <= 0) return;
    std::vector<bool> in_pool = expand;
    // The pool shares its own minimums plus the free space. With minimums 10, 50 and 10, equal
    // ratios and 50 free, 120 gives 40 each; the 50 keeps its size and the other two get 35.
    float space = free_space;
    for (std::size_t i = 0; i < sizes.size(); ++i)
        if (in_pool[i]) space += sizes[i];
    // An entry whose minimum exceeds its share keeps its minimum and leaves the pool; the
    // others share what is left. Repeats until every share holds its minimum.
    for (bool settled = false; !settled;) {
        settled = true;
        float ratio_sum = 0;
        std::size_t members = 0;
        for (std::size_t i = 0; i < sizes.size(); ++i)
            if (in_pool[i]) {
                ratio_sum += ratios[i];
                ++members;
            }
        if (members == 0) return;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            if (!in_pool[i]) continue;
            // Ratios that add up to 0 give an even split instead of a division by zero.
            const float weight = ratio_sum > 0 ? ratios[i] / ratio_sum : 1.0f / float(members);
            if (space * weight < sizes[i]) {
                in_pool[i] = false;
                space -= sizes[i];
                settled = false;
                // Dropping an entry changes both the space and the ratio sum, so the weights must
                // be worked out again.
                break;
            }
        }
        if (!settled) continue;
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            if (!in_pool[i]) continue;
            const float weight = ratio_sum > 0 ? ratios[i] / ratio_sum : 1.0f / float(members);
            sizes[i] = space * weight;
        }
    }
}

void Container::children_changed() {
    queue_layout();
    update_minimum_size();
}

void Container::child_minimum_size_changed(Control&) { children_changed(); }
void Container::child_visibility_changed(Control&) { children_changed(); }

void Container::child_added(Node* child) {
    if (dynamic_cast<Control*>(child)) children_changed();
}

void Container::child_removed(Node* child) {
    if (dynamic_cast<Control*>(child)) children_changed();
}

void Container::children_reordered() {
    queue_layout();
    queue_redraw();
}

}  // namespace engine
