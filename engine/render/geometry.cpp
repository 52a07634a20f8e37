// Points, rectangles and affine transforms.
#include "engine/render/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

// Carries out the vector, rectangle and affine arithmetic that places drawings. Rectangles are
// stored as position and size, so the overlap, union and bounding box methods go through the low
// and high corners and convert back. Transforms combine right to left, and inverse() undoes
// xform() except for degenerate transforms.
float Vec2::length() const { return std::sqrt(x * x + y * y); }

Vec2 Vec2::normalized() const {
    const float len = length();
    return len > 0.0f ? Vec2{x / len, y / len} : Vec2{};
}

bool Rect2::has_point(Vec2 p) const {
    return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x &&
           p.y < position.y + size.y;
}

// Strict comparisons: rectangles that only share an edge do not intersect.
bool Rect2::intersects(const Rect2& other) const {
    return position.x < other.position.x + other.size.x && other.position.x < position.x + size.x &&
           position.y < other.position.y + other.size.y && other.position.y < position.y + size.y;
}

Rect2 Rect2::intersection(const Rect2& other) const {
    const Vec2 low = Vec2::max(position, other.position);
    const Vec2 high = Vec2::min(end(), other.end());
    if (high.x <= low.x || high.y <= low.y) return Rect2(position, {0, 0});
    return Rect2(low, high - low);
}

Rect2 Rect2::merged(const Rect2& other) const {
    // An empty rectangle still counts with its position, so merging with a default Rect2 stretches
    // the result to the origin.
    const Vec2 low = Vec2::min(position, other.position);
    const Vec2 high = Vec2::max(end(), other.end());
    return Rect2(low, high - low);
}

Rect2 Rect2::grown(float left, float top, float right, float bottom) const {
    return Rect2(position.x - left, position.y - top, size.x + left + right, size.y + top + bottom);
}

std::string Rect2::to_string() const {
    char text[96];
    std::snprintf(text, sizeof text, "(%g, %g, %g, %g)", position.x, position.y, size.x, size.y);
    return text;
}

Transform2D Transform2D::rotation(float radians) {
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    // A quarter turn takes (1, 0) to (0, 1), which is clockwise on a screen whose y grows
    // downwards.
    return {cs, sn, -sn, cs, 0, 0};
}

Transform2D Transform2D::inverse() const {
    const float det = determinant();
    if (det == 0.0f || !std::isfinite(det)) return {0, 0, 0, 0, 1e30f, 1e30f};
    const float inv = 1.0f / det;
    Transform2D r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The offset is undone through the new columns, so these must be set first. For scale 2 and tx
    // 10: r.a = 0.5, r.tx = -5, and 16 goes back to 3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Rect2 Transform2D::xform_rect(const Rect2& r) const {
    const Vec2 p0 = xform(r.position);
    const Vec2 p1 = xform({r.position.x + r.size.x, r.position.y});
    const Vec2 p2 = xform({r.position.x, r.position.y + r.size.y});
    const Vec2 p3 = xform(r.end());
    // All four corners are needed, since under rotation any of them may be the outermost.
    const Vec2 low = Vec2::min(Vec2::min(p0, p1), Vec2::min(p2, p3));
    const Vec2 high = Vec2::max(Vec2::max(p0, p1), Vec2::max(p2, p3));
    return Rect2(low, high - low);
}

Transform2D operator*(const Transform2D& p, const Transform2D& q) {
    Transform2D r;
    r.a = p.a * q.a + p.c * q.b;
    r.b = p.b * q.a + p.d * q.b;
    r.c = p.a * q.c + p.c * q.d;
    r.d = p.b * q.c + p.d * q.d;
    // q's offset passes through p's axes: scaling by 2 times a translation by 3 gives tx 6, the
    // reverse order gives 3.
    r.tx = p.a * q.tx + p.c * q.ty + p.tx;
    r.ty = p.b * q.tx + p.d * q.ty + p.ty;
    return r;
}

}  // namespace engine
