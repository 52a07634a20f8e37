// The battle rooms: the fungus tile sheet, the sewer sheet, the villa, school and japanese
// rooms with their props, the mirror props, the ground strip and the cave backdrop. Tiled
// areas repeat with no seam: their patterns are periodic in the size of the area that repeats.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "tools/asset_gen/art_kit.hpp"
#include "tools/asset_gen/painters.hpp"

namespace asset_gen {
namespace {

constexpr double PI = std::numbers::pi;
// Art pixels are this many file pixels wide in the scaled rooms: a 240-pixel file is drawn as 60
// art pixels, which is why the tree house masks below are 60 by 60.
constexpr int W4 = WORLD_SCALE;

// w and h are the size of the whole canvas, not of the rectangle. Callers pass the size of the
// image they paint into, so that mask and image coordinates agree.
Mask rect_mask(int w, int h, int x, int y, int rw, int rh) {
    Mask m(w, h);
    m.rect(x, y, rw, rh);
    return m;
}

Mask ellipse_mask(int w, int h, double cx, double cy, double rx, double ry) {
    Mask m(w, h);
    m.ellipse(cx, cy, rx, ry);
    return m;
}

// Cave rock: a periodic mottled stone in the ink ramp.
Rgba rock(int x, int y, std::uint32_t seed, int period_x, int base = 1) {
    // The noise runs at one step per four pixels, so its period is given in steps too: a 64-pixel
    // texture passes 16, and x = 64 lands on step 16, where the pattern starts again.
    const double v = value_noise(x / 4.0, y / 4.0, seed, period_x / 4);
    int tone = base;
    if (v > 0.68) tone = base + 1;
    else if (v < 0.25) tone = base - 1;
    // The clamp matters for base 0, as used by the ceiling: its dark patches ask for tone -1 and
    // stay at INK[0] instead of reading before the ramp.
    return pal::INK[std::clamp(tone, 0, 4)];
}

// ----- Fungus tile sheet (16-pixel tiles, one file pixel per art pixel) -----

// A texture 64 pixels wide that repeats, cut into the four middle columns of a row.
Rgba fungus_row_pixel(int row, int x, int y) {
    // The second modulo brings a negative x into range: -1 gives -1, then 63. The sheet loop
    // itself passes 0 to 63.
    const int px = ((x % 64) + 64) % 64;
    switch (row) {
        case 0: {  // the ceiling: dark rock, pink fungus hanging from it
            Rgba c = rock(px, y, 11, 64, 0);
            // Halving px gives both pixels of a pair the same hash, so strands are two pixels
            // wide. They start somewhere from row 9 to row 14.
            const int hang = 9 + static_cast<int>(hash32(px / 2, 0, 3) % 6);
            if (hash32(px / 2, 1, 4) % 3 == 0 && y >= hang) c = y == 15 || y == hang + 4 ? pal::FUNGUS[2] : pal::FUNGUS[1];
            // This cuts the strand off after its tip. With hang = 9, rows 9 to 12 are the strand,
            // row 13 is the tip and rows 14 and 15 go dark. It has to follow the line above, which
            // paints all the way down to row 15.
            if (y > hang + 4 && hash32(px / 2, 1, 4) % 3 == 0) c = pal::INK[0];
            return c;
        }
        case 1: {  // the wall: rock with small glowing mushrooms
            Rgba c = rock(px, y + 16, 12, 64, 1);
            // Mushrooms stand 21 pixels apart and 64 is 3 * 21 + 1, so the last pixel of the
            // texture has m = 0. Nothing is drawn at m = 0, so no cap is cut at the seam.
            const int m = px % 21;
            if (m >= 5 && m <= 8 && y >= 9 && y <= 11) c = pal::FUNGUS[m == 5 || m == 8 ? 1 : 2];
            if (m >= 6 && m <= 7 && y >= 12 && y <= 15) c = pal::WOOD[3];
            if (m == 16 && y >= 12 && y <= 13) c = pal::WATER[2];
            return c;
        }
        case 2: {  // the wall's foot, moss gathering
            Rgba c = rock(px, y + 32, 13, 64, 1);
            // About two pixels in three turn to moss from row 10 down, and the ramp drops to its
            // lowest entry from row 13.
            if (y > 9 && (hash32(px, y, 5) % 3 != 0)) c = pal::LEAF[y > 12 ? 0 : 1];
            return c;
        }
        case 3:
        case 4: {  // the floor: worn cobbles over rows 3 and 4, which repeat in turn
            // Rows 3 and 4 are the upper and lower half of one 64 by 32 pattern, so fy runs from 0
            // to 31. The two rows must alternate when stacked, or stones are cut at the tile edge.
            const int fy = (row - 3) * 16 + y;
            const Cobble k = cobble(px, fy, 64, 32, 14, 29);
            // Returning here keeps the highlight, the stone moss and the pink specks below out of
            // the gaps between stones.
            if (k.edge < 0.8) return hash32(px, fy, 24) % 3 == 0 ? pal::LEAF[0] : pal::INK[0];
            Rgba c = pal::INK[1];
            if (k.u + k.v < -4.5 && k.edge > 1.2) c = pal::INK[2];  // the lit top-left of each stone
            if (k.stone % 7 == 2 && k.v > 0) c = pal::LEAF[0];  // moss on the lower half of a few stones
            const std::uint32_t h = hash32(px, fy, 23);
            // One pixel in 263 is roughly eight specks over the 64 by 32 texture, before those
            // that would fall in the gaps are lost.
            if (h % 263 == 0) c = pal::FUNGUS[2];
            return c;
        }
        default: {  // the floor's front edge
            if (y < 2) return pal::INK[2];
            if (y < 7) return pal::INK[1];
            return pal::INK[0];
        }
    }
}

Image fungus_tiles() {
    // The six by six tiles fill the top left 96 by 96 pixels. The props go below them at fixed
    // positions, so moving one here also means changing whatever reads it from the sheet.
    Image a(128, 384);
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 6; ++col) {
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    // Columns 1..4 are consecutive slices of the repeating texture; 0 and 5 are
                    // the room's left and right edges.
                    Rgba c = fungus_row_pixel(row, (col == 0 ? 0 : (col == 5 ? 3 : col - 1)) * 16 + x, y);
                    const bool left = col == 0, right = col == 5;
                    if ((left && x < 5) || (right && x > 10)) {
                        // d counts inward from the room's outer edge, so one rule serves both
                        // sides: x = 0 on the left and x = 15 on the right are both d = 0. The
                        // border is five pixels wide and its innermost one, d = 4, is dark again
                        // to set it off from the texture.
                        const int d = left ? x : 15 - x;
                        c = d == 0 ? pal::INK[0] : (d < 3 ? pal::INK[1] : pal::INK[2]);
                        if (d == 4) c = pal::INK[0];
                    }
                    a.set(col * 16 + x, row * 16 + y, c);
                }
        }
    }
    // Props.
    auto prop = [&](int x, int y, int w, int h, const std::function<void(Image&)>& draw) {
        // Each prop is drawn on a canvas of its own, so its painter works in local coordinates and
        // outline() sees that prop alone, not its neighbours on the sheet.
        Image p(w, h);
        draw(p);
        blit(a, p, x, y);
    };
    prop(0, 240, 32, 16, [](Image& p) {  // crates
        // The step of 15 is the crate's 13 pixels plus a gap of two: the crates cover columns 2 to
        // 14 and 17 to 29.
        for (int i = 0; i < 2; ++i) {
            part(p, rect_mask(32, 16, 2 + i * 15, 3, 13, 12), pal::WOOD, 2, 0.7);
            line(p, 3 + i * 15, 4, 13 + i * 15, 13, pal::WOOD[1]);
        }
    });
    prop(32, 240, 32, 16, [](Image& p) {  // barrels
        for (int i = 0; i < 2; ++i) {
            part(p, ellipse_mask(32, 16, 8 + i * 15, 9, 6, 6.5), pal::WOOD, 2, 0.6);
            line(p, 3 + i * 15, 6, 13 + i * 15, 6, pal::INK[2]);
            line(p, 3 + i * 15, 12, 13 + i * 15, 12, pal::INK[2]);
        }
    });
    prop(64, 240, 32, 16, [](Image& p) {  // sacks of spores
        for (int i = 0; i < 2; ++i) {
            part(p, ellipse_mask(32, 16, 8 + i * 14, 10, 6, 5), pal::WOOD, 3, 0.6);
            p.set(8 + i * 14, 5, pal::WOOD[1]);
            p.set(6 + i * 14, 10, pal::FUNGUS[2]);
        }
    });
    prop(64, 112, 16, 16, [](Image& p) {  // a pickaxe
        thick_line(p, 4, 14, 11, 4, 0.8, pal::WOOD[2]);
        part(p, Mask(16, 16).polygon({{5, 3}, {11, 1}, {15, 5}, {11, 4}}), pal::INK, 3, 1.0);
        outline(p);
    });
    prop(80, 112, 16, 16, [](Image& p) {  // a lantern
        part(p, rect_mask(16, 16, 5, 4, 6, 9), pal::INK, 2, 1.0);
        fill_rect(p, 6, 6, 4, 5, pal::GOLD[2]);
        p.set(7, 7, pal::INK[4]);
        line(p, 8, 1, 8, 3, pal::INK[2]);
    });
    prop(104, 112, 16, 32, [](Image& p) {  // a tool rack
        part(p, rect_mask(16, 32, 2, 4, 12, 26), pal::WOOD, 1, 0.8);
        for (int i = 0; i < 3; ++i) {
            line(p, 4 + i * 4, 7, 4 + i * 4, 24, pal::INK[3]);
            p.set(4 + i * 4, 6, pal::INK[4]);
        }
        // The rail is painted after the tools, so it crosses in front of them and they look held
        // in the rack.
        fill_rect(p, 3, 8, 10, 1, pal::WOOD[3]);
    });
    prop(112, 208, 16, 32, [](Image& p) {  // a grow lamp: a tall glowing mushroom
        part(p, rect_mask(16, 32, 6, 10, 4, 21), pal::WOOD, 4, 0.8);
        Mask cap(16, 32);
        cap.ellipse(8, 9, 7, 6);
        // Passing false takes pixels out of the mask. Everything from row 11 down goes, which
        // leaves the upper part of the ellipse as a cap with a flat underside.
        cap.rect(0, 11, 16, 21, false);
        part(p, cap, pal::FUNGUS, 2, 0.6);
        p.set(5, 6, pal::INK[4]);
        p.set(10, 5, pal::INK[4]);
        for (int i = 0; i < 3; ++i) p.set(2 + i * 5, 1 + (i % 2), pal::FUNGUS[2]);
    });
    prop(0, 336, 48, 48, [](Image& p) {  // the fungus throne
        part(p, rect_mask(48, 48, 10, 30, 28, 16), pal::WOOD, 1, 0.6);
        Mask back(48, 48);
        // The rectangle and the ellipse share one mask, so part() treats them as a single shape
        // and no edge shows where the rounded top meets the straight back.
        back.rect(12, 10, 24, 22).ellipse(24, 10, 12, 8);
        part(p, back, pal::FUNGUS, 1, 0.5);
        // The first element spells out std::pair so that the list has a type; the bare braces
        // after it are converted to that type.
        for (auto s : {std::pair{17, 8}, {26, 6}, {31, 13}, {20, 16}}) fill_ellipse(p, s.first, s.second, 2, 1.6, pal::INK[4]);
        // The seat comes after the back and the arms after the seat, each covering the edge of
        // what lies behind it.
        part(p, rect_mask(48, 48, 14, 28, 20, 5), pal::FUNGUS, 2, 0.8);
        for (int side = 0; side < 2; ++side) {
            // The arms mirror each other about the middle of the 48-pixel canvas: columns 6 to 13
            // and 34 to 41. The gold knobs sit on their centres, at 10 and 38.
            part(p, rect_mask(48, 48, side ? 34 : 6, 24, 8, 18), pal::WOOD, 2, 0.7);
            fill_ellipse(p, side ? 38 : 10, 23, 4, 3, pal::GOLD[1]);
        }
        fill_rect(p, 22, 20, 4, 4, pal::GOLD[1]);
    });
    return a;
}

