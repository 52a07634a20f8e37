// UI frames: the nine-patch panels, buttons, plates and bars of every skin. Frames are drawn at
// two file pixels per art pixel; every ornament stays inside the texture margins its skin uses,
// so the middle of each image stretches or tiles cleanly.
#include <algorithm>
#include <cmath>

#include "tools/asset_gen/art_kit.hpp"
#include "tools/asset_gen/painters.hpp"

namespace asset_gen {
namespace {

// Paints the interface textures in code and registers each under its output path. Framed pieces
// fill a FrameStyle, usually by copying a material such as slate() or dark_wood() and overriding
// fields, and pass it to draw_frame; bars, the rope and the parchment are set pixel by pixel.
// Painting happens on a canvas measured in art pixels, which at_scale or upscale enlarges by S, so
// sizes passed in are file pixels while coordinates inside the painters are art pixels. Later
// drawing covers earlier drawing, so the order is frame first, then bands and trim, then moss or
// sparkles. add_ui_painters is the only entry point; everything else has internal linkage.
constexpr int S = UI_SCALE;

// Shortcut for frames that need nothing drawn on top of them. The division by S drops a remainder,
// so both file sizes must be multiples of S: 96 x 96 becomes a 48 x 48 drawing that is scaled back
// up to 96 x 96.
Image frame_png(int file_w, int file_h, const FrameStyle& style) {
    return upscale(draw_frame(file_w / S, file_h / S, style), S);
}

// ----- Materials -----

// Sparse darker specks on a base tone: leather, paper and stone grain.
std::function<Rgba(int, int)> grain(Rgba base, Rgba speck, std::uint32_t seed, int per_mille = 45) {
    // Captures by value because the returned function outlives this call and its parameters. The
    // hash is reduced to 0..999, so the default of 45 turns about 4.5 percent of the pixels into
    // specks. The choice depends on position and seed alone, so a different seed gives another
    // scatter of the same density.
    return [=](int x, int y) {
        return static_cast<int>(hash32(x, y, seed) % 1000) < per_mille ? speck : base;
    };
}

// Face and rim share one tone here, so only the light and dark rim lines and the inner shadow set
// the border off from the middle. The pressed panel is this same style with one flag changed,
// which keeps the geometry of both states equal.
FrameStyle pixel_panel() {
    FrameStyle s;
    s.outline = pal::INK[1];
    s.rim_light = pal::INK[4];
    s.rim = pal::INK[3];
    s.rim_dark = pal::INK[2];
    s.face = pal::INK[3];
    s.inner_shadow = pal::INK[2];
    s.border = 3;
    s.corner = 2;
    s.rivets = true;
    s.rivet = pal::INK[4];
    s.rivet_inset = 5;
    return s;
}

// Builds the whole relief from neighbouring steps of one ramp: the face sits at face_tone, shadows
// one step below, the rim one step above and its lit edge two above. With face_tone 2 that reads
// steps 1 to 4. Outline and stitches stay wood-coloured whatever ramp is passed.
FrameStyle leather(Ramp r, int face_tone) {
    FrameStyle s;
    s.outline = pal::WOOD[0];
    s.rim_light = r[face_tone + 2];
    s.rim = r[face_tone + 1];
    s.rim_dark = r[face_tone - 1];
    s.face = r[face_tone];
    s.inner_shadow = r[face_tone - 1];
    s.face_pattern = grain(r[face_tone], r[face_tone - 1], 7);
    s.border = 3;
    s.corner = 2;
    s.stitches = true;
    s.stitch = pal::WOOD[4];
    return s;
}

// The base style for the console pieces. Callers take a copy and change it, so an edit here
// reaches the frames, runes, slots, reels and buttons alike. A caller that wants a flat face
// clears face_pattern as well as setting face.
FrameStyle slate() {
    FrameStyle s;
    s.outline = pal::INK[0];
    s.rim_light = pal::INK[3];
    s.rim = pal::INK[2];
    s.rim_dark = pal::INK[1];
    s.face = pal::INK[1];
    s.inner_shadow = pal::INK[0];
    // Face and rim use the same two tones in swapped roles, with the rim specked twice as densely
    // (6 percent against 3). Separate seeds keep the two scatters from lining up where they meet.
    s.face_pattern = grain(pal::INK[1], pal::INK[2], 11, 30);
    s.rim_pattern = grain(pal::INK[2], pal::INK[1], 12, 60);
    s.border = 3;
    s.corner = 2;
    s.rivets = true;
    s.rivet = pal::GOLD[1];
    return s;
}

FrameStyle dark_wood() {
    FrameStyle s;
    s.outline = pal::WOOD[0];
    s.rim_light = pal::WOOD[3];
    s.rim = pal::WOOD[2];
    s.rim_dark = pal::WOOD[1];
    s.face = pal::WOOD[1];
    s.inner_shadow = pal::WOOD[0];
    s.face_pattern = [](int x, int y) {
        // Vertical planks with a dark seam every eleven pixels and a little grain.
        if (x % 11 == 0) return pal::WOOD[0];
        // Dividing y by 7 gives seven rows in a column the same hash, so a dark hit becomes a
        // vertical dash along the plank instead of a lone speck. About one such run in 23 is dark.
        return hash32(x, y / 7, 31) % 23 == 0 ? pal::WOOD[0] : pal::WOOD[1];
    };
    s.border = 3;
    s.corner = 2;
    s.rivets = true;
    s.rivet = pal::GOLD[1];
    return s;
}

// Corner brackets of brass, drawn over a frame's corners.
void brass_corners(Image& img, int size) {
    const int w = img.width(), h = img.height();
    // The corner number is read as two bits: odd means right, 2 and above means bottom, so 0 to 3
    // run top left, top right, bottom left, bottom right. The arms are worked out for the top left
    // and mirrored through w - 1 and h - 1.
    for (int corner = 0; corner < 4; ++corner) {
        const bool right = corner % 2 == 1, bottom = corner >= 2;
        for (int i = 0; i < size; ++i) {
            for (int t = 0; t < 2; ++t) {
                // Each step draws one pixel of the horizontal arm (x1, y1) and one of the vertical
                // arm (x2, y2), with t counting across the two-pixel thickness. Starting at 1
                // keeps the outermost pixel line free for the frame's outline, so a bracket of
                // size 8 covers pixels 1 to 8. Near the corner the arms overlap: (2, 1) is first
                // painted dark at i = 0, t = 1, then light at i = 1, t = 0, which leaves the outer
                // line unbroken.
                const int x1 = right ? w - 1 - (1 + i) : 1 + i, y1 = bottom ? h - 1 - (1 + t) : 1 + t;
                const int x2 = right ? w - 1 - (1 + t) : 1 + t, y2 = bottom ? h - 1 - (1 + i) : 1 + i;
                const Rgba c = t == 0 ? pal::GOLD[1] : pal::GOLD[0];
                img.set(x1, y1, c);
                img.set(x2, y2, c);
            }
        }
        // The highlight sits three pixels in from both edges, diagonally just inside the elbow of
        // the bracket.
        const int cx = right ? w - 4 : 3, cy = bottom ? h - 4 : 3;
        img.set(cx, cy, pal::GOLD[2]);
    }
}

// A strip of moss hanging from the top rim, limited to `depth` rows.
void moss_top(Image& img, int depth, std::uint32_t seed, int margin) {
    // Halving x makes neighbouring columns hang equally far, so tufts are two pixels wide. The
    // length runs from 1 to depth and drawing starts at row 1, so the moss fills at most rows 1 to
    // depth and leaves row 0 alone. depth must be at least 1, since it is the divisor. The tip
    // test comes first: a tuft of length 3 is painted light, middle, dark, while one of length 1
    // is just the dark tip.
    for (int x = margin; x < img.width() - margin; ++x) {
        const int hang = 1 + static_cast<int>(hash32(x / 2, 0, seed) % static_cast<unsigned>(depth));
        for (int y = 0; y < hang; ++y) img.set(x, y + 1, y == hang - 1 ? pal::LEAF[1] : (y == 0 ? pal::LEAF[3] : pal::LEAF[2]));
    }
}

// ----- Bars -----

Image horizontal_bar(int file_w, int file_h, Ramp r, int top_tone, bool rounded, int cap = 0, Rgba cap_color = CLEAR) {
    return at_scale(file_w, file_h, S, [&](Image& a) {
        const int w = a.width(), h = a.height();
        for (int y = 0; y < h; ++y) {
            Rgba c;
            if (y == 0) c = r[top_tone + 1];
            else if (y == h - 1) c = r[top_tone - 2];
            else if (y >= h * 2 / 3) c = r[top_tone - 1];
            else c = r[top_tone];
            for (int x = 0; x < w; ++x) a.set(x, y, c);
        }
        // A glint along the upper third.
        for (int x = 2; x < w - 2; ++x)
            if ((x / 3) % 4 == 0) a.set(x, 1, r[top_tone + 2]);
        // Clearing just the four corner pixels is enough to read as rounded at this size. It has
        // to follow the band fill, which paints every pixel of the canvas.
        if (rounded) {
            a.set(0, 0, CLEAR);
            a.set(w - 1, 0, CLEAR);
            a.set(0, h - 1, CLEAR);
            a.set(w - 1, h - 1, CLEAR);
        }
        // Caps are drawn after the rounding, so with a cap above 0 the corner pixels are painted
        // again and the ends become square. The right cap mirrors the left one, with its dark
        // column on the outside.
        if (cap > 0) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < cap; ++x) {
                    const Rgba c = (x == 0 || y == 0 || y == h - 1) ? darker(cap_color, 1) : cap_color;
                    a.set(x, y, c);
                    a.set(w - 1 - x, y, c);
                }
        }
    });
}

