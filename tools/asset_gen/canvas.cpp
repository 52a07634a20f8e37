/*
 * Draws pixel art in memory: shapes are rasterised into images or masks, masks are shaded with the
 * tones of a palette ramp, and the results are outlined, textured, combined and recoloured. Each
 * of the ellipse, polygon and thick-line rasterisers tests pixel centres and hands the hits to a
 * callback, which sets mask bits or blends a colour. A finished piece usually goes through part:
 * shade a mask on a separate layer, outline that layer, then blit it onto the target. Noise is
 * computed from coordinates and a seed alone, while Rng carries state, so its results depend on
 * the order of calls.
 */
#include "tools/asset_gen/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace asset_gen {

// ----- Palette -----

const std::vector<Rgba>& palette_colors() {
    // Built on the first call and then kept. The order of the ramps matters, since nearest settles
    // ties in favour of the earlier colour.
    static const std::vector<Rgba> colors = [] {
        std::vector<Rgba> all;
        for (const Ramp& ramp : pal::ALL_RAMPS) {
            for (int i = 0; i < ramp.size; ++i) all.push_back(ramp.tones[i]);
        }
        return all;
    }();
    return colors;
}

// Alpha is ignored, so a translucent palette colour still counts as a member.
bool in_palette(Rgba c) {
    for (const Rgba& p : palette_colors()) {
        if (p.r == c.r && p.g == c.g && p.b == c.b) return true;
    }
    return false;
}

// Returns the closest palette colour but keeps the alpha of the input. A gap of 10 costs 300 in
// red, 400 in green and 200 in blue. The palette must not be empty.
Rgba nearest(Rgba c) {
    long best = -1;
    Rgba pick = palette_colors().front();
    for (const Rgba& p : palette_colors()) {
        const long dr = long(c.r) - p.r;
        const long dg = long(c.g) - p.g;
        const long db = long(c.b) - p.b;
        // Weighted towards green, as the eye is; good enough to snap blends back to the ramps.
        const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        // Distances cannot be negative, so -1 marks that nothing has been picked yet; the strict
        // comparison keeps the first of equally close colours.
        if (best < 0 || d < best) {
            best = d;
            pick = p;
        }
    }
    return with_alpha(pick, c.a);
}

namespace {

// The ramp and step of a palette colour.
bool locate(Rgba c, Ramp& ramp, int& index) {
    // Snapping first means a blended, off-palette colour also finds a ramp. A tone shared by
    // several ramps resolves to the first ramp that holds it.
    const Rgba snapped = nearest(c);
    for (const Ramp& r : pal::ALL_RAMPS) {
        for (int i = 0; i < r.size; ++i) {
            if (r.tones[i].r == snapped.r && r.tones[i].g == snapped.g && r.tones[i].b == snapped.b) {
                ramp = r;
                index = i;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// Ramps run from dark to light, so darkening subtracts from the index. Hue shifts built into a
// ramp are followed, which plain scaling of the channels would lose.
Rgba darker(Rgba c, int steps) {
    Ramp ramp;
    int index = 0;
    if (!locate(c, ramp, index)) return c;
    return with_alpha(ramp.at(index - steps), c.a);
}

Rgba lighter(Rgba c, int steps) { return darker(c, -steps); }

// ----- Image -----

void Image::blend(int x, int y, Rgba c) {
    // Clipping happens here, so the drawing functions that end in blend may pass coordinates
    // beyond the image.
    if (!contains(x, y) || c.a == 0) return;
    Rgba& d = pixels_[index(x, y)];
    // An opaque source hides what is below, and a clear target adds nothing to the mix, so both
    // cases are plain copies.
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    // Source-over blending with colours not premultiplied by alpha. Red 200 at alpha 128 over an
    // opaque 100 gives about 150.
    const double a = c.a / 255.0;
    const double da = d.a / 255.0;
    const double out_a = a + da * (1 - a);
    auto mix = [&](std::uint8_t s, std::uint8_t t) {
        // The weighted sum is divided by the resulting alpha to get back to a plain colour;
        // without that, blends onto translucent pixels would turn too dark.
        return static_cast<std::uint8_t>(std::lround((s * a + t * da * (1 - a)) / out_a));
    };
    d = Rgba{mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<std::uint8_t>(std::lround(out_a * 255))};
}

// ----- Shape rasterising, shared by images and masks -----

namespace {

template <class Plot>
void for_ellipse(double cx, double cy, double rx, double ry, int w, int h, Plot plot) {
    // Besides drawing nothing for an empty shape, this keeps the divisions by the radii below from
    // hitting zero.
    if (rx <= 0 || ry <= 0) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - rx)));
    const int x1 = std::min(w - 1, static_cast<int>(std::ceil(cx + rx)));
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - ry)));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil(cy + ry)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // The half moves the test to the pixel's centre. With centre 2 and radius 1 on both
            // axes, pixels 1 and 2 lie half a unit away and pass, giving a symmetric 2 by 2 block.
            const double dx = (x + 0.5 - cx) / rx;
            const double dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) plot(x, y);
        }
    }
}

