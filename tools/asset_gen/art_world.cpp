// The world outside the battle: the farm's water, grass, clouds and rocks, the ranch fence and
// trough, the beavers' home, the codex region pictures, the arrival guide's pictures and the
// full-screen backdrops of the pages. Four file pixels per art pixel, except the grass island,
// which the pages stretch three to five times and so is drawn one to one.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

#include "tools/asset_gen/art_kit.hpp"
#include "tools/asset_gen/painters.hpp"

namespace asset_gen {
namespace {

constexpr double PI = std::numbers::pi;
// Sizes handed to at_scale with this factor are file sizes. The painting function works on an
// image a quarter as wide and high, so a 72 x 72 fence arrives as 18 x 18. New file sizes should
// therefore be multiples of four.
constexpr int W4 = WORLD_SCALE;

// ----- Scene kit -----

// A sky from `top` to `bottom` tone in dithered bands.
void sky(Image& a, int y0, int y1, const std::vector<Rgba>& tones) {
    // The n tones make n - 1 dithered bands of equal height. Three tones over rows 0 to 24 give a
    // span of 12, with bands at 0-12 and 12-24. The list must hold at least one tone, because the
    // closing loop reads the last one.
    const int bands = static_cast<int>(tones.size());
    // Both max calls cover the edge cases. A single tone would otherwise divide by zero, and a
    // range shorter than its bands would give a span of 0. In the second case the bands can run
    // past y1.
    const int span = std::max(1, (y1 - y0) / std::max(1, bands - 1));
    for (int i = 0; i + 1 < bands; ++i) dither_band(a, y0 + i * span, y0 + (i + 1) * span, tones[static_cast<size_t>(i)], tones[static_cast<size_t>(i + 1)]);
    // Integer division may leave a few rows below the last band, and they take the last tone. With
    // a single tone no band is drawn, and this loop paints the whole range.
    for (int y = y0 + (bands - 1) * span; y < y1; ++y)
        for (int x = 0; x < a.width(); ++x) a.set(x, y, tones.back());
}

// Rolling hills from `base` down to `bottom` (the image's foot when negative).
void hills(Image& a, int base, double amplitude, Rgba top, Rgba body, std::uint32_t seed, int bottom = -1) {
    // With no bottom given the slope fills down to the foot, so anything lower in the scene, such
    // as a river or a meadow, has to be painted after the hills.
    if (bottom < 0) bottom = a.height();
    for (int x = 0; x < a.width(); ++x) {
        // The weights 0.6 and 0.4 add up to 1, so the crest stays within `amplitude` rows of
        // `base`. The seed only shifts the phase of the two waves; the same seed gives the same
        // skyline at any base.
        const double hgt = amplitude * (0.6 * std::sin(x * 0.08 + seed) + 0.4 * std::sin(x * 0.21 + seed * 2.0));
        const int y0 = static_cast<int>(base - hgt);
        for (int y = y0; y < bottom; ++y) a.set(x, y, y == y0 ? top : body);
    }
}

// Speckled ground from y0 to the foot of the image. It overwrites whatever is there, so water and
// objects standing on the ground come after it, unless the ground is meant to bury their lower
// edge.
void ground(Image& a, int y0, Ramp r, int tone, std::uint32_t seed) {
    for (int y = y0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Rgba c = r[tone];
            const std::uint32_t h = hash32(x, y, seed);
            // About one pixel in 13 goes a tone lighter and one in 17 of the rest a tone darker. A
            // hash divisible by both counts as lighter, because the tests are chained.
            if (h % 13 == 0) c = r[tone + 1];
            else if (h % 17 == 0) c = r[tone - 1];
            // The top row is set last so that the speckles cannot break the light edge.
            if (y == y0) c = r[tone + 1];
            a.set(x, y, c);
        }
}

// Water with a bright bank line on row y0. Later tests win over earlier ones, so long glints cover
// short ones and the bank line covers both.
void river(Image& a, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < a.width(); ++x) {
            Rgba c = pal::WATER[1];
            // Single pixels 11 apart, moved three columns left with each row down, which makes
            // them read as slanting ripples.
            if ((x + y * 3) % 11 == 0) c = pal::WATER[2];
            // Dividing x by 3 turns each hit into a run of three pixels, repeated every 27
            // columns. On the ninth row of the pattern, where y is a multiple of 9, the runs begin
            // at x = 0, 27, 54.
            if (((x / 3 + y) % 9 == 0) && y > y0) c = pal::WATER[3];
            if (y == y0) c = pal::WATER[3];
            a.set(x, y, c);
        }
}

// `base` is the row the trunk stands on, and everything scales with `size`. The trunk is painted
// first so that the crown, centred on its upper end, hides the cut top.
void tree(Image& a, double x, double base, double size) {
    part(a, rect_mask(a, static_cast<int>(x - size * 0.15), static_cast<int>(base - size), std::max(1, static_cast<int>(size * 0.3)),
                      static_cast<int>(size)),
         pal::WOOD, 1, 0.6);
    part(a, ellipse_mask(a, x, base - size, size * 0.6, size * 0.5), pal::LEAF, 2, 0.6);
    // A smaller, lighter clump up and to the left suggests light from that side. It has to follow
    // the main crown, which would cover it.
    part(a, ellipse_mask(a, x - size * 0.2, base - size * 1.2, size * 0.4, size * 0.35), pal::LEAF, 3, 0.7);
}

// `base` is the foot of the stem and `size` its height; the cap adds roughly half a size above
// that. The max keeps the stem of a tiny mushroom at least one pixel wide.
void mushroom(Image& a, double x, double base, double size, Ramp cap, int tone) {
    part(a, rect_mask(a, static_cast<int>(x - size * 0.2), static_cast<int>(base - size), std::max(1, static_cast<int>(size * 0.4)),
                      static_cast<int>(size)),
         pal::WOOD, 4, 0.8);
    Mask c = ellipse_mask(a, x, base - size, size * 0.8, size * 0.55);
    // Passing false clears the mask instead of filling it. Everything below the top of the stem is
    // removed, so the full ellipse becomes a domed cap with a flat underside.
    c.rect(0, static_cast<int>(base - size + 1), a.width(), a.height(), false);
    part(a, c, cap, tone, 0.6);
    a.set(static_cast<int>(x - size * 0.3), static_cast<int>(base - size * 1.3), pal::INK[4]);
}

// `base` is the ground row and `r` half the width of the lodge. `r` must be at least 0.5, because
// the ruin uses r * 2, cast to an integer, as a modulus.
void lodge(Image& a, double cx, double base, double r, int stage) {
    // A beaver lodge: a dome of sticks; stage 0 a ruin, 1 half built, 2 finished.
    if (stage == 0) {
        // The hash seed is fixed, so a ruin of a given size always has the same nine sticks. They
        // start within r of the centre and 2 to 5 rows above the base. Their horizontal reach
        // cycles through 6, 2 and -2 pixels, which crosses them over one another.
        for (int i = 0; i < 9; ++i) {
            const double x0 = cx - r + hash32(i, 0, 9) % static_cast<unsigned>(r * 2);
            const double y0 = base - 2 - (hash32(i, 1, 9) % 4);
            thick_line(a, x0, y0, x0 + 6 - (i % 3) * 4, y0 - 1 + (i % 2) * 2, 0.8, pal::WOOD[1 + (i % 2)]);
        }
        // The ruin is drawn straight into `a`, so this call is given the whole image, including
        // what was painted earlier. Details that should not take part in the outline belong after
        // the lodge.
        outline(a);
        return;
    }
    Mask dome = ellipse_mask(a, cx, base, r, r * 0.8);
    // Cutting the ellipse at the base row gives the dome its flat foot.
    dome.rect(0, static_cast<int>(base), a.width(), a.height(), false);
    // Half built means that the half right of cx is cleared. home_stages puts its scaffold over
    // this open side.
    if (stage == 1) dome.rect(static_cast<int>(cx), 0, a.width(), a.height(), false);
    // The dome gets a layer of its own so that the outline follows the dome alone and not the
    // scenery already in `a`.
    Image layer(a.width(), a.height());
    shade_mask(layer, dome, pal::WOOD, 2, 0.6);
    // Two sets of slanting marks make the weave of sticks. The first gives one dark pixel in seven
    // on each row: x = 0 on row 0, x = 2 on row 1. The second can only hit on rows divisible by 3,
    // where it marks every third pixel. The mask test keeps both inside the dome.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (dome.at(x, y) && ((x * 2 + y * 3) % 7 == 0 || (x * 3 - y * 2) % 9 == 0)) layer.set(x, y, pal::WOOD[1]);
    outline(layer);
    blit(a, layer, 0, 0);
    if (stage == 2) {
        Mask door = ellipse_mask(a, cx, base, r * 0.26, r * 0.42);
        // The door is cut at the same row as the dome, so the two share one ground line.
        door.rect(0, static_cast<int>(base), a.width(), a.height(), false);
        part(a, door, pal::WOOD, 0, 0.9);
        // The window scales with the lodge: about four pixels in radius at r = 33, but barely one
        // at r = 8. The dark pixel set after it marks its centre at either size.
        Mask window = ellipse_mask(a, cx + r * 0.52, base - r * 0.42, r * 0.12, r * 0.12);
        part(a, window, pal::GOLD, 1, 1.0);
        a.set(static_cast<int>(cx + r * 0.52), static_cast<int>(base - r * 0.42), pal::WOOD[0]);
    }
}

// Scatters `count` single pixels over the rows above y_max. Positions depend only on the index,
// the seed and the image size, so a rebuild gives the same picture. Two sparkles may land on the
// same pixel.
void sparkles(Image& a, int count, Rgba c, std::uint32_t seed, int y_max) {
    for (int i = 0; i < count; ++i) {
        const int x = static_cast<int>(hash32(i, 0, seed) % static_cast<unsigned>(a.width()));
        // A y_max of zero or less would make the modulus invalid, so it is raised to 1 and the
        // sparkles fall on row 0.
        const int y = static_cast<int>(hash32(i, 1, seed) % static_cast<unsigned>(std::max(1, y_max)));
        a.set(x, y, c);
    }
}

// A cave seen from inside: dark rock framing an opening, in the given accent.
void cave(Image& a, Ramp accent, std::uint32_t seed) {
    const int w = a.width(), h = a.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Dividing by 6 stretches the noise so that the rock shows blotches several pixels
            // wide instead of grain.
            const double n = fractal_noise(x / 6.0, y / 6.0, seed, 2);
            Rgba c = n > 0.55 ? pal::INK[1] : pal::INK[0];
            // A glow in the middle, fading outward in dithered steps.
            const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h * 0.55) / (h / 2.0);
            // Both offsets are divided by half the image size, so the glow is an ellipse that
            // follows the picture's proportions. Its centre lies at 55 percent of the height, a
            // little below the middle.
            const double d = std::sqrt(dx * dx + dy * dy);
            // The dither level grows toward the centre, where it reaches 18 here and 13 for the
            // inner glow. The inner test comes second so that the brighter accent replaces the
            // darker one.
            if (d < 0.75 && bayer(x, y, static_cast<int>((0.75 - d) * 24))) c = accent[0];
            if (d < 0.45 && bayer(x, y, static_cast<int>((0.45 - d) * 30))) c = accent[1];
            a.set(x, y, c);
        }
    for (int x = 0; x < w; ++x) {
        // Wave and hash together give between 0 and 8 rows of hanging rock. The sum cannot go
        // negative, since the sine takes away at most the 3 that is added.
        const int drip = static_cast<int>(3 + 3 * std::sin(x * 0.4 + seed) + (hash32(x, 0, seed) % 3));
        for (int y = 0; y < drip; ++y) a.set(x, y, pal::INK[0]);
    }
    // The floor takes the bottom eight rows. In the 48-row pictures it starts at row 40, which is
    // why things standing in a cave are placed around rows 40 to 42.
    ground(a, h - 8, pal::INK, 1, seed);
}