// ----- Sewer sheet (two file pixels per art pixel) -----

Rgba sewer_brick(int x, int y, int period_x, int period_y) {
    // Callers count x from the inner edge of a border, so it can be negative; the second modulo
    // brings it back into the period. period_y should be a multiple of the five-pixel course, as
    // 35, 10 and 15 are, or the last course is cut short.
    const int px = ((x % period_x) + period_x) % period_x, py = ((y % period_y) + period_y) % period_y;
    const int row = py / 5;
    // Odd courses move by half a period to give a brick bond. With a period of 17 the shift is 8,
    // so the upright joint falls on px 16 in even courses and on px 8 in odd ones.
    const int shift = (row % 2) ? period_x / 2 : 0;
    const bool joint = py % 5 == 4 || ((px + shift) % period_x) % 17 == 16;
    if (joint) return pal::INK[0];
    Rgba c = (py % 5 == 0) ? pal::LEAF[1] : pal::INK[1];
    if (hash32((px + shift) / 17, row, 41) % 3 == 0) c = py % 5 == 0 ? pal::INK[2] : pal::LEAF[0];
    return c;
}

Image sewers_tiles() {
    return at_scale(384, 528, UI_SCALE, [](Image& a) {
        // Framed room at art (108, 12), 72 x 96; borders 9 left, 12 right, 39 top, 12 bottom.
        const int fx = 108, fy = 12, fw = 72, fh = 96;
        for (int y = 0; y < fh; ++y)
            for (int x = 0; x < fw; ++x) {
                Rgba c;
                // cx and cy count from the corner of the floor, so its pattern begins a fresh tile
                // right at the border. The floor is 72 - 9 - 12 = 51 wide and 96 - 39 - 12 = 45
                // high, exactly three 17 by 15 tiles each way.
                const int cx = x - 9, cy = y - 39;
                // The top band is tested first, then the bottom, then the sides, so the corners
                // belong to the top and bottom bands and the side walls cover just the rows
                // between.
                if (y < 39) {
                    // The wall: bricks (17 wide, 5 high, repeating every 17 across), a pipe
                    // running along it and a grate every 17 pixels.
                    c = sewer_brick(x - 9, y, 17, 35);
                    if (y >= 20 && y < 27) {
                        c = y == 20 ? pal::INK[3] : (y < 23 ? pal::INK[2] : pal::INK[1]);
                        // Gold collars two pixels wide go round the pipe once per period. In the
                        // left border x - 9 is negative, so the modulo is taken twice: x = 0 gives
                        // -9, then 8, and has a collar.
                        if (((x - 9) % 17 + 17) % 17 == 8 || ((x - 9) % 17 + 17) % 17 == 9) c = pal::GOLD[0];
                    }
                    // The grate is nine pixels wide in each 17. Its lighter pixels are those where
                    // x and y are both odd, which leaves a mesh of dark bars around them.
                    if (y >= 30 && y < 37 && (((x - 9) % 17 + 17) % 17) >= 4 && (((x - 9) % 17 + 17) % 17) <= 12)
                        c = (y % 2 == 0 || (x % 2 == 0)) ? pal::INK[0] : pal::INK[2];
                    if (y >= 37) c = pal::INK[3];
                } else if (y >= fh - 12) {
                    c = (y == fh - 12) ? pal::INK[3] : sewer_brick(x - 9, y, 17, 10);
                } else if (x < 9 || x >= fw - 12) {
                    // The right wall restarts its x at zero on its inner edge. Both walls take cy,
                    // with a period of 15, so that they repeat in step with the floor tiles beside
                    // them.
                    c = sewer_brick(x < 9 ? x : x - (fw - 12), cy, 17, 15);
                    // The lighter column is the one that touches the floor on either side, x = 8
                    // on the left and x = 60 on the right.
                    if (x == 8 || x == fw - 12) c = pal::INK[3];
                } else {
                    // The floor: wet tiles, 17 x 15.
                    const int tx = ((cx % 17) + 17) % 17, ty = ((cy % 15) + 15) % 15;
                    c = (tx == 16 || ty == 14) ? pal::INK[0] : pal::INK[2];
                    // The hash takes the tile's number, not the pixel's, so a tile is wet as a
                    // whole. The bounds on tx and ty keep water out of the joints.
                    if (hash32(cx / 17, cy / 15, 43) % 4 == 0 && tx < 16 && ty < 14) c = pal::WATER[0];
                }
                a.set(fx + x, fy + y, c);
            }
        // Outline of the room frame.
        for (int x = 0; x < fw; ++x) {
            a.set(fx + x, fy, pal::INK[0]);
            a.set(fx + x, fy + fh - 1, pal::INK[0]);
        }
        // Floor panel at art (12, 12), 72 x 72; borders 12; the middle repeats every 16.
        const int px0 = 12, py0 = 12, pw = 72;
        for (int y = 0; y < pw; ++y)
            for (int x = 0; x < pw; ++x) {
                // d is the distance to the nearest edge, so all four sides of the border share one
                // profile, and each corner is split along its diagonal.
                const int d = std::min({x, y, pw - 1 - x, pw - 1 - y});
                Rgba c;
                if (d < 12) {
                    // along is the position down the side, taken from y at the left and right and
                    // from x at the top and bottom. For pixel (5, 40), d is 5 and along is 40. The
                    // rivets and slots repeat every 16 along it, in step with the middle, which is
                    // 48 = 3 * 16 wide.
                    const int along = (x < 12 || x >= pw - 12) ? y : x;
                    const int across = d;
                    c = across == 0 ? pal::INK[0] : (across < 3 ? pal::INK[3] : pal::INK[2]);
                    if (across >= 4 && across <= 9 && (((along - 12) % 16 + 16) % 16) == 7) c = pal::GOLD[0];
                    if (across == 11) c = pal::INK[0];
                    if (across >= 5 && across <= 8 && (((along - 12) % 16 + 16) % 16) < 2) c = pal::INK[1];
                } else {
                    const int tx = ((x - 12) % 16 + 16) % 16, ty = ((y - 12) % 16 + 16) % 16;
                    c = (tx == 15 || ty == 15) ? pal::INK[0] : ((tx + ty) % 8 == 0 ? pal::INK[1] : pal::INK[2]);
                    // The light edge is set after the joint and wins where they cross, so the
                    // tile's first row and column run unbroken.
                    if (tx == 0 || ty == 0) c = pal::INK[3];
                }
                a.set(px0 + x, py0 + y, c);
            }
        // Props, each 24 x 24 art.
        auto prop = [&](int file_x, int file_y, const std::function<void(Image&)>& draw) {
            // Positions are passed in file pixels and halved for the art canvas, so they need to
            // be even: (144, 384) becomes (72, 192). The 24 by 24 canvas covers 48 by 48 pixels in
            // the file.
            Image p(24, 24);
            draw(p);
            blit(a, p, file_x / 2, file_y / 2);
        };
        auto monitor = [](Image& p, Ramp screen) {
            part(p, rect_mask(24, 24, 3, 4, 18, 14), pal::INK, 2, 0.5);
            fill_rect(p, 5, 6, 14, 9, screen[0]);
            // The formula gives the screen uneven lines of text: rows 7, 9, 11 and 13 get the
            // lengths 1, 7, 3 and 9, all of them inside the 14-pixel screen.
            for (int y = 7; y < 14; y += 2) line(p, 6, y, 6 + (y * 3) % 10, y, screen[screen.size - 1]);
            part(p, rect_mask(24, 24, 9, 18, 6, 4), pal::INK, 1, 1.0);
        };
        prop(144, 384, [&](Image& p) { monitor(p, pal::LEAF); });
        prop(192, 384, [&](Image& p) { monitor(p, pal::WATER); });
        prop(288, 288, [](Image& p) {  // a broken pipe, dripping
            part(p, rect_mask(24, 24, 1, 8, 14, 7), pal::INK, 2, 0.7);
            part(p, Mask(24, 24).polygon({{14, 8}, {18, 6}, {20, 10}, {16, 15}, {14, 15}}), pal::INK, 2, 0.8);
            // The drops fall at rows 17, 19 and 21 in column 17, straight above the centre of the
            // puddle.
            for (int i = 0; i < 3; ++i) p.set(17, 17 + i * 2, pal::WATER[3]);
            part(p, ellipse_mask(24, 24, 17, 22, 4, 1.3), pal::WATER, 1, 1.0);
        });
        prop(336, 288, [](Image& p) {  // rubble
            for (int i = 0; i < 4; ++i)
                part(p, ellipse_mask(24, 24, 5 + i * 4.5, 18 - (i % 2) * 3, 4, 3.5), pal::INK, 2, 0.7);
        });
        prop(144, 432, [](Image& p) {  // a pump
            part(p, rect_mask(24, 24, 4, 9, 16, 12), pal::WATER, 1, 0.6);
            part(p, ellipse_mask(24, 24, 12, 8, 5, 4), pal::INK, 3, 0.7);
            fill_rect(p, 11, 3, 2, 4, pal::INK[2]);
            p.set(9, 13, pal::LEAF[3]);
        });
        prop(192, 432, [](Image& p) {  // a valve wheel on a junction
            part(p, rect_mask(24, 24, 2, 14, 20, 6), pal::INK, 2, 0.7);
            ring(p, 12, 10, 7, 5, pal::EMBER[1]);
            line(p, 5, 10, 19, 10, pal::EMBER[1]);
            line(p, 12, 3, 12, 17, pal::EMBER[1]);
            outline(p);
        });
        prop(144, 480, [](Image& p) {  // the core: a glowing tank
            part(p, rect_mask(24, 24, 5, 3, 14, 19), pal::INK, 2, 0.5);
            fill_rect(p, 8, 6, 8, 13, pal::LEAF[2]);
            fill_rect(p, 9, 7, 2, 11, pal::LEAF[4]);
            // The bubbles climb the tank at rows 16, 12 and 8.
            for (int i = 0; i < 3; ++i) p.set(13, 16 - i * 4, pal::INK[4]);
        });
        prop(72, 432, [](Image& p) {  // a drum of sludge
            part(p, ellipse_mask(24, 24, 12, 13, 8, 9), pal::LEAF, 1, 0.6);
            line(p, 5, 9, 19, 9, pal::INK[2]);
            line(p, 5, 17, 19, 17, pal::INK[2]);
            fill_ellipse(p, 12, 5, 6, 1.5, pal::LEAF[3]);
        });
        prop(192, 480, [](Image& p) {  // a generator
            part(p, rect_mask(24, 24, 2, 8, 20, 14), pal::GOLD, 0, 0.6);
            for (int x = 5; x < 20; x += 3) line(p, x, 11, x, 18, pal::WOOD[0]);
            fill_rect(p, 4, 5, 5, 3, pal::INK[2]);
            p.set(17, 10, pal::EMBER[3]);
        });
    });
}

