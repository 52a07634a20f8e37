// Filled polygons and ear clipping.
#include "engine/ui/polygon.hpp"

#include <initializer_list>

#include <cmath>

#include "engine/scene/draw_context.hpp"

namespace engine {

namespace {

// Cuts a polygon into triangles when its points are set, then draws them from stored buffers. The
// triangulation keeps a ring of the remaining corner indices and clips a convex corner whose
// triangle holds no other remaining corner, until three are left. Its tests rest on the sign of a
// cross product.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool inside_triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    // A point on an edge gives a zero, which is neither sign, so it counts as inside and blocks
    // the ear.
    return !(negative && positive);
}

}  // namespace

std::vector<int> triangulate(const std::vector<Vec2>& points) {
    std::vector<int> result;
    const int n = int(points.size());
    if (n < 3) return result;
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const Vec2 a = points[std::size_t(i)], b = points[std::size_t((i + 1) % n)];
        // Sums to twice the signed area: a unit square gives 2 or -2, depending on its direction.
        area += a.x * b.y - b.x * a.y;
    }
    if (std::fabs(area) < 1e-6f) return result;
    // Multiplying by this sign makes convex corners positive in either direction.
    const float winding = area > 0 ? 1.0f : -1.0f;
    std::vector<int> ring(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) ring[std::size_t(i)] = i;
    // Each pass clips one ear; a polygon that is not simple may have none left: stop then.
    while (ring.size() > 3) {
        bool clipped = false;
        const std::size_t m = ring.size();
        for (std::size_t i = 0; i < m; ++i) {
            const int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            const Vec2 a = points[std::size_t(ia)], b = points[std::size_t(ib)], c = points[std::size_t(ic)];
            if (cross(a, b, c) * winding <= 0) continue;  // reflex or flat corner
            bool empty = true;
            for (std::size_t k = 0; k < m && empty; ++k) {
                const int ik = ring[k];
                // Skips by index, not by position, so another corner lying at the same place as
                // one of these three still blocks the ear.
                if (ik == ia || ik == ib || ik == ic) continue;
                if (inside_triangle(points[std::size_t(ik)], a, b, c)) empty = false;
            }
            if (!empty) continue;
            result.insert(result.end(), {ia, ib, ic});
            // The ring is now shorter than m, so the scan has to stop and start again with a fresh
            // size.
            ring.erase(ring.begin() + std::ptrdiff_t(i));
            clipped = true;
            break;
        }
        if (!clipped) break;
    }
    if (ring.size() == 3) result.insert(result.end(), {ring[0], ring[1], ring[2]});
    return result;
}

Polygon::Polygon(std::vector<Vec2> points, Color color, std::string name)
    : Node(std::move(name)), color_(color) {
    set_points(std::move(points));
}

void Polygon::set_points(std::vector<Vec2> points) {
    points_ = std::move(points);
    triangles_ = triangulate(points_);
    vertices_.clear();
    // One vertex per point, in the same order, so the triangle indices fit both lists.
    for (Vec2 p : points_) vertices_.push_back({p, Color::white(), {}});
    queue_redraw();
}

void Polygon::draw(DrawContext& ctx) {
    if (triangles_.empty()) return;
    ctx.geometry(nullptr, vertices_.data(), int(vertices_.size()), triangles_.data(), int(triangles_.size()), color_);
}

}  // namespace engine