// ----- Farm scenery -----

Image cloud(int file_w, int file_h, std::uint32_t seed) {
    return at_scale(file_w, file_h, W4, [&](Image& a) {
        const int w = a.width(), h = a.height();
        Mask m(w, h);
        // Four to six puffs, depending on the seed: seed 1 gives five, seed 2 gives six, seed 6
        // gives four.
        const int puffs = 4 + static_cast<int>(seed % 3);
        for (int i = 0; i < puffs; ++i) {
            const double t = (i + 0.5) / puffs;
            // The sine makes the middle puffs larger than the outer ones. In a 48 x 21 cloud of
            // five puffs the ends have a radius near 7 and the middle one near 9.7, before the
            // hash adds 0 to 2.
            const double r = h * (0.28 + 0.18 * std::sin(t * PI)) + (hash32(i, 0, seed) % 3);
            // The centre sits r + 2 above the foot, so every puff ends on the same line however
            // large it is, and the cloud keeps a level underside.
            m.ellipse(w * (0.12 + 0.76 * t), h - r - 2, r * 1.1, r);
        }
        // A bar along the bottom joins the puffs and fills the notches between their round
        // undersides.
        m.rect(2, h - 5, w - 4, 3);
        Image layer(w, h);
        shade_mask(layer, m, pal::INK, 3, 0.6);
        // Clouds are lit white: lift every tone one step.
        for (Rgba& px : layer.pixels())
            if (px.a) px = lighter(px, 1);
        // The outline has to follow the lightening, or its pixels would be lifted with the rest.
        // The pass after it turns INK[1] into INK[2], which softens the dark edge; it changes any
        // pixel of that tone, not just those on the rim.
        outline(layer);
        for (Rgba& px : layer.pixels())
            if (px.a && px == pal::INK[1]) px = pal::INK[2];
        blit(a, layer, 0, 0);
    });
}

// Calm water: a deep base with a few short ripple dashes; repeats every `period` pixels.
Rgba water_pixel(int x, int y, int period) {
    // A plain % keeps the sign of a negative coordinate. Adding the period and reducing again
    // brings the result into 0 to period - 1, so the pattern also repeats left of and above the
    // origin.
    const int px = ((x % period) + period) % period, py = ((y % period) + period) % period;
    const int row = py / 4;
    // One dash of three pixels in every four rows, placed by the row's hash.
    const int dash = static_cast<int>(hash32(row, 0, 71) % static_cast<unsigned>(period));
    // Distance to the right of the dash's start, wrapped at the tile edge. With period 16 and a
    // dash starting at 15, the columns 15, 0 and 1 give 0, 1 and 2, so the dash continues in the
    // next tile without a break.
    const int along = ((px - dash) % period + period) % period;
    // The dash lies on the second row of its group of four. Its middle pixel is brightest in every
    // other group.
    if (py % 4 == 1 && along < 3) return along == 1 && row % 2 == 0 ? pal::WATER[3] : pal::WATER[2];
    // In every third group a single pixel trails below the dash, two columns past its last pixel.
    if (py % 4 == 2 && along == 4 && row % 3 == 0) return pal::WATER[2];
    return pal::WATER[1];
}