// The empty groove that a bar fill lies in. Row 1 is darkened again after the inner fill, which
// makes the shadow two rows deep at the top but one at the bottom, so the groove looks sunken. The
// brass caps come last and cover the full height at both ends: 128 x 16 with cap 5 gives 64 x 8
// art pixels, caps in columns 0 to 4 and 59 to 63, and open groove between them.
Image trough(int file_w, int file_h, int cap) {
    return at_scale(file_w, file_h, S, [&](Image& a) {
        const int w = a.width(), h = a.height();
        fill_rect(a, 0, 0, w, h, pal::INK[0]);
        fill_rect(a, 1, 1, w - 2, h - 2, pal::INK[1]);
        for (int x = 1; x < w - 1; ++x) a.set(x, 1, pal::INK[0]);
        for (int x = 0; x < cap; ++x)
            for (int y = 0; y < h; ++y) {
                const Rgba c = y == 0 ? pal::GOLD[2] : (y == h - 1 ? pal::GOLD[0] : pal::GOLD[1]);
                a.set(x, y, x == 0 ? pal::GOLD[0] : c);
                a.set(w - 1 - x, y, x == 0 ? pal::GOLD[0] : c);
            }
    });
}

// ----- Painters -----

Image satchel_background() {
    FrameStyle s = leather(pal::WOOD, 2);
    s.border = 6;
    s.stitch_inset = 1;
    // The canvas is 360 x 640 art pixels. The frame's border is 6 wide and both bands start at 8,
    // so they cover the face and leave the border and a thin strip beside it visible.
    return at_scale(720, 1280, S, [&](Image& a) {
        Image f = draw_frame(a.width(), a.height(), s);
        blit(a, f, 0, 0);
        const int w = a.width();
        // The flap across the top: a darker band with its own stitched edge, uniform across
        // so the band stretches sideways without distortion.
        for (int y = 8; y < 52; ++y)
            for (int x = 8; x < w - 8; ++x) {
                // The later tests override the earlier ones on single rows. Rows 8 to 47 are the
                // flap, with row 8 as its lit edge, rows 48 to 51 are the shadow under it, and row
                // 44 carries stitches of two pixels with a one-pixel gap.
                Rgba c = y < 48 ? pal::WOOD[1] : pal::WOOD[0];
                if (y == 8) c = pal::WOOD[2];
                if (y == 44 && (x % 3) != 2) c = pal::WOOD[4];
                a.set(x, y, c);
            }
        // Brass studs at the flap's ends, inside the corners.
        for (int side = 0; side < 2; ++side) {
            // The right stud mirrors the left: w - 19 is w - 1 - 18, column 341 of 360. The added
            // 0.5 centres the ellipse on a pixel. A dark disc of radius 4 under a brighter one of
            // radius 3 leaves a ring, and the glint is up and to the left on both studs so that
            // the light comes from one side.
            const int cx = side == 0 ? 18 : w - 19;
            fill_ellipse(a, cx + 0.5, 30.5, 4, 4, pal::GOLD[0]);
            fill_ellipse(a, cx + 0.5, 30.5, 3, 3, pal::GOLD[1]);
            a.set(cx - 1, 28, pal::GOLD[2]);
        }
        // The bottom strap band.
        const int h = a.height();
        for (int y = h - 50; y < h - 8; ++y)
            for (int x = 8; x < w - 8; ++x) {
                // The strap covers rows h - 50 to h - 9, that is 590 to 631. Its first row is a
                // dark seam and the stitches run four rows below it, using the same three-pixel
                // rhythm as the flap.
                Rgba c = pal::WOOD[1];
                if (y == h - 50) c = pal::WOOD[0];
                if (y == h - 46 && (x % 3) != 2) c = pal::WOOD[3];
                a.set(x, y, c);
            }
    });
}

