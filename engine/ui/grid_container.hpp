// A grid of `columns` columns, filled row by row. A column is as wide as its widest child's
// minimum, a row as tall as its tallest; columns holding a child with horizontal Expand (rows
// with vertical Expand) share the free space equally. Gaps: theme constants "h_separation" and
// "v_separation".
#pragma once

#include "engine/ui/container.hpp"

namespace engine {

class GridContainer : public Container {
public:
    explicit GridContainer(int columns = 1, std::string name = {});
    const char* type_name() const override { return "GridContainer"; }

    int columns() const { return columns_; }
    void set_columns(int columns);
    void set_separation(int horizontal, int vertical);

protected:
    Vec2 content_minimum_size() const override;
    void layout_children() override;

private:
    struct Tracks {
        std::vector<float> widths, heights;
        std::vector<bool> wide, tall;  // the column or row expands
    };
    Tracks measure(const std::vector<Control*>& kids) const;
    int columns_;
};

}  // namespace engine