// ----- Villa -----

void leaf_cluster(Image& a, double cx, double cy, double r, std::uint32_t seed) {
    for (int i = 0; i < 6; ++i) {
        // The blobs are 60 degrees apart, about 1.047 radians, and the hash adds up to 0.99. The
        // jitter is smaller than the step, so the blobs keep their order around the ring and
        // cannot change places.
        const double ang = i * PI / 3 + (hash32(i, 0, seed) % 100) / 100.0;
        // The ring and the blobs are both flatter than they are wide, and the blobs are large
        // enough to overlap, so the cluster reads as one crown. Later blobs cover earlier ones and
        // alternate between two tones.
        part(a, ellipse_mask(a.width(), a.height(), cx + std::cos(ang) * r * 0.6, cy + std::sin(ang) * r * 0.5, r * 0.55, r * 0.45),
             pal::LEAF, 2 + (i % 2), 0.7);
    }
}

Image tree_house_base() {
    return at_scale(240, 240, W4, [](Image& a) {
        // Evening sky through the leaves, the trunk, the house deck.
        dither_band(a, 0, 30, pal::WATER[1], pal::WATER[2]);
        dither_band(a, 30, 60, pal::WATER[2], pal::LEAF[3]);
        leaf_cluster(a, 10, 8, 14, 1);
        leaf_cluster(a, 48, 6, 14, 2);
        // The trunk goes over the first two leaf clusters and under the third, which puts leaves
        // both behind and in front of it.
        part(a, rect_mask(60, 60, 24, 8, 12, 52), pal::WOOD, 1, 0.5);
        // The knots step through three columns because y grows by 4: rows 10, 14 and 18 land on
        // columns 28, 29 and 27.
        for (int y = 10; y < 58; y += 4) a.set(27 + (y % 3), y, pal::WOOD[0]);
        leaf_cluster(a, 30, 6, 16, 3);
        // The deck and the little house on it.
        part(a, rect_mask(60, 60, 4, 40, 52, 4), pal::WOOD, 3, 0.8);
        Mask house(60, 60);
        house.rect(12, 24, 28, 16);
        part(a, house, pal::WOOD, 2, 0.6);
        part(a, Mask(60, 60).polygon({{9, 25}, {26, 14}, {43, 25}}), pal::EMBER, 1, 0.7);
        // The door is 11 high from row 29, so it ends at row 40, where the deck begins. Changing
        // the height of the deck means moving the house, the door and the roof with it.
        part(a, rect_mask(60, 60, 18, 29, 7, 11), pal::WOOD, 0, 0.9);
        part(a, rect_mask(60, 60, 29, 28, 7, 6), pal::WATER, 2, 1.0);
        a.set(30, 29, pal::INK[4]);
        for (int x = 6; x < 56; x += 5) line(a, x, 44, x, 52, pal::WOOD[1]);
        line(a, 4, 46, 56, 46, pal::WOOD[2]);
        // The foliage at the bottom is painted last and hides the foot of the trunk and the lower
        // edge of the deck's posts.
        dither_band(a, 52, 60, pal::LEAF[2], pal::LEAF[1]);
    });
}