template <class Plot>
void for_polygon(const std::vector<Vec2>& pts, int w, int h, Plot plot) {
    // Fewer than three points enclose no area, and the test also protects the read of the first
    // point.
    if (pts.size() < 3) return;
    double min_y = pts[0].y, max_y = pts[0].y;
    for (const Vec2& p : pts) {
        min_y = std::min(min_y, p.y);
        max_y = std::max(max_y, p.y);
    }
    const int y0 = std::max(0, static_cast<int>(std::floor(min_y)));
    const int y1 = std::min(h - 1, static_cast<int>(std::ceil(max_y)));
    std::vector<double> xs;
    for (int y = y0; y <= y1; ++y) {
        const double sy = y + 0.5;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            const Vec2& a = pts[i];
            // The modulo joins the last point to the first, so callers need not repeat the
            // starting point.
            const Vec2& b = pts[(i + 1) % pts.size()];
            // One end of the edge is inclusive and the other is not, so a vertex exactly on the
            // scan line is not counted twice where an outline passes through it. Horizontal edges
            // never match, which also rules out a division by zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy)) {
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
            }
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings are taken in pairs, entering then leaving, so areas where the outline
        // overlaps itself an even number of times stay empty.
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Keeps the pixels whose centres lie between the crossings: from 1.2 to 4.0 that is
            // pixels 1 to 3, with centres 1.5, 2.5 and 3.5.
            const int xa = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5)));
            const int xb = std::min(w - 1, static_cast<int>(std::floor(xs[i + 1] - 0.5)));
            for (int x = xa; x <= xb; ++x) plot(x, y);
        }
    }
}

template <class Plot>
void for_thick_line(double x0, double y0, double x1, double y1, double r, int w, int h, Plot plot) {
    // The box, with a pixel to spare, only limits the search; the distance test below decides.
    const int bx0 = std::max(0, static_cast<int>(std::floor(std::min(x0, x1) - r - 1)));
    const int bx1 = std::min(w - 1, static_cast<int>(std::ceil(std::max(x0, x1) + r + 1)));
    const int by0 = std::max(0, static_cast<int>(std::floor(std::min(y0, y1) - r - 1)));
    const int by1 = std::min(h - 1, static_cast<int>(std::ceil(std::max(y0, y1) + r + 1)));
    const double dx = x1 - x0, dy = y1 - y0;
    const double len2 = dx * dx + dy * dy;
    for (int y = by0; y <= by1; ++y) {
        for (int x = bx0; x <= bx1; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            // The position along the segment of the point closest to this pixel. Clamping it to
            // 0..1 gives round caps, and a segment of zero length becomes a dot.
            double t = len2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / len2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            const double qx = x0 + t * dx - px, qy = y0 + t * dy - py;
            if (qx * qx + qy * qy <= r * r) plot(x, y);
        }
    }
}

}  // namespace

bool Mask::any() const {
    return std::any_of(bits_.begin(), bits_.end(), [](std::uint8_t b) { return b != 0; });
}

// Passing false for on cuts the shape out of the mask instead of adding it. Returning the mask
// lets several shapes be chained, applied in the order written.
Mask& Mask::ellipse(double cx, double cy, double rx, double ry, bool on) {
    for_ellipse(cx, cy, rx, ry, width_, height_, [&](int x, int y) { set(x, y, on); });
    return *this;
}