Image stitched_frame() {
    FrameStyle s = leather(pal::WOOD, 3);
    s.border = 2;
    s.corner = 2;
    s.stitch_inset = -1;
    s.stitches = true;
    s.stitch = pal::WOOD[4];
    // Replaces the leather grain with one partly transparent tone, so whatever lies behind the
    // frame shows through its middle while the stitched border stays.
    s.face_pattern = [](int, int) { return with_alpha(pal::WOOD[3], 70); };
    return frame_png(640, 160, s);
}

Image pocket() {
    return at_scale(96, 128, S, [](Image& a) {
        const int w = a.width(), h = a.height();
        FrameStyle s = leather(pal::WOOD, 1);
        s.face_pattern = nullptr;  // a flat middle: this kind tiles on both axes
        s.face = pal::WOOD[1];
        s.stitch_inset = 0;
        Image f = draw_frame(w, h, s);
        blit(a, f, 0, 0);
        // The hem across the top.
        for (int x = 3; x < w - 3; ++x) a.set(x, 4, pal::WOOD[0]);
        // The rounded bottom of the pocket with a V of stitches, all in the bottom band.
        const int base = h - 32;
        for (int y = base; y < h - 3; ++y)
            for (int x = 3; x < w - 3; ++x) {
                // u runs from nearly -1 at the left to nearly 1 at the right, and the parabola
                // lifts the edge by up to 8 rows at the sides. At x = 3 the curve is at about
                // 52.4, so rows 53 to 60 are cleared; in the middle it is just under 60 and only
                // row 60 goes. The loop bounds keep the cut away from the outer three pixels.
                const double u = (x + 0.5 - w / 2.0) / (w / 2.0 - 3);
                const double curve = (h - 4) - 8 * u * u;
                if (y > curve) a.set(x, y, CLEAR);
            }
        // Has to run after the clearing, because the cut is what creates the new edge to be
        // outlined, and before the stitches and buckle, which are not meant to get an outline.
        outline_with(a, pal::WOOD[0]);
        for (int x = 6; x < w - 6; ++x) {
            // The seam is highest in the middle and falls one row for every three columns
            // outwards: row 40 at x = 24, row 46 at x = 6. Every third column is skipped to break
            // the line into stitches.
            const int y = base + 8 + std::abs(x - w / 2) / 3;
            if (x % 3 != 2 && y < h - 6) a.set(x, y, pal::WOOD[3]);
        }
        fill_rect(a, w / 2 - 2, base + 14, 4, 3, pal::GOLD[1]);
        a.set(w / 2 - 2, base + 14, pal::GOLD[2]);
    });
}

Image nameplate() {
    FrameStyle s;
    s.outline = pal::WOOD[0];
    s.rim_light = pal::WOOD[4];
    s.rim = pal::WOOD[3];
    s.rim_dark = pal::WOOD[1];
    s.face = pal::WOOD[2];
    s.inner_shadow = pal::WOOD[1];
    s.face_pattern = [](int x, int y) {
        // Dividing x by 4 stretches the grain into horizontal streaks four pixels long, about one
        // in seven of them dark.
        return (hash32(x / 4, y, 41) % 7 == 0) ? pal::WOOD[1] : pal::WOOD[2];
    };
    s.border = 2;
    s.corner = 3;
    s.rivets = true;
    s.rivet = pal::GOLD[1];
    s.rivet_inset = 3;
    return frame_png(128, 48, s);
}

// Takes its relief from steps around tone, as leather() does, but reaches two steps down for the
// lip: tone 2 uses steps 0 to 4. The outline is always dark wood.
Image satchel_button(Ramp face_ramp, int tone, int file_w, int file_h) {
    return at_scale(file_w, file_h, S, [&](Image& a) {
        const int w = a.width(), h = a.height();
        FrameStyle s;
        s.outline = pal::WOOD[0];
        s.rim_light = face_ramp[tone + 2];
        s.rim = face_ramp[tone + 1];
        s.rim_dark = face_ramp[tone - 1];
        s.face = face_ramp[tone];
        s.inner_shadow = face_ramp[tone - 1];
        s.border = 2;
        s.corner = 3;
        s.stitches = true;
        s.stitch = face_ramp[tone + 2];
        s.stitch_inset = 0;
        // The button body, then its thickness as a darker lip under it.
        Image body = draw_frame(w, h - 3, s);
        // The lip is the same frame with stitches off and the rim tones and face set to one dark
        // colour, so only its silhouette and outline remain. Copying s first keeps border and
        // corner identical to the body, so the two shapes line up.
        Image lip = draw_frame(w, h - 3, [&] {
            FrameStyle l = s;
            l.stitches = false;
            l.face = face_ramp[tone - 2];
            l.rim = l.rim_light = l.rim_dark = l.inner_shadow = face_ramp[tone - 2];
            return l;
        }());
        // The lip goes down first, shifted by 3, and the body covers it from row 0. At 72 file
        // pixels the canvas is 36 high and both frames are 33, so the lip shows in rows 33 to 35
        // below the body.
        blit(a, lip, 0, 3);
        blit(a, body, 0, 0);
    });
}

// A stone console frame of the battle page.
Image console_frame(int file_w, int file_h, int edge_file, bool moss, bool pressed = false) {
    // edge_file is the fixed margin in file pixels, and the border takes a third of it in art
    // pixels. Margins of 20, 24, 34 and 40 give borders of 3, 4, 5 and 6, and rivet insets of 4,
    // 5, 7 and 9. The lower limit of 2 keeps very small margins from losing their border.
    const int border = std::max(2, edge_file / S / 3);
    FrameStyle s = slate();
    s.border = border;
    s.pressed = pressed;
    s.rivet_inset = std::max(2, edge_file / S / 2 - 1);
    return at_scale(file_w, file_h, S, [&](Image& a) {
        blit(a, draw_frame(a.width(), a.height(), s), 0, 0);
        // A brass line inside the rim.
        const int k = border + 1;
        for (int x = k + 2; x < a.width() - k - 2; ++x) {
            a.set(x, k, pal::GOLD[0]);
            a.set(x, a.height() - 1 - k, pal::GOLD[0]);
        }
        for (int y = k + 2; y < a.height() - k - 2; ++y) {
            a.set(k, y, pal::GOLD[0]);
            a.set(a.width() - 1 - k, y, pal::GOLD[0]);
        }
        // Moss is drawn last so that it hangs over the rim. Its depth is at most 4 and also stays
        // two short of the margin, which keeps it out of the stretching middle. The seed comes
        // from the file size, so frames whose width and height add up differently get different
        // tufts, such as 272 for the header and 352 for the console.
        if (moss) moss_top(a, std::min(4, edge_file / S - 2), static_cast<std::uint32_t>(file_w + file_h), 3);
    });
}