// The sizes are in file pixels and draw works on a canvas a quarter as wide and high. Many draw
// functions have that size written into their masks, so the two must change together: armchair()
// uses 18 by 36 and needs a file of 72 by 144. The school, japanese and mirror props go through
// here as well.
Image villa_prop(int file_w, int file_h, const std::function<void(Image&)>& draw) { return at_scale(file_w, file_h, W4, draw); }

void armchair(Image& a) {
    // The painting order is back, seat, arms, legs, from the farthest to the nearest, so each part
    // covers the edges of the one behind it.
    part(a, rect_mask(18, 36, 2, 12, 14, 16), pal::EMBER, 1, 0.6);
    part(a, rect_mask(18, 36, 1, 20, 16, 8), pal::EMBER, 2, 0.7);
    part(a, rect_mask(18, 36, 0, 18, 3, 10), pal::EMBER, 1, 0.9);
    part(a, rect_mask(18, 36, 15, 18, 3, 10), pal::EMBER, 1, 0.9);
    for (int side = 0; side < 2; ++side) part(a, rect_mask(18, 36, side ? 14 : 2, 28, 2, 6), pal::WOOD, 1, 1.0);
}

// w and h must be the canvas size in art pixels, since the masks are built from them. The pot has
// a fixed size; the stem and leaves stretch with h.
void potted_plant(Image& a, int w, int h) {
    const double cx = w / 2.0;
    part(a, Mask(w, h).polygon({{cx - 5, h - 9.0}, {cx + 5, h - 9.0}, {cx + 4, h - 1.0}, {cx - 4, h - 1.0}}), pal::EMBER, 1, 0.7);
    line(a, static_cast<int>(cx), h - 9, static_cast<int>(cx), h / 3, pal::LEAF[1]);
    for (int i = 0; i < 5; ++i) {
        // The step works out at h / 12, so five leaves run from a third to two thirds of the
        // height. For h = 36 they sit at 12, 15, 18, 21 and 24, above the pot's rim at 27.
        const double y = h / 3.0 + i * (h / 2.0 - h / 3.0) / 2.0;
        part(a, ellipse_mask(w, h, cx + (i % 2 ? 3.5 : -3.5), y, 3.5, 2), pal::LEAF, 2 + (i % 2), 0.8);
    }
    part(a, ellipse_mask(w, h, cx, h / 3.0 - 1, 3, 2.5), pal::LEAF, 3, 0.8);
}

void hanging_flowers(Image& a, Ramp bloom, std::uint32_t seed) {
    const int w = a.width();
    for (int x = 1; x < w - 1; ++x) a.set(x, 1 + static_cast<int>(std::sin(x * 0.25)), pal::LEAF[1]);
    for (int i = 0; i < w / 4; ++i) {
        const int x = 2 + i * 4;
        // Stems hang 3 to 9 pixels, and the seed picks the lengths, so garlands of the same size
        // differ from each other.
        const int len = 3 + static_cast<int>(hash32(i, 0, seed) % 7);
        line(a, x, 2, x, 2 + len, pal::LEAF[2]);
        // Colours are counted from the end of the ramp, so ramps of different lengths can be
        // passed. bloom needs at least two entries.
        fill_ellipse(a, x + 0.5, 3.5 + len, 1.6, 1.5, bloom[bloom.size - 2]);
        a.set(x, 3 + len, bloom[bloom.size - 1]);
    }
    outline(a);
}

void rocking_horse(Image& a, Ramp body) {
    Mask rocker(28, 19);
    for (int x = 2; x < 26; ++x) {
        // The rocker is built column by column from a cosine: x = 14 gives 13.5, cut to row 13,
        // and x = 2 gives row 16. At two pixels thick it stays within the 19 rows.
        const double y = 16 - 2.5 * std::cos((x - 14) / 12.0 * PI / 2);
        rocker.rect(x, static_cast<int>(y), 1, 2);
    }
    part(a, rocker, pal::WOOD, 2, 1.0);
    // The legs start at row 10, inside the body that is painted next, so their tops are hidden and
    // no gap shows.
    for (int side = 0; side < 2; ++side) line(a, side ? 19 : 9, 10, side ? 20 : 8, 15, pal::WOOD[1]);
    part(a, ellipse_mask(28, 19, 14, 8, 8, 3.5), body, body.size - 2, 0.6);
    part(a, Mask(28, 19).polygon({{5, 7}, {7, 1}, {11, 2}, {10, 7}}), body, body.size - 2, 0.7);
    a.set(7, 3, pal::INK[0]);
    line(a, 9, 1, 12, 4, pal::WOOD[1]);  // mane
    line(a, 22, 7, 25, 10, pal::WOOD[1]);
}

