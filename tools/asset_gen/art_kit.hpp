// Shared building blocks of the painters: framed panels for the nine-patches, simple scene
// layers for backdrops, and the conventions every painter follows (draw at art size, outline,
// then upscale to the file size).
#pragma once

#include <functional>
#include <string>

#include "tools/asset_gen/canvas.hpp"

namespace asset_gen {

// A framed panel, drawn at art resolution. The rim and every ornament stay inside `border`
// art pixels of the edge plus the corner radius, so the middle stretches cleanly.
struct FrameStyle {
    Rgba outline = pal::INK[0];
    Rgba rim_light = pal::INK[4];
    Rgba rim = pal::INK[3];
    Rgba rim_dark = pal::INK[2];
    Rgba face = pal::INK[3];
    Rgba inner_shadow = pal::INK[2];  // the line just inside the rim
    int border = 3;                   // rim thickness in art pixels (outline excluded)
    int corner = 2;                   // corner cut in art pixels
    bool pressed = false;             // inverted bevel, face one step darker
    // Optional decorations.
    bool rivets = false;
    Rgba rivet = pal::GOLD[1];
    int rivet_inset = 0;              // 0: centred on the rim
    bool stitches = false;
    Rgba stitch = pal::WOOD[4];
    int stitch_inset = 0;             // 0: just inside the rim
    std::function<Rgba(int x, int y)> face_pattern;  // overrides `face` when set
    std::function<Rgba(int x, int y)> rim_pattern;   // overrides `rim` when set
    bool clear_face = false;          // a frame with an empty middle
};

Image draw_frame(int art_w, int art_h, const FrameStyle& style);

// Draws an image at art resolution through `paint`, then upscales it by `scale`.
Image at_scale(int file_w, int file_h, int scale, const std::function<void(Image&)>& paint);

// Fills a horizontal band with tone `top` above a dithered transition into `bottom`.
void dither_band(Image& img, int y0, int y1, Rgba top, Rgba bottom, int x0 = 0, int x1 = -1);

// Cobblestones that repeat every period_x by period_y pixels: `edge` is the distance, in
// pixels, to the nearest joint between stones (0 on a joint) and `stone` the stone's number.
struct Cobble {
    double edge = 0;
    int stone = 0;
    double u = 0;  // position inside the stone relative to its centre, for lighting
    double v = 0;
};
Cobble cobble(int x, int y, int period_x, int period_y, int stones, std::uint32_t seed);

// Sparkle: a small four-pointed glint.
void sparkle(Image& img, int x, int y, Rgba c, int size = 1);

}  // namespace asset_gen