Image room_stone() {
    // 116 x 124 art pixels; the tile at (24, 26) of 68 x 72 repeats seamlessly.
    return at_scale(232, 248, S, [](Image& a) {
        const int w = a.width(), h = a.height();
        // The margins are equal on opposite sides: 24 + 68 + 24 = 116 and 26 + 72 + 26 = 124.
        // Changing the canvas size or one of these numbers means changing the others with it.
        const int ox = 24, oy = 26, pw = 68, ph = 72;
        // Worn slabs, now and then a pane of mirror glass, repeating every 68 x 72.
        auto stone = [&](int x, int y) {
            // Subtracting the tile's origin aligns the period of the cobbles with the tile, so a
            // stone cut by its right edge continues at its left. Left of and above the tile the
            // coordinates are negative, down to -24 and -26.
            const Cobble k = cobble(x - ox, y - oy, pw, ph, 16, 57);
            if (k.edge < 0.8) return pal::INK[0];
            // Chosen by the stone's number rather than by pixel, so a whole slab is either glass
            // or rock. The streak further down applies to glass alone, away from the joints and
            // about one pixel wide.
            const bool glass = k.stone % 7 == 3;
            const bool lit = k.u + k.v < -5 && k.edge > 1.2;
            Rgba c = glass ? (lit ? pal::WATER[2] : pal::WATER[0]) : (lit ? pal::INK[2] : pal::INK[1]);
            if (glass && k.edge > 2 && std::abs(k.u + 3) < 0.6 && k.v < 0) c = pal::WATER[3];
            // Moss flecks appear on roughly one rock pixel in 53. They are single pixels, so the
            // edge of the tile cannot cut one in half.
            const std::uint32_t hsh = hash32(x, y, 91);
            if (!glass && hsh % 53 == 0) c = pal::LEAF[0];
            return c;
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) a.set(x, y, stone(x, y));
        // The frame of the console kind: 17 art pixels of edge, carved border.
        FrameStyle s = slate();
        // Border 5 and rivet inset 7 are the values console_frame() works out for a margin of 34
        // file pixels, and the brass line at 6 follows as border + 1. They are written by hand
        // here, so a change to those formulas must be repeated.
        s.border = 5;
        // The frame is laid over stones that are already painted, so its face has to stay empty or
        // it would cover them.
        s.clear_face = true;
        s.rivet_inset = 7;
        blit(a, draw_frame(w, h, s), 0, 0);
        for (int x = 8; x < w - 8; ++x) {
            a.set(x, 6, pal::GOLD[0]);
            a.set(x, h - 7, pal::GOLD[0]);
        }
        for (int y = 8; y < h - 8; ++y) {
            a.set(6, y, pal::GOLD[0]);
            a.set(w - 7, y, pal::GOLD[0]);
        }
    });
}

Image player_water() {
    FrameStyle s = slate();
    s.border = 5;
    s.rivet_inset = 7;
    s.face_pattern = [](int x, int y) {
        // The sum of two sines stays between -2 and 2. y / 4 is an integer division on purpose:
        // the first wave keeps its phase for four rows and then jumps by 1.7, giving flat bands of
        // ripples, while the second drifts smoothly. The highest values get the lightest tones,
        // and the darkest tone appears only on every fourth row, in deep troughs.
        const double wave = std::sin(x * 0.45 + (y / 4) * 1.7) + std::sin(x * 0.2 - y * 0.3);
        if (wave > 1.4) return pal::WATER[3];
        if (wave > 0.6) return pal::WATER[2];
        return y % 4 == 0 && wave < -1.2 ? pal::WATER[0] : pal::WATER[1];
    };
    return frame_png(160, 112, s);
}

Image player_grass() {
    return at_scale(192, 128, S, [](Image& a) {
        FrameStyle s = slate();
        s.border = 6;
        // Slate brings its own rim grain, so the earthen rim needs a new pattern as well as new
        // rim colours.
        s.rim_pattern = [](int x, int y) { return hash32(x, y, 5) % 5 == 0 ? pal::WOOD[1] : pal::WOOD[2]; };
        s.rim = pal::WOOD[2];
        s.rim_light = pal::LEAF[3];
        s.rim_dark = pal::WOOD[0];
        s.inner_shadow = pal::LEAF[0];
        s.rivets = false;
        s.face_pattern = [](int x, int y) {
            // One hash serves both tests: multiples of 11 become light blades, then the remaining
            // multiples of 13 dark ones. Elsewhere a regular weave darkens one pixel in seven, and
            // adding y * 3 moves it from row to row so that no vertical stripes form.
            const std::uint32_t hsh = hash32(x, y, 17);
            if (hsh % 11 == 0) return pal::LEAF[3];
            if (hsh % 13 == 0) return pal::LEAF[1];
            return ((x + y * 3) % 7 == 0) ? pal::LEAF[1] : pal::LEAF[2];
        };
        blit(a, draw_frame(a.width(), a.height(), s), 0, 0);
        moss_top(a, 4, 99, 2);
    });
}

Image rune(bool selected) {
    return at_scale(48, 48, S, [&](Image& a) {
        FrameStyle s = slate();
        s.border = 2;
        s.rivets = false;
        s.face = pal::INK[2];
        s.face_pattern = nullptr;
        // The selected state changes colours only; border and size stay the same, so swapping the
        // two images does not shift the layout. The ring turns from darker than the face to
        // lighter than it, which makes the carving seem to glow.
        if (selected) {
            s.outline = pal::GOLD[0];
            s.rim_light = pal::GOLD[2];
            s.rim = pal::GOLD[1];
            s.rim_dark = pal::GOLD[0];
            s.face = pal::ARCANE[1];
            s.inner_shadow = pal::ARCANE[0];
        }
        blit(a, draw_frame(a.width(), a.height(), s), 0, 0);
        // A carved ring in the middle.
        ring(a, 12, 12, 7, 5.6, selected ? pal::ARCANE[2] : pal::INK[1]);
        if (selected) {
            sparkle(a, 4, 4, pal::GOLD[2], 1);
            sparkle(a, 19, 19, pal::GOLD[2], 1);
        }
    });
}