void tree_ladder(Image& a, bool flip) {
    part(a, rect_mask(18, 48, 5, 0, 8, 48), pal::WOOD, 1, 0.5);
    for (int y = 3; y < 46; y += 7) {
        part(a, rect_mask(18, 48, 1, y, 16, 2), pal::WOOD, 3, 1.0);
    }
    leaf_cluster(a, flip ? 13 : 5, 4, 7, flip ? 7u : 8u);
    // The finished picture is mirrored as a whole, so its shading turns with it. This has to stay
    // the last step, since anything drawn later would not be mirrored.
    if (flip) a = flipped_x(a);
}

void sandbox(Image& a, int n) {
    // A nine-grid: corners 1, 4, 9, 6; edges 2 (top), 7 (bottom), 10 (left), 5 (right); sand 11.
    const int w = a.width(), h = a.height();
    // The four flags say which sides of this piece carry the frame. A corner sets two of them, an
    // edge one, and 11 none, so the middle piece is sand throughout.
    const bool top = n == 1 || n == 2 || n == 4, bottom = n == 9 || n == 7 || n == 6;
    const bool left = n == 1 || n == 10 || n == 9, right = n == 4 || n == 5 || n == 6;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = bayer(x, y, 3) ? pal::WOOD[3] : pal::WOOD[4];
            if (hash32(x, y, 61) % 31 == 0) c = pal::WOOD[2];
            const bool in_top = top && y < 4, in_bottom = bottom && y >= h - 4;
            const bool in_left = left && x < 4, in_right = right && x >= w - 4;
            if (in_top || in_bottom || in_left || in_right) {
                // Where two frame sides meet, the top or bottom wins, so the horizontal boards run
                // through to the corner and the upright ones stop against them. For n = 1 the
                // pixel (1, 3) takes d = 3 from its row, not 1 from its column.
                const int d = in_top ? y : (in_bottom ? h - 1 - y : (in_left ? x : w - 1 - x));
                c = d == 0 ? pal::WOOD[0] : (d == 1 ? pal::WOOD[3] : pal::WOOD[2]);
                if (d == 3) c = pal::WOOD[1];
            }
            a.set(x, y, c);
        }
    if (n == 11) {
        fill_rect(a, 5, 6, 4, 2, pal::EMBER[1]);  // a toy bucket
        a.set(6, 5, pal::INK[2]);
    }
}

// ----- School -----

Image basketball_court() {
    return at_scale(632, 256, W4, [](Image& a) {
        const int w = a.width(), h = a.height();
        // A wall of windows above the wooden court.
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < w; ++x) {
                Rgba c = pal::INK[2];
                // The windows repeat every 20 pixels: 14 of glass, from 3 to 16, with a bar at 10,
                // and wall between them.
                const int wx = x % 20;
                if (y >= 4 && y < 16 && wx >= 3 && wx < 17) c = (y < 10) ? pal::WATER[2] : pal::WATER[1];
                if (y >= 4 && y < 16 && wx == 10) c = pal::INK[3];
                if (y == 21) c = pal::INK[1];
                a.set(x, y, c);
            }
        for (int y = 22; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Rgba c = ((y - 22) % 6 == 5) ? pal::WOOD[2] : pal::WOOD[3];
                // Each board's end joints move 13 pixels against the board above, with 29 between
                // joints: the first board has them at x = 0 and 29, the second at 16 and 45.
                // Joints of neighbouring boards therefore do not line up.
                if ((x + ((y - 22) / 6) * 13) % 29 == 0) c = pal::WOOD[2];
                a.set(x, y, c);
            }
        // Court lines.
        for (int x = 6; x < w - 6; ++x) {
            a.set(x, 26, pal::INK[4]);
            a.set(x, h - 4, pal::INK[4]);
        }
        // The upright lines run from row 26 to row h - 4, meeting the two long lines at both ends.
        // Columns 6 and w - 7 are equally far from the edges of the canvas.
        for (int y = 26; y < h - 3; ++y) {
            a.set(6, y, pal::INK[4]);
            a.set(w - 7, y, pal::INK[4]);
            a.set(w / 2, y, pal::INK[4]);
        }
        ring(a, w / 2.0, (26 + h - 4) / 2.0, 9, 8, pal::INK[4]);
        for (int side = 0; side < 2; ++side) {
            const double cx = side ? w - 7 : 6;
            // A step of 0.02 radians on a radius of 16 moves about a third of a pixel, so the arc
            // has no holes. The cosine's sign is turned for the right side so that both arcs bulge
            // towards the centre.
            for (double ang = -PI / 2; ang <= PI / 2; ang += 0.02) {
                const int x = static_cast<int>(cx + (side ? -1 : 1) * 16 * std::cos(ang));
                const int y = static_cast<int>((26 + h - 4) / 2.0 + 15 * std::sin(ang));
                a.set(x, y, pal::EMBER[2]);
            }
        }
    });
}

Image stands() {
    return at_scale(660, 220, W4, [](Image& a) {
        const int w = a.width(), h = a.height();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // A row of seats takes 11 pixels and the canvas is 220 / 4 = 55 high, so exactly
                // five rows fit. The spectators below rely on the same two numbers.
                const int row = y / 11, in_row = y % 11;
                Rgba c;
                if (in_row < 3) c = pal::INK[1];
                else if (in_row < 5) c = row % 2 ? pal::WATER[2] : pal::EMBER[2];
                else if (in_row < 9) c = row % 2 ? pal::WATER[1] : pal::EMBER[1];
                else c = pal::INK[0];
                if (in_row >= 3 && in_row < 9 && x % 12 == 0) c = pal::INK[0];
                a.set(x, y, c);
            }
        // A few spectators' heads.
        for (int i = 0; i < 30; ++i) {
            const int x = 4 + static_cast<int>(hash32(i, 0, 5) % static_cast<unsigned>(w - 8));
            const int row = static_cast<int>(hash32(i, 1, 5) % 5);
            // Heads are centred two pixels below the top of a row, just above its seat backs, so
            // they seem to look over them.
            const double y = row * 11 + 1.5;
            fill_ellipse(a, x + 0.5, y + 0.5, 1.8, 1.8, pal::WOOD[i % 2 ? 3 : 1]);
        }
    });
}

// The height is fixed at 12, but the width comes from the canvas, so both bench files, 36 and 38
// wide in art pixels, use this. seat needs at least three entries, since size - 3 is read.
void bench(Image& a, Ramp seat) {
    const int w = a.width();
    part(a, rect_mask(w, 12, 1, 2, w - 2, 3), seat, seat.size - 2, 0.8);
    part(a, rect_mask(w, 12, 1, 6, w - 2, 2), seat, seat.size - 3, 0.9);
    // Each leg is two pixels wide, so starting at 3 and at w - 5 leaves three pixels free at both
    // ends.
    for (int x : {3, w - 5}) part(a, rect_mask(w, 12, x, 8, 2, 4), pal::INK, 2, 1.0);
}

void basketball_net(Image& a) {
    part(a, rect_mask(21, 36, 15, 4, 3, 32), pal::INK, 3, 0.8);
    part(a, rect_mask(21, 36, 1, 2, 15, 11), pal::INK, 4, 0.6);
    Mask inner(21, 36);
    inner.rect(5, 6, 7, 5);
    // Filling with CLEAR removes the middle of the board again. It must come after the board is
    // painted and before the rim, which is drawn across the opening.
    fill_mask(a, inner, CLEAR);
    ring(a, 8.5, 8.5, 3.5, 2.5, pal::EMBER[1]);
    line(a, 3, 14, 9, 14, pal::EMBER[2]);
    for (int x = 3; x <= 9; x += 2) line(a, x, 15, x + 1, 20, pal::INK[4]);
    outline(a);
}