// The island occupies columns and rows 0 to 191 of the sheet, and three 64-pixel squares fill the
// other corners. The strips between those squares stay unpainted. The meadow is laid over the
// whole island first, and the shore pass then overwrites its rim and opens the corners.
Image grass_tiles() {
    return at_scale(256, 256, 1, [](Image& a) {
        // The island: 192 x 192, grass inside a sandy shore, rounded corners left open.
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 192; ++x) {
                // A soft meadow: one base tone, a few broad lighter patches, small tufts.
                const double n = value_noise(x / 24.0, y / 24.0, 3);
                Rgba c = pal::LEAF[2];
                // Only the peaks of the broad noise qualify, and the dither thins them, so a patch
                // blends into the base tone.
                if (n > 0.72 && bayer(x, y, 8)) c = pal::LEAF[3];
                // The hash is shared by a 2 x 2 block, and the parity test then keeps two diagonal
                // pixels of it. Light and dark tufts use opposite diagonals. The flowers are
                // tested last and replace a tuft on the same pixel.
                const std::uint32_t h = hash32(x / 2, y / 2, 5);
                if (h % 41 == 0 && (x + y) % 2 == 0) c = pal::LEAF[3];
                if (h % 53 == 1 && (x + y) % 2 == 1) c = pal::LEAF[1];
                if (hash32(x, y, 6) % 601 == 0) c = pal::INK[4];   // daisies
                if (hash32(x, y, 7) % 701 == 0) c = pal::GOLD[1];  // buttercups
                a.set(x, y, c);
            }
        // Shore band: 5 sand pixels and a dark wet line, wobbling.
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 192; ++x) {
                // Steps to the nearest side, 0 on the outermost row. The wobble is chosen per 8 x
                // 8 block, so the shore line shifts in short stretches and not pixel by pixel.
                const int d = std::min({x, y, 191 - x, 191 - y});
                const int wobble = static_cast<int>(hash32(x / 8, y / 8, 9) % 2);
                const int corner = 10;
                // How far the pixel reaches into the ten-pixel corner zone on each axis, 0 outside
                // it. Pixels farther than 10 from the arc's centre are opened: (0, 0) gives 10 and
                // 10, so 200 > 100 and it is cleared, while (3, 3) gives 7 and 7, so 98 and it
                // stays.
                const int dx = std::max(0, corner - std::min(x, 191 - x)), dy = std::max(0, corner - std::min(y, 191 - y));
                if (dx * dx + dy * dy > corner * corner) {
                    a.set(x, y, CLEAR);
                    continue;
                }
                // Inside a corner the distance is measured to the arc, so the shore bends with it.
                // Pixel (3, 3) has a root of 9.9, cut to 9, which leaves a distance of 1 although
                // it is 3 from either side. Where only one or neither of dx and dy is set, the
                // added 99 puts this value out of play and d decides.
                const int dd = std::min(d, corner - static_cast<int>(std::sqrt(dx * dx + dy * dy)) + (dx && dy ? 0 : 99));
                const int edge = std::min(d, dd);
                // Counted inward with wobble 0: row 0 is dark wood, rows 1 to 4 are sand and row 5
                // is the dark grass line. Wobble 1 adds one row of sand and moves the line to row
                // 6.
                if (edge < 1) a.set(x, y, pal::WOOD[1]);
                else if (edge < 5 + wobble) a.set(x, y, (x + y) % 5 ? pal::WOOD[4] : pal::WOOD[3]);
                else if (edge < 6 + wobble) a.set(x, y, pal::LEAF[0]);
            }
        // The plot patch at (192, 192): tilled earth in 2 x 2 pixels, a grass rim.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Halving the coordinates makes a 32 x 32 grid of doubled pixels. Furrows fall on
                // every fourth grid row.
                const int bx = x / 2, by = y / 2;
                const int d = std::min({bx, by, 31 - bx, 31 - by});
                Rgba c = (by % 4 == 0) ? pal::WOOD[0] : pal::WOOD[1];
                if (hash32(bx, by, 13) % 9 == 0) c = pal::WOOD[2];
                // The rim is painted after the furrows and clods so that it stays whole: two grid
                // cells of grass, then a dark ring of soil at distance 2.
                if (d < 2) c = d == 0 ? pal::LEAF[1] : pal::LEAF[2];
                if (d == 2) c = pal::WOOD[0];
                a.set(192 + x, 192 + y, c);
            }
        // The unused quarters: a plain grass swatch and a flower bed, so the sheet reads whole.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                // Top right is the plain grass swatch, bottom left the flower bed. One pair of
                // loops serves both, since they are the same size.
                a.set(192 + x, y, (x / 2 + y / 2) % 7 == 0 ? pal::LEAF[3] : pal::LEAF[2]);
                a.set(x, 192 + y, hash32(x / 2, y / 2, 17) % 5 == 0 ? pal::FUNGUS[2] : pal::LEAF[1]);
            }
    });
}

Image water_rocks() {
    // A strip of 256 x 16 art pixels holding sixteen frames side by side. Each frame is painted in
    // its own cell, so a wide ring cannot spill into its neighbour.
    return at_scale(1024, 64, W4, [](Image& a) {
        for (int f = 0; f < 16; ++f) {
            Image cell(16, 16);
            // Ripples spread from the rock, one ring born every eight frames.
            for (int k = 0; k < 2; ++k) {
                // A ring grows from radius 4 over sixteen frames, and the second runs half a cycle
                // ahead. At frame 0 they measure 4 and 7.5; at frame 8 they have changed places.
                // The value wraps exactly after frame 15, so the strip loops without a jump.
                const double r = 4 + std::fmod(f / 16.0 * 2 + k, 2.0) * 3.5;
                // The step of 0.05 radians is about half a pixel at radius 10, fine enough to
                // leave no gaps. The 0.45 flattens the circle as if seen from above at a slant.
                for (double ang = 0; ang < 2 * PI; ang += 0.05) {
                    const int x = static_cast<int>(8 + r * std::cos(ang)), y = static_cast<int>(10 + r * 0.45 * std::sin(ang));
                    // Rings fade as they grow: bright below radius 7, dimmer below 10, then gone.
                    // The first ring disappears in frames 14 and 15 this way.
                    if (r < 10) cell.set(x, y, r < 7 ? pal::WATER[3] : pal::WATER[2]);
                }
            }
            Mask rock(16, 16);
            rock.ellipse(8, 8.5, 5, 4).ellipse(6, 9.5, 4, 2.5);
            // The rock goes over the rings, so they seem to come out from behind and beneath it.
            // The moss pixels sit on top of the rock.
            part(cell, rock, pal::INK, 2, 0.6);
            cell.set(6, 5, pal::LEAF[3]);
            cell.set(7, 5, pal::LEAF[2]);
            cell.set(9, 6, pal::LEAF[2]);
            blit(a, cell, f * 16, 0);
        }
    });
}

// ----- Ranch scenery -----

void fence_post(Image& a, int x, int y) {
    part(a, rect_mask(a, x, y, 4, 8), pal::WOOD, 2, 0.7);
    a.set(x + 1, y + 1, pal::WOOD[4]);
}