Image console_button(bool pressed) {
    return at_scale(128, 80, S, [&](Image& a) {
        const int w = a.width(), h = a.height();
        FrameStyle s = slate();
        s.border = 3;
        s.rivet_inset = 4;
        s.pressed = pressed;
        s.face = pal::INK[2];
        s.face_pattern = grain(pal::INK[2], pal::INK[1], 23, 35);
        s.outline = pal::INK[0];
        // Body with a lip below; pressed, the lip is gone and the body sits lower.
        const int lip = pressed ? 1 : 3;
        // Copied only after s is complete, so the lip inherits border, corner and pressed state.
        // One flat colour without grain or rivets leaves it as a plain dark edge.
        FrameStyle l = s;
        l.face_pattern = nullptr;
        l.face = l.rim = l.rim_light = l.rim_dark = l.inner_shadow = pal::INK[0];
        l.rivets = false;
        blit(a, draw_frame(w, h - 3, l), 0, 3);
        blit(a, draw_frame(w, h - 3, s), 0, 3 - lip);
        moss_top(a, 3, pressed ? 61u : 60u, 4);
    });
}

Image reel_board() {
    return at_scale(640, 224, S, [](Image& a) {
        FrameStyle s = dark_wood();
        s.border = 4;
        s.rivet_inset = 4;
        blit(a, draw_frame(a.width(), a.height(), s), 0, 0);
        brass_corners(a, 8);
        // A brass rail along the top and bottom.
        for (int x = 10; x < a.width() - 10; ++x) {
            // The rails start at column 10, clear of the brackets, which end at column 8. Both put
            // the lighter row above the darker one instead of mirroring the pair, so top and
            // bottom look lit from the same direction.
            a.set(x, 6, pal::GOLD[1]);
            a.set(x, 7, pal::GOLD[0]);
            a.set(x, a.height() - 8, pal::GOLD[1]);
            a.set(x, a.height() - 7, pal::GOLD[0]);
        }
    });
}

// Selection swaps outline, rim and rivets to gold and adds two sparkles. The face and its grain
// seed are shared, so the middle of the card does not flicker when the state changes.
Image dialog_card(bool selected) {
    FrameStyle s;
    s.outline = selected ? pal::GOLD[0] : pal::WOOD[1];
    s.rim_light = selected ? pal::GOLD[2] : pal::WOOD[4];
    s.rim = selected ? pal::GOLD[1] : pal::WOOD[3];
    s.rim_dark = selected ? pal::GOLD[0] : pal::WOOD[2];
    s.face = pal::WOOD[1];
    s.inner_shadow = pal::WOOD[0];
    s.face_pattern = grain(pal::WOOD[1], pal::WOOD[0], 51, 25);
    s.border = 2;
    s.corner = 3;
    s.rivets = true;
    s.rivet = selected ? pal::GOLD[2] : pal::GOLD[1];
    s.rivet_inset = 3;
    return at_scale(112, 144, S, [&](Image& a) {
        blit(a, draw_frame(a.width(), a.height(), s), 0, 0);
        if (selected) {
            sparkle(a, 2, 2, pal::GOLD[2], 1);
            sparkle(a, a.width() - 3, a.height() - 3, pal::GOLD[2], 1);
        }
    });
}

Image order_panel() {
    FrameStyle s;
    s.outline = pal::WOOD[0];
    s.rim_light = pal::WOOD[3];
    s.rim = pal::WOOD[2];
    s.rim_dark = pal::WOOD[1];
    s.face = pal::WOOD[2];
    s.inner_shadow = pal::WOOD[1];
    s.face_pattern = [](int x, int y) {
        if (y % 8 == 0) return pal::WOOD[1];  // plank seams
        // Streaks are three pixels long and run along the horizontal planks, each seven rows high
        // plus its seam.
        return hash32(x / 3, y, 13) % 11 == 0 ? pal::WOOD[1] : pal::WOOD[2];
    };
    s.border = 3;
    s.corner = 2;
    s.rivets = true;
    s.rivet = pal::INK[3];
    s.rivet_inset = 4;
    return frame_png(96, 96, s);
}

Image parchment() {
    return at_scale(128, 128, S, [](Image& a) {
        const int w = a.width(), h = a.height();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // A deckled edge: the outermost pixels come and go, inside the 10-pixel margin.
                const int d = std::min({x, y, w - 1 - x, h - 1 - y});
                // Hashing x / 3 and y / 3 makes the edge change in blocks of 3 x 3 instead of
                // single pixels, which reads as torn paper. Where wobble is 1 the outermost pixel
                // stays transparent.
                const int wobble = static_cast<int>(hash32(x / 3, y / 3, 5) % 2);
                if (d < wobble) continue;
                Rgba c = pal::WOOD[4];
                // Measuring from the wobbling edge keeps the shaded rim two pixels wide
                // everywhere: distances 0 and 1 where wobble is 0, distances 1 and 2 where it is
                // 1.
                if (d <= wobble + 1) c = pal::WOOD[3];
                else if (hash32(x, y, 9) % 37 == 0) c = pal::WOOD[3];
                a.set(x, y, c);
            }
        outline_with(a, pal::WOOD[2]);
    });
}

// A plate cut into a left end, a sideways-stretching middle and a right end.
Image three_part_plate(int file_w, int file_h, int end_art, Rgba face, Rgba trim, Rgba outline_c, bool ribbon) {
    return at_scale(file_w, file_h, S, [&](Image& a) {
        const int w = a.width(), h = a.height();
        FrameStyle s;
        s.outline = outline_c;
        s.rim_light = lighter(face, 1);
        s.rim = face;
        s.rim_dark = darker(face, 1);
        s.face = face;
        s.inner_shadow = darker(face, 1);
        s.border = 2;
        s.corner = 3;
        // A ribbon gives up four columns on each side for its tails, so the body is narrower than
        // the image and every later position adds inset.
        const int inset = ribbon ? 4 : 0;
        Image body(w - inset * 2, h);
        blit(body, draw_frame(w - inset * 2, h, s), 0, 0);
        blit(a, body, inset, 0);
        // Trim lines: constant along the middle, so stretching sideways keeps them.
        for (int x = inset + 4; x < w - inset - 4; ++x) {
            a.set(x, 3, trim);
            a.set(x, h - 4, darker(trim, 1));
        }
        if (ribbon) {
            // Ribbon tails folded behind each end.
            for (int side = 0; side < 2; ++side)
                for (int y = 5; y < h - 3; ++y)
                    for (int x = 0; x < inset + 2; ++x) {
                        const int xx = side == 0 ? x : w - 1 - x;
                        // Cuts a V into the outer end of the tail. With integer division the notch
                        // is five rows high at x = 0 and 1, three at 2 and 3, and one at 4 and 5.
                        // The loop reaches two columns past the inset, so tail and body overlap
                        // and no gap can open between them.
                        const int notch = std::abs(y - h / 2) < 3 - x / 2;
                        if (!notch) a.set(xx, y + 1, x == 0 ? outline_c : darker(face, 1));
                    }
        }
        // Small studs in the ends.
        for (int side = 0; side < 2; ++side) {
            // Each stud is a 2 x 2 block, lightest at the top left and darkest at the bottom
            // right. Being in the ends, it is not widened when the middle stretches.
            const int cx = side == 0 ? inset + end_art / 2 : w - 1 - inset - end_art / 2;
            a.set(cx, h / 2, lighter(trim, 1));
            a.set(cx + 1, h / 2, trim);
            a.set(cx, h / 2 + 1, trim);
            a.set(cx + 1, h / 2 + 1, darker(trim, 1));
        }
    });
}

