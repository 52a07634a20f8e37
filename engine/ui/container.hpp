// A control that places its visible child controls itself, by their minimum sizes and size
// flags, instead of by their anchors. It re-places them (once, before the next draw) whenever a
// child is added, removed, reordered, shown, hidden or changes its minimum size, and when the
// container itself is resized. Containers let the pointer through to what lies below them
// (mouse filter Pass) unless told otherwise. Positions and sizes they give are whole pixels.
#pragma once

#include <vector>

#include "engine/ui/control.hpp"

namespace engine {

class Container : public Control {
public:
    explicit Container(std::string name = {});
    const char* type_name() const override { return "Container"; }

    // Places `child` in `rect`: on each axis, Fill takes the whole extent; otherwise the child
    // keeps its minimum size at the start, the centre (Shrink Center) or the end (Shrink End).
    static void fit_child_in_rect(Control& child, const Rect2& rect);
    void queue_sort() { queue_layout(); }

protected:
    // The visible child controls, in order.
    std::vector<Control*> sorted_children() const;
    // Shares `free_space` among the entries marked `expand`, by their ratios, each keeping at
    // least its minimum: `sizes` starts as the minimums and ends as the allotted sizes.
    static void distribute(std::vector<float>& sizes, const std::vector<float>& ratios,
                           const std::vector<bool>& expand, float free_space);

    void child_minimum_size_changed(Control& child) override;
    void child_visibility_changed(Control& child) override;
    void child_added(Node* child) override;
    void child_removed(Node* child) override;
    void children_reordered() override;

private:
    void children_changed();
};

}  // namespace engine