Mask& Mask::rect(int x, int y, int w, int h, bool on) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) set(xx, yy, on);
    return *this;
}

Mask& Mask::polygon(const std::vector<Vec2>& points, bool on) {
    for_polygon(points, width_, height_, [&](int x, int y) { set(x, y, on); });
    return *this;
}

Mask& Mask::line(double x0, double y0, double x1, double y1, double radius, bool on) {
    for_thick_line(x0, y0, x1, y1, radius, width_, height_, [&](int x, int y) { set(x, y, on); });
    return *this;
}

// Bits are only ever cleared here, so the result never grows beyond the current mask.
Mask& Mask::intersect(const Mask& other) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (!other.at(x, y)) set(x, y, false);
    return *this;
}

// The far edges are exclusive: x 2 with w 3 covers columns 2, 3 and 4, and a zero or negative size
// draws nothing.
void fill_rect(Image& img, int x, int y, int w, int h, Rgba c) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) img.blend(xx, yy, c);
}

void fill_ellipse(Image& img, double cx, double cy, double rx, double ry, Rgba c) {
    for_ellipse(cx, cy, rx, ry, img.width(), img.height(), [&](int x, int y) { img.blend(x, y, c); });
}

void fill_polygon(Image& img, const std::vector<Vec2>& points, Rgba c) {
    for_polygon(points, img.width(), img.height(), [&](int x, int y) { img.blend(x, y, c); });
}

// Mask and image share the same origin; there is no offset to apply.
void fill_mask(Image& img, const Mask& mask, Rgba c) {
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            if (mask.at(x, y)) img.blend(x, y, c);
}