// A kind that is neither horizontal nor one of the two vertical ones is drawn as a corner, and an
// unknown name therefore comes out like fence_corner_tl.
Image fence(const std::string& kind) {
    return at_scale(72, 72, W4, [&](Image& a) {
        // 18 x 18 art: rails run through the middle, posts where segments meet.
        const bool horizontal = kind == "fence_horizontal";
        const bool vertical = kind == "fence_vertical" || kind == "fence_vertical_right";
        const bool corner = !horizontal && !vertical;
        // "Open" here means that the rail runs out to that side. Corner tl has neither flag, so
        // its rails go right and down; br has both, so they go left and up.
        const bool left_open = corner && (kind == "fence_corner_tr" || kind == "fence_corner_br");
        const bool top_open = corner && (kind == "fence_corner_bl" || kind == "fence_corner_br");
        // The rail rows, 6-7 and 11-12, are the same for straight pieces and corners. Together
        // with rails that reach the tile edge, this is what makes neighbouring tiles join.
        auto rail_h = [&](int x0, int x1) {
            part(a, rect_mask(a, x0, 6, x1 - x0, 2), pal::WOOD, 3, 0.9);
            part(a, rect_mask(a, x0, 11, x1 - x0, 2), pal::WOOD, 3, 0.9);
        };
        auto rail_v = [&](int y0, int y1) {
            part(a, rect_mask(a, 7, y0, 2, y1 - y0), pal::WOOD, 3, 0.9);
            part(a, rect_mask(a, 10, y0, 2, y1 - y0), pal::WOOD, 2, 0.9);
        };
        if (horizontal) {
            rail_h(0, 18);
            // Posts come after the rails and span rows 5 to 12, so they cover both rails.
            fence_post(a, 1, 5);
            fence_post(a, 13, 5);
        } else if (vertical) {
            rail_v(0, 18);
            fence_post(a, 7, 1);
            fence_post(a, 7, 10);
            // The right-hand variant is the mirrored left one, so its brighter rail ends up on the
            // other side. It follows any change made to the left one.
            if (kind == "fence_vertical_right") a = flipped_x(a);
        } else {
            // The rails stop at the middle, and the single post covers columns 7 to 10 there,
            // hiding where they meet.
            rail_h(left_open ? 0 : 9, left_open ? 9 : 18);
            rail_v(top_open ? 0 : 9, top_open ? 9 : 18);
            fence_post(a, 7, 5);
        }
    });
}

Image feed_trough() {
    return at_scale(160, 96, W4, [](Image& a) {
        // The legs go first so that the box, which reaches down to row 18, covers their upper
        // ends.
        for (int side = 0; side < 2; ++side) part(a, rect_mask(a, side ? 32 : 4, 14, 4, 9), pal::WOOD, 1, 0.9);
        Mask box(a.width(), a.height());
        box.polygon({{2, 6}, {38, 6}, {35, 18}, {5, 18}});
        part(a, box, pal::WOOD, 2, 0.5);
        fill_rect(a, 5, 7, 30, 3, pal::WOOD[0]);  // the hollow, where the feed lies
        for (int x = 6; x < 34; x += 7) line(a, x, 11, x + 1, 17, pal::WOOD[1]);
        line(a, 3, 6, 37, 6, pal::WOOD[4]);
    });
}

// ----- The beavers' home -----

Image home_stages() {
    // Three cells of 80 x 80 side by side, in the order ruin, half built, finished. Each stage is
    // painted in a separate cell because some steps outline the whole image they are given.
    return at_scale(960, 320, W4, [](Image& a) {
        for (int stage = 0; stage < 3; ++stage) {
            Image cell(80, 80);
            // A patch of riverbank under every stage.
            Mask bank(80, 80);
            bank.ellipse(40, 64, 38, 13);
            part(cell, bank, pal::LEAF, 2, 0.5);
            if (stage == 0) {
                Mask pond(80, 80);
                pond.ellipse(38, 62, 22, 7);
                Image layer(80, 80);
                for (int y = 0; y < 80; ++y)
                    for (int x = 0; x < 80; ++x)
                        if (pond.at(x, y)) layer.set(x, y, water_pixel(x, y, 16));
                outline(layer);
                blit(cell, layer, 0, 0);
                lodge(cell, 40, 64, 26, 0);
                thick_line(cell, 16, 52, 30, 58, 1.4, pal::WOOD[1]);
                thick_line(cell, 52, 50, 62, 57, 1.2, pal::WOOD[2]);
                mushroom(cell, 64, 62, 6, pal::FUNGUS, 1);
            } else {
                lodge(cell, 38, 66, 33, stage);
                if (stage == 1) {
                    // Scaffold poles, a pile of logs and a saw.
                    for (int x : {42, 54, 66}) line(cell, x, 26, x - 2, 66, pal::WOOD[3]);
                    line(cell, 40, 38, 68, 38, pal::WOOD[3]);
                    line(cell, 40, 52, 68, 52, pal::WOOD[3]);
                    // Logs at x = 10, 16 and 22; the middle one is raised by four rows to lie on
                    // the other two.
                    for (int i = 0; i < 3; ++i) part(cell, ellipse_mask(cell, 10 + i * 6, 70 - (i == 1) * 4, 3.5, 3), pal::WOOD, 3, 0.8);
                    outline(cell);
                } else {
                    for (int i = 0; i < 5; ++i)
                        part(cell, ellipse_mask(cell, 6 + i * 7.0 + (i > 2) * 38, 72 - (i % 2), 2, 2), i % 2 ? pal::FUNGUS : pal::GOLD, 2, 1.0);
                    // Smoke curling from the top.
                    for (int i = 0; i < 4; ++i) fill_ellipse(cell, 44 + i * 2, 30 - i * 6, 1.8 + i * 0.5, 1.8 + i * 0.4, pal::INK[3]);
                    tree(cell, 70, 62, 14);
                }
            }
            blit(a, cell, stage * 80, 0);
        }
    });
}

// ----- Pictures: codex regions and the arrival guide (80 x 48 art) -----

using Scene = std::function<void(Image&)>;

// Runs any scene on an 80 x 48 canvas. The frame is drawn after the scene, so scenes may paint up
// to or over the edge, but whatever lies on the outermost pixels is lost.
Image picture(const Scene& scene) {
    return at_scale(320, 192, W4, [&](Image& a) {
        scene(a);
        // A thin frame so the pictures sit well on any panel.
        for (int x = 0; x < a.width(); ++x) {
            a.set(x, 0, pal::INK[0]);
            a.set(x, a.height() - 1, pal::INK[0]);
        }
        for (int y = 0; y < a.height(); ++y) {
            a.set(0, y, pal::INK[0]);
            a.set(a.width() - 1, y, pal::INK[0]);
        }
    });
}

void day_sky(Image& a, int horizon) { sky(a, 0, horizon, {pal::WATER[2], pal::WATER[3], pal::INK[4]}); }

void farm_scene(Image& a) {
    day_sky(a, 24);
    // The hills reach the foot of the picture and so double as the field under the crop rows.
    hills(a, 24, 3, pal::LEAF[3], pal::LEAF[2], 2);
    // Rows of crops and a farmhouse.
    for (int row = 0; row < 4; ++row)
        for (int x = 4 + row; x < 50; x += 5) {
            a.set(x, 32 + row * 4, pal::LEAF[3]);
            a.set(x + 1, 33 + row * 4, pal::EMBER[2]);
            line(a, 2, 34 + row * 4, 52, 34 + row * 4, pal::WOOD[1]);
        }
    part(a, rect_mask(a, 56, 22, 16, 12), pal::WOOD, 3, 0.6);
    // The roof follows the wall and overlaps its top, which leaves no gap under the eaves.
    part(a, Mask(a.width(), a.height()).polygon({{54, 23}, {64, 15}, {74, 23}}), pal::EMBER, 1, 0.7);
    part(a, rect_mask(a, 62, 27, 4, 7), pal::WOOD, 1, 0.9);
    tree(a, 12, 24, 8);
}

