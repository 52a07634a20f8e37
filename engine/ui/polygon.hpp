// A filled polygon of one colour, in the node's own coordinates. Simple polygons, convex or
// not, in either winding; triangulated once per change of points.
#pragma once

#include <vector>

#include "engine/render/renderer.hpp"
#include "engine/scene/node.hpp"

namespace engine {

class Polygon : public Node {
public:
    explicit Polygon(std::vector<Vec2> points = {}, Color color = Color::white(), std::string name = {});
    const char* type_name() const override { return "Polygon"; }

    const std::vector<Vec2>& points() const { return points_; }
    void set_points(std::vector<Vec2> points);
    Color color() const { return color_; }
    void set_color(Color color) { color_ = color; queue_redraw(); }
    // Triangle corners as indices into points(), three per triangle.
    const std::vector<int>& triangles() const { return triangles_; }

    void draw(DrawContext& ctx) override;

private:
    std::vector<Vec2> points_;
    Color color_;
    std::vector<int> triangles_;
    std::vector<Vertex> vertices_;
};

// Ear-clipping triangulation of a simple polygon: three indices per triangle, empty when it
// has fewer than three corners or no area.
std::vector<int> triangulate(const std::vector<Vec2>& points);

}  // namespace engine