Image codex_panel(int file_w, int file_h, int edge_file, bool light_face) {
    FrameStyle s = dark_wood();
    // Same scheme as console_frame(), with the rivets one pixel further in: margins of 24 and 26
    // both give border 4 and rivet inset 6.
    s.border = std::max(2, edge_file / S / 3);
    s.rivet_inset = std::max(2, edge_file / S / 2);
    if (light_face) {
        // Replaces the plank pattern altogether, so the light panels have no seams behind their
        // contents.
        s.face_pattern = grain(pal::WOOD[2], pal::WOOD[1], 3, 30);
    }
    return at_scale(file_w, file_h, S, [&](Image& a) {
        blit(a, draw_frame(a.width(), a.height(), s), 0, 0);
        // A bracket ends at the pixel equal to its size, so staying two below the margin keeps it
        // in the fixed corner. With a margin of 24 the limit is 10 and the full 8 is used.
        brass_corners(a, std::min(8, edge_file / S - 2));
    });
}

Image codex_tab(bool active) {
    return at_scale(128, 64, S, [&](Image& a) {
        const int w = a.width(), h = a.height();
        FrameStyle s = dark_wood();
        s.rivets = false;
        s.border = 2;
        s.corner = 4;
        s.face_pattern = nullptr;
        s.face = active ? pal::WOOD[2] : pal::WOOD[1];
        // The active tab overrides outline and the upper rim tones but keeps the wooden rim_dark.
        // The underline and sparkles come after the frame because they lie on its face.
        if (active) {
            s.outline = pal::GOLD[0];
            s.rim_light = pal::GOLD[2];
            s.rim = pal::GOLD[1];
        }
        blit(a, draw_frame(w, h, s), 0, 0);
        if (active) {
            for (int x = 8; x < w - 8; ++x) a.set(x, h - 4, pal::GOLD[1]);
            sparkle(a, 5, 5, pal::GOLD[2], 1);
            sparkle(a, w - 6, 5, pal::GOLD[2], 1);
        }
    });
}

Image portrait_frame() {
    return at_scale(180, 200, S, [](Image& a) {
        const int w = a.width(), h = a.height();
        FrameStyle s = dark_wood();
        s.border = 3;
        s.rivet_inset = 4;
        s.face_pattern = grain(pal::WOOD[2], pal::WOOD[1], 19, 25);
        blit(a, draw_frame(w, h, s), 0, 0);
        // The name band across the bottom 27 art pixels.
        for (int y = h - 24; y < h - 4; ++y)
            for (int x = 4; x < w - 4; ++x) a.set(x, y, y == h - 24 ? pal::GOLD[0] : pal::WOOD[0]);
        // Runs after the band loop, which has already painted this row dark. On a canvas 100 rows
        // high the band covers rows 76 to 95, with row 76 dull gold and row 77 bright.
        for (int x = 4; x < w - 4; ++x) a.set(x, h - 23, pal::GOLD[1]);
    });
}

Image rope() {
    return at_scale(32, 10, S, [](Image& a) {
        // A two-strand twist, repeating every 16 art pixels (the whole image).
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                // Each row shifts the pattern by two columns, which makes the strands slant. It
                // repeats every 8 columns, and 8 divides the width of 16, so copies join end to
                // end. Of the five rows the first and last are solid dark edges, leaving three to
                // show the twist.
                const int phase = (x + y * 2) % 8;
                Rgba c = phase < 4 ? pal::WOOD[3] : pal::WOOD[2];
                if (phase == 0) c = pal::WOOD[4];
                if (phase == 7) c = pal::WOOD[1];
                if (y == 0 || y == a.height() - 1) c = pal::WOOD[1];
                a.set(x, y, c);
            }
    });
}

Image ornament() {
    return at_scale(96, 32, S, [](Image& a) {
        // A vine flourish: a curling stem with leaves and a berry at its tip, pointing right.
        for (int x = 2; x < 44; ++x) {
            const double y = 8 + 3 * std::sin(x * 0.28);
            a.set(x, static_cast<int>(y), pal::LEAF[1]);
            // A leaf grows every nine columns, at x = 4, 13, 22, 31 and 40. The parity of x / 9
            // puts it below the stem, then above, in turn.
            if (x % 9 == 4) {
                const int ly = static_cast<int>(y) + ((x / 9) % 2 ? -2 : 2);
                fill_ellipse(a, x + 1.5, ly + 0.5, 2.2, 1.3, pal::LEAF[2]);
                a.set(x + 1, ly, pal::LEAF[3]);
            }
        }
        ring(a, 44.5, 8.5, 3, 1.8, pal::LEAF[1]);
        fill_ellipse(a, 44.5, 8.5, 1.5, 1.5, pal::EMBER[2]);
        a.set(44, 8, pal::EMBER[3]);
        // Called once at the end, so stem, leaves and berry get one common outline instead of
        // lines where they overlap.
        outline(a);
    });
}