void ball(Image& a, Ramp r) {
    part(a, ellipse_mask(8, 8, 4, 4, 3.5, 3.5), r, r.size - 2, 0.7);
    line(a, 4, 1, 4, 7, pal::INK[0]);
    line(a, 1, 4, 7, 4, pal::INK[0]);
}

void yard_tube(Image& a) {
    const int w = a.width(), h = a.height();
    Mask tube(w, h);
    // The ellipse is centred on the bottom row, so just its upper half falls on the canvas and
    // makes an arch. The second ellipse cuts out the opening with radii six smaller, which leaves
    // a wall six pixels thick at the crown and the feet.
    tube.ellipse(w / 2.0, h - 1.0, w / 2.0 - 1, h - 3.0);
    tube.ellipse(w / 2.0, h - 1.0, w / 2.0 - 7, h - 9.0, false);
    part(a, tube, pal::WATER, 2, 0.6);
    for (int i = 1; i < 4; ++i) {
        // Angles from 5/4 to 7/4 of PI point upwards, as y grows downwards. The radii lie midway
        // between the two ellipses: on a canvas 28 wide, 10 lies between 13 and 7, so the rivets
        // sit in the middle of the wall.
        const double ang = PI + i * PI / 4;
        const int x = static_cast<int>(w / 2.0 + (w / 2.0 - 4) * std::cos(ang));
        const int y = static_cast<int>(h - 1.0 + (h - 6.0) * std::sin(ang));
        fill_rect(a, x - 1, y - 1, 2, 2, pal::GOLD[1]);
    }
}

void stadium_light(Image& a, bool flip) {
    part(a, rect_mask(21, 56, 9, 14, 3, 42), pal::INK, 2, 0.8);
    part(a, rect_mask(21, 56, 2, 2, 17, 12), pal::INK, 1, 0.6);
    // The lamps form a grid of three by two at a spacing of five, inside the 17 by 12 head.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) fill_ellipse(a, 5.5 + x * 5, 5.5 + y * 5, 2, 2, pal::GOLD[2]);
    for (int y = 20; y < 54; y += 6) line(a, 8, y, 12, y + 3, pal::INK[3]);
    if (flip) a = flipped_x(a);
}

// ----- Japanese rooms -----

void floor_cell(Image& a, int ox, int oy, int variant) {
    // 36 x 24 art: tatami of two mats, or wooden boards, by variant; each repeats seamlessly.
    const int w = 36, h = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c;
            if (variant % 3 == 0) {  // tatami
                // Each mat is 12 rows high with a border on its first and last row, so rows 11 and
                // 12 form a double line where the two mats meet.
                const bool border = y == 0 || y == 11 || y == 12 || y == 23;
                c = border ? pal::LEAF[0] : ((x + y) % 2 ? pal::LEAF[3] : pal::GOLD[0]);
                // Among the variants that are mats, multiples of 3, the even ones such as 0 and 6
                // take the straw colours; the odd ones such as 3 and 9 keep the green and gold
                // weave.
                if (!border && variant % 2 == 0) c = (y % 2) ? pal::WOOD[4] : pal::WOOD[3];
                if (x == 0 || x == 18) c = pal::WOOD[1];
            } else if (variant % 3 == 1) {  // grey stone
                // Stones are 18 wide and the second course of 12 rows moves by half a stone. The
                // cell holds two stones across and two courses down, so the bond carries on into
                // the next copy.
                const int tx = (x + (y / 12) * 9) % 18;
                c = (tx == 17 || y % 12 == 11) ? pal::INK[1] : pal::INK[2];
                if (hash32(x / 3, y / 2, static_cast<std::uint32_t>(variant)) % 29 == 0) c = pal::INK[3];
            } else {  // boards
                const int row = y / 6;
                c = (y % 6 == 5) ? pal::WOOD[0] : (row % 2 ? pal::WOOD[2] : pal::WOOD[3]);
                // Each board has one end joint per 36 pixels, moved by 11 from board to board: x =
                // 0, 25, 14 and 3 for the four rows. The period equals the cell's width, so the
                // joints repeat without a break.
                if ((x + row * 11) % 36 == 0) c = pal::WOOD[0];
            }
            a.set(ox + x, oy + y, c);
        }
}

Image room_floors() {
    return at_scale(720, 1248, W4, [](Image& a) {
        // The canvas is 180 by 312 art pixels, exactly 5 cells of 36 by 13 of 24. The variant
        // counts on from 0 to 64 and also seeds the flecks in the stone, so no two stone cells
        // share a seed in this loop.
        for (int row = 0; row < 13; ++row)
            for (int col = 0; col < 5; ++col) floor_cell(a, col * 36, row * 24, row * 5 + col);
        // The room floor (column 4, row 12): pale grey stone; the player floor (row 11): boards.
        floor_cell(a, 144, 288, 1);
        floor_cell(a, 144, 264, 2);
    });
}

void tea_table(Image& a, bool served) {
    const int w = a.width(), h = a.height();
    // Everything is placed from the middle of the canvas, so one function serves the 28 by 24 and
    // the 32 by 18 table. For h = 24 the top takes rows 10 to 13 and the legs rows 14 to 22.
    part(a, rect_mask(w, h, 1, h / 2 - 2, w - 2, 4), pal::WOOD, 1, 0.7);
    for (int x : {3, w - 5}) part(a, rect_mask(w, h, x, h / 2 + 2, 2, h / 2 - 3), pal::WOOD, 0, 1.0);
    if (served) {
        // The pot and both cups end at h / 2 - 1.5, half a pixel below the upper edge of the
        // table, so they stand on it without a gap.
        part(a, ellipse_mask(w, h, w / 2.0 - 5, h / 2.0 - 4, 3, 2.5), pal::INK, 4, 0.8);
        part(a, ellipse_mask(w, h, w / 2.0 + 3, h / 2.0 - 3, 2, 1.5), pal::LEAF, 2, 0.9);
        part(a, ellipse_mask(w, h, w / 2.0 + 8, h / 2.0 - 3, 2, 1.5), pal::EMBER, 3, 0.9);
    }
}

void shoji(Image& a) {
    const int w = a.width(), h = a.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = pal::WOOD[4];
            if (x % 6 == 0 || y % 8 == 0) c = pal::WOOD[1];
            // The frame is tested last and so covers the lattice bars that fall in the outer two
            // pixels.
            if (x < 2 || x >= w - 2 || y < 2 || y >= h - 2) c = pal::WOOD[0];
            a.set(x, y, c);
        }
}

void display_cabinet(Image& a) {
    const int w = a.width(), h = a.height();
    part(a, rect_mask(w, h, 1, 1, w - 2, h - 2), pal::WOOD, 1, 0.5);
    for (int shelf = 0; shelf < 3; ++shelf) {
        // A shelf opening is 5 high in steps of 7, which leaves two rows of wood between openings.
        const int y = 3 + shelf * 7;
        fill_rect(a, 3, y, w - 6, 5, pal::WOOD[0]);
        // The round piece moves five pixels to the right on each shelf, to 8, 13 and 18. The box
        // is painted after it and covers part of it on the third shelf.
        part(a, ellipse_mask(w, h, 8 + shelf * 5, y + 2.5, 2, 2), shelf % 2 ? pal::WATER : pal::EMBER, 2, 0.9);
        part(a, rect_mask(w, h, 17, y + 1, 3, 4), pal::LEAF, 2, 1.0);
    }
}