void ranch_scene(Image& a) {
    day_sky(a, 20);
    hills(a, 22, 2, pal::LEAF[3], pal::LEAF[2], 5);
    // The hills already fill down to the foot, so the stream has to be painted over them. Fence
    // and animals stand above row 38 on the grass that remains.
    river(a, 38, 48);
    for (int x = 2; x < 78; x += 6) {
        fill_rect(a, x, 27, 1, 6, pal::WOOD[1]);
        line(a, x, 29, x + 6, 29, pal::WOOD[3]);
    }
    // A cow and a sheep grazing.
    part(a, ellipse_mask(a, 24, 33, 6, 3.5), pal::INK, 4, 0.6);
    fill_ellipse(a, 23, 32, 2, 1.5, pal::INK[1]);
    part(a, ellipse_mask(a, 17, 32, 2.5, 2.2), pal::INK, 4, 0.7);
    part(a, ellipse_mask(a, 50, 33, 5, 3.5), pal::INK, 4, 0.7);
    part(a, ellipse_mask(a, 45, 32, 2, 2), pal::INK, 1, 0.8);
}

void town_scene(Image& a) {
    day_sky(a, 18);
    river(a, 34, 48);
    ground(a, 22, pal::LEAF, 2, 7);
    // The ground runs to the foot, so this call brings the water back from row 36 on. Lodges with
    // bases at 34 and 33 stand on the strip of bank above it, and the pier lies along the
    // waterline.
    river(a, 36, 48);
    lodge(a, 22, 34, 10, 2);
    lodge(a, 52, 33, 8, 2);
    tree(a, 70, 30, 9);
    part(a, rect_mask(a, 34, 36, 12, 2), pal::WOOD, 3, 0.9);  // a little pier
    fill_ellipse(a, 60, 42, 2, 1.3, pal::GOLD[1]);              // the rubber duck
}

// Shared base for the mushroom caves. The cave fills the canvas and so comes first; the mushrooms
// stand on row 41, just inside its floor, and the sparkles stay in the upper 30 rows.
void fungus_zone(Image& a, Ramp cap, int tone, Ramp accent, std::uint32_t seed) {
    cave(a, accent, seed);
    for (int i = 0; i < 6; ++i) {
        // Spacing of 13 plus a shift of 0 to 4 keeps the stems between columns 6 and 75. Heights
        // run from 4 to 8.
        const double x = 6 + i * 13 + (hash32(i, 0, seed) % 5);
        mushroom(a, x, 41, 4 + (hash32(i, 1, seed) % 5), cap, tone);
    }
    sparkles(a, 14, cap[cap.size - 1], seed, 30);
}

// Each case starts with a cave or a sky that lays the background, and everything after it is
// painted on top. Zone 12 has no case of its own and uses the default, as would any number outside
// 1 to 11.
void zone_picture(Image& a, int zone) {
    switch (zone) {
        case 1:  // the fungus outpost: a tent by a campfire among pink mushrooms
            fungus_zone(a, pal::FUNGUS, 1, pal::EMBER, 1);
            part(a, Mask(a.width(), a.height()).polygon({{30, 40}, {40, 26}, {50, 40}}), pal::WOOD, 3, 0.6);
            fill_polygon(a, {{38, 40}, {40, 33}, {42, 40}}, pal::WOOD[0]);
            fill_ellipse(a, 56, 39, 2, 2, pal::GOLD[1]);
            a.set(56, 36, pal::EMBER[3]);
            break;
        case 2:  // the mirror-fungus corridor: glassy teal caps
            fungus_zone(a, pal::WATER, 2, pal::WATER, 2);
            for (int i = 0; i < 4; ++i) fill_polygon(a, {{10.0 + i * 18, 12}, {12.0 + i * 18, 8}, {14.0 + i * 18, 12}, {12.0 + i * 18, 16}}, pal::WATER[3]);
            break;
        case 3:  // the echo rift: a chasm with rings of sound
            cave(a, pal::WATER, 3);
            fill_polygon(a, {{30, 48}, {36, 20}, {44, 20}, {50, 48}}, pal::INK[0]);
            // The rings have horizontal radii of 6, 11 and 16. The comparison adds 1 for the
            // first, so the innermost ring is the brightest.
            for (int r = 0; r < 3; ++r) ring(a, 40, 22, 6 + r * 5, 5 + r * 5, pal::WATER[2 + (r == 0)]);
            break;
        case 4:  // the reverb mirror realm: crystal spires in violet
            cave(a, pal::ARCANE, 4);
            for (int i = 0; i < 7; ++i) {
                // Spires are 10 to 23 rows high and all end on row 42, two rows into the cave
                // floor.
                const double x = 5 + i * 11.5, h = 10 + (hash32(i, 0, 4) % 14);
                part(a, Mask(a.width(), a.height()).polygon({{x - 3, 42}, {x, 42 - h}, {x + 3, 42}}), i % 2 ? pal::ARCANE : pal::WATER, 2, 0.9);
            }
            break;
        case 5:  // the old school courtyard at dusk
            sky(a, 0, 26, {pal::ARCANE[1], pal::EMBER[2], pal::GOLD[1]});
            part(a, rect_mask(a, 8, 10, 40, 20), pal::INK, 3, 0.5);
            for (int x = 11; x < 46; x += 6) fill_rect(a, x, 14, 3, 4, pal::GOLD[2]);
            ground(a, 30, pal::WOOD, 3, 5);
            part(a, rect_mask(a, 62, 14, 2, 18), pal::INK, 3, 0.8);
            part(a, rect_mask(a, 57, 12, 10, 6), pal::INK, 4, 0.7);
            ring(a, 62, 20, 2.2, 1.2, pal::EMBER[1]);
            break;
        case 6:  // the grey court: a japanese room in grey light
            // The background covers all 48 rows, because the panels are 10 wide at steps of 12 and
            // leave gaps through which it shows.
            sky(a, 0, 48, {pal::INK[2], pal::INK[3]});
            for (int x = 4; x < 76; x += 12) {
                part(a, rect_mask(a, x, 8, 10, 24), pal::WOOD, 4, 0.3);
                for (int y = 10; y < 32; y += 5) line(a, x + 1, y, x + 9, y, pal::WOOD[2]);
            }
            ground(a, 32, pal::LEAF, 3, 6);
            for (int x = 0; x < 80; x += 9) line(a, x, 32, x, 47, pal::LEAF[0]);
            break;
        case 7:  // the shell breeding grounds: nests of shells in a green cave
            cave(a, pal::LEAF, 7);
            for (int i = 0; i < 4; ++i) {
                const double x = 12 + i * 18;
                part(a, ellipse_mask(a, x, 40, 7, 3), pal::GOLD, 0, 0.7);
                part(a, ellipse_mask(a, x, 36, 5, 4), pal::EMBER, 1, 0.6);
            }
            break;
        case 8:  // the hatching room: warm eggs with clock faces
            sky(a, 0, 48, {pal::WOOD[1], pal::EMBER[1]});
            for (int i = 0; i < 5; ++i) {
                const double x = 10 + i * 15;
                part(a, ellipse_mask(a, x, 34, 5, 7), pal::WOOD, 4, 0.6);
                ring(a, x, 34, 2.5, 1.8, pal::GOLD[0]);
            }
            // The floor is painted after the eggs. They reach down to about row 41, so its first
            // rows cover their undersides and the eggs look bedded in.
            ground(a, 40, pal::GOLD, 0, 8);
            break;
        case 9:  // the old mine supply station: rails, a cart, a lantern
            cave(a, pal::GOLD, 9);
            for (int x = 0; x < 80; x += 4) fill_rect(a, x, 42, 2, 2, pal::WOOD[1]);
            line(a, 0, 41, 79, 41, pal::INK[3]);
            part(a, Mask(a.width(), a.height()).polygon({{30, 30}, {50, 30}, {47, 40}, {33, 40}}), pal::INK, 2, 0.6);
            for (int i = 0; i < 3; ++i) fill_ellipse(a, 36 + i * 4, 29, 2, 2, pal::INK[1 + (i % 2)]);
            fill_ellipse(a, 14, 18, 2, 3, pal::GOLD[2]);
            line(a, 14, 10, 14, 15, pal::INK[2]);
            break;
        case 10:  // the swallowing depths: a fleshy pink cave like a throat
            cave(a, pal::FUNGUS, 10);
            // Upper and lower teeth have the same spacing, but the lower ones are shifted four
            // columns and are a tone darker, so the two rows do not mirror each other. The last
            // tooth in each runs past the right edge.
            for (int i = 0; i < 6; ++i) fill_polygon(a, {{i * 14.0, 0}, {i * 14.0 + 7, 12}, {i * 14.0 + 14, 0}}, pal::FUNGUS[1]);
            for (int i = 0; i < 6; ++i) fill_polygon(a, {{i * 14.0 + 4, 48}, {i * 14.0 + 11, 36}, {i * 14.0 + 18, 48}}, pal::FUNGUS[0]);
            break;
        case 11:  // the twin-shield corridor: a long hall with shield banners
            sky(a, 0, 48, {pal::INK[1], pal::INK[2]});
            for (int x = 6; x < 80; x += 16) {
                part(a, rect_mask(a, x, 4, 4, 40), pal::INK, 3, 0.6);
                // Columns are 16 apart, so x % 32 is 6 for every second one. The banners at 6, 38
                // and 70 are gold, those at 22 and 54 violet.
                part(a, ellipse_mask(a, x + 10, 18, 4, 5), x % 32 == 6 ? pal::GOLD : pal::ARCANE, 1, 0.6);
            }
            ground(a, 40, pal::INK, 2, 11);
            break;
        default:  // the phase core: a glowing machine heart
            cave(a, pal::WATER, 12);
            part(a, rect_mask(a, 28, 10, 24, 30), pal::INK, 2, 0.5);
            part(a, ellipse_mask(a, 40, 24, 7, 7), pal::ARCANE, 1, 0.7);
            fill_ellipse(a, 40, 24, 3, 3, pal::WATER[3]);
            // The cables fan out: they leave the machine three rows apart and end five rows apart,
            // each reaching six columns farther than the one before.
            for (int i = 0; i < 4; ++i) line(a, 28 - i * 6, 16 + i * 5, 28, 20 + i * 3, pal::WATER[2]);
            for (int i = 0; i < 4; ++i) line(a, 52, 20 + i * 3, 58 + i * 6, 16 + i * 5, pal::ARCANE[2]);
            break;
    }
}