// kind is the position of the file name in the materials array of add_ui_painters(), so the cases
// and that array must keep the same order. Border, corner and rivet inset are set once for all
// kinds, which lets a button change state without changing shape.
Image workshop_material(int kind) {
    FrameStyle s;
    s.border = 2;
    s.corner = 2;
    s.rivets = true;
    s.rivet_inset = 2;
    switch (kind) {
        case 0:  // enamel: navy enamel with a white rim
            s.outline = pal::INK[0];
            s.rim_light = pal::INK[4];
            s.rim = pal::INK[3];
            s.rim_dark = pal::INK[2];
            s.face = pal::WATER[0];
            s.inner_shadow = pal::INK[0];
            s.rivet = pal::INK[3];
            break;
        case 1:  // timber: planks
            s.outline = pal::WOOD[0];
            s.rim_light = pal::WOOD[3];
            s.rim = pal::WOOD[2];
            s.rim_dark = pal::WOOD[1];
            s.face = pal::WOOD[1];
            s.face_pattern = [](int x, int y) {
                if (y % 6 == 0) return pal::WOOD[0];
                return hash32(x / 3, y, 71) % 9 == 0 ? pal::WOOD[0] : pal::WOOD[1];
            };
            s.inner_shadow = pal::WOOD[0];
            s.rivet = pal::INK[3];
            break;
        case 2:  // selected: gold rim over dark enamel
            s.outline = pal::GOLD[0];
            s.rim_light = pal::GOLD[2];
            s.rim = pal::GOLD[1];
            s.rim_dark = pal::GOLD[0];
            s.face = pal::WATER[0];
            s.inner_shadow = pal::INK[0];
            s.rivet = pal::GOLD[2];
            break;
        case 3:  // primary: a bright brass plate for dark text
            s.outline = pal::WOOD[0];
            s.rim_light = pal::GOLD[2];
            s.rim = pal::GOLD[1];
            s.rim_dark = pal::GOLD[0];
            s.face = pal::GOLD[1];
            // A bright sheen over the first six rows, broken by diagonal gaps where x + y is a
            // multiple of 5. Below it the plate is flat, so dark text keeps an even background.
            s.face_pattern = [](int x, int y) { return (y < 6 && (x + y) % 5 != 0) ? pal::GOLD[2] : pal::GOLD[1]; };
            s.inner_shadow = pal::GOLD[0];
            s.rivet = pal::WOOD[3];
            break;
        case 4:  // disabled: plain grey (the skin tints it further)
            s.outline = pal::INK[1];
            s.rim_light = pal::INK[4];
            s.rim = pal::INK[3];
            s.rim_dark = pal::INK[2];
            s.face = pal::INK[3];
            s.inner_shadow = pal::INK[2];
            s.rivet = pal::INK[2];
            break;
        // Index 5 of the array ends up here, as would any number outside 0 to 4.
        default:  // pressed: the enamel face sunk in
            s.outline = pal::INK[0];
            s.rim_light = pal::INK[3];
            s.rim = pal::INK[2];
            s.rim_dark = pal::INK[1];
            s.face = pal::WATER[1];
            s.inner_shadow = pal::INK[0];
            s.pressed = true;
            s.rivet = pal::INK[2];
            break;
    }
    return frame_png(96, 96, s);
}

// Later tests override earlier ones, so the order matters: on the 12 rows, 0 and 1 are light, 2 to
// 8 plain, 9 and 10 darker, and 11, which also passes the test before it, darkest. The streaks
// step two columns left per row and repeat every 16 columns; the width of 128 holds eight repeats,
// so the ends match.
Image progress_fill() {
    return at_scale(256, 24, S, [](Image& a) {
        const int w = a.width(), h = a.height();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Rgba c = pal::WATER[2];
                if (y <= 1) c = pal::WATER[3];
                if (y >= h - 3) c = pal::WATER[1];
                if (y == h - 1) c = pal::WATER[0];
                // Bubbles of light in diagonal streaks.
                if ((x + y * 2) % 16 == 0 && y > 1 && y < h - 3) c = pal::WATER[3];
                a.set(x, y, c);
            }
    });
}

}  // namespace

