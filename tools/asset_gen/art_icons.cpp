// Icons: the five reel icons, the fifteen charms, the coin, hearts, chests and the meta icons
// of the battle screen. Two file pixels per art pixel; each silhouette reads as a flat shape.
#include <cmath>
#include <iterator>
#include <numbers>

#include "tools/asset_gen/art_kit.hpp"
#include "tools/asset_gen/painters.hpp"

namespace asset_gen {
namespace {

// Paints the reel, charm and small interface icons in art pixels and registers a painter for each
// under its output path. A painter builds a shape as a Mask, shades or fills it into the image,
// and lets later shapes cover earlier ones, so drawing order is layering order. The call to
// outline comes once the silhouette stands, and marks meant to stay free of a border, such as
// sparkles and loose embers, follow it. The painters keep no shared state; add_icon_painters hands
// them to at_scale, which supplies the blank image at the file size divided by the scale.
constexpr int S = UI_SCALE;
constexpr double PI = std::numbers::pi;

// Image y grows downwards, so -PI / 2 points up and a growing angle turns clockwise on screen. The
// painters below rely on this for the placing and direction of arms, rays and arrows.
Vec2 polar(double cx, double cy, double r, double angle) { return {cx + r * std::cos(angle), cy + r * std::sin(angle)}; }

// ----- Reel icons (42 x 42 art) -----

void blade_icon(Image& a) {
    // A short sword from the lower left to the upper right.
    const double ax = 9, ay = 33, bx = 34, by = 8;
    // Here len is about 35.4, the unit vector along the sword is (0.71, -0.71) and the one across
    // it is (0.71, 0.71).
    const double len = std::hypot(bx - ax, by - ay);
    const double ux = (bx - ax) / len, uy = (by - ay) / len, nx = -uy, ny = ux;
    // Sword coordinates: t runs from the grip's end towards the tip, s across the blade, with
    // negative s on the upper-left side. For example at(8, 0) is about (14.7, 27.3). Changing the
    // two end points moves every part of the sword together.
    auto at = [&](double t, double s) { return Vec2{ax + ux * t + nx * s, ay + uy * t + ny * s}; };
    // Blade: from the guard (t = 8) to the tip.
    Mask blade(a.width(), a.height());
    // The sides run parallel at 3.2 either side of the axis until 4 short of len, then meet in a
    // point 1.5 beyond it.
    blade.polygon({at(8, -3.2), at(len - 4, -3.2), at(len + 1.5, 0), at(len - 4, 3.2), at(8, 3.2)});
    shade_mask(a, blade, pal::INK, 3, 0.9);
    // Edge highlight and fuller.
    for (double t = 9; t < len - 2; t += 0.5) {
        // At s = -2.6 the highlight lies just inside the upper-left edge at -3.2. A step of 0.5
        // along t moves about 0.35 pixels on each axis, so truncating to whole pixels leaves no
        // gaps.
        const Vec2 e = at(t, -2.6);
        a.set(static_cast<int>(e.x), static_cast<int>(e.y), pal::INK[4]);
        // The fuller ends 7 before len, ahead of the taper that starts at len - 4, so it does not
        // run into the point.
        if (t < len - 7) {
            const Vec2 f = at(t, 0.3);
            a.set(static_cast<int>(f.x), static_cast<int>(f.y), pal::INK[2]);
        }
    }
    // Guard, grip and pommel.
    Mask guard(a.width(), a.height());
    // The guard spans t = 6 to 8.5 while the blade starts at 8, so painting it second hides the
    // blade's square end.
    guard.polygon({at(6, -7.5), at(8.5, -7.5), at(8.5, 7.5), at(6, 7.5)});
    shade_mask(a, guard, pal::GOLD, 1, 1.0);
    thick_line(a, at(0, 0).x, at(0, 0).y, at(6, 0).x, at(6, 0).y, 1.6, pal::WOOD[1]);
    for (int i = 0; i < 3; ++i) {
        // Three bindings at t = 1.5, 3.5 and 5.5, all within the grip's 0 to 6.
        const Vec2 w = at(1.5 + i * 2, 0);
        a.set(static_cast<int>(w.x), static_cast<int>(w.y), pal::WOOD[3]);
    }
    shaded_ellipse(a, at(-1.5, 0).x, at(-1.5, 0).y, 2.6, 2.6, pal::GOLD, 1, 1.0);
    outline(a);
    // Drawn after the outline so that the sparkle gets no dark border.
    sparkle(a, 31, 7, pal::INK[4], 1);
}

// A teardrop flame: a round base drawn up into a pointed tip that leans a little.
std::vector<Vec2> flame_outline(double cx, double base_y, double r, double tip_y, double lean) {
    // The points go once round the shape: up the left side to the tip, down the right side, then
    // back along the rounded base. The result is one closed polygon without repeated corners.
    std::vector<Vec2> pts;
    // A quadratic Bezier curve: it starts at p0, ends at p1 and is pulled towards c without
    // touching it.
    auto bezier = [](Vec2 p0, Vec2 c, Vec2 p1, double t) {
        return Vec2{(1 - t) * (1 - t) * p0.x + 2 * (1 - t) * t * c.x + t * t * p1.x,
                    (1 - t) * (1 - t) * p0.y + 2 * (1 - t) * t * c.y + t * t * p1.y};
    };
    const Vec2 tip{cx + lean, tip_y};
    const Vec2 left{cx - r, base_y}, right{cx + r, base_y};
    // For the big flame (21, 27, 11, 2, 3) this side runs from (10, 27) to the tip (24, 2), pulled
    // towards (9.45, 10.75). The right side's control point sits further out and lower, at (33.65,
    // 13.25), so the two sides bulge unequally.
    for (int i = 0; i <= 16; ++i) pts.push_back(bezier(left, {cx - r * 1.05, tip_y + (base_y - tip_y) * 0.35}, tip, i / 16.0));
    // Starts at 1 because the tip is already in the list from the left side.
    for (int i = 1; i <= 16; ++i) pts.push_back(bezier(tip, {cx + r * 1.15, tip_y + (base_y - tip_y) * 0.45}, right, i / 16.0));
    // The lower half circle, from right to left, since a positive sine points down. Both ends are
    // skipped because the side curves have supplied them, which gives 17 + 16 + 15 = 48 points.
    for (int i = 1; i < 16; ++i) {
        const double ang = i * PI / 16;
        pts.push_back({cx + r * std::cos(ang), base_y + r * 0.95 * std::sin(ang)});
    }
    return pts;
}

void fire_icon(Image& a) {
    // A flame glows from within: flat layers, hottest in the middle, no top-left lighting.
    auto layer = [&](const std::vector<std::vector<Vec2>>& shapes, Rgba c) {
        // The shapes of one layer share a mask, so where tongues overlap they merge into a single
        // flat area.
        Mask m(a.width(), a.height());
        for (const auto& sh : shapes) m.polygon(sh);
        fill_mask(a, m, c);
    };
    // The layers must be painted from the outside in. The middle flame's radius shrinks 11, 8.5,
    // 6, 4, 2.2 while its tip drops from y = 2 through 7, 13 and 19 to 25, which leaves a rim of
    // each cooler tone showing. In the reverse order the big flame would cover the rest.
    layer({flame_outline(21, 27, 11, 2, 3), flame_outline(10, 31, 5, 13, -3), flame_outline(32, 30, 5, 11, 3)}, pal::EMBER[1]);
    layer({flame_outline(21, 28, 8.5, 7, 2), flame_outline(11, 31, 3, 19, -2), flame_outline(31, 30, 3, 17, 2)}, pal::EMBER[2]);
    layer({flame_outline(21, 29, 6, 13, 1)}, pal::EMBER[3]);
    layer({flame_outline(21, 31, 4, 19, 0.5)}, pal::GOLD[1]);
    layer({flame_outline(21, 32, 2.2, 25, 0)}, pal::GOLD[2]);
    outline(a);
    // Loose embers beside the tips, set after the outline so that they stay single bright pixels.
    a.set(9, 8, pal::EMBER[3]);
    a.set(33, 5, pal::GOLD[1]);
    a.set(34, 4, pal::GOLD[1]);
}

void frost_icon(Image& a) {
    const double cx = 21, cy = 21;
    for (int arm = 0; arm < 6; ++arm) {
        // Subtracting a quarter turn makes the first arm point straight up.
        const double ang = arm * PI / 3 - PI / 2;
        const Vec2 tip = polar(cx, cy, 17, ang);
        thick_line(a, cx, cy, tip.x, tip.y, 1.6, pal::WATER[2]);
        for (double along : {7.0, 12.0}) {
            const Vec2 base = polar(cx, cy, along, ang);
            // The inner pair of twigs is longer than the outer pair, so the flake narrows towards
            // its tips.
            const double len = along < 10 ? 5.0 : 3.5;
            for (double side : {-1.0, 1.0}) {
                // Twigs leave the arm at 60 degrees to either side, the same angle that separates
                // the arms, so they run parallel to the neighbouring arms.
                const Vec2 b = polar(base.x, base.y, len, ang + side * PI / 3);
                thick_line(a, base.x, base.y, b.x, b.y, 1.0, pal::WATER[2]);
            }
        }
    }
    // Light the upper-left arms, shade the lower-right ones.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // This pass retones whatever is solid, so it has to run while the image holds the bare
            // flake. After the hexagon or the outline it would recolour those too.
            if (!a.solid(x, y)) continue;
            // Signed distance along the falling diagonal, scaled by the square root of two. Pixel
            // (14, 14) gives -14 and turns light, (21, 21) gives 0 and keeps its tone, (27, 27)
            // gives 12 and turns dark.
            const double d = (x - cx) + (y - cy);
            if (d < -8) a.set(x, y, pal::WATER[3]);
            else if (d > 10) a.set(x, y, pal::WATER[1]);
        }
    std::vector<Vec2> hex;
    // The corners fall at 0, 60, 120 degrees and so on, halfway between the arms, so each arm
    // leaves through the middle of a side.
    for (int i = 0; i < 6; ++i) hex.push_back(polar(cx, cy, 4.5, i * PI / 3));
    shaded_polygon(a, hex, pal::WATER, 2, 1.0);
    a.set(20, 20, pal::INK[4]);
    outline(a);
    sparkle(a, 6, 8, pal::INK[4], 1);
    sparkle(a, 35, 33, pal::WATER[3], 1);
}

void time_icon(Image& a) {
    // An hourglass in a wooden frame, the sand running down.
    Mask glass(a.width(), a.height());
    // The points go clockwise from the upper left. The bulbs are 18 wide and the waist between y =
    // 20 and 22 is 4 wide.
    glass.polygon({{12, 8}, {30, 8}, {30, 11}, {23, 20}, {23, 22}, {30, 31}, {30, 34}, {12, 34}, {12, 31}, {19, 22},
                   {19, 20}, {12, 11}});
    fill_mask(a, glass, pal::WATER[3]);
    // Darkens the glass in the columns right of 26 and the rows below 31. It comes before the
    // sand, which then covers what it overlaps.
    for (int y = 9; y < 34; ++y)
        for (int x = 13; x < 30; ++x)
            if (glass.at(x, y) && (x > 26 || y > 31)) a.set(x, y, pal::WATER[2]);
    // Sand: a heap at the bottom, a little left above, a thin stream between.
    Mask sand_low(a.width(), a.height());
    sand_low.polygon({{13, 33}, {21, 26}, {29, 33}});
    sand_low.intersect(glass);
    shade_mask(a, sand_low, pal::GOLD, 1, 1.0);
    Mask sand_top(a.width(), a.height());
    // A plain rectangle is enough here: clipping it to the glass turns it into a funnel. Its top
    // row is cut to about x = 14 to 28, and by the waist it is only 4 wide.
    sand_top.rect(13, 14, 17, 7);
    sand_top.intersect(glass);
    shade_mask(a, sand_top, pal::GOLD, 1, 1.0);
    // The stream starts in the waist and ends at y = 27, one row below the heap's peak at 26, so
    // no gap shows between them.
    line(a, 21, 21, 21, 27, pal::GOLD[1]);
    // Glass glint.
    line(a, 14, 10, 16, 12, pal::INK[4]);
    line(a, 14, 32, 15, 31, pal::INK[4]);
    // Caps and posts.
    Mask wood(a.width(), a.height());
    // Caps and posts share one mask and are shaded as one frame. The caps end at y = 7 and begin
    // again at 34, so they close the glass at both ends.
    wood.rect(8, 4, 26, 4).rect(8, 34, 26, 4).rect(9, 8, 3, 26).rect(30, 8, 3, 26);
    shade_mask(a, wood, pal::WOOD, 2, 0.8);
    for (int x : {9, 31}) {
        a.set(x, 5, pal::GOLD[2]);
        a.set(x, 35, pal::GOLD[1]);
    }
    outline(a);
}

void vortex_icon(Image& a) {
    const double cx = 21, cy = 21;
    // A three-armed spiral, lightening towards its eye.
    for (int arm = 0; arm < 3; ++arm) {
        // One arm is a run of 250 overlapping discs from the rim (t = 0) inwards. At the rim a
        // step moves about 0.6 pixels against a disc radius of 3, so the arm has no gaps.
        // Enlarging the step would break it into dots.
        for (double t = 0; t < 1.0; t += 0.004) {
            // An arm turns 2.6 * PI, or 1.3 turns, on its way in. The three start a third of a
            // turn apart.
            const double ang = arm * 2 * PI / 3 + t * 2.6 * PI;
            // At t = 0.5 the disc sits 10.5 from the centre with radius 1.9 and takes the middle
            // tone. Position and thickness shrink together, so the arm tapers.
            const double r = 3 + 15 * (1 - t);
            const Vec2 p = polar(cx, cy, r, ang);
            const double radius = 0.8 + 2.2 * (1 - t);
            const int tone = t < 0.35 ? 0 : (t < 0.7 ? 1 : 2);
            fill_ellipse(a, p.x, p.y, radius, radius, pal::ARCANE[tone]);
        }
    }
    // Covers the inner ends of the arms, which stop about 3 from the centre.
    fill_ellipse(a, cx, cy, 4, 4, pal::ARCANE[2]);
    fill_ellipse(a, cx - 0.5, cy - 0.5, 2, 2, pal::INK[4]);
    outline(a);
    sparkle(a, 7, 9, pal::ARCANE[2], 1);
    sparkle(a, 35, 32, pal::ARCANE[2], 1);
    a.set(33, 8, pal::INK[4]);
}

// ----- Charms (48 x 48 art) -----

// Every charm hangs from a small brass ring, so the fifteen read as one family.
void hanging_ring(Image& a, double cx = 24) {
    ring(a, cx, 5, 3.2, 1.6, pal::GOLD[1]);
    a.set(static_cast<int>(cx) - 2, 3, pal::GOLD[2]);
    // The link ends at y = 10. Charms whose body starts lower extend it with their own line in the
    // same tone, as the echo coil does down to y = 17.
    line(a, static_cast<int>(cx), 8, static_cast<int>(cx), 10, pal::GOLD[0]);
}

// The glowing halo behind an evolved charm.
void evolved_halo(Image& a) {
    // Odd steps draw nothing, so 24 dots appear, alternating gold and arcane. The evolved charms
    // call this first, so that the ring and body paint over the dots, and their final outline
    // borders the dots that still show.
    for (int i = 0; i < 48; ++i) {
        const double ang = i * 2 * PI / 48;
        const Vec2 p = polar(24, 27, 20, ang);
        if (i % 2 == 0) fill_ellipse(a, p.x, p.y, 1.2, 1.2, i % 4 == 0 ? pal::GOLD[2] : pal::ARCANE[2]);
    }
}

void lightning(Image& a, std::vector<Vec2> pts, Rgba c, double r = 1.0) {
    // Comparing i + 1 with the size, rather than i with size - 1, keeps an empty list from
    // wrapping round the unsigned count. Fewer than two points draw nothing.
    for (size_t i = 0; i + 1 < pts.size(); ++i) thick_line(a, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, r, c);
}

void charm_blade_shard(Image& a) {
    hanging_ring(a);
    Mask shard(a.width(), a.height());
    // The upper point at (24, 10) touches the end of the ring's link, so the shard hangs from it.
    shard.polygon({{24, 10}, {33, 18}, {30, 30}, {26, 44}, {19, 31}, {15, 20}});
    shade_mask(a, shard, pal::INK, 3, 0.9);
    line(a, 24, 12, 24, 40, pal::INK[4]);
    line(a, 25, 14, 30, 27, pal::INK[2]);
    // Jagged break along the top.
    a.set(21, 14, CLEAR);
    // Both notches lie just inside the upper edges. They must be cleared before the outline runs,
    // so that it follows the chipped edge.
    a.set(27, 13, CLEAR);
    outline(a);
    sparkle(a, 18, 22, pal::INK[4], 1);
}

void charm_ember_jar(Image& a) {
    hanging_ring(a);
    Mask jar(a.width(), a.height());
    // Belly and neck go into one mask and are shaded as one piece of clay; the cord and cork then
    // cover the neck's lower and upper ends.
    jar.ellipse(24, 31, 12, 11).rect(18, 14, 12, 8);
    shade_mask(a, jar, pal::WOOD, 2, 0.6);
    // The cord round the neck and a cork.
    fill_rect(a, 17, 20, 14, 2, pal::WOOD[0]);
    fill_rect(a, 19, 11, 10, 4, pal::WOOD[3]);
    fill_rect(a, 19, 11, 10, 1, pal::WOOD[4]);
    // Embers glowing through a window.
    Mask window(a.width(), a.height());
    window.ellipse(24, 32, 7, 6);
    shade_mask(a, window, pal::EMBER, 2, 0.9);
    fill_ellipse(a, 23, 33, 3, 2.5, pal::GOLD[1]);
    a.set(22, 32, pal::GOLD[2]);
    outline(a);
    // Two sparks above the jar, left without a border because the outline is already drawn.
    a.set(33, 9, pal::EMBER[3]);
    a.set(36, 13, pal::EMBER[2]);
}

void charm_frost_needle(Image& a) {
    hanging_ring(a);
    // A long needle of ice, slanting, with an eye at its head and rime along its shaft.
    Mask needle(a.width(), a.height());
    needle.polygon({{19, 12}, {24, 11}, {32, 41}, {31, 44}, {29, 42}});
    shade_mask(a, needle, pal::WATER, 2, 0.9);
    // The eye goes over the needle's head. The last line of this function threads the link through
    // it after the outline, so the thread stays visible.
    ring(a, 21.5, 14, 2.2, 1.0, pal::WATER[1]);
    line(a, 22, 17, 29, 39, pal::WATER[3]);
    outline(a);
    // Only the first pair is spelled out; it fixes the element type of the list, and the other
    // braces convert to it.
    for (auto [x, y] : {std::pair{17, 24}, {33, 30}, {21, 36}, {35, 20}}) sparkle(a, x, y, pal::INK[4], 1);
    line(a, 24, 10, 23, 12, pal::GOLD[0]);
}

void charm_echo_coil(Image& a) {
    hanging_ring(a);
    // A copper spring lying across, with sound arcs off its ends.
    for (int i = 0; i < 6; ++i) {
        // The loops are 6.4 wide but 4.4 apart, so each overlaps the one before by 2 pixels and is
        // painted over it, which makes them read as one winding.
        const double x = 13 + i * 4.4;
        Mask loop(a.width(), a.height());
        loop.ellipse(x, 27, 3.2, 9);
        // The hole is cut out of the mask before shading, so the wire is shaded as a hollow loop
        // and the background shows through.
        Mask hole(a.width(), a.height());
        hole.ellipse(x, 27, 1.6, 7.2);
        for (int y = 0; y < a.height(); ++y)
            for (int xx = 0; xx < a.width(); ++xx)
                if (hole.at(xx, y)) loop.set(xx, y, false);
        shade_mask(a, loop, pal::WOOD, 3, 1.0);
    }
    line(a, 24, 10, 24, 17, pal::GOLD[0]);
    outline(a);
    for (int r = 0; r < 2; ++r) {
        // Arcs of radius 3.5 and 6.5 open to the right of x = 38 and, with PI added to the angle,
        // to the left of x = 10. They reach x = 44.5 and 3.5, inside the 48-pixel image.
        for (double ang = -0.8; ang <= 0.8; ang += 0.08) {
            const Vec2 p = polar(38, 27, 3.5 + r * 3, ang);
            a.set(static_cast<int>(p.x), static_cast<int>(p.y), pal::INK[4]);
            const Vec2 q = polar(10, 27, 3.5 + r * 3, PI + ang);
            a.set(static_cast<int>(q.x), static_cast<int>(q.y), pal::INK[4]);
        }
    }
}

void charm_return_impeller(Image& a) {
    hanging_ring(a);
    const double cx = 24, cy = 28;
    for (int blade = 0; blade < 4; ++blade) {
        const double ang = blade * PI / 2 + 0.3;
        Mask m(a.width(), a.height());
        // The outer corners are turned further round than the inner ones on the leading side only,
        // which gives the blade its sweep. The inner corners at radius 3 disappear under the hub
        // of radius 4.5.
        std::vector<Vec2> pts = {polar(cx, cy, 3, ang - 0.5), polar(cx, cy, 14, ang - 0.05), polar(cx, cy, 15, ang + 0.35),
                                 polar(cx, cy, 3, ang + 0.7)};
        m.polygon(pts);
        shade_mask(a, m, pal::INK, 3, 0.9);
    }
    shaded_ellipse(a, cx, cy, 4.5, 4.5, pal::GOLD, 1, 1.0);
    line(a, 24, 10, 24, 14, pal::GOLD[0]);
    outline(a);
    // A returning arrow round it.
    for (double ang = 0.3; ang < 1.6 * PI; ang += 0.03) {
        const Vec2 p = polar(cx, cy, 18.5, ang);
        a.set(static_cast<int>(p.x), static_cast<int>(p.y), pal::WATER[3]);
    }
    // The arc runs clockwise and stops at 288 degrees, about (29.7, 10.4). Its direction there is
    // mostly to the right, so an arrowhead pointing right fits it; another end angle would need a
    // turned head.
    const Vec2 head = polar(cx, cy, 18.5, 1.6 * PI);
    fill_polygon(a, {{head.x - 1, head.y - 3}, {head.x + 3, head.y}, {head.x - 1, head.y + 3}}, pal::WATER[3]);
}

void charm_double_reed(Image& a) {
    hanging_ring(a);
    for (int side = 0; side < 2; ++side) {
        // The first reed leans from upper right to lower left, the second the other way and on
        // top. They cross at x = 24, y = 28.5.
        const double x0 = side ? 18 : 30, x1 = side ? 30 : 18;
        Mask reed(a.width(), a.height());
        reed.line(x0, 13, x1, 44, 2.6);
        shade_mask(a, reed, pal::LEAF, 2, 0.9);
        for (int k = 1; k < 4; ++k) {
            // Joints at a quarter, half and three quarters of the reed. The middle one lands on
            // (24, 28) for both reeds and is covered by the binding drawn below.
            const double t = k / 4.0;
            const int x = static_cast<int>(x0 + (x1 - x0) * t), y = static_cast<int>(13 + 31 * t);
            a.set(x - 1, y, pal::LEAF[0]);
            a.set(x, y, pal::LEAF[0]);
            a.set(x + 1, y, pal::LEAF[0]);
        }
    }
    fill_rect(a, 20, 26, 8, 3, pal::WOOD[2]);
    fill_rect(a, 20, 26, 8, 1, pal::WOOD[3]);
    line(a, 24, 10, 24, 13, pal::GOLD[0]);
    outline(a);
    a.set(17, 13, pal::LEAF[4]);
    a.set(30, 13, pal::LEAF[4]);
}

void charm_tri_phase_ring(Image& a) {
    hanging_ring(a);
    Mask band(a.width(), a.height());
    band.ellipse(24, 29, 14, 14);
    Mask hole(a.width(), a.height());
    // Cutting the hole from the mask leaves a band from radius 9.5 to 14. The gems sit at 11.8,
    // about its middle.
    hole.ellipse(24, 29, 9.5, 9.5);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (hole.at(x, y)) band.set(x, y, false);
    shade_mask(a, band, pal::GOLD, 1, 1.0);
    const Ramp gems[3] = {pal::EMBER, pal::WATER, pal::LEAF};
    for (int i = 0; i < 3; ++i) {
        const Vec2 p = polar(24, 29, 11.8, -PI / 2 + i * 2 * PI / 3);
        // Counting the tone back from the ramp's size picks the last but one in each ramp, so
        // ramps of different lengths still work.
        shaded_ellipse(a, p.x, p.y, 3.6, 3.6, gems[i], gems[i].size - 2, 1.0);
        a.set(static_cast<int>(p.x) - 1, static_cast<int>(p.y) - 1, pal::INK[4]);
    }
    line(a, 24, 10, 24, 14, pal::GOLD[0]);
    outline(a);
}

void charm_overload_lamp(Image& a) {
    hanging_ring(a);
    // Lantern: a cap, a glass body with a glowing bulb, a base.
    Mask glass(a.width(), a.height());
    // Painted from back to front: flat glass, bulb, bright core, then the frame, whose posts cover
    // the glass at its sides.
    glass.rect(16, 17, 16, 20);
    fill_mask(a, glass, pal::GOLD[2]);
    shaded_ellipse(a, 24, 27, 5.5, 6.5, pal::EMBER, 3, 1.0);
    fill_ellipse(a, 23, 26, 3, 3.5, pal::GOLD[2]);
    Mask frame(a.width(), a.height());
    frame.rect(14, 13, 20, 4).rect(14, 37, 20, 4).rect(15, 17, 2, 20).rect(31, 17, 2, 20).rect(23, 17, 2, 2);
    shade_mask(a, frame, pal::INK, 2, 0.9);
    line(a, 24, 10, 24, 13, pal::GOLD[0]);
    outline(a);
    // Rays of the overload.
    for (int i = 0; i < 8; ++i) {
        const double ang = i * PI / 4;
        const Vec2 p = polar(24, 27, 17, ang), q = polar(24, 27, 21, ang);
        // Leaves out the ray that points straight up, which would start at y = 10 and run into the
        // hanging ring. The upper diagonals start at about y = 15 and stay.
        if (p.y < 12) continue;
        line(a, static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(q.x), static_cast<int>(q.y), pal::GOLD[1]);
    }
}

void charm_targeting_lens(Image& a) {
    hanging_ring(a);
    Mask rim(a.width(), a.height());
    // The rim is a full disc; the glass of radius 10 painted over it leaves 3 pixels showing.
    rim.ellipse(24, 27, 13, 13);
    shade_mask(a, rim, pal::GOLD, 1, 0.7);
    Mask lens(a.width(), a.height());
    lens.ellipse(24, 27, 10, 10);
    shade_mask(a, lens, pal::WATER, 2, 0.5);
    // Crosshair and a glare.
    for (int d = -8; d <= 8; ++d) {
        // Leaves one empty pixel on each side of the centre, so the aiming dot stands apart from
        // the cross.
        if (std::abs(d) < 2) continue;
        a.set(24 + d, 27, pal::EMBER[1]);
        a.set(24, 27 + d, pal::EMBER[1]);
    }
    a.set(24, 27, pal::EMBER[2]);
    line(a, 18, 22, 20, 20, pal::INK[4]);
    // The handle.
    Mask handle(a.width(), a.height());
    // The handle starts about 12.7 from the lens centre, just inside the rim's radius of 13, so
    // the two join without a gap.
    handle.line(33, 36, 39, 43, 2);
    shade_mask(a, handle, pal::WOOD, 2, 1.0);
    line(a, 24, 10, 24, 14, pal::GOLD[0]);
    outline(a);
}

void charm_arc_capacitor(Image& a) {
    hanging_ring(a);
    Mask body(a.width(), a.height());
    // The flat ellipses centred on the rectangle's top and bottom edges round it into a can from y
    // = 16 to 42.
    body.rect(16, 19, 16, 20).ellipse(24, 19, 8, 3).ellipse(24, 39, 8, 3);
    shade_mask(a, body, pal::WATER, 1, 0.7);
    fill_rect(a, 16, 25, 16, 2, pal::INK[3]);
    fill_rect(a, 16, 33, 16, 2, pal::INK[3]);
    // Terminals.
    fill_rect(a, 18, 13, 3, 5, pal::INK[3]);
    fill_rect(a, 27, 13, 3, 5, pal::INK[3]);
    outline(a);
    // Both bolts follow the outline, so they stay bright strokes instead of bordered shapes.
    lightning(a, {{19, 13}, {22, 8}, {25, 11}, {29, 7}}, pal::GOLD[2], 0.7);
    lightning(a, {{26, 22}, {21, 29}, {26, 30}, {21, 37}}, pal::GOLD[1], 0.8);
}

void charm_storm_blade_core(Image& a) {
    evolved_halo(a);
    hanging_ring(a);
    Mask core(a.width(), a.height());
    core.polygon({{24, 12}, {33, 27}, {24, 44}, {15, 27}});
    shade_mask(a, core, pal::WATER, 2, 0.8);
    Mask inner(a.width(), a.height());
    inner.polygon({{24, 18}, {29, 27}, {24, 37}, {19, 27}});
    shade_mask(a, inner, pal::ARCANE, 2, 1.0);
    // Blade shards orbiting.
    for (int i = 0; i < 3; ++i) {
        // The shards land at (37, 19.5), (24, 42) and (11, 19.5). The lowest one overlaps the
        // core's bottom point and is painted over it.
        const Vec2 p = polar(24, 27, 15, -PI / 6 + i * 2 * PI / 3);
        Mask shard(a.width(), a.height());
        shard.polygon({{p.x, p.y - 4}, {p.x + 2, p.y}, {p.x, p.y + 4}, {p.x - 2, p.y}});
        shade_mask(a, shard, pal::INK, 3, 1.0);
    }
    outline(a);
    lightning(a, {{20, 22}, {25, 26}, {22, 29}, {27, 33}}, pal::INK[4], 0.5);
}

void charm_solar_furnace(Image& a) {
    evolved_halo(a);
    hanging_ring(a);
    for (int i = 0; i < 12; ++i) {
        const double ang = i * PI / 6;
        Mask ray(a.width(), a.height());
        // A ray's base lies at radius 9, under the disc of radius 10 drawn next, so its flat root
        // is hidden.
        ray.polygon({polar(24, 28, 9, ang - 0.22), polar(24, 28, 16, ang), polar(24, 28, 9, ang + 0.22)});
        shade_mask(a, ray, pal::EMBER, 3, 1.0);
    }
    shaded_ellipse(a, 24, 28, 10, 10, pal::GOLD, 1, 0.8);
    // The furnace grate in the middle.
    fill_rect(a, 19, 25, 10, 7, pal::WOOD[0]);
    // Five bars one pixel wide, at x = 20 to 28, with a dark column of the grate left between
    // neighbours.
    for (int x = 20; x < 29; x += 2) fill_rect(a, x, 26, 1, 5, pal::EMBER[2]);
    outline(a);
}

void charm_absolute_zero_coil(Image& a) {
    evolved_halo(a);
    hanging_ring(a);
    Mask ice(a.width(), a.height());
    ice.polygon({{24, 12}, {35, 20}, {35, 36}, {24, 44}, {13, 36}, {13, 20}});
    shade_mask(a, ice, pal::WATER, 2, 0.6);
    for (int i = 0; i < 4; ++i) {
        const double y = 19 + i * 6;
        // The same slanting line is drawn twice, wide and then thin, so the second tone forms a
        // core inside the first. The four turns start 6 rows apart.
        thick_line(a, 16, y + 3, 32, y, 1.0, pal::INK[4]);
        thick_line(a, 16, y + 3, 32, y, 0.4, pal::WATER[3]);
    }
    // Snow core.
    for (int arm = 0; arm < 6; ++arm) {
        const Vec2 p = polar(24, 28, 4, arm * PI / 3);
        line(a, 24, 28, static_cast<int>(p.x), static_cast<int>(p.y), pal::INK[4]);
    }
    outline(a);
}

void charm_orvane_turbine(Image& a) {
    evolved_halo(a);
    hanging_ring(a);
    const double cx = 24, cy = 28;
    shaded_ellipse(a, cx, cy, 14, 14, pal::INK, 1, 0.6);
    for (int blade = 0; blade < 6; ++blade) {
        const double ang = blade * PI / 3;
        Mask m(a.width(), a.height());
        // A blade spans 0.9 radians at most while the blades are 1.05 apart, so strips of the dark
        // disc remain between them. The hub of radius 4 closes the middle.
        m.polygon({polar(cx, cy, 4, ang - 0.3), polar(cx, cy, 12.5, ang + 0.1), polar(cx, cy, 12, ang + 0.6),
                   polar(cx, cy, 4, ang + 0.5)});
        shade_mask(a, m, pal::GOLD, 1, 1.0);
    }
    shaded_ellipse(a, cx, cy, 4, 4, pal::ARCANE, 2, 1.0);
    outline(a);
}

void charm_thunder_sight(Image& a) {
    evolved_halo(a);
    hanging_ring(a);
    // A short telescope, a lightning bolt through its sight.
    Mask tube(a.width(), a.height());
    tube.line(13, 37, 34, 20, 4.2);
    shade_mask(a, tube, pal::INK, 2, 0.8);
    Mask band(a.width(), a.height());
    // The collar's ends lie on the tube's axis, and its half width of 4.8 against 4.2 makes it
    // stand out a little on both sides.
    band.line(20, 31.5, 23, 29, 4.8);
    shade_mask(a, band, pal::GOLD, 1, 1.0);
    shaded_ellipse(a, 34, 20, 4.5, 4.5, pal::WATER, 2, 1.0);
    outline(a);
    lightning(a, {{30, 11}, {26, 19}, {31, 20}, {24, 31}}, pal::GOLD[2], 0.9);
}

// ----- Small icons -----

void coin(Image& a) {
    // Radius 7 about (8, 8) leaves one pixel free on each side of the 16 x 16 image for the
    // outline.
    shaded_ellipse(a, 8, 8, 7, 7, pal::GOLD, 1, 0.5);
    ring(a, 8, 8, 5, 4, pal::GOLD[0]);
    // A little sprout stamped on it.
    line(a, 8, 6, 8, 10, pal::GOLD[0]);
    a.set(7, 6, pal::GOLD[0]);
    a.set(9, 7, pal::GOLD[0]);
    a.set(4, 4, pal::GOLD[2]);
    a.set(5, 3, pal::GOLD[2]);
    outline(a);
}

void heart(Image& a, bool full) {
    Mask m(a.width(), a.height());
    // Two discs and a triangle joined into one heart. Both states use this same mask, so the heart
    // keeps its shape and place when one picture replaces the other.
    m.ellipse(4.5, 5, 3.5, 3.5).ellipse(9.5, 5, 3.5, 3.5).polygon({{1.2, 6}, {12.8, 6}, {7, 12.5}});
    if (full) {
        shade_mask(a, m, pal::EMBER, 1, 0.8);
        a.set(3, 3, pal::INK[4]);
        a.set(4, 3, pal::EMBER[3]);
        outline(a);
    } else {
        // The empty heart stays flat and takes its own darker border tone, so it reads as a hollow
        // socket.
        fill_mask(a, m, pal::INK[1]);
        outline_with(a, pal::INK[0]);
        a.set(3, 4, pal::INK[2]);
    }
}

void chest(Image& a, bool open) {
    const int w = a.width();
    // Body.
    Mask body(w, a.height());
    body.rect(7, 24, 34, 18);
    shade_mask(a, body, pal::WOOD, 2, 0.5);
    for (int x = 7; x < 41; ++x) a.set(x, 32, pal::WOOD[1]);
    Mask bands(w, a.height());
    bands.rect(11, 24, 4, 18).rect(33, 24, 4, 18);
    shade_mask(a, bands, pal::GOLD, 1, 1.0);
    // Body and bands are the same for both states up to here. They are not yet outlined, which the
    // open branch depends on when it layers them over the lid.
    if (!open) {
        Mask lid(w, a.height());
        // The flat ellipse on top of the rectangle gives the lid its dome.
        lid.rect(6, 14, 36, 11).ellipse(24, 15, 18, 5);
        shade_mask(a, lid, pal::WOOD, 3, 0.6);
        Mask lid_bands(w, a.height());
        lid_bands.rect(11, 11, 4, 14).rect(33, 11, 4, 14);
        // The band rectangles start at y = 11, above the dome at their outer corners; clipping
        // them to the lid makes them follow its curve.
        lid_bands.intersect(lid);
        shade_mask(a, lid_bands, pal::GOLD, 1, 1.0);
        // The lock.
        Mask lock(w, a.height());
        // The lock covers y = 21 to 27 and so straddles the seam between lid and body.
        lock.rect(21, 21, 6, 7);
        shade_mask(a, lock, pal::GOLD, 1, 1.0);
        a.set(24, 24, pal::WOOD[0]);
        a.set(24, 25, pal::WOOD[0]);
        outline(a);
    } else {
        // The lid thrown back behind the chest, its inside dark; light and coins spilling out.
        Image back(w, a.height());
        Mask lid(w, a.height());
        lid.polygon({{6, 22}, {42, 22}, {44, 8}, {4, 8}});
        shade_mask(back, lid, pal::WOOD, 1, 0.6);
        Mask lid_inside(w, a.height());
        lid_inside.polygon({{9, 20}, {39, 20}, {41, 11}, {7, 11}});
        fill_mask(back, lid_inside, pal::WOOD[0]);
        Mask lid_bands(w, a.height());
        lid_bands.rect(11, 8, 4, 14).rect(33, 8, 4, 14);
        // The bands are cut to the lid and then set only where the dark inside is not, so they
        // show on the rim alone.
        lid_bands.intersect(lid);
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < w; ++x)
                if (lid_bands.at(x, y) && !lid_inside.at(x, y)) back.set(x, y, pal::GOLD[1]);
        // The lid gets its own outline before the body goes over it, which keeps a dark edge
        // between the two.
        outline(back);
        // The body was drawn first but belongs in front. It is set aside, the lid takes its place,
        // and the body is laid back on top.
        Image front = a;
        a = back;
        blit(a, front, 0, 0);
        // The dark opening fills the three rows directly above the body, and the coins then cover
        // part of it.
        fill_rect(a, 9, 21, 30, 3, pal::WOOD[0]);
        // Neighbouring coins are 4 apart and 4.8 wide, so they overlap, and alternate ones sit a
        // pixel lower to look like a heap.
        for (int i = 0; i < 7; ++i) shaded_ellipse(a, 12 + i * 4, 21 + (i % 2), 2.4, 2.4, pal::GOLD, 1, 1.0);
        outline(a);
        for (int i = 0; i < 6; ++i) {
            // The sparkles fan out about 60 degrees to either side of straight up, at distances
            // alternating between 12 and 16.
            const Vec2 p = polar(24, 20, 12 + (i % 2) * 4, -PI / 2 + (i - 2.5) * 0.42);
            sparkle(a, static_cast<int>(p.x), static_cast<int>(p.y), i % 2 ? pal::GOLD[2] : pal::GOLD[1], 1);
        }
    }
}