// Integer line with both ends included. One round may step in x, in y or in both, so (0,0) to
// (3,1) visits (0,0), (1,0), (2,1) and (3,1). Equal ends give a single pixel.
void line(Image& img, int x0, int y0, int x1, int y1, Rgba c) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (true) {
        img.blend(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

// Each covered pixel is visited once, so a translucent colour stays even along the line, which
// stamping overlapping dots would not achieve.
void thick_line(Image& img, double x0, double y0, double x1, double y1, double radius, Rgba c) {
    for_thick_line(x0, y0, x1, y1, radius, img.width(), img.height(), [&](int x, int y) { img.blend(x, y, c); });
}

// Fills the outer disc but skips pixels closer than the inner radius; an inner radius of zero
// gives a full disc.
void ring(Image& img, double cx, double cy, double r_outer, double r_inner, Rgba c) {
    for_ellipse(cx, cy, r_outer, r_outer, img.width(), img.height(), [&](int x, int y) {
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        if (dx * dx + dy * dy >= r_inner * r_inner) img.blend(x, y, c);
    });
}

// ----- Shading -----

void shade_mask(Image& img, const Mask& mask, Ramp ramp, int base, double roundness) {
    // Treats the mask as a rounded solid: distance from the edge becomes height, the slope of the
    // height gives a surface normal, and the normal's angle to the light picks a ramp tone.
    const int w = mask.width(), h = mask.height();
    // Chamfer distance to the nearest pixel outside the silhouette, in pixels.
    std::vector<double> dist(static_cast<size_t>(w * h), 0.0);
    // Stands for a distance not worked out yet; it only has to exceed any real one.
    const double big = 1e9;
    auto at = [&](int x, int y) -> double& { return dist[static_cast<size_t>(y * w + x)]; };
    auto get = [&](int x, int y) -> double {
        // Beyond the mask counts as outside, so a shape cut off by the border is rounded there
        // too.
        if (x < 0 || y < 0 || x >= w || y >= h) return 0.0;
        return at(x, y);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) at(x, y) = mask.at(x, y) ? big : 0.0;
    // Two sweeps suffice: this one carries distances down from the top left, the next carries them
    // back from the bottom right, each reading neighbours its own sweep has already handled. In a
    // filled 3 by 3 block the rim gets 1 and the centre 2.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (at(x, y) == 0) continue;
            double d = at(x, y);
            d = std::min({d, get(x - 1, y) + 1, get(x, y - 1) + 1, get(x - 1, y - 1) + 1.414, get(x + 1, y - 1) + 1.414});
            at(x, y) = d;
        }
    double max_d = 0;
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            if (at(x, y) == 0) continue;
            double d = at(x, y);
            d = std::min({d, get(x + 1, y) + 1, get(x, y + 1) + 1, get(x + 1, y + 1) + 1.414, get(x - 1, y + 1) + 1.414});
            at(x, y) = d;
            max_d = std::max(max_d, d);
        }
    // An empty mask leaves the image untouched.
    if (max_d <= 0) return;
    // How many pixels in from the edge the surface keeps curving before it goes flat. With a
    // greatest depth of 10 and roundness 0.5 that is 5; the lower bound of 1.5 keeps the division
    // below well behaved on thin shapes.
    const double reach = std::max(1.5, roundness * max_d);
    auto height = [&](int x, int y) {
        // The profile is a quarter circle, steep at the edge and level at full reach: halfway in,
        // the height is already about 0.87.
        const double t = std::min(get(x, y) / reach, 1.0);
        const double u = 1.0 - t;
        return std::sqrt(std::max(0.0, 1.0 - u * u));
    };
    // Light from the top left, a little in front.
    const double lx = -0.55, ly = -0.62, lz = 0.56;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!mask.at(x, y)) continue;
            // Half the difference across two pixels is the slope. Multiplying by reach turns the
            // 0..1 height back into pixels, and 0.9 flattens the relief slightly.
            const double gx = (height(x + 1, y) - height(x - 1, y)) * 0.5 * reach * 0.9;
            const double gy = (height(x, y + 1) - height(x, y - 1)) * 0.5 * reach * 0.9;
            double nx = -gx, ny = -gy, nz = 1.0;
            const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
            nx /= len;
            ny /= len;
            nz /= len;
            const double light = nx * lx + ny * ly + nz * lz;
            // A flat area has the normal (0, 0, 1) and so a light of 0.56, which falls between the
            // thresholds and keeps the base tone; only slopes move away from it.
            int tone = base;
            if (light > 0.93) tone = base + 2;
            else if (light > 0.70) tone = base + 1;
            else if (light < 0.05) tone = base - 2;
            else if (light < 0.36) tone = base - 1;
            // A sparse checker where two bands meet keeps the step from reading as a hard line.
            if (light >= 0.36 && light < 0.42 && bayer(x, y, 6)) tone = base - 1;
            // Pixels are replaced rather than blended, so shading over existing art removes what
            // was under the mask.
            img.set(x, y, ramp.at(tone));
        }
    }
}

void shaded_ellipse(Image& img, double cx, double cy, double rx, double ry, Ramp ramp, int base, double roundness) {
    Mask m(img.width(), img.height());
    m.ellipse(cx, cy, rx, ry);
    shade_mask(img, m, ramp, base, roundness);
}

void shaded_polygon(Image& img, const std::vector<Vec2>& points, Ramp ramp, int base, double roundness) {
    Mask m(img.width(), img.height());
    m.polygon(points);
    shade_mask(img, m, ramp, base, roundness);
}

// ----- Outlines -----

void outline(Image& img) {
    // The untouched copy is what gets tested; reading the image being drawn would let fresh
    // outline pixels count as shape and spread the line further.
    const Image src = img;
    auto solid = [&](int x, int y) { return src.get(x, y).a >= 128; };
    for (int y = 0; y < src.height(); ++y) {
        for (int x = 0; x < src.width(); ++x) {
            if (solid(x, y)) continue;
            // Shadow side: the shape lies to the left or above this pixel.
            if (solid(x - 1, y) || solid(x, y - 1)) {
                // Where both neighbours are solid the left one supplies the colour. Only straight
                // neighbours count, so a pixel touching the shape just at a corner stays as it
                // was.
                const Rgba n = solid(x - 1, y) ? src.get(x - 1, y) : src.get(x, y - 1);
                img.set(x, y, with_alpha(darker(n, 2), 255));
            } else if (solid(x + 1, y) || solid(x, y + 1)) {
                // On the lit side, above or left of the shape, the outline is one step darker
                // instead of two, which keeps it softer.
                const Rgba n = solid(x + 1, y) ? src.get(x + 1, y) : src.get(x, y + 1);
                img.set(x, y, with_alpha(darker(n, 1), 255));
            }
        }
    }
}

