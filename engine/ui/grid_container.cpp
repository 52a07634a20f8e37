// Grids of controls.
#include "engine/ui/grid_container.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// Turns a list of children into column widths and row heights, and those into one rectangle per
// child. The minimum size and the layout both start from measure(), so they agree on where a child
// belongs: child i sits in column i % columns and row i / columns. Layout then offers the
// left-over room to the expanding tracks, adds up the track starts with their gaps, and fits the
// children. The column count is kept at 1 or more because measure() divides by it.
GridContainer::GridContainer(int columns, std::string name)
    : Container(std::move(name)), columns_(std::max(1, columns)) {}

void GridContainer::set_columns(int columns) {
    columns_ = std::max(1, columns);
    queue_sort();
    update_minimum_size();
}

void GridContainer::set_separation(int horizontal, int vertical) {
    add_constant_override("h_separation", horizontal);
    add_constant_override("v_separation", vertical);
}

GridContainer::Tracks GridContainer::measure(const std::vector<Control*>& kids) const {
    Tracks t;
    const std::size_t columns = std::size_t(columns_);
    // Rounds up, so a partly filled last row still counts: 7 children in 3 columns give (7 + 2) /
    // 3 = 3 rows.
    const std::size_t rows = (kids.size() + columns - 1) / columns;
    // Columns that no child reaches get no track and so no gap: 2 children in 5 columns use 2.
    const std::size_t used_columns = std::min(columns, kids.size());
    t.widths.assign(used_columns, 0);
    t.wide.assign(used_columns, false);
    t.heights.assign(rows, 0);
    t.tall.assign(rows, false);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const std::size_t c = i % columns, r = i / columns;
        const Vec2 m = kids[i]->minimum_size();
        t.widths[c] = std::max(t.widths[c], m.x);
        t.heights[r] = std::max(t.heights[r], m.y);
        if (kids[i]->h_size_flags() & SIZE_EXPAND) t.wide[c] = true;
        if (kids[i]->v_size_flags() & SIZE_EXPAND) t.tall[r] = true;
    }
    return t;
}

Vec2 GridContainer::content_minimum_size() const {
    const std::vector<Control*> kids = sorted_children();
    if (kids.empty()) return {};
    const Tracks t = measure(kids);
    float w = 0, h = 0;
    for (float x : t.widths) w += x;
    for (float y : t.heights) h += y;
    // The early return leaves at least one track here; with none, the unsigned size less one would
    // wrap to a huge number.
    w += float(theme_constant("h_separation", 4)) * float(t.widths.size() - 1);
    h += float(theme_constant("v_separation", 4)) * float(t.heights.size() - 1);
    return {w, h};
}

void GridContainer::layout_children() {
    const std::vector<Control*> kids = sorted_children();
    if (kids.empty()) return;
    Tracks t = measure(kids);
    const float hgap = float(theme_constant("h_separation", 4));
    const float vgap = float(theme_constant("v_separation", 4));
    float used_w = hgap * float(t.widths.size() - 1), used_h = vgap * float(t.heights.size() - 1);
    for (float x : t.widths) used_w += x;
    for (float y : t.heights) used_h += y;
    distribute(t.widths, std::vector<float>(t.widths.size(), 1.0f), t.wide, size().x - used_w);
    distribute(t.heights, std::vector<float>(t.heights.size(), 1.0f), t.tall, size().y - used_h);
    std::vector<float> xs(t.widths.size()), ys(t.heights.size());
    for (std::size_t c = 0; c < t.widths.size(); ++c) xs[c] = c == 0 ? 0 : xs[c - 1] + t.widths[c - 1] + hgap;
    for (std::size_t r = 0; r < t.heights.size(); ++r) ys[r] = r == 0 ? 0 : ys[r - 1] + t.heights[r - 1] + vgap;
    const std::size_t columns = std::size_t(columns_);
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const std::size_t c = i % columns, r = i / columns;
        // Rounds both edges and not the width, so cells that meet stay flush: with no gap, a cell
        // ending at 33.4 and its neighbour starting there both land on 33.
        const float x0 = std::round(xs[c]), x1 = std::round(xs[c] + t.widths[c]);
        const float y0 = std::round(ys[r]), y1 = std::round(ys[r] + t.heights[r]);
        fit_child_in_rect(*kids[i], Rect2(x0, y0, x1 - x0, y1 - y0));
    }
}

}  // namespace engine
