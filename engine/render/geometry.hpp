// Plane geometry in real numbers: points, rectangles and 2D affine transforms. Positions in the
// engine are reals (a room tile is 45.33 px wide); rounding happens only when pixels are drawn.
#pragma once

#include <string>

namespace engine {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    friend constexpr Vec2 operator+(Vec2 p, Vec2 q) { return {p.x + q.x, p.y + q.y}; }
    friend constexpr Vec2 operator-(Vec2 p, Vec2 q) { return {p.x - q.x, p.y - q.y}; }
    friend constexpr Vec2 operator-(Vec2 p) { return {-p.x, -p.y}; }
    friend constexpr Vec2 operator*(Vec2 p, float k) { return {p.x * k, p.y * k}; }
    friend constexpr Vec2 operator*(float k, Vec2 p) { return {p.x * k, p.y * k}; }
    friend constexpr Vec2 operator/(Vec2 p, float k) { return {p.x / k, p.y / k}; }
    // Per component.
    friend constexpr Vec2 operator*(Vec2 p, Vec2 q) { return {p.x * q.x, p.y * q.y}; }
    Vec2& operator+=(Vec2 q) { x += q.x; y += q.y; return *this; }
    Vec2& operator-=(Vec2 q) { x -= q.x; y -= q.y; return *this; }
    friend constexpr bool operator==(const Vec2&, const Vec2&) = default;

    float length() const;
    float dot(Vec2 q) const { return x * q.x + y * q.y; }
    Vec2 normalized() const;
    static Vec2 max(Vec2 p, Vec2 q) { return {p.x > q.x ? p.x : q.x, p.y > q.y ? p.y : q.y}; }
    static Vec2 min(Vec2 p, Vec2 q) { return {p.x < q.x ? p.x : q.x, p.y < q.y ? p.y : q.y}; }
};

struct Rect2 {
    Vec2 position;
    Vec2 size;

    constexpr Rect2() = default;
    constexpr Rect2(Vec2 position_, Vec2 size_) : position(position_), size(size_) {}
    constexpr Rect2(float x, float y, float w, float h) : position(x, y), size(w, h) {}

    constexpr Vec2 end() const { return position + size; }
    constexpr Vec2 center() const { return position + size * 0.5f; }
    bool empty() const { return size.x <= 0.0f || size.y <= 0.0f; }
    // Left and top edges inside, right and bottom edges outside.
    bool has_point(Vec2 p) const;
    bool intersects(const Rect2& other) const;
    // The overlap, or an empty rectangle at this one's position when there is none.
    Rect2 intersection(const Rect2& other) const;
    Rect2 merged(const Rect2& other) const;
    Rect2 grown(float left, float top, float right, float bottom) const;
    std::string to_string() const;  // "(x, y, w, h)", for keys and messages
    friend constexpr bool operator==(const Rect2&, const Rect2&) = default;
};

// x' = a·x + c·y + tx, y' = b·x + d·y + ty: columns (a, b) and (c, d) are the images of the unit
// axes, (tx, ty) the image of the origin.
struct Transform2D {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Transform2D translation(Vec2 offset) { return {1, 0, 0, 1, offset.x, offset.y}; }
    static Transform2D scaling(Vec2 factors) { return {factors.x, 0, 0, factors.y, 0, 0}; }
    static Transform2D rotation(float radians);

    Vec2 xform(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 basis_xform(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Vec2 origin() const { return {tx, ty}; }
    float determinant() const { return a * d - b * c; }
    // The inverse; a degenerate transform (zero scale) inverts to one that maps everything to
    // a point far away, so nothing under it is ever picked.
    Transform2D inverse() const;
    // No rotation or skew: maps axis-aligned rectangles to axis-aligned rectangles.
    bool is_axis_aligned() const { return b == 0.0f && c == 0.0f; }
    // The bounding box of a transformed rectangle.
    Rect2 xform_rect(const Rect2& r) const;

    // (p * q).xform(v) == p.xform(q.xform(v)).
    friend Transform2D operator*(const Transform2D& p, const Transform2D& q);
    friend constexpr bool operator==(const Transform2D&, const Transform2D&) = default;
};

}  // namespace engine
