/*
 * Builds pixel art from per-pixel rules: bevelled frames, dithered bands, repeating cobble
 * patterns and sparkles. draw_frame returns a new image, giving each pixel a ring number counted
 * inward from the edge and choosing its colour from that. dither_band and sparkle write into an
 * image the caller owns, while cobble only computes values for a caller to colour. at_scale wraps
 * a painter: it makes the small canvas, runs the painter once on it and enlarges the result.
 */
#include "tools/asset_gen/art_kit.hpp"

#include <algorithm>
#include <cmath>

namespace asset_gen {

Image draw_frame(int w, int h, const FrameStyle& s) {
    Image img(w, h);
    const int c = s.corner;
    // Ring 0 is the outline, rings 1 to border are the rim, and the face follows. With border 3
    // and no inset, stitches use ring 5, one past the inner shadow.
    const int stitch_ring = s.border + 2 + s.stitch_inset;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int dx = std::min(x, w - 1 - x);
            const int dy = std::min(y, h - 1 - y);
            if (dx + dy < c) continue;  // cut corner
            // The third term makes rings follow the cut: with corner 2, pixel (1, 1) gives 1 + 1 -
            // 2 = 0 and joins the outline.
            const int k = std::min({dx, dy, dx + dy - c});
            // The nearest side decides light or shadow: top and left are lit.
            const bool near_left = x <= w - 1 - x, near_top = y <= h - 1 - y;
            bool lit;
            if (dx < dy) lit = near_left;
            else if (dy < dx) lit = near_top;
            else lit = near_left && near_top ? true : (!near_left && !near_top ? false : near_top);
            if (s.pressed) lit = !lit;
            Rgba out;
            if (k == 0) {
                out = s.outline;
            } else if (k <= s.border) {
                const Rgba body = s.rim_pattern ? s.rim_pattern(x, y) : s.rim;
                if (k == 1) out = lit ? s.rim_light : s.rim_dark;
                else if (k == s.border && s.border > 2) out = lit ? s.rim_dark : s.rim_light;
                else out = body;
            } else {
                if (s.clear_face) continue;
                out = s.face_pattern ? s.face_pattern(x, y) : s.face;
                if (s.pressed) out = darker(out, 1);
                // The face sits below the rim: a shadow line under the lit side, two when pressed.
                const bool top_side = dy <= dx;
                // lit was flipped for pressed frames, so comparing it with pressed recovers the
                // unflipped side.
                if (k == s.border + 1 && (lit != s.pressed) && top_side) out = s.inner_shadow;
                if (s.pressed && k == s.border + 2 && near_top && top_side) out = s.inner_shadow;
                if (s.pressed && k == s.border + 1 && near_top && top_side) out = darker(s.inner_shadow, 1);
            }
            if (s.stitches && k == stitch_ring) {
                // Dashes of two pixels with one gap, running round the ring.
                const int along = (dx == k) ? y : x;
                if (along % 3 != 2) out = s.stitch;
            }
            img.set(x, y, out);
        }
    }
    if (s.rivets) {
        // Border 3 and corner 2 give 1 + 1 = 2, so the top left rivet covers pixels 2 and 3 both
        // ways.
        const int r = s.rivet_inset > 0 ? s.rivet_inset : std::max(1, s.border / 2) + std::max(0, c / 2);
        for (int corner = 0; corner < 4; ++corner) {
            const int cx = corner % 2 == 0 ? r : w - 2 - r;
            const int cy = corner < 2 ? r : h - 2 - r;
            img.set(cx, cy, lighter(s.rivet, 1));
            img.set(cx + 1, cy, s.rivet);
            img.set(cx, cy + 1, s.rivet);
            img.set(cx + 1, cy + 1, darker(s.rivet, 1));
        }
    }
    return img;
}

Image at_scale(int file_w, int file_h, int scale, const std::function<void(Image&)>& paint) {
    // The division drops remainders: 162 at scale 4 gives 40 art pixels, which come back as 160.
    Image art(file_w / scale, file_h / scale);
    paint(art);
    Image out = upscale(art, scale);
    if (out.width() == file_w && out.height() == file_h) return out;
    // Sizes that are not a whole number of art pixels keep the art at the top left.
    Image fitted(file_w, file_h);
    blit(fitted, out, 0, 0);
    return fitted;
}

void dither_band(Image& img, int y0, int y1, Rgba top, Rgba bottom, int x0, int x1) {
    if (x1 < 0) x1 = img.width();
    const int span = std::max(1, y1 - y0);
    for (int y = y0; y < y1; ++y) {
        // Levels stay within 0 to 16; a band of four rows gets 0, 4, 8 and 12.
        const int level = (y - y0) * 17 / span;
        for (int x = x0; x < x1; ++x) img.set(x, y, bayer(x, y, level) ? bottom : top);
    }
}

Cobble cobble(int x, int y, int period_x, int period_y, int stones, std::uint32_t seed) {
    // Jittered points on a grid; distances wrap round the period, so the pattern tiles.
    const int cols = std::max(1, static_cast<int>(std::lround(std::sqrt(stones * double(period_x) / period_y))));
    // Rounding up may add stones: 10 on a square period give 3 columns and 4 rows, so 12.
    const int rows = std::max(1, (stones + cols - 1) / cols);
    const double cw = double(period_x) / cols, ch = double(period_y) / rows;
    double best = 1e9, second = 1e9;
    Cobble out;
    // The double modulo handles negative coordinates: -1 with period 32 becomes 31.
    const double px = ((x % period_x) + period_x) % period_x + 0.5, py = ((y % period_y) + period_y) % period_y + 0.5;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const std::uint32_t h = hash32(c, r, seed);
            // Jitter keeps to 0.2 to 0.8 of a cell. Odd rows shift by half a cell and may pass the
            // period, which the wrapped copies below make up for.
            const double sx = (c + 0.2 + 0.6 * ((h & 0xff) / 255.0)) * cw + ((r % 2) ? cw * 0.5 : 0);
            const double sy = (r + 0.2 + 0.6 * (((h >> 8) & 0xff) / 255.0)) * ch;
            for (int oy = -1; oy <= 1; ++oy)
                for (int ox = -1; ox <= 1; ++ox) {
                    const double dx = px - (sx + ox * period_x), dy = py - (sy + oy * period_y);
                    const double d = std::sqrt(dx * dx + dy * dy);
                    if (d < best) {
                        second = best;
                        best = d;
                        out.stone = r * cols + c;
                        out.u = dx;
                        out.v = dy;
                    } else if (d < second) {
                        second = d;
                    }
                }
        }
    // Zero where two centres are equally near; distances 3 and 7 give 2.
    out.edge = (second - best) * 0.5;
    return out;
}

void sparkle(Image& img, int x, int y, Rgba c, int size) {
    img.set(x, y, c);
    for (int i = 1; i <= size; ++i) {
        img.set(x - i, y, c);
        img.set(x + i, y, c);
        img.set(x, y - i, c);
        img.set(x, y + i, c);
    }
}

}  // namespace asset_gen