// The same neighbour test as outline but with one colour on all sides; the colour is stored with
// its own alpha, not blended.
void outline_with(Image& img, Rgba c) {
    const Image src = img;
    auto solid = [&](int x, int y) { return src.get(x, y).a >= 128; };
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            if (!solid(x, y) && (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1)))
                img.set(x, y, c);
}

// ----- Textures -----

bool bayer(int x, int y, int level) {
    // Each value from 0 to 15 appears once, so level is the number of pixels set in every 4 by 4
    // tile: 0 sets none, 6 sets six, 16 sets all.
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // The remainder of a negative number is negative in C++, so 4 is added and the remainder taken
    // again: -1 becomes 3 and the pattern continues across zero.
    return m[((y % 4) + 4) % 4][((x % 4) + 4) % 4] < level;
}

// All arithmetic is unsigned and wraps, so negative coordinates are fine and the same inputs give
// the same bits everywhere.
std::uint32_t hash32(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h *= 0x27D4EB2Fu;
    h ^= h >> 15;
    h *= 0x165667B1u;
    h ^= h >> 13;
    return h;
}

std::uint32_t hash_text(std::string_view text) {
    std::uint32_t h = 2166136261u;
    // Reading bytes as unsigned keeps characters above 127 from being sign-extended differently
    // between platforms. Mixing before multiplying makes the order of characters count.
    for (unsigned char ch : text) {
        h ^= ch;
        h *= 16777619u;
    }
    return h;
}

double value_noise(double x, double y, std::uint32_t seed, int period) {
    // Floor rather than a plain cast keeps the fraction in 0..1 below zero: -0.25 lies in cell -1
    // with fraction 0.75.
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const double fx = x - xi, fy = y - yi;
    auto corner = [&](int cx, int cy) {
        // Wrapping the corners makes the noise tile: with period 8, corner 8 becomes corner 0, so
        // a sample at 7.5 blends corners 7 and 0. A period of zero turns this off.
        if (period > 0) {
            cx = ((cx % period) + period) % period;
            cy = ((cy % period) + period) % period;
        }
        return (hash32(cx, cy, seed) & 0xffff) / 65535.0;
    };
    // The curve has zero slope at both ends, which hides the creases plain linear blending leaves
    // along the grid; 0.25 becomes about 0.156.
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double a = corner(xi, yi), b = corner(xi + 1, yi);
    const double c = corner(xi, yi + 1), d = corner(xi + 1, yi + 1);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Sums layers of doubling detail and halving strength, then divides by the total strength to stay
// in 0..1; three octaves total 1.75. At least one octave is needed, or that total is zero.
double fractal_noise(double x, double y, std::uint32_t seed, int octaves, int period) {
    double sum = 0, amp = 1, total = 0, freq = 1;
    for (int i = 0; i < octaves; ++i) {
        // Every layer gets its own seed so that the patterns do not line up, and its period grows
        // with the frequency, 4 then 8 then 16, so the sum still tiles.
        sum += amp * value_noise(x * freq, y * freq, seed + static_cast<std::uint32_t>(i) * 101u,
                                 period > 0 ? period * static_cast<int>(freq) : 0);
        total += amp;
        amp *= 0.5;
        freq *= 2;
    }
    return sum / total;
}

// ----- Composition -----

void blit(Image& dst, const Image& src, int dx, int dy, bool flip_x) {
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            // Mirroring changes only which column is read: in a source 4 wide, target column 0
            // takes column 3.
            const Rgba c = src.get(flip_x ? src.width() - 1 - x : x, y);
            if (c.a) dst.blend(dx + x, dy + y, c);
        }
}

Image crop(const Image& src, int x, int y, int w, int h) {
    Image out(w, h);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) out.set(xx, yy, src.get(x + xx, y + yy));
    return out;
}