// Ties each output path to a function that returns the finished image. Painters without parameters
// are passed directly, the others through small lambdas that hold the sizes. Those sizes and
// margins have to agree with the skins that cut up the images, so change both together.
void add_ui_painters(Painters& p) {
    p.add("assets/ui/pixel/panel_nine.png", [] { return frame_png(96, 96, pixel_panel()); });
    p.add("assets/ui/pixel/panel_nine_pressed.png", [] {
        FrameStyle s = pixel_panel();
        s.pressed = true;
        return frame_png(96, 96, s);
    });
    p.add("assets/ui/pixel/big_bar_fill.png", [] { return horizontal_bar(128, 24, pal::INK, 3, true); });
    // The trough and the fill below it have the same file size, so one can be laid exactly over
    // the other.
    p.add("assets/ui/pixel/small_bar_base.png", [] { return trough(128, 16, 5); });
    p.add("assets/ui/pixel/small_bar_fill.png", [] { return horizontal_bar(128, 16, pal::WATER, 2, true); });
    p.add("assets/ui/pixel/monster_bar_round_fill.png", [] {
        return at_scale(96, 12, S, [](Image& a) {
            const int w = a.width();
            // One colour per art row, which ties this painter to a height of 12 file pixels: 12 /
            // S must stay 6 or the array no longer matches the canvas.
            const Rgba rows[6] = {pal::EMBER[3], pal::EMBER[2], pal::EMBER[1], pal::EMBER[1], pal::EMBER[1], pal::EMBER[0]};
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < w; ++x) a.set(x, y, rows[y]);
            // Rounded ends, inside the 3-pixel end bands.
            for (int y : {0, 5}) {
                a.set(0, y, CLEAR);
                a.set(w - 1, y, CLEAR);
            }
            // With the corner pixels already gone, this removes a second pixel beside each one in
            // the top and bottom rows, giving a longer curve than horizontal_bar() has.
            a.set(1, 0, CLEAR);
            a.set(w - 2, 0, CLEAR);
            a.set(1, 5, CLEAR);
            a.set(w - 2, 5, CLEAR);
        });
    });

    p.add("assets/ui/satchel/button_olive.png", [] { return satchel_button(pal::LEAF, 1, 112, 72); });
    p.add("assets/ui/satchel/button_brown.png", [] { return satchel_button(pal::WOOD, 2, 112, 72); });
    p.add("assets/ui/satchel/pocket.png", pocket);
    p.add("assets/ui/satchel/nameplate.png", nameplate);
    p.add("assets/ui/satchel/background.png", satchel_background);
    p.add("assets/ui/satchel/stitched_frame.png", stitched_frame);

    p.add("assets/ui/battle_console/frame.png", [] { return console_frame(96, 96, 20, false); });
    p.add("assets/ui/battle_console/room_stone.png", room_stone);
    p.add("assets/ui/battle_console/header.png", [] { return console_frame(160, 112, 34, true); });
    p.add("assets/ui/battle_console/player_water.png", player_water);
    p.add("assets/ui/battle_console/console.png", [] { return console_frame(192, 160, 40, true); });
    p.add("assets/ui/battle_console/reel.png", [] {
        FrameStyle s = slate();
        s.outline = pal::GOLD[0];
        s.rim_light = pal::GOLD[2];
        s.rim = pal::GOLD[1];
        s.rim_dark = pal::GOLD[0];
        s.face = pal::INK[0];
        s.face_pattern = nullptr;
        s.rivets = false;
        return frame_png(96, 96, s);
    });
    p.add("assets/ui/battle_console/slot.png", [] {
        FrameStyle s = slate();
        s.border = 2;
        // Uses the pressed look permanently, so the slot reads as a recess and not as a raised
        // tile.
        s.pressed = true;
        s.rivets = false;
        s.face_pattern = nullptr;
        s.face = pal::INK[1];
        return frame_png(48, 48, s);
    });
    p.add("assets/ui/battle_console/rune.png", [] { return rune(false); });
    p.add("assets/ui/battle_console/rune_selected.png", [] { return rune(true); });
    p.add("assets/ui/battle_console/button.png", [] { return console_button(false); });
    p.add("assets/ui/battle_console/button_pressed.png", [] { return console_button(true); });
    p.add("assets/ui/battle_console/vitals.png", [] { return console_frame(128, 96, 24, false); });
    p.add("assets/ui/battle_console/player_grass.png", player_grass);
    p.add("assets/ui/battle_console/reel_board.png", reel_board);

    p.add("assets/ui/dialogs/card.png", [] { return dialog_card(false); });
    p.add("assets/ui/dialogs/card_selected.png", [] { return dialog_card(true); });
    p.add("assets/ui/merchant/order_panel.png", order_panel);
    p.add("assets/ui/river/parchment.png", parchment);
    p.add("assets/ui/river/ranch_divider.png", [] {
        return at_scale(248, 16, S, [](Image& a) {
            for (int x = 3; x < a.width() - 3; ++x) a.set(x, 4, (x % 4 == 0) ? pal::WOOD[3] : pal::WOOD[2]);
            for (int side = 0; side < 2; ++side) {
                const double cx = side == 0 ? 3.5 : a.width() - 3.5;
                fill_ellipse(a, cx, 4.5, 2.5, 2.5, pal::LEAF[2]);
                a.set(static_cast<int>(cx) - 1, 3, pal::LEAF[3]);
            }
            // A diamond centred on the line: 124 art pixels wide, so its points are at x = 58, 62
            // and 66. It is drawn after the line to cover it, and the outline comes last to go
            // round everything at once.
            fill_polygon(a, {{a.width() / 2.0 - 4, 4.5}, {a.width() / 2.0, 1}, {a.width() / 2.0 + 4, 4.5}, {a.width() / 2.0, 8}},
                         pal::GOLD[1]);
            outline(a);
        });
    });
    p.add("assets/ui/river/station_divider.png", [] {
        return at_scale(444, 16, S, [](Image& a) {
            for (int x = 3; x < a.width() - 3; ++x) {
                a.set(x, 3, pal::WATER[2]);
                a.set(x, 4, (x / 3) % 3 == 0 ? pal::WATER[3] : pal::WATER[1]);
            }
            for (int i = 0; i < 3; ++i) {
                // Dividing by 4.0 keeps the fraction and puts the three drops at the quarters of
                // the width: 55.5, 111 and 166.5 of 222. With centre 4 and half-height 3 they fill
                // rows 1 to 6, leaving a row above and below for the outline.
                const double cx = a.width() * (i + 1) / 4.0;
                fill_ellipse(a, cx, 4, 2.5, 3, pal::WATER[2]);
                a.set(static_cast<int>(cx) - 1, 2, pal::WATER[3]);
            }
            outline(a);
        });
    });

    p.add("assets/ui/exploration_codex/background.png", [] { return codex_panel(720, 1280, 24, false); });
    p.add("assets/ui/exploration_codex/title.png",
          [] { return three_part_plate(320, 80, 12, pal::WOOD[1], pal::GOLD[1], pal::WOOD[0], true); });
    p.add("assets/ui/exploration_codex/tab.png", [] { return codex_tab(false); });
    p.add("assets/ui/exploration_codex/tab_active.png", [] { return codex_tab(true); });
    p.add("assets/ui/exploration_codex/card.png", [] { return codex_panel(160, 200, 24, false); });
    p.add("assets/ui/exploration_codex/summary.png", [] { return codex_panel(256, 128, 26, true); });
    p.add("assets/ui/exploration_codex/reading_panel.png", [] { return codex_panel(256, 256, 24, true); });
    p.add("assets/ui/exploration_codex/return.png",
          [] { return three_part_plate(192, 72, 14, pal::WOOD[2], pal::GOLD[1], pal::WOOD[0], false); });

    p.add("assets/ui/relationships/title.png",
          [] { return three_part_plate(320, 80, 10, pal::WOOD[1], pal::LEAF[3], pal::WOOD[0], true); });
    p.add("assets/ui/relationships/subtitle.png",
          [] { return three_part_plate(256, 56, 10, pal::WOOD[2], pal::WOOD[4], pal::WOOD[0], false); });
    p.add("assets/ui/relationships/hint.png",
          [] { return three_part_plate(320, 64, 10, pal::WOOD[1], pal::WOOD[3], pal::WOOD[0], false); });
    p.add("assets/ui/relationships/return.png",
          [] { return three_part_plate(192, 72, 10, pal::WOOD[2], pal::GOLD[1], pal::WOOD[0], false); });
    p.add("assets/ui/relationships/portrait.png", portrait_frame);
    p.add("assets/ui/relationships/condition.png", [] {
        FrameStyle s = dark_wood();
        s.border = 2;
        s.rivet_inset = 3;
        // Grain takes the place of the planks, so the plate has no vertical seams behind its text.
        s.face_pattern = grain(pal::WOOD[1], pal::WOOD[0], 29, 30);
        return frame_png(224, 64, s);
    });
    p.add("assets/ui/relationships/rope.png", rope);
    p.add("assets/ui/pickers/ornament.png", ornament);

    const char* materials[6] = {"panel_enamel", "panel_timber", "button_selected", "button_primary", "button_disabled",
                                "button_pressed"};
    // The index is captured by value, since each painter needs its own number and must not refer
    // to a loop variable that is gone by the time it runs. The path is built at once, so the local
    // array is not needed later.
    for (int i = 0; i < 6; ++i)
        p.add(std::string("assets/purification/ui/") + materials[i] + ".png", [i] { return workshop_material(i); });
    // Matches progress_fill in file size, so track and fill line up; the brass caps take four art
    // pixels at each end.
    p.add("assets/purification/ui/progress_track.png", [] { return trough(256, 24, 4); });
    p.add("assets/purification/ui/progress_fill.png", progress_fill);
}

}  // namespace asset_gen
