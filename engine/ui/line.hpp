// A polyline of a given width and colour, optionally textured: the texture's height spans the
// line's width, and along the line it is repeated at its own aspect (Tile) or stretched over
// each segment (Stretch). Antialiased lines fade over one pixel at both edges.
#pragma once

#include <vector>

#include "engine/render/renderer.hpp"
#include "engine/scene/node.hpp"

namespace engine {

enum class LineTextureMode { None, Tile, Stretch };

class Line : public Node {
public:
    explicit Line(std::vector<Vec2> points = {}, float width = 10.0f, std::string name = {});
    const char* type_name() const override { return "Line"; }

    const std::vector<Vec2>& points() const { return points_; }
    void set_points(std::vector<Vec2> points);
    float width() const { return width_; }
    void set_width(float width);
    Color color() const { return color_; }
    void set_color(Color color) { color_ = color; queue_redraw(); }
    const TextureRegion& texture() const { return texture_; }
    void set_texture(TextureRegion texture, LineTextureMode mode = LineTextureMode::Tile);
    LineTextureMode texture_mode() const { return mode_; }
    bool antialiased() const { return antialiased_; }
    void set_antialiased(bool on) { antialiased_ = on; rebuild(); }
    // The triangles drawn (for tests and effects): three vertices each.
    const std::vector<Vertex>& mesh() const { return mesh_; }

    void draw(DrawContext& ctx) override;

private:
    void rebuild();

    std::vector<Vec2> points_;
    float width_;
    Color color_ = Color::white();
    TextureRegion texture_;
    LineTextureMode mode_ = LineTextureMode::None;
    bool antialiased_ = false;
    std::vector<Vertex> mesh_;
};

}  // namespace engine