void resonance_core(Image& a) {
    // The core fills the region (6, 3) to (25, 23): a crystal in a brass setting.
    Mask setting(a.width(), a.height());
    // 15.5 plus or minus 9.5 and 13 plus or minus 10 give exactly the region named above; moving
    // or resizing the ellipse would leave it.
    setting.ellipse(15.5, 13, 9.5, 10);
    shade_mask(a, setting, pal::GOLD, 1, 0.6);
    Mask gem(a.width(), a.height());
    std::vector<Vec2> hex;
    // The extra PI / 6 turns the hexagon so that one corner points up and one down.
    for (int i = 0; i < 6; ++i) hex.push_back(polar(15.5, 13, 7.2, i * PI / 3 + PI / 6));
    gem.polygon(hex);
    shade_mask(a, gem, pal::ARCANE, 1, 0.9);
    Mask facet(a.width(), a.height());
    facet.polygon({{15.5, 8}, {19, 12}, {15.5, 17}, {12, 12}});
    shade_mask(a, facet, pal::WATER, 2, 1.0);
    a.set(13, 9, pal::INK[4]);
    a.set(14, 9, pal::INK[4]);
    outline(a);
}

void debt_seal(Image& a) {
    const double cx = 16, cy = 17;
    Mask wax(a.width(), a.height());
    for (int i = 0; i < 14; ++i) {
        // The lobes reach 14.5 from the centre and sit about 5.1 apart at a width of 6, so they
        // overlap. With the disc of radius 12 filling the middle, only their outer bumps show as a
        // wavy wax edge.
        const Vec2 p = polar(cx, cy, 11.5, i * 2 * PI / 14);
        wax.ellipse(p.x, p.y, 3, 3);
    }
    wax.ellipse(cx, cy, 12, 12);
    shade_mask(a, wax, pal::ARCANE, 1, 0.5);
    ring(a, cx, cy, 9, 8, pal::ARCANE[0]);
    // A clock face turned backwards: hands and an arrow running anticlockwise.
    line(a, 16, 17, 16, 10, pal::GOLD[1]);
    line(a, 16, 17, 11, 19, pal::GOLD[1]);
    fill_rect(a, 15, 16, 2, 2, pal::GOLD[2]);
    // A falling angle runs anticlockwise on screen: from the right, over the top, to the left.
    for (double ang = -0.2; ang > -2.4; ang -= 0.05) {
        const Vec2 p = polar(cx, cy, 6, ang);
        a.set(static_cast<int>(p.x), static_cast<int>(p.y), pal::ARCANE[2]);
    }
    outline(a);
}

