// Effect sheets: 100 x 100 cells read left to right, top to bottom. A hit plays the first
// cells of the top row once; the icon detail loops play every cell and wrap, so each loop is
// drawn as a function of its phase that returns to its start. 50 x 50 art pixels a cell.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "tools/asset_gen/art_kit.hpp"
#include "tools/asset_gen/painters.hpp"

namespace asset_gen {
namespace {

constexpr double PI = std::numbers::pi;
constexpr int CELL = 50;  // art pixels
constexpr double C = 25;  // cell centre

using Frame = std::function<void(Image&, int frame, int count)>;

Image sheet(int file_w, int file_h, int count, const Frame& draw) {
    return at_scale(file_w, file_h, UI_SCALE, [&](Image& a) {
        const int columns = a.width() / CELL;
        for (int i = 0; i < count; ++i) {
            Image cell(CELL, CELL);
            draw(cell, i, count);
            blit(a, cell, (i % columns) * CELL, (i / columns) * CELL);
        }
    });
}

Vec2 polar(double r, double ang) { return {C + r * std::cos(ang), C + r * std::sin(ang)}; }

// A soft glow disc in one tone at partial opacity.
void glow(Image& a, double cx, double cy, double r, Rgba c, std::uint8_t alpha) {
    fill_ellipse(a, cx, cy, r, r, with_alpha(c, alpha));
}

void sparks(Image& a, int count, double r, double spin, Rgba c, std::uint32_t seed) {
    for (int i = 0; i < count; ++i) {
        const double ang = (hash32(i, 0, seed) % 628) / 100.0 + spin;
        const double rr = r * (0.6 + (hash32(i, 1, seed) % 40) / 100.0);
        const Vec2 p = polar(rr, ang);
        sparkle(a, static_cast<int>(p.x), static_cast<int>(p.y), c, i % 2);
    }
}

// ----- Hits (eight frames) -----

void blade_hit(Image& a, int f, int n) {
    const double t = (f + 1.0) / n;
    // Two crossing crescent slashes that sweep through the cell and thin out, with sparks.
    for (int cut = 0; cut < 2; ++cut) {
        const double u = std::clamp((t - cut * 0.2) / 0.8, 0.0, 1.0);
        if (u <= 0) continue;
        // An arc round a centre beyond the cell's lower corner bows the blade's path across it.
        const double ox = cut ? C + 16 : C - 16, oy = C + 16;
        const double r = 28;
        const double head_k = std::min(1.0, u * 1.6), tail_k = std::max(0.0, u * 1.6 - 0.7);
        const double width = 3.6 * (1 - u * 0.7) + 0.6;
        for (double s = tail_k; s <= head_k; s += 0.005) {
            const double k = head_k > tail_k ? (s - tail_k) / (head_k - tail_k) : 1.0;  // 0 tail .. 1 head
            const double rad = width * std::sin(std::min(1.0, k * 1.1) * PI * 0.9 + 0.1);
            if (rad < 0.4) continue;
            // From the lower left up over the middle for one cut, mirrored for the other.
            const double ang = -PI + s * PI * 0.55;
            const double x = cut ? 2 * C - (C - 16 + r * std::cos(ang + PI * 0.45)) : ox + r * std::cos(ang + PI * 0.45);
            const double y = oy + r * std::sin(ang + PI * 0.45);
            fill_ellipse(a, x, y, rad, rad, k > 0.6 ? pal::INK[4] : (k > 0.3 ? pal::INK[3] : pal::WATER[3]));
        }
    }
    outline(a);
    if (f >= 2 && f < 7) sparks(a, 7, 8 + 16 * t, t * 3, pal::INK[4], 3);
    if (f > 4) fade(a, 1.0 - (f - 4) / 4.0);
}

void time_hit(Image& a, int f, int n) {
    const double t = (f + 1.0) / n;
    const double r = 6 + 16 * t;
    glow(a, C, C, r, pal::GOLD[1], static_cast<std::uint8_t>(90 * (1 - t)));
    ring(a, C, C, r, r - 2, pal::GOLD[1]);
    for (int i = 0; i < 12; ++i) {
        const Vec2 p = polar(r - 4, i * PI / 6);
        a.set(static_cast<int>(p.x), static_cast<int>(p.y), pal::GOLD[2]);
    }
    const Vec2 hand = polar(r * 0.7, -PI / 2 + t * 4 * PI);
    thick_line(a, C, C, hand.x, hand.y, 0.8, pal::WOOD[1]);
    fill_ellipse(a, C, C, 1.5, 1.5, pal::GOLD[2]);
    outline(a);
    if (f > 5) fade(a, 1.0 - (f - 5) / 3.0);
}

void shield_hit(Image& a, int f, int n) {
    const double t = (f + 1.0) / n;
    const double r = 10 + 10 * std::sin(t * PI * 0.5);
    std::vector<Vec2> hex;
    for (int i = 0; i < 6; ++i) hex.push_back(polar(r, i * PI / 3 + PI / 6));
    fill_polygon(a, hex, with_alpha(pal::WATER[2], static_cast<std::uint8_t>(150 * (1 - t * 0.6))));
    for (int i = 0; i < 6; ++i) {
        const Vec2 p = hex[static_cast<size_t>(i)], q = hex[static_cast<size_t>((i + 1) % 6)];
        thick_line(a, p.x, p.y, q.x, q.y, 1.0, pal::WATER[3]);
    }
    // Inner cells of the barrier.
    for (int i = 0; i < 6; ++i) {
        const Vec2 p = polar(r * 0.55, i * PI / 3 + PI / 6);
        line(a, static_cast<int>(C), static_cast<int>(C), static_cast<int>(p.x), static_cast<int>(p.y), pal::INK[4]);
    }
    if (f < 3) glow(a, C, C, 6 - f, pal::INK[4], 220);
    if (f > 4) fade(a, 1.0 - (f - 4) / 4.0);
}

// ----- Loops -----

void fire_loop(Image& a, int f, int n) {
    const double phase = static_cast<double>(f) / n;  // 0..1, wraps
    // Flame tongues: columns whose height follows looping noise.
    for (int x = 8; x < 42; ++x) {
        const double u = (x - C) / 17.0;
        const double base = 40 - 4 * u * u;
        double h = 28 * (1 - u * u);
        h += 5 * std::sin(x * 0.55 + phase * 2 * PI * 3);
        h += 3 * std::sin(x * 1.3 - phase * 2 * PI * 5);
        for (int y = static_cast<int>(base - h); y < base; ++y) {
            const double depth = (base - y) / std::max(1.0, h);  // 0 at the bottom .. 1 at the tip
            const double inner = std::abs(u) + depth * 0.6;
            Rgba c = pal::EMBER[1];
            if (inner < 0.95) c = pal::EMBER[2];
            if (inner < 0.7) c = pal::EMBER[3];
            if (inner < 0.45) c = pal::GOLD[1];
            if (inner < 0.25) c = pal::GOLD[2];
            a.set(x, y, c);
        }
    }
    // Embers rising on a looping path.
    for (int i = 0; i < 6; ++i) {
        const double p = std::fmod(phase * (i % 2 ? 2 : 1) + i / 6.0, 1.0);
        const int x = static_cast<int>(C + 12 * std::sin(i * 2.1 + p * 2 * PI));
        const int y = static_cast<int>(38 - p * 34);
        a.set(x, y, p < 0.5 ? pal::GOLD[2] : pal::EMBER[2]);
    }
    outline(a);
}

void frost_loop(Image& a, int f, int n) {
    const double phase = static_cast<double>(f) / n;
    const double spin = phase * PI / 3;  // a sixth of a turn per loop: the flake looks the same
    glow(a, C, C, 15 + 2 * std::sin(phase * 2 * PI), pal::WATER[2], 70);
    for (int arm = 0; arm < 6; ++arm) {
        const double ang = arm * PI / 3 + spin;
        const Vec2 tip = polar(16, ang);
        thick_line(a, C, C, tip.x, tip.y, 1.3, pal::WATER[3]);
        for (double along : {6.0, 11.0}) {
            const Vec2 b = polar(along, ang);
            for (double side : {-1.0, 1.0}) {
                const Vec2 e{b.x + 4 * std::cos(ang + side * PI / 3), b.y + 4 * std::sin(ang + side * PI / 3)};
                thick_line(a, b.x, b.y, e.x, e.y, 0.8, pal::WATER[2]);
            }
        }
    }
    fill_ellipse(a, C, C, 3, 3, pal::INK[4]);
    outline(a);
    // Glints orbiting the other way.
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = polar(21, -phase * 2 * PI + i * PI / 2);
        sparkle(a, static_cast<int>(p.x), static_cast<int>(p.y), pal::INK[4], (f / 4 + i) % 2);
    }
}

void vortex_loop(Image& a, int f, int n) {
    const double phase = static_cast<double>(f) / n;
    const double spin = phase * 2 * PI / 3;  // a third of a turn: the three arms meet their start
    for (int arm = 0; arm < 3; ++arm) {
        for (double t = 0; t < 1.0; t += 0.006) {
            const double ang = arm * 2 * PI / 3 + t * 2.4 * PI + spin;
            const double r = 2 + 19 * (1 - t);
            const Vec2 p = polar(r, ang);
            const double radius = 0.6 + 2.6 * (1 - t);
            fill_ellipse(a, p.x, p.y, radius, radius, pal::ARCANE[t < 0.35 ? 0 : (t < 0.7 ? 1 : 2)]);
        }
    }
    fill_ellipse(a, C, C, 3, 3, pal::ARCANE[2]);
    fill_ellipse(a, C - 0.5, C - 0.5, 1.5, 1.5, pal::INK[4]);
    outline(a);
    for (int i = 0; i < 5; ++i) {
        const double p = std::fmod(phase + i / 5.0, 1.0);
        const Vec2 q = polar(23 * (1 - p) + 2, i * 1.3 + p * 4 * PI / 3 + spin);
        a.set(static_cast<int>(q.x), static_cast<int>(q.y), pal::ARCANE[2]);
    }
}

void blade_loop(Image& a, int f, int n) {
    const double phase = static_cast<double>(f) / n;
    // A sword standing at a slant, a glint running up its edge, and a slash ring around it.
    const double ax = 14, ay = 38, bx = 37, by = 10;
    const double len = std::hypot(bx - ax, by - ay);
    const double ux = (bx - ax) / len, uy = (by - ay) / len, nx = -uy, ny = ux;
    auto at = [&](double t, double s) { return Vec2{ax + ux * t + nx * s, ay + uy * t + ny * s}; };
    const double bob = 1.2 * std::sin(phase * 2 * PI);
    Mask blade(CELL, CELL);
    blade.polygon({at(8, -2.6 + bob * 0), at(len - 3, -2.6), at(len + 1, 0), at(len - 3, 2.6), at(8, 2.6)});
    shade_mask(a, blade, pal::INK, 3, 0.9);
    Mask guard(CELL, CELL);
    guard.polygon({at(6, -6), at(8, -6), at(8, 6), at(6, 6)});
    shade_mask(a, guard, pal::GOLD, 1, 1.0);
    thick_line(a, at(0, 0).x, at(0, 0).y, at(6, 0).x, at(6, 0).y, 1.4, pal::WOOD[1]);
    // The glint.
    const double g = 8 + std::fmod(phase * 2, 1.0) * (len - 8);
    for (double d = -2; d <= 2; d += 0.5) {
        const Vec2 p = at(g + d, -1.8);
        a.set(static_cast<int>(p.x), static_cast<int>(p.y), pal::INK[4]);
    }
    outline(a);
    for (double ang = 0; ang < 2 * PI; ang += 0.05) {
        const double k = std::fmod(ang / (2 * PI) - phase + 1.0, 1.0);
        if (k > 0.3) continue;
        const Vec2 p = polar(21, ang);
        a.set(static_cast<int>(p.x), static_cast<int>(p.y), k < 0.15 ? pal::INK[4] : pal::INK[3]);
    }
}

void time_loop(Image& a, int f, int n) {
    const double phase = static_cast<double>(f) / n;
    shaded_ellipse(a, C, C, 18, 18, pal::GOLD, 1, 0.4);
    shaded_ellipse(a, C, C, 14.5, 14.5, pal::WOOD, 4, 0.6);
    for (int i = 0; i < 12; ++i) {
        const Vec2 p = polar(12, i * PI / 6);
        fill_rect(a, static_cast<int>(p.x), static_cast<int>(p.y), i % 3 == 0 ? 2 : 1, i % 3 == 0 ? 2 : 1, pal::WOOD[1]);
    }
    // The long hand goes round once per loop; the short hand points at a fixed hour.
    const Vec2 m = polar(11, -PI / 2 + phase * 2 * PI);
    thick_line(a, C, C, m.x, m.y, 0.7, pal::INK[1]);
    const Vec2 h = polar(7, -PI / 2 + 2 * PI / 3);
    thick_line(a, C, C, h.x, h.y, 1.0, pal::INK[0]);
    fill_ellipse(a, C, C, 1.6, 1.6, pal::EMBER[1]);
    outline(a);
    // Sand motes drifting round the rim.
    for (int i = 0; i < 6; ++i) {
        const Vec2 p = polar(21 + std::sin(phase * 2 * PI * 2 + i) * 1.5, phase * 2 * PI + i * PI / 3);
        a.set(static_cast<int>(p.x), static_cast<int>(p.y), pal::GOLD[2]);
    }
}

}  // namespace

void add_effect_painters(Painters& p) {
    p.add("assets/effects/blade.png", [] { return sheet(800, 100, 8, blade_hit); });
    p.add("assets/effects/time.png", [] { return sheet(800, 100, 8, time_hit); });
    p.add("assets/effects/shield.png", [] { return sheet(800, 100, 8, shield_hit); });
    p.add("assets/effects/fire.png", [] { return sheet(800, 800, 61, fire_loop); });
    p.add("assets/effects/vortex.png", [] { return sheet(800, 800, 61, vortex_loop); });
    p.add("assets/effects/frost.png", [] { return sheet(800, 1100, 86, frost_loop); });
    p.add("assets/effects/blade_detail.png", [] { return sheet(800, 600, 46, blade_loop); });
    p.add("assets/effects/time_detail.png", [] { return sheet(800, 1600, 121, time_loop); });
}

}  // namespace asset_gen