// Also used outside the story: picture 3 serves as the station art and as the base of the daily
// intro, so a change to the default case shows in all three.
void story_picture(Image& a, int n) {
    switch (n) {
        case 0:  // the hero comes out of the cave to the river
            sky(a, 0, 20, {pal::WATER[2], pal::WATER[3]});
            hills(a, 22, 3, pal::LEAF[3], pal::LEAF[2], 3);
            part(a, ellipse_mask(a, 14, 36, 14, 16), pal::INK, 1, 0.5);
            fill_ellipse(a, 16, 40, 7, 9, pal::INK[0]);
            // The river comes after the rock and the cave mouth and cuts both off at row 40, so
            // the cave seems to open onto the bank.
            river(a, 40, 48);
            part(a, rect_mask(a, 30, 28, 3, 8), pal::WATER, 1, 0.8);  // the hero, small
            part(a, ellipse_mask(a, 31.5, 26, 2, 2), pal::WOOD, 4, 0.9);
            fill_rect(a, 30, 27, 4, 1, pal::EMBER[2]);
            break;
        case 1:  // libao's flooded home
            sky(a, 0, 16, {pal::INK[3], pal::INK[4]});
            river(a, 20, 48);
            // A stage 0 lodge outlines the whole picture, so the beaver and its eyes are added
            // afterwards.
            lodge(a, 40, 38, 14, 0);
            part(a, ellipse_mask(a, 56, 30, 4, 4), pal::WOOD, 2, 0.6);  // libao peeking
            a.set(55, 29, pal::INK[0]);
            a.set(57, 29, pal::INK[0]);
            break;
        case 2:  // back with seeds
            day_sky(a, 22);
            ground(a, 30, pal::WOOD, 1, 2);
            for (int x = 8; x < 72; x += 8) {
                line(a, x, 30, x, 27, pal::LEAF[2]);
                a.set(x - 1, 27, pal::LEAF[3]);
                a.set(x + 1, 26, pal::LEAF[3]);
            }
            part(a, ellipse_mask(a, 40, 40, 8, 6), pal::WOOD, 3, 0.6);
            for (int i = 0; i < 5; ++i) a.set(36 + i * 2, 35, pal::GOLD[1]);
            break;
        default:  // the station ahead
            sky(a, 0, 26, {pal::ARCANE[1], pal::WATER[1], pal::WATER[2]});
            ground(a, 34, pal::LEAF, 1, 4);
            part(a, rect_mask(a, 20, 12, 22, 22), pal::INK, 2, 0.5);
            part(a, ellipse_mask(a, 54, 28, 10, 5), pal::INK, 1, 0.6);
            fill_ellipse(a, 54, 28, 7, 3, pal::ARCANE[1]);
            for (int x = 22; x < 40; x += 5) fill_rect(a, x, 16, 3, 3, pal::INK[0]);
            line(a, 42, 20, 50, 26, pal::INK[3]);
            break;
    }
}

// ----- Full-screen backdrops (180 x 320 art) -----

Image backdrop(const Scene& scene) { return at_scale(720, 1280, W4, scene); }

// plank_h must be positive. Seams, joints and grain use one tone below `tone`, and every third
// plank one above; with the tones 1 and 2 passed here the indexes run from 0 to 3.
void planks(Image& a, Ramp r, int tone, int plank_h, std::uint32_t seed) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int row = y / plank_h;
            Rgba c = r[tone + (row % 3 == 1 ? 1 : 0)];
            if (y % plank_h == plank_h - 1) c = r[tone - 1];
            // Joints between boards, 61 columns apart. The shift of 37 per row keeps them from
            // lining up from one plank to the next.
            if ((x + row * 37) % 61 == 0) c = r[tone - 1];
            // Long thin grain lines, few of them.
            if (hash32(x / 9, y, seed) % 47 == 0) c = r[tone - 1];
            a.set(x, y, c);
        }
}

// Meant as the last step of a page, since it replaces pixels and later painting would cover it.
// The dither level falls from 16 on the edge to 2 at seven pixels in, and the rest of the page is
// untouched.
void vignette(Image& a, Rgba dark) {
    const int w = a.width(), h = a.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int d = std::min({x, y, w - 1 - x, h - 1 - y});
            if (d < 8 && bayer(x, y, 16 - d * 2)) a.set(x, y, dark);
        }
}