void display_ornament(Image& a) {
    const int w = a.width(), h = a.height();
    part(a, rect_mask(w, h, 2, h - 6, w - 4, 5), pal::WOOD, 1, 0.7);
    Mask vase(w, h);
    // The body and neck are one mask, so they are shaded as one vase. The body reaches one row
    // into the stand, from h - 6 down, so the two touch.
    vase.ellipse(w / 2.0, h - 12.0, 6, 7).rect(w / 2 - 2, 6, 4, 10);
    part(a, vase, pal::WATER, 1, 0.6);
    // The three stems fan out from the neck to w / 2 - 4, w / 2 and w / 2 + 4. The blooms below
    // sit on the outer two.
    for (int i = 0; i < 3; ++i) line(a, w / 2, 6, w / 2 - 4 + i * 4, 1, pal::LEAF[2]);
    fill_ellipse(a, w / 2.0 - 4, 1, 1.3, 1.3, pal::FUNGUS[2]);
    fill_ellipse(a, w / 2.0 + 4, 2, 1.3, 1.3, pal::FUNGUS[2]);
}

// The paper is h - 8 high from row 3, so it ends where the lower rod starts, at h - 5. The
// drawings on it use fixed coordinates made for a canvas of 16 by 40.
void scroll(Image& a, bool right) {
    const int w = a.width(), h = a.height();
    part(a, rect_mask(w, h, 1, 0, w - 2, 3), pal::WOOD, 1, 1.0);
    part(a, rect_mask(w, h, 3, 3, w - 6, h - 8), pal::WOOD, 4, 0.3);
    part(a, rect_mask(w, h, 1, h - 5, w - 2, 3), pal::WOOD, 1, 1.0);
    // Brush strokes: a mountain on one, a crane on the other.
    if (right) {
        fill_polygon(a, {{4, 24}, {8, 14}, {12, 24}}, pal::INK[2]);
        fill_ellipse(a, 10, 10, 1.5, 1.5, pal::EMBER[1]);
    } else {
        for (int y = 8; y < 30; y += 5) line(a, 6, y, 10, y + 2, pal::INK[1]);
    }
}

// ----- Mirror props -----

void crystal_bush(Image& a, bool tall) {
    const int w = a.width(), h = a.height();
    const int n = tall ? 5 : 7;
    for (int i = 0; i < n; ++i) {
        const double x = 5 + i * (w - 10.0) / (n - 1);
        const double top = tall ? 3 + (i % 2) * 6 : 10 + (i % 3) * 3;
        // The centre and radius are worked back from the wanted top, so each blade runs from top
        // down to h - 4. With h = 32 and top = 3 the centre is 15.5 and the radius 12.5.
        part(a, ellipse_mask(w, h, x, (top + h - 4) / 2.0, 5, (h - 4 - top) / 2.0), pal::LEAF, 1 + (i % 2), 0.6);
    }
    // Mirror glints in the leaves.
    for (int i = 0; i < 6; ++i) {
        const int x = 4 + static_cast<int>(hash32(i, 0, tall ? 9u : 10u) % static_cast<unsigned>(w - 8));
        const int y = 4 + static_cast<int>(hash32(i, 1, tall ? 9u : 10u) % static_cast<unsigned>(h - 8));
        // The glints read the leaves already painted, so they must come after them. A spot on
        // empty canvas is skipped, and a bush may show fewer than six.
        if (a.solid(x, y)) fill_polygon(a, {{x + 0.0, y - 2.0}, {x + 1.5, y + 0.0}, {x + 0.0, y + 2.0}, {x - 1.5, y + 0.0}}, pal::WATER[3]);
    }
}

void mirror_rock(Image& a, int kind) {
    const int w = a.width(), h = a.height();
    if (kind == 2) {
        part(a, ellipse_mask(w, h, 5, 11, 4, 3.5), pal::INK, 2, 0.7);
        part(a, ellipse_mask(w, h, 11, 10, 4.5, 4.5), pal::INK, 3, 0.7);
        part(a, ellipse_mask(w, h, 8, 12.5, 3, 2.5), pal::INK, 2, 0.8);
    } else {
        const double r = kind == 0 ? 6.5 : 4.5;
        // Taking the centre as h - r - 1 puts the bottom of both sizes at h - 1, so large and
        // small rocks stand on the same line.
        part(a, ellipse_mask(w, h, w / 2.0, h - r - 1, r + 1, r), pal::INK, 2 + (kind == 0), 0.6);
    }
    // On the 16 by 16 canvas this is pixel (6, 8), which lies on stone for all three kinds.
    a.set(w / 2 - 2, h / 2, pal::WATER[3]);
}

void resource_stone(Image& a) {
    part(a, ellipse_mask(32, 32, 16, 24, 13, 7), pal::INK, 2, 0.6);
    for (int i = 0; i < 4; ++i) {
        // The crystals alternate between 10 and 17 high, with tips at rows 14 and 7. Their feet
        // are at row 24, the middle of the stone, so they seem to grow out of it.
        const double x = 8 + i * 5.5, hgt = 10 + (i % 2) * 7;
        part(a, Mask(32, 32).polygon({{x - 3, 24}, {x, 24 - hgt}, {x + 3, 24}}), i % 2 ? pal::WATER : pal::ARCANE, 2, 0.9);
    }
}

void mirror_tree(Image& a) {
    part(a, Mask(48, 64).polygon({{20, 63}, {22, 26}, {26, 26}, {29, 63}}), pal::INK, 3, 0.6);
    // The five clusters alternate between two heights and overlap into one crown that hides the
    // top of the trunk. Each has its own seed, or they would all have the same shape.
    for (int i = 0; i < 5; ++i) leaf_cluster(a, 10 + i * 7, 14 + (i % 2) * 8, 10, 20u + static_cast<std::uint32_t>(i));
    for (int i = 0; i < 8; ++i) {
        const int x = 4 + static_cast<int>(hash32(i, 0, 31) % 40), y = 4 + static_cast<int>(hash32(i, 1, 31) % 26);
        // Sparkles land on painted pixels alone; a spot that falls between the leaves is dropped,
        // so none floats in the air.
        if (a.solid(x, y)) sparkle(a, x, y, pal::INK[4], 1);
    }
}

// ----- Ground strip and cave backdrop -----

Image ground_tiles() {
    return at_scale(192, 192, W4, [](Image& a) {
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                // The tile is 48 art pixels wide and the noise moves one step per four pixels, so
                // its period of 12 steps is exactly the width of the tile.
                const double n = value_noise(x / 4.0, y / 4.0, 5, 12);
                Rgba c = n > 0.6 ? pal::LEAF[2] : (n > 0.35 ? pal::LEAF[1] : pal::WOOD[1]);
                if (hash32(x, y, 7) % 17 == 0) c = pal::LEAF[3];
                // The flowers are set after the light grass and replace it where both hashes hit.
                if (hash32(x, y, 8) % 41 == 0) c = pal::FUNGUS[2];
                a.set(x, y, c);
            }
    });
}

Image fungus_cave() {
    return at_scale(720, 1280, W4, [](Image& a) {
        const int w = a.width(), h = a.height();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const double n = fractal_noise(x / 16.0, y / 16.0, 77, 2);
                Rgba c = pal::INK[0];
                // Noise between 0.58 and 0.7 is dithered and anything above is solid, which
                // softens the border between the two tones.
                if (n > 0.58 && bayer(x, y, 8)) c = pal::INK[1];
                if (n > 0.7) c = pal::INK[1];
                a.set(x, y, c);
            }
        // Glowing mushrooms on ledges, brighter near the bottom.
        for (int i = 0; i < 40; ++i) {
            const double x = hash32(i, 0, 3) % static_cast<unsigned>(w);
            const double y = 20 + hash32(i, 1, 3) % static_cast<unsigned>(h - 30);
            const double s = 1.5 + (hash32(i, 2, 3) % 3);
            // The stem runs from y to y + 2s and is painted first, so the cap covers its upper
            // end.
            fill_ellipse(a, x, y + s, 0.6, s, pal::WOOD[3]);
            Mask cap(w, h);
            cap.ellipse(x, y, s * 1.4, s);
            // The part below the cap's centre is erased to give a flat underside. The rectangle is
            // larger than what is left of the canvas, so it reaches the far edges wherever the
            // mushroom stands.
            cap.rect(0, static_cast<int>(y + 1), w, h, false);
            fill_mask(a, cap, i % 3 == 0 ? pal::WATER[2] : pal::FUNGUS[1 + (i % 2)]);
        }
        for (int i = 0; i < 60; ++i) {
            // The spores use other hash inputs than the mushrooms, so their places are unrelated
            // to them.
            const int x = static_cast<int>(hash32(i, 3, 4) % static_cast<unsigned>(w));
            const int y = static_cast<int>(hash32(i, 4, 4) % static_cast<unsigned>(h));
            a.set(x, y, i % 2 ? pal::FUNGUS[2] : pal::WATER[3]);
        }
    });
}

}  // namespace