void inverse_core(Image& a) {
    Mask gem(a.width(), a.height());
    gem.polygon({{16, 3}, {26, 12}, {22, 28}, {10, 28}, {6, 12}});
    shade_mask(a, gem, pal::ARCANE, 1, 0.8);
    Mask inner(a.width(), a.height());
    inner.polygon({{16, 8}, {21, 13}, {19, 23}, {13, 23}, {11, 13}});
    shade_mask(a, inner, pal::WATER, 2, 1.0);
    // An hourglass turned upside down, in gold.
    fill_polygon(a, {{13, 13}, {19, 13}, {16, 17}}, pal::GOLD[1]);
    // The two triangles meet in the point (16, 17); the different tones keep the halves apart.
    fill_polygon(a, {{16, 17}, {19, 21}, {13, 21}}, pal::GOLD[2]);
    outline(a);
    sparkle(a, 25, 5, pal::INK[4], 1);
}

void pointer(Image& a) {
    // A gloved hand pointing down at what the tutorial explains: a red cuff at the wrist, the
    // back of the hand with the thumb on the lit side, the knuckles of the curled fingers (the
    // gaps between them take the outline, which draws the creases) and the index finger, whose
    // tip sits on the middle column so that it meets the target's centre. Drawn from rows, so
    // that the small knuckles keep their exact pixels.
    static const char* const rows[] = {
        "............................",  //  0
        "............................",
        "............................",
        "............................",
        "............................",
        "............................",  //  5: the cuff covers rows 1 to 5
        "........################....",
        "......##################....",
        ".....####################...",
        "....#####################...",
        "...######################...",  // 10
        "...#######################..",
        "...########################.",
        "...########################.",
        "....#######################.",
        ".....############.####.####.",  // 15
        "......###########.####.###..",
        "........#########.####..##..",
        "..........#######..##.......",
        "...........######...........",
        "...........######...........",  // 20
        "...........######...........",
        "...........######...........",
        "...........######...........",
        "...........######...........",
        "...........######...........",  // 25
        "...........######...........",
        "...........######...........",
        "...........######...........",
        "...........######...........",
        "...........######...........",  // 30
        "...........######...........",
        "...........######...........",
        "............####............",
    };
    Mask hand(a.width(), a.height());
    // A row is read up to its terminating zero. The 34 rows fit the 28 x 35 image and leave its
    // last row free for the outline under the fingertip.
    for (int y = 0; y < static_cast<int>(std::size(rows)); ++y)
        for (int x = 0; rows[y][x] != 0; ++x)
            if (rows[y][x] == '#') hand.set(x, y);
    // Glove and cuff are drawn and outlined on separate images, so each keeps a full border of its
    // own. On one image the outline would follow their joint silhouette.
    Image glove(a.width(), a.height());
    shade_mask(glove, hand, pal::INK, 3, 0.6);
    // The thumb's crease and the light along the finger.
    const int crease[][2] = {{8, 9}, {8, 10}, {9, 11}, {9, 12}, {10, 13}};
    for (const auto& at : crease) glove.set(at[0], at[1], pal::INK[2]);
    // One column in from the finger's left edge at x = 11, and ending before the narrower tip.
    line(glove, 12, 19, 12, 31, pal::INK[4]);
    outline(glove);
    blit(a, glove, 0, 0);
    Mask cuff(a.width(), a.height());
    cuff.rect(9, 1, 14, 5);
    Image c(a.width(), a.height());
    shade_mask(c, cuff, pal::EMBER, 1, 0.9);
    outline(c);
    // The cuff goes on last, so its lower border lies over the top of the glove.
    blit(a, c, 0, 0);
    line(a, 10, 2, 21, 2, pal::EMBER[3]);
}

}  // namespace