// A page of the arrival guide: a hand-drawn map of the river bend on parchment.
void guide_page(Image& a) {
    const int w = a.width(), h = a.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) a.set(x, y, hash32(x, y, 3) % 29 == 0 ? pal::WOOD[3] : pal::WOOD[4]);
    // The river in ink, the farm, ranch and town marked along it.
    for (int y = 0; y < h; ++y) {
        // The river's middle swings 34 pixels either side of the page centre. The place marks
        // below repeat this formula, so the two must be changed together.
        const int cx = static_cast<int>(w / 2.0 + 34 * std::sin(y * 0.02));
        for (int d = -7; d <= 7; ++d) {
            if (std::abs(d) == 7) a.set(cx + d, y, pal::WOOD[1]);
            else if ((y + d * 3) % 17 == 0) a.set(cx + d, y, pal::WATER[2]);
        }
    }
    for (int i = 0; i < 14; ++i) {
        // The limits keep the peaks at x 12 to 167 and y 12 to 307, clear of the darkened border.
        const int x = 12 + static_cast<int>(hash32(i, 0, 8) % 156), y = 12 + static_cast<int>(hash32(i, 1, 8) % 296);
        line(a, x - 2, y + 2, x, y - 1, pal::WOOD[2]);
        line(a, x, y - 1, x + 2, y + 2, pal::WOOD[2]);
    }
    for (int i = 0; i < 3; ++i) {
        // Marks alternate between the two banks, 22 pixels from the river's middle. At y = 60 the
        // river is centred on x = 121, so the first mark lies at 99, well outside the bank at 114.
        const int y = 60 + i * 100, x = static_cast<int>(w / 2.0 + 34 * std::sin(y * 0.02)) + (i % 2 ? 22 : -22);
        ring(a, x, y, 5, 3.8, pal::EMBER[1]);
        line(a, x - 3, y - 3, x + 3, y + 3, pal::EMBER[1]);
        line(a, x - 3, y + 3, x + 3, y - 3, pal::EMBER[1]);
    }
    vignette(a, pal::WOOD[2]);
}

// Dusk over the river: warm sky at the top, the water darkening down the page.
void story_page(Image& a) {
    const int w = a.width(), h = a.height();
    sky(a, 0, 70, {pal::ARCANE[1], pal::EMBER[2], pal::GOLD[1]});
    for (int y = 84; y < h; ++y)
        for (int x = 0; x < w; ++x) a.set(x, y, y < 90 ? pal::WATER[1] : water_pixel(x, y, 32) == pal::WATER[1] ? pal::WATER[0] : pal::WATER[1]);
    // The sun's path on the water.
    for (int y = 86; y < 200; y += 3) {
        // Integer division narrows the path by one pixel per side every 24 rows, from a half width
        // of 6 at row 86 to 2 near row 200.
        const int half = 6 - (y - 86) / 24;
        if (half > 0) line(a, w / 2 - half, y, w / 2 + half, y, pal::GOLD[1]);
    }
    fill_ellipse(a, w / 2.0, 70, 12, 12, pal::GOLD[2]);
    // The order makes the sunset: the sun reaches to about row 82, and the hills painted over it
    // hide its lower part. Their bottom of 84 keeps them off the water already drawn below.
    hills(a, 78, 5, pal::LEAF[1], pal::LEAF[0], 4, 84);
    for (int y = 84; y < 86; ++y)
        for (int x = 0; x < w; ++x) a.set(x, y, pal::WATER[2]);
    vignette(a, pal::INK[0]);
}

// The ranch meadow: fence rails across a soft green page, a stream at the bottom.
void ranch_page(Image& a) {
    const int w = a.width(), h = a.height();
    sky(a, 0, 40, {pal::WATER[2], pal::WATER[3]});
    // The body tone matches the meadow's base tone, so no seam shows where the meadow takes over
    // at row 50.
    hills(a, 44, 4, pal::LEAF[3], pal::LEAF[2], 6);
    for (int y = 50; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = pal::LEAF[2];
            if (hash32(x / 2, y / 2, 9) % 61 == 0) c = pal::LEAF[3];
            a.set(x, y, c);
        }
    for (int y : {70, 290}) {
        for (int x = 0; x < w; ++x) {
            a.set(x, y, pal::WOOD[3]);
            a.set(x, y + 4, pal::WOOD[3]);
        }
        // Posts follow the rails and stand out above and below them, from y - 3 to y + 7.
        for (int x = 4; x < w; x += 24) fill_rect(a, x, y - 3, 3, 11, pal::WOOD[2]);
    }
    river(a, h - 14, h);
    for (int i = 0; i < 20; ++i) {
        // Flowers fall on rows 80 to 279, between the two fences, so none lands on a rail or post.
        const int x = static_cast<int>(hash32(i, 0, 12) % 176), y = 80 + static_cast<int>(hash32(i, 1, 12) % 200);
        a.set(x, y, i % 3 ? pal::INK[4] : pal::GOLD[1]);
    }
    vignette(a, pal::LEAF[0]);
}

// The station at evening: dark water, pipes along the walls.
void station_page(Image& a) {
    const int w = a.width(), h = a.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = pal::INK[1];
            // Wall panels of 20 x 24 with dark joints. Each course is shifted by half a panel, as
            // in brickwork.
            if (y % 24 == 0 || (x + (y / 24) * 10) % 20 == 0) c = pal::INK[0];
            a.set(x, y, c);
        }
    for (int side = 0; side < 2; ++side) {
        // Both pipes are eight pixels wide and stand six pixels from their edge of the page:
        // columns 6 to 13 and 166 to 173.
        const int x0 = side ? w - 14 : 6;
        for (int y = 0; y < h; ++y) {
            for (int d = 0; d < 8; ++d) a.set(x0 + d, y, d == 1 ? pal::INK[3] : (d < 6 ? pal::INK[2] : pal::INK[1]));
            if (y % 40 == 0) fill_rect(a, x0 - 1, y, 10, 3, pal::GOLD[0]);
        }
    }
    // The water is painted last over wall and pipes, so the pipes appear to run down into it.
    // Tones are exchanged as in story_page.
    for (int y = h - 40; y < h; ++y)
        for (int x = 0; x < w; ++x) a.set(x, y, water_pixel(x, y, 32) == pal::WATER[1] ? pal::WATER[0] : pal::WATER[1]);
    vignette(a, pal::INK[0]);
}

// The daily board: a wooden notice board with a few pinned slips.
void daily_page(Image& a) {
    planks(a, pal::WOOD, 1, 16, 5);
    for (int i = 0; i < 9; ++i) {
        // A slip is 18 x 12, and these limits keep it whole on the page: its right edge stays
        // below 168 and its foot below 312. Slips may overlap, with the later one on top.
        const int x = 10 + static_cast<int>(hash32(i, 0, 21) % 140), y = 10 + static_cast<int>(hash32(i, 1, 21) % 290);
        fill_rect(a, x, y, 18, 12, pal::WOOD[4]);
        for (int yy = y + 3; yy < y + 11; yy += 3) line(a, x + 3, yy, x + 14, yy, pal::WOOD[3]);
        fill_rect(a, x + 8, y - 1, 2, 2, i % 2 ? pal::EMBER[1] : pal::WATER[1]);
    }
    vignette(a, pal::WOOD[0]);
}

}  // namespace

