// Lines as triangle strips per segment, with repeated textures and feathered edges.
#include "engine/ui/line.hpp"

#include <initializer_list>

#include <algorithm>
#include <cmath>

#include "engine/scene/draw_context.hpp"

namespace engine {

// Builds a triangle list when the points, width, texture or antialiasing change; draw() only
// submits it. Vertices are white, with alpha for the faded edges, and the colour is passed at draw
// time, so a new colour needs a redraw but no rebuild. Each segment is meshed by itself: a solid
// strip, fade strips on both sides if antialiased, and when tiling one such piece per texture
// copy.
Line::Line(std::vector<Vec2> points, float width, std::string name)
    : Node(std::move(name)), points_(std::move(points)), width_(width) {
    rebuild();
}

void Line::set_points(std::vector<Vec2> points) {
    points_ = std::move(points);
    rebuild();
}

void Line::set_width(float width) {
    width_ = std::max(0.0f, width);
    rebuild();
}

void Line::set_texture(TextureRegion texture, LineTextureMode mode) {
    texture_ = std::move(texture);
    // An empty region forces None whatever mode was asked for, so texture_mode() matches what is
    // drawn.
    mode_ = texture_ ? mode : LineTextureMode::None;
    rebuild();
}

void Line::rebuild() {
    // Cleared before the early return, so that fewer than two points or no width leaves an empty
    // mesh, which draw() skips.
    mesh_.clear();
    queue_redraw();
    if (points_.size() < 2 || width_ <= 0) return;
    const bool textured = texture_ && mode_ != LineTextureMode::None;
    Rect2 src;
    float tw = 1, th = 1;
    if (textured) {
        src = texture_.source_rect();
        tw = float(texture_.texture->width());
        th = float(texture_.texture->height());
    }
    const float v0 = textured ? src.position.y / th : 0, v1 = textured ? src.end().y / th : 0;
    // Across the line: the solid core, and with antialiasing a one-pixel fade on each side.
    const float half = width_ * 0.5f;
    // The fade straddles the nominal edge. At width 10, half is 5 and feather 1, so core is 4.5
    // and outer 5.5; at width 1 the feather shrinks to 0.5, which keeps core positive at 0.25.
    const float feather = antialiased_ ? std::min(1.0f, half) : 0.0f;
    const float core = half - feather * 0.5f, outer = half + feather * 0.5f;

    auto quad = [&](Vec2 a, Vec2 b, Vec2 normal, float inner_off, float outer_off, float inner_alpha,
                    float outer_alpha, float u_a, float u_b, float va_inner, float va_outer) {
        const Vertex p0{a + normal * inner_off, Color::white().with_alpha(inner_alpha), {u_a, va_inner}};
        const Vertex p1{b + normal * inner_off, Color::white().with_alpha(inner_alpha), {u_b, va_inner}};
        const Vertex p2{b + normal * outer_off, Color::white().with_alpha(outer_alpha), {u_b, va_outer}};
        const Vertex p3{a + normal * outer_off, Color::white().with_alpha(outer_alpha), {u_a, va_outer}};
        mesh_.insert(mesh_.end(), {p0, p1, p2, p0, p2, p3});
    };
    auto piece = [&](Vec2 a, Vec2 b, Vec2 n, float u_a, float u_b) {
        quad(a, b, n, -core, core, 1, 1, u_a, u_b, v0, v1);
        if (feather > 0) {
            // The fade strips hold the texture's edge coordinate, so the texture's full height
            // spans the solid core alone.
            quad(a, b, n, core, outer, 1, 0, u_a, u_b, v1, v1);
            quad(a, b, n, -core, -outer, 1, 0, u_a, u_b, v0, v0);
        }
    };
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const Vec2 a = points_[i], b = points_[i + 1];
        const Vec2 along = b - a;
        const float length = along.length();
        // A repeated point gives a segment with no direction, and dividing by its zero length
        // would spoil the normal.
        if (length <= 0) continue;
        const Vec2 dir = along / length;
        const Vec2 normal{-dir.y, dir.x};
        const float u_start = textured ? src.position.x / tw : 0, u_end = textured ? src.end().x / tw : 0;
        if (!textured || mode_ == LineTextureMode::Stretch) {
            piece(a, b, normal, u_start, u_end);
            continue;
        }
        // Tile: copies of the texture, each as long as its aspect at this width; the last cut.
        const float tile = src.size.y > 0 ? src.size.x * (width_ / src.size.y) : length;
        // The small margin keeps rounding error from adding a sliver at the end. A 32 by 16 region
        // at width 8 gives copies 16 long, so a segment of 40 gets pieces of 16, 16 and 8.
        for (float at = 0; at < length - 0.01f; at += tile) {
            const float part = std::min(tile, length - at);
            // A cut piece shows only its share of the region and is not squeezed: 8 out of 16
            // stops halfway from u_start to u_end.
            const float u_cut = u_start + (u_end - u_start) * (part / tile);
            piece(a + dir * at, a + dir * (at + part), normal, u_start, u_cut);
        }
    }
}

void Line::draw(DrawContext& ctx) {
    if (mesh_.empty()) return;
    const Texture* texture = (texture_ && mode_ != LineTextureMode::None) ? texture_.texture.get() : nullptr;
    ctx.geometry(texture, mesh_.data(), int(mesh_.size()), nullptr, 0, color_);
}

}  // namespace engine