void add_icon_painters(Painters& p) {
    // The ids become file names in the loop below, so renaming one changes the path of the picture
    // it writes.
    const std::vector<std::pair<const char*, void (*)(Image&)>> reels = {
        {"blade", blade_icon}, {"fire", fire_icon}, {"frost", frost_icon}, {"time", time_icon}, {"vortex", vortex_icon}};
    // The lambda copies the function pointer, so it does not depend on this local list, which ends
    // with the function.
    for (const auto& [id, fn] : reels)
        p.add(std::string("assets/ui/reels/") + id + ".png", [fn = fn] { return at_scale(84, 84, S, fn); });

    // Same scheme as the reels, at 96 file pixels or 48 art pixels a side. The charm painters use
    // fixed coordinates for that size, so another size here would not rescale them.
    const std::vector<std::pair<const char*, void (*)(Image&)>> charms = {
        {"blade_shard", charm_blade_shard},
        {"ember_jar", charm_ember_jar},
        {"frost_needle", charm_frost_needle},
        {"echo_coil", charm_echo_coil},
        {"return_impeller", charm_return_impeller},
        {"double_reed", charm_double_reed},
        {"tri_phase_ring", charm_tri_phase_ring},
        {"overload_lamp", charm_overload_lamp},
        {"targeting_lens", charm_targeting_lens},
        {"arc_capacitor", charm_arc_capacitor},
        {"storm_blade_core", charm_storm_blade_core},
        {"solar_furnace", charm_solar_furnace},
        {"absolute_zero_coil", charm_absolute_zero_coil},
        {"orvane_turbine", charm_orvane_turbine},
        {"thunder_sight", charm_thunder_sight},
    };
    for (const auto& [id, fn] : charms)
        p.add(std::string("assets/ui/charms/") + id + ".png", [fn = fn] { return at_scale(96, 96, S, fn); });

    p.add("assets/ui/icons/coin.png", [] { return at_scale(32, 32, S, coin); });
    // heart and chest take a second argument, so a small lambda fixes the state and gives at_scale
    // the one-argument form it is called with elsewhere.
    p.add("assets/town/ui/heart_full.png", [] { return at_scale(28, 28, S, [](Image& a) { heart(a, true); }); });
    p.add("assets/town/ui/heart_empty.png", [] { return at_scale(28, 28, S, [](Image& a) { heart(a, false); }); });
    p.add("assets/ui/daily/chest_closed.png", [] { return at_scale(96, 96, S, [](Image& a) { chest(a, false); }); });
    p.add("assets/ui/daily/chest_open.png", [] { return at_scale(96, 96, S, [](Image& a) { chest(a, true); }); });
    // The resonance core is drawn one file pixel per art pixel: the button cuts a 19 x 20 icon
    // out of it, an odd size no coarser grid would meet.
    p.add("assets/ui/meta/resonance_core.png", [] { return at_scale(32, 32, 1, resonance_core); });
    p.add("assets/ui/meta/time_debt_seal.png", [] { return at_scale(64, 64, S, debt_seal); });
    p.add("assets/ui/meta/inverse_time_core.png", [] { return at_scale(64, 64, S, inverse_core); });
    // The pointer is drawn at 56 x 70, the size the tutorial shows it at, so that no file pixel is
    // stretched more than another.
    p.add("assets/ui/meta/tutorial_pointer.png", [] { return at_scale(56, 70, S, pointer); });
}

}  // namespace asset_gen