// Connects each output path with the function that paints it. Each painter takes no arguments and
// returns a finished image, so sizes, seeds and variants are bound in the lambdas here.
void add_world_painters(Painters& p) {
    const std::string env = "assets/farming/environment/";
    p.add(env + "clouds.png", [] { return cloud(192, 84, 1); });
    p.add(env + "clouds_02.png", [] { return cloud(240, 108, 2); });
    p.add(env + "clouds_05.png", [] { return cloud(192, 84, 5); });
    p.add(env + "clouds_06.png", [] { return cloud(232, 104, 6); });
    p.add(env + "water.png", [] {
        // The tile is exactly one period of the pattern, 16 art pixels. With any other size the
        // ripples would break at the tile edges.
        return at_scale(64, 64, W4, [](Image& a) {
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) a.set(x, y, water_pixel(x, y, 16));
        });
    });
    p.add(env + "grass_tiles.png", grass_tiles);
    p.add(env + "water_rocks.png", water_rocks);

    const std::string ranch = "assets/ranch/environment/";
    p.add(ranch + "feed_trough.png", feed_trough);
    for (const char* kind : {"fence_horizontal", "fence_vertical", "fence_vertical_right", "fence_corner_tl", "fence_corner_tr",
                             "fence_corner_bl", "fence_corner_br"})
        p.add(ranch + kind + ".png", [kind] { return fence(kind); });

    p.add("assets/town/buildings/beaver_home_stages.png", home_stages);

    for (int zone = 1; zone <= 12; ++zone) {
        char id[16];
        // Two digits with a leading zero, so zone 1 becomes zone_01 and zone 12 becomes zone_12.
        std::snprintf(id, sizeof id, "zone_%02d", zone);
        // Two lambdas are nested: the outer one is the painter, the inner one fits zone_picture to
        // the one-argument Scene that picture expects. Both copy the zone number.
        p.add(std::string("assets/codex/regions/") + id + ".png", [zone] { return picture([zone](Image& a) { zone_picture(a, zone); }); });
    }
    p.add("assets/codex/regions/farm.png", [] { return picture(farm_scene); });
    p.add("assets/codex/regions/ranch.png", [] { return picture(ranch_scene); });
    p.add("assets/codex/regions/town.png", [] { return picture(town_scene); });

    const std::string river_dir = "assets/ui/river/";
    for (int i = 0; i < 4; ++i)
        p.add(river_dir + "story_" + std::to_string(i) + ".png", [i] { return picture([i](Image& a) { story_picture(a, i); }); });
    p.add(river_dir + "guide_art.png", [] { return picture(town_scene); });
    p.add(river_dir + "ranch_art.png", [] {
        return picture([](Image& a) {
            // The art starts from the codex scene and adds the hen, so any change to ranch_scene
            // shows in both files.
            ranch_scene(a);
            part(a, ellipse_mask(a, 64, 34, 4, 3.5), pal::INK, 4, 0.7);  // the white hen
            fill_rect(a, 61, 29, 2, 1, pal::EMBER[1]);
        });
    });
    p.add(river_dir + "station_art.png", [] { return picture([](Image& a) { story_picture(a, 3); }); });
    p.add(river_dir + "daily_intro.png", [] {
        return picture([](Image& a) {
            story_picture(a, 3);
            lodge(a, 66, 44, 8, 2);
            part(a, rect_mask(a, 6, 30, 14, 10), pal::WOOD, 3, 0.6);  // a notice board
            for (int y = 32; y < 39; y += 2) line(a, 8, y, 18, y, pal::WOOD[1]);
        });
    });
    p.add(river_dir + "guide_background.png", [] { return backdrop(guide_page); });
    p.add(river_dir + "story_background.png", [] { return backdrop(story_page); });
    p.add(river_dir + "ranch_background.png", [] { return backdrop(ranch_page); });
    p.add(river_dir + "station_background.png", [] { return backdrop(station_page); });
    p.add(river_dir + "daily_background.png", [] { return backdrop(daily_page); });

    p.add("assets/ui/merchant/background.png", [] {
        return backdrop([](Image& a) {
            // The inside of the merchant's tent: striped canvas, a rug below.
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) {
                    // Stripes 20 pixels wide in two tones, with a seam on the first column of
                    // each.
                    Rgba c = ((x / 20) % 2) ? pal::WOOD[1] : pal::WOOD[2];
                    if (x % 20 == 0) c = pal::EMBER[0];
                    if (y > 250) {
                        const int dx = std::abs((x % 16) - 8), dy = std::abs((y % 16) - 8);
                        // Diamonds on a 16-pixel grid: a pixel belongs to the outline when its
                        // distances from the cell's centre add up to 6, for example 6 across and 0
                        // down.
                        c = (dx + dy == 6) ? pal::ARCANE[1] : pal::ARCANE[0];
                    }
                    a.set(x, y, c);
                }
            // The gold border takes row 250, the last row of canvas, since the rug starts at 251.
            for (int x = 0; x < a.width(); ++x) a.set(x, 250, pal::GOLD[1]);
            vignette(a, pal::WOOD[0]);
        });
    });
    p.add("assets/ui/pickers/seed_background.png", [] {
        return backdrop([](Image& a) {
            planks(a, pal::WOOD, 2, 20, 3);
            for (int row = 0; row < 6; ++row)
                for (int x = 10 + row * 7; x < 180; x += 30) {
                    const int y = 20 + row * 50;
                    line(a, x, y, x, y - 4, pal::LEAF[2]);
                    a.set(x + 1, y - 4, pal::LEAF[3]);
                }
            vignette(a, pal::WOOD[0]);
        });
    });
    p.add("assets/ui/pickers/feed_background.png", [] {
        return backdrop([](Image& a) {
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) {
                    a.set(x, y, pal::WOOD[3]);
                }
            // Loose straw: short strokes scattered over the page.
            for (int i = 0; i < 900; ++i) {
                const int x = static_cast<int>(hash32(i, 0, 5) % 180), y = static_cast<int>(hash32(i, 1, 5) % 320);
                // A lean of -2 to 2 columns over three rows. One straw in four gets the brighter
                // gold.
                const int dx = static_cast<int>(hash32(i, 2, 5) % 5) - 2;
                line(a, x, y, x + dx, y + 3, i % 4 ? pal::GOLD[0] : pal::GOLD[1]);
            }
            vignette(a, pal::WOOD[0]);
        });
    });
    p.add("assets/ui/ranch_shops/merchant_background.png", [] {
        return backdrop([](Image& a) {
            sky(a, 0, 60, {pal::WATER[2], pal::WATER[3]});
            hills(a, 62, 4, pal::LEAF[3], pal::LEAF[2], 8);
            // A market awning over the page's top.
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < a.width(); ++x) a.set(x, y, ((x / 15) % 2) ? pal::LEAF[2] : pal::INK[4]);
            for (int x = 0; x < a.width(); ++x) {
                // The sine is zero at each stripe's edge, so every 15-pixel stripe gets a scallop
                // of its own. The cast drops the fraction: the middle of a stripe gives 2.98 and
                // hangs two rows, while x = 3 gives 1.76 and hangs one.
                const int scallop = 24 + static_cast<int>(3 * std::abs(std::sin(x * PI / 15)));
                for (int y = 24; y < scallop; ++y) a.set(x, y, ((x / 15) % 2) ? pal::LEAF[2] : pal::INK[4]);
            }
            vignette(a, pal::LEAF[0]);
        });
    });
    p.add("assets/ui/ranch_shops/butcher_background.png", [] {
        return backdrop([](Image& a) {
            // White tiles and a wooden counter.
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) {
                    Rgba c = (x % 10 == 0 || y % 10 == 0) ? pal::INK[2] : pal::INK[3];
                    // Below row 240 the counter replaces the tiles, with a dark joint every eight
                    // rows.
                    if (y > 240) c = (y % 8 == 0) ? pal::WOOD[0] : pal::WOOD[1];
                    a.set(x, y, c);
                }
            for (int x = 0; x < a.width(); x += 30) {
                line(a, x + 10, 40, x + 10, 60, pal::INK[1]);
                // The shape is centred on row 64 and reaches up to about row 59, so it covers the
                // end of the line it hangs from.
                part(a, ellipse_mask(a, x + 10, 64, 4, 5), pal::FUNGUS, 2, 0.7);
            }
            vignette(a, pal::INK[0]);
        });
    });
}

}  // namespace asset_gen