// Ties each output path to its painter. The file sizes given here fix the canvas, so a size may be
// changed only where the draw function measures the image itself, or together with the numbers
// written into it.
void add_terrain_painters(Painters& p) {
    p.add("assets/terrain/fungus_tiles.png", fungus_tiles);
    p.add("assets/terrain/sewers_tiles.png", sewers_tiles);
    p.add("assets/terrain/ground_tiles.png", ground_tiles);
    p.add("assets/backgrounds/fungus_cave.png", fungus_cave);

    const std::string villa = "assets/terrain/villa/";
    p.add(villa + "tree_house_base.png", tree_house_base);
    p.add(villa + "armchair.png", [] { return villa_prop(72, 144, armchair); });
    // The numbers passed on are the file size divided by four, 72 / 4 = 18 and 144 / 4 = 36, and
    // must follow any change to it.
    p.add(villa + "potted_plant.png", [] { return villa_prop(72, 144, [](Image& a) { potted_plant(a, 18, 36); }); });
    // The last argument is the seed for the stem lengths, so the two garlands of this size differ
    // in shape as well as in colour.
    p.add(villa + "hanging_flowers_7.png", [] { return villa_prop(112, 56, [](Image& a) { hanging_flowers(a, pal::FUNGUS, 7); }); });
    p.add(villa + "hanging_flowers_8.png", [] { return villa_prop(112, 56, [](Image& a) { hanging_flowers(a, pal::GOLD, 8); }); });
    p.add(villa + "hanging_flowers_1.png", [] { return villa_prop(136, 52, [](Image& a) { hanging_flowers(a, pal::WATER, 1); }); });
    // On a canvas 18 high the plant's top leaf is centred at (9, 5), so the bloom drawn there
    // afterwards sits right on it.
    p.add(villa + "potted_flowers_1.png", [] {
        return villa_prop(72, 72, [](Image& a) {
            potted_plant(a, 18, 18);
            fill_ellipse(a, 9, 5, 2, 2, pal::EMBER[3]);
        });
    });
    p.add(villa + "potted_flowers_4.png", [] {
        return villa_prop(72, 72, [](Image& a) {
            potted_plant(a, 18, 18);
            fill_ellipse(a, 9, 5, 2, 2, pal::ARCANE[2]);
        });
    });
    p.add(villa + "rocking_blue.png", [] { return villa_prop(112, 76, [](Image& a) { rocking_horse(a, pal::WATER); }); });
    p.add(villa + "rocking_red.png", [] { return villa_prop(112, 76, [](Image& a) { rocking_horse(a, pal::EMBER); }); });
    p.add(villa + "tree_ladder_1.png", [] { return villa_prop(72, 192, [](Image& a) { tree_ladder(a, false); }); });
    p.add(villa + "tree_ladder_2.png", [] { return villa_prop(72, 192, [](Image& a) { tree_ladder(a, true); }); });
    // The numbers 3 and 8 are left out, as sandbox() gives them no frame side. n is captured by
    // value, so each painter keeps its own number after the loop has moved on.
    for (int n : {1, 2, 4, 5, 6, 7, 9, 10, 11})
        p.add(villa + "sandbox_" + std::to_string(n) + ".png", [n] { return villa_prop(64, 56, [n](Image& a) { sandbox(a, n); }); });

    const std::string school = "assets/terrain/school/";
    p.add(school + "basketball_court.png", basketball_court);
    p.add(school + "stands.png", stands);
    p.add(school + "bench.png", [] { return villa_prop(144, 48, [](Image& a) { bench(a, pal::WOOD); }); });
    p.add(school + "bench_alt.png", [] { return villa_prop(152, 48, [](Image& a) { bench(a, pal::WATER); }); });
    p.add(school + "basketball_net.png", [] { return villa_prop(84, 144, basketball_net); });
    p.add(school + "basketball.png", [] { return villa_prop(32, 32, [](Image& a) { ball(a, pal::EMBER); }); });
    p.add(school + "basketball_alt.png", [] { return villa_prop(32, 32, [](Image& a) { ball(a, pal::GOLD); }); });
    // Both tubes come from the same function, which measures its canvas; they differ in width
    // alone, 28 and 33 art pixels.
    p.add(school + "yard_tube_small.png", [] { return villa_prop(112, 84, yard_tube); });
    p.add(school + "yard_tube_large.png", [] { return villa_prop(132, 84, yard_tube); });
    p.add(school + "stadium_light_left.png", [] { return villa_prop(84, 224, [](Image& a) { stadium_light(a, false); }); });
    p.add(school + "stadium_light_right.png", [] { return villa_prop(84, 224, [](Image& a) { stadium_light(a, true); }); });

    const std::string japanese = "assets/terrain/japanese/";
    p.add(japanese + "room_floors.png", room_floors);
    p.add(japanese + "potted_plant.png", [] { return villa_prop(64, 112, [](Image& a) { potted_plant(a, 16, 28); }); });
    p.add(japanese + "tea_table.png", [] { return villa_prop(112, 96, [](Image& a) { tea_table(a, true); }); });
    p.add(japanese + "low_table_plain.png", [] { return villa_prop(128, 72, [](Image& a) { tea_table(a, false); }); });
    p.add(japanese + "low_table_served.png", [] { return villa_prop(128, 72, [](Image& a) { tea_table(a, true); }); });
    p.add(japanese + "shoji_left.png", [] { return villa_prop(96, 128, shoji); });
    p.add(japanese + "display_cabinet.png", [] { return villa_prop(112, 104, display_cabinet); });
    p.add(japanese + "display_ornament.png", [] { return villa_prop(80, 112, display_ornament); });
    p.add(japanese + "scroll_left.png", [] { return villa_prop(64, 160, [](Image& a) { scroll(a, false); }); });
    p.add(japanese + "scroll_right.png", [] { return villa_prop(64, 160, [](Image& a) { scroll(a, true); }); });

    const std::string mirror = "assets/terrain/mirror_props/";
    p.add(mirror + "bush_large.png", [] { return villa_prop(128, 128, [](Image& a) { crystal_bush(a, false); }); });
    p.add(mirror + "bush_tall.png", [] { return villa_prop(128, 128, [](Image& a) { crystal_bush(a, true); }); });
    p.add(mirror + "rock_large.png", [] { return villa_prop(64, 64, [](Image& a) { mirror_rock(a, 0); }); });
    p.add(mirror + "rock_small.png", [] { return villa_prop(64, 64, [](Image& a) { mirror_rock(a, 1); }); });
    p.add(mirror + "rock_cluster.png", [] { return villa_prop(64, 64, [](Image& a) { mirror_rock(a, 2); }); });
    p.add(mirror + "resource_stone.png", [] { return villa_prop(128, 128, resource_stone); });
    p.add(mirror + "mirror_tree.png", [] { return villa_prop(192, 256, mirror_tree); });
}

}  // namespace asset_gen