// Repeats pixels without smoothing, which adds no new colours: at factor 3, output columns 0 to 2
// all read source column 0.
Image upscale(const Image& src, int factor) {
    if (factor <= 1) return src;
    Image out(src.width() * factor, src.height() * factor);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.set(x, y, src.get(x / factor, y / factor));
    return out;
}

Image flipped_x(const Image& src) {
    Image out(src.width(), src.height());
    blit(out, src, 0, 0, true);
    return out;
}

// Clamping precedes the narrowing to 8 bits, so a factor above 1 saturates: alpha 100 times 3
// gives 255 instead of wrapping.
void fade(Image& img, double factor) {
    for (Rgba& p : img.pixels()) p.a = static_cast<std::uint8_t>(std::clamp(std::lround(p.a * factor), 0L, 255L));
}

// Snaps every remaining pixel to the palette. Pixels fainter than min_alpha are cleared
// altogether, colour included.
void quantise(Image& img, int min_alpha) {
    std::unordered_map<std::uint32_t, Rgba> cache;
    for (Rgba& p : img.pixels()) {
        if (p.a < min_alpha) {
            p = CLEAR;
            continue;
        }
        const std::uint32_t key = (std::uint32_t(p.r) << 16) | (std::uint32_t(p.g) << 8) | p.b;
        auto it = cache.find(key);
        // The search through the palette runs once per distinct colour. Alpha is left out of the
        // key because it does not affect the match, and each pixel's own alpha is put back
        // afterwards.
        if (it == cache.end()) it = cache.emplace(key, nearest(with_alpha(p, 255))).first;
        p = with_alpha(it->second, p.a);
    }
}

// Only exact matches change, and the alpha of the new colour is ignored in favour of the pixel's
// own.
void recolour(Image& img, Rgba from, Rgba to) {
    for (Rgba& p : img.pixels())
        if (p.a && p.r == from.r && p.g == from.g && p.b == from.b) p = with_alpha(to, p.a);
}

void swap_ramp(Image& img, Ramp from, Ramp to, int shift) {
    for (Rgba& p : img.pixels()) {
        if (!p.a) continue;
        for (int i = 0; i < from.size; ++i) {
            const Rgba t = from.tones[i];
            if (p.r == t.r && p.g == t.g && p.b == t.b) {
                // Spread the source steps over the target ramp when their lengths differ.
                const int j = from.size > 1 ? (i * (to.size - 1) + (from.size - 1) / 2) / (from.size - 1) : 0;
                // The index is scaled with rounding to the nearest step: from 5 tones to 3, steps
                // 0, 2 and 4 land on 0, 1 and 2. The shift is added after that, and stopping here
                // keeps the new colour from being matched again.
                p = with_alpha(to.at(j + shift), p.a);
                break;
            }
        }
    }
}

// ----- Randomness -----

std::uint64_t Rng::next() {
    // The state moves on by a fixed step and only the returned copy is scrambled, so one seed
    // replays one sequence; adding a draw somewhere changes all results after it.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2 to the 53rd, so the
// result can be 0 but never 1.
double Rng::real() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

// Both ends are included, so 1 to 6 has six outcomes. An empty or single-value range returns lo
// without using up a draw, unlike the version for doubles.
int Rng::range(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
}

double Rng::range(double lo, double hi) { return lo + (hi - lo) * real(); }

void part(Image& dst, const Mask& mask, Ramp ramp, int tone, double roundness) {
    // The separate layer confines the outline to this part; run on dst directly, it would trace
    // everything drawn so far. The outline falls just outside the mask and covers earlier parts
    // there, so parts go from back to front.
    Image layer(dst.width(), dst.height());
    shade_mask(layer, mask, ramp, tone, roundness);
    outline(layer);
    blit(dst, layer, 0, 0);
}

// The image is consulted only for its size, so that the mask lines up with it pixel for pixel.
Mask ellipse_mask(const Image& size_of, double cx, double cy, double rx, double ry) {
    Mask mask(size_of.width(), size_of.height());
    mask.ellipse(cx, cy, rx, ry);
    return mask;
}

Mask rect_mask(const Image& size_of, int x, int y, int w, int h) {
    Mask mask(size_of.width(), size_of.height());
    mask.rect(x, y, w, h);
    return mask;
}

}  // namespace asset_gen
