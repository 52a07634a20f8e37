// Characters and animals: the hero Noah, the travelling merchant, the four beavers (one body
// template with colour and accessory variants), the ranch animals, the butcher and the rubber
// duck. Sheets hold equal cells; idles breathe over a few frames, walks swing their feet.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "tools/asset_gen/art_kit.hpp"
#include "tools/asset_gen/painters.hpp"

namespace asset_gen {
namespace {

// Paints the sprite sheets for people and animals and registers them under their asset paths. Each
// creature has a function that draws one pose into a cell from a few motion values such as breath,
// step or frame; a sheet function maps row and column to those values and lets cell_sheet place
// the cells. Parts are laid down from back to front, so the order of calls inside a creature
// decides what covers what. Coordinates are in art pixels with y growing downwards, and many are
// cut to whole pixels, so a half-pixel bob can show as a full one. The entry point at the end
// hands the painters over as callables and draws nothing itself.
constexpr double PI = std::numbers::pi;

// Builds a mask the size of the whole cell rather than of the shape, so the centre and radii are
// plain cell coordinates and may be fractional. Pass the size of the image the mask will be
// painted on.
Mask ellipse(int w, int h, double cx, double cy, double rx, double ry) {
    Mask m(w, h);
    m.ellipse(cx, cy, rx, ry);
    return m;
}

// A sheet of cells; `draw` paints one cell at art size for (row, column).
Image cell_sheet(int file_w, int file_h, int cell_w, int cell_h, int scale, int rows, int columns,
                 const std::function<void(Image&, int row, int col)>& draw) {
    // The file size must equal columns times cell_w by rows times cell_h, as nothing here checks
    // it. The walk sheet, for example, has 4 x 96 = 384 across and 4 x 80 = 320 down.
    return at_scale(file_w, file_h, scale, [&](Image& a) {
        // Integer division, so the cell size must be a multiple of the scale. A 96 x 80 cell at 48
        // x 40 art puts column 3 of row 2 at art position (144, 80).
        const int cw = cell_w / scale, ch = cell_h / scale;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // Every cell starts from a fresh image with its own origin, so draw needs no
                // knowledge of its place in the sheet, and a draw that returns early leaves its
                // cell as it was created.
                Image cell(cw, ch);
                draw(cell, r, c);
                blit(a, cell, c * cw, r * ch);
            }
    });
}

// The order matters: the last call paints the glint over the dark pixel at (x, y), which leaves a
// two-pixel eye with the light above and the dark below.
void dot_eye(Image& a, int x, int y) {
    a.set(x, y, pal::INK[0]);
    a.set(x, y + 1, pal::INK[0]);
    a.set(x, y, pal::INK[4]);
}

// ----- Beavers (48 x 40 art a cell) -----

enum class Facing { down, left, up, right };

// The traits that tell one beaver from another. The pose is passed to beaver() separately, so one
// look serves every frame of a sheet.
struct BeaverLook {
    // Feet, arms and ears are painted one tone below this, belly and muzzle two above, so changing
    // it shifts the whole coat together.
    int fur = 2;                 // tone on the wood ramp
    // Multiplies the bulk: body, belly, arms, head and the width of the feet. Tail, muzzle, eyes
    // and accessories keep fixed sizes, so at 1.1 the body half-width grows from 10 to 11 while
    // the face stays the same.
    double size = 1.0;
    // The plaid is painted on the body before the arms and head; the others go on last, in the
    // switch at the end of beaver().
    enum Accessory { none, neckerchief, plaid, beret, red_hat } accessory = none;
    bool sleepy_eyes = false;
};

// One beaver frame. `breath` lifts the head and widens the body (0..1); `step` swings the feet
// (-1..1); `can` holds a watering can tilted by that much (0 = none). Facing right is the
// left-facing drawing mirrored. The head stays centred near (24, 16), where the game sets the
// red-hat's hat over it.
void beaver(Image& a, const BeaverLook& look, Facing facing, double breath, double step, double can) {
    // The recursive call passes Facing::left, so it goes one level deep. Everything below
    // therefore handles three views, and a change to the left view also changes the right one.
    if (facing == Facing::right) {
        Image left(a.width(), a.height());
        beaver(left, look, Facing::left, breath, step, can);
        blit(a, left, 0, 0, true);
        return;
    }
    const int W = a.width(), H = a.height();
    const Ramp fur = pal::WOOD;
    const int tone = look.fur;
    const double k = look.size;
    // The head rises twice as far as the body: at breath 1 the body centre goes from 29.5 to 29
    // and the head from 16.5 to 15.5. The feet do not use breath, so they stay planted.
    const double cx = 24, body_cy = 29.5 - breath * 0.5;
    const double head_cy = 16.5 - breath;
    const bool side = facing == Facing::left;
    const bool back = facing == Facing::up;
    // The flat paddle tail: dark, cross-hatched, well out to the side so it reads at a glance.
    Mask tail(W, H);
    if (facing == Facing::down) tail.ellipse(cx + 12.5, 34.5, 6.5, 3.2);
    else if (back) tail.ellipse(cx, 36.5, 6, 4);
    else tail.ellipse(cx + 15, 34.5, 7.5, 3);
    // The tail gets its own layer so that the hatching and outline are finished before it meets
    // the body, and so that it can go either under or over the body depending on the view.
    Image tail_layer(W, H);
    shade_mask(tail_layer, tail, fur, 1, 0.9);
    // Two sets of diagonals, one along x + y and one along x - y, make the cross-hatching. As 99
    // is a multiple of 3 it leaves the pattern alone and just keeps the operand positive. The
    // outline comes afterwards so the hatching cannot break it.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (tail.at(x, y) && ((x + y) % 3 == 0 || (x - y + 99) % 3 == 0)) tail_layer.set(x, y, pal::WOOD[0]);
    outline(tail_layer);
    // Seen from the front or side the tail is behind the beaver, so it goes down first and the
    // body covers its root. From behind it is the nearest part and is blitted after the body
    // instead.
    if (!back) blit(a, tail_layer, 0, 0);
    // Feet.
    for (int f = 0; f < 2; ++f) {
        const double s = f ? 1 : -1;
        // The feet get opposite signs, so one rises while the other stays on the ground. With step
        // 1 the second foot moves up from 38 to 36.5 and the first stays at 38, because max()
        // drops negative lifts.
        const double lift = (f ? step : -step);
        // In the side view the feet also slide along x: at rest they stand at 22 and 30, with step
        // 1 at 20 and 32. In the front and back views they move only up and down.
        const double fx = side ? cx + 2 + s * 4 + lift * 2 : cx + s * 5.5;
        const double fy = 38 - std::max(0.0, lift) * 1.5;
        part(a, ellipse(W, H, fx, fy, 3 * k, 1.7), fur, tone - 1, 1.0);
    }
    // Body and belly.
    const double bcx = side ? cx + 3 : cx;
    part(a, ellipse(W, H, bcx, body_cy, (10 + breath * 0.4) * k, 9 * k), fur, tone, 0.6);
    if (!back) {
        Mask belly(W, H);
        belly.ellipse(side ? bcx - 3 : bcx, body_cy + 1.5, (side ? 5 : 6.5) * k, 6.5 * k);
        Image layer(W, H);
        shade_mask(layer, belly, fur, tone + 2, 0.9);
        blit(a, layer, 0, 0);
    }
    if (back) blit(a, tail_layer, 0, 0);
    // Clothes.
    if (look.accessory == BeaverLook::plaid) {
        for (int y = static_cast<int>(body_cy - 7); y < body_cy + 3; ++y)
            for (int x = static_cast<int>(bcx - 10); x < bcx + 10; ++x)
                if (a.solid(x, y) && a.solid(x, y - 1) && a.solid(x, y + 1) && a.solid(x - 1, y) && a.solid(x + 1, y)) {
                    // The bands follow cell coordinates, not the body, so the stripes keep their
                    // place while the beaver breathes.
                    const bool band = (x % 4 == 0) || (y % 4 == 0);
                    a.set(x, y, band ? pal::EMBER[0] : pal::EMBER[1]);
                }
    }
    // Arms; a watering can in front when it waters.
    for (int f = 0; f < 2; ++f) {
        const double s = f ? 1 : -1;
        // The side view has one arm, placed at bcx - 6 without using s, so the second pass would
        // only draw it again.
        if (side && f == 1) continue;
        const double ax = side ? bcx - 6 : cx + s * 9.5;
        part(a, ellipse(W, H, ax, body_cy - 1 + (can > 0 ? -2 : 0), 2.4 * k, 3.4 * k), fur, tone - 1, 0.9);
    }
    // Any tilt above zero brings the can out and lifts the arms by 2, so a frame that should hold
    // a level can needs a small tilt and not 0.
    if (can > 0) {
        const double dir = -1;
        const double hx = side ? bcx - 9 : cx - 9, hy = body_cy - 2;
        Mask body(W, H);
        body.rect(static_cast<int>(hx - 3), static_cast<int>(hy - 2), 6, 5);
        part(a, body, pal::INK, 3, 0.8);
        // Tilting pushes the spout tip outwards and down. Facing front at breath 0, the can centre
        // is (15, 27.5): a tilt of 0.1 puts the tip at (11.7, 26.7) and a tilt of 1 at (9, 28.5).
        const double sx = hx - 3 - 3 * can, sy = hy - 1 + 2 * can;
        thick_line(a, hx + dir * 2, hy, sx, sy, 0.6, pal::INK[3]);
        for (int d = 0; d < 3; ++d) {
            const int dy = static_cast<int>(sy + 2 + d * 2 + can * 2);
            // Water falls only once the tilt passes 0.4, and the middle drop is moved one pixel
            // left so that the three do not form a straight line.
            if (can > 0.4) a.set(static_cast<int>(sx - (d % 2)), dy, pal::WATER[3]);
        }
    }
    // Head: small round ears, a wide face.
    const double hcx = cx;
    for (int e = 0; e < 2; ++e) {
        const double s = e ? 1 : -1;
        // One ear shows in the side view, the one towards the back of the head. Ears come before
        // the head so that the head covers their base.
        if (side && e == 0) continue;
        part(a, ellipse(W, H, hcx + s * 6.8 * k + (side ? 1 : 0), head_cy - 5.8, 2.3, 2.3), fur, tone - 1, 1.0);
    }
    part(a, ellipse(W, H, hcx + (side ? 1 : 0), head_cy, 8.8 * k, 7.2 * k), fur, tone, 0.55);
    if (!back) {
        // The muzzle: a big pale snout with a dark nose and the two buck teeth under it.
        const double mx = side ? hcx - 5 : hcx, my = head_cy + 2.6;
        Mask muzzle(W, H);
        muzzle.ellipse(mx, my, side ? 4 : 4.8, 3.2);
        Image layer(W, H);
        shade_mask(layer, muzzle, fur, tone + 2, 1.0);
        blit(a, layer, 0, 0);
        const double nx = side ? mx - 2.5 : mx;
        fill_ellipse(a, nx, my - 1.8, 1.9, 1.2, pal::INK[0]);
        a.set(static_cast<int>(nx) - 1, static_cast<int>(my - 2.5), pal::INK[3]);
        // From the front the teeth fill columns 23 and 24. The darker bottom row gives them an
        // edge, and the dividing pixel sits at the top of the second tooth.
        const int tx = static_cast<int>(side ? mx - 2 : mx - 1), ty = static_cast<int>(my + 1.2);
        fill_rect(a, tx, ty, 2, 3, pal::INK[4]);
        a.set(tx, ty + 2, pal::INK[3]);
        a.set(tx + 1, ty + 2, pal::INK[3]);
        if (!side) a.set(tx + 1, ty, pal::INK[3]);  // the line between the two teeth
        // Eyes: dark, with a glint; half shut for a sleepy look.
        for (int e = 0; e < 2; ++e) {
            const double s = e ? 1 : -1;
            // The profile keeps the first eye at hcx - 3; from the front the eyes start at x 20
            // and 28.
            if (side && e == 1) continue;
            // The cast drops the fraction, so the eyes move in whole pixels: row 14 at breath 0,
            // row 13 at both 0.5 and 1.
            const int ex = static_cast<int>(side ? hcx - 3 : hcx + s * 4), ey = static_cast<int>(head_cy - 2.5);
            // The sleepy eye is a three-pixel bar on the lower eye row with a lid pixel above each
            // end. It has no glint, which would make it look open.
            if (look.sleepy_eyes) {
                line(a, ex - 1, ey + 1, ex + 1, ey + 1, pal::INK[0]);
                a.set(ex - 1, ey, pal::WOOD[1]);
                a.set(ex + 1, ey, pal::WOOD[1]);
            } else {
                fill_rect(a, ex, ey, 2, 2, pal::INK[0]);
                a.set(ex, ey, pal::INK[4]);
            }
        }
        if (!side) {
            a.set(static_cast<int>(hcx - 7), static_cast<int>(head_cy + 1), pal::FUNGUS[2]);
            a.set(static_cast<int>(hcx + 7), static_cast<int>(head_cy + 1), pal::FUNGUS[2]);
        } else {
            a.set(static_cast<int>(hcx + 1), static_cast<int>(head_cy + 1), pal::FUNGUS[2]);
        }
    }
    // Accessories over the head and neck.
    switch (look.accessory) {
        case BeaverLook::neckerchief: {
            Mask scarf(W, H);
            // The height follows the head and the sideways position follows the body, which keeps
            // the cloth between the two. In profile its point leans 2 pixels towards the chest.
            const double sy = head_cy + 6.5;
            scarf.polygon({{bcx - 7, sy}, {bcx + 7, sy}, {bcx + (side ? -2 : 0), sy + 6}});
            part(a, scarf, pal::WATER, 2, 1.0);
            break;
        }
        case BeaverLook::beret: {
            Mask beret(W, H);
            beret.ellipse(hcx + 2, head_cy - 6.5, 8, 2.8);
            part(a, beret, pal::ARCANE, 1, 0.9);
            a.set(static_cast<int>(hcx + 2), static_cast<int>(head_cy - 9.5), pal::ARCANE[0]);
            // The rings round the eyes and the bar between them belong to the face, so the back
            // view leaves them out and the profile draws one ring without the bar.
            if (!back) {
                for (int e = 0; e < 2; ++e) {
                    if (side && e == 1) continue;
                    const double s = e ? 1 : -1;
                    ring(a, side ? hcx - 2.5 : hcx + s * 4.5, head_cy - 1.8, 2.8, 1.8, pal::INK[1]);
                }
                if (!side) line(a, static_cast<int>(hcx - 1), static_cast<int>(head_cy - 2), static_cast<int>(hcx + 1),
                                static_cast<int>(head_cy - 2), pal::INK[1]);
            }
            break;
        }
        case BeaverLook::red_hat: {
            Mask crown(W, H);
            crown.polygon({{hcx - 6, head_cy - 5}, {hcx - 5, head_cy - 9}, {hcx - 2, head_cy - 12}, {hcx + 3, head_cy - 12},
                           {hcx + 6, head_cy - 9}, {hcx + 7, head_cy - 5}});
            part(a, crown, pal::EMBER, 2, 0.8);
            // The brim follows the crown so that it covers the crown's lower edge, which ends at
            // head_cy - 5, inside the brim's two rows.
            Mask brim(W, H);
            brim.rect(static_cast<int>(hcx - 9), static_cast<int>(head_cy - 6), 19, 2);
            part(a, brim, pal::EMBER, 3, 1.0);
            part(a, ellipse(W, H, hcx - 3, head_cy - 13, 2, 1.6), pal::EMBER, 3, 1.0);
            break;
        }
        // Takes both none and plaid; the plaid is already on the body by now.
        default:
            break;
    }
}

// One row of four front views. The breath runs 0, 0.5, 1, 0.5, so the last frame leads back into
// the first without a jump.
Image beaver_idle_sheet(const BeaverLook& look) {
    return cell_sheet(384, 80, 96, 80, UI_SCALE, 1, 4, [&](Image& c, int, int col) {
        static const double breath[4] = {0.0, 0.5, 1.0, 0.5};
        beaver(c, look, Facing::down, breath[col], 0, 0);
    });
}

// Fixes the row order shared by the walking and watering sheets. The row indexes the table
// unchecked, so it must be 0 to 3.
Facing row_facing(int row) {
    static const Facing order[4] = {Facing::down, Facing::left, Facing::up, Facing::right};
    return order[row];
}

// The accessory stays at none, so the head is bare here and in the watering sheet, unlike the idle
// sheet with its painted hat. Columns 1 and 3 lift opposite feet, and the two between them are the
// standing pose.
Image redhat_walk() {
    BeaverLook look;
    look.fur = 2;
    return cell_sheet(384, 320, 96, 80, UI_SCALE, 4, 4, [&](Image& c, int row, int col) {
        static const double step[4] = {0.0, 1.0, 0.0, -1.0};
        beaver(c, look, row_facing(row), col % 2 ? 0.5 : 0.0, step[col], 0);
    });
}

Image redhat_water() {
    BeaverLook look;
    look.fur = 2;
    return cell_sheet(768, 320, 96, 80, UI_SCALE, 4, 8, [&](Image& c, int row, int col) {
        // Lift the can, pour for a while, set it back.
        static const double tilt[8] = {0.1, 0.4, 0.8, 1.0, 1.0, 0.9, 0.6, 0.2};
        beaver(c, look, row_facing(row), col % 4 == 0 ? 0.0 : 0.4, 0, tilt[col]);
    });
}

// ----- Noah (24 x 48 art a cell) -----

void noah(Image& a, double breath, double step, bool walking) {
    // The legs are painted first and the coat hem at 36 hides their tops, which start at 34.
    // Breath moves the shoulders, scarf and head but neither hem nor boots, so he stretches
    // upwards with his feet still.
    const int W = a.width(), H = a.height();
    const double cx = 12;
    // Legs and boots.
    for (int f = 0; f < 2; ++f) {
        const double s = f ? 1 : -1;
        // The legs part by up to 3 pixels each way. At rest their left edges are at 8 and 13; with
        // a step of 0.87 they are at 5 and 15 after the cast. When not walking, step has no
        // effect.
        const double off = walking ? (f ? step : -step) * 3 : 0;
        Mask leg(W, H);
        leg.rect(static_cast<int>(cx + s * 2.5 - 1.5 + off), 34, 3, 8);
        part(a, leg, pal::INK, 1, 1.0);
        part(a, ellipse(W, H, cx + s * 2.5 + off + 0.8, 43, 2.6, 1.8), pal::WOOD, 1, 1.0);
    }
    // Coat.
    Mask coat(W, H);
    coat.polygon({{cx - 6, 36}, {cx - 5, 22 - breath}, {cx + 5, 22 - breath}, {cx + 6, 36}});
    part(a, coat, pal::WATER, 1, 0.6);
    line(a, static_cast<int>(cx), 24, static_cast<int>(cx), 35, pal::WATER[0]);
    // Satchel strap and bag.
    line(a, static_cast<int>(cx - 4), static_cast<int>(23 - breath), static_cast<int>(cx + 5), 32, pal::WOOD[1]);
    part(a, ellipse(W, H, cx + 6, 33, 2.8, 2.4), pal::WOOD, 2, 0.9);
    // Arms.
    const double swing = walking ? step * 2 : 0;
    for (int f = 0; f < 2; ++f) {
        const double s = f ? 1 : -1;
        Mask arm(W, H);
        arm.line(cx + s * 5.5, 24 - breath, cx + s * 6.5 + (f ? swing : -swing), 32, 1.3);
        part(a, arm, pal::WATER, 1, 1.0);
        part(a, ellipse(W, H, cx + s * 6.5 + (f ? swing : -swing), 33, 1.4, 1.4), pal::WOOD, 4, 1.0);
    }
    // Scarf, head, hair.
    Mask scarf(W, H);
    scarf.rect(static_cast<int>(cx - 5), static_cast<int>(20 - breath), 10, 3);
    scarf.polygon({{cx + 2, 22 - breath}, {cx + 6, 22 - breath}, {cx + 7, 28 - breath}, {cx + 4, 27 - breath}});
    part(a, scarf, pal::EMBER, 2, 0.9);
    const double hy = 14 - breath;
    part(a, ellipse(W, H, cx, hy, 5.5, 5.8), pal::WOOD, 4, 0.7);
    // Hair: a cap of it on top with a tuft, leaving the face clear.
    Mask hair(W, H);
    hair.ellipse(cx, hy - 3.2, 6, 3.4);
    hair.polygon({{cx - 6, hy - 3}, {cx - 5.5, hy + 1}, {cx - 3.5, hy - 1.5}});
    hair.polygon({{cx + 1, hy - 6}, {cx + 5, hy - 9}, {cx + 4, hy - 5}});
    part(a, hair, pal::WOOD, 1, 0.7);
    // Both eyes sit right of the head's centre line, at x 12 and 15, so he looks to the right. The
    // hair that reaches lower is on the left, at the back of the head.
    fill_rect(a, static_cast<int>(cx), static_cast<int>(hy), 2, 2, pal::INK[0]);
    fill_rect(a, static_cast<int>(cx + 3), static_cast<int>(hy), 2, 2, pal::INK[0]);
    a.set(static_cast<int>(cx), static_cast<int>(hy), pal::INK[4]);
    a.set(static_cast<int>(cx + 3), static_cast<int>(hy), pal::INK[4]);
    line(a, static_cast<int>(cx + 1), static_cast<int>(hy + 3), static_cast<int>(cx + 3), static_cast<int>(hy + 3), pal::WOOD[1]);
    a.set(static_cast<int>(cx - 1), static_cast<int>(hy + 2), pal::FUNGUS[2]);
}

Image noah_sheet() {
    return cell_sheet(288, 192, 48, 96, UI_SCALE, 2, 6, [](Image& c, int row, int col) {
        if (row == 0) {
            // The idle row plays the same three-frame rise twice to fill the six columns that the
            // walk needs.
            static const double breath[6] = {0.0, 0.5, 1.0, 0.0, 0.5, 1.0};
            noah(c, breath[col], 0, false);
        } else {
            // A full stride takes six columns: the sine is about 0, 0.87, 0.87, 0, -0.87, -0.87.
            // The body rises in columns 1 and 4, once for each leg.
            noah(c, col % 3 == 1 ? 1.0 : 0.0, std::sin(col * PI / 3), true);
        }
    });
}

// ----- The merchant (40 x 40 art a cell) -----

void merchant(Image& a, double breath, double lantern, double wave) {
    // The pack goes down before the clothes and head so that it stays behind her. Of the three
    // motion values, breath moves the upper body, lantern shifts the lamp sideways in pixels, and
    // wave drives the free hand.
    const int W = a.width(), H = a.height();
    const double cx = 18;
    // The big pack on her back.
    Mask pack(W, H);
    pack.rect(static_cast<int>(cx + 2), 12, 14, 18);
    part(a, pack, pal::WOOD, 2, 0.6);
    for (int y = 15; y < 29; y += 4) line(a, static_cast<int>(cx + 3), y, static_cast<int>(cx + 15), y, pal::WOOD[1]);
    part(a, ellipse(W, H, cx + 9, 11, 6, 3), pal::LEAF, 2, 0.8);  // a bedroll on top
    fill_rect(a, static_cast<int>(cx + 12), 19, 3, 3, pal::GOLD[1]);
    // Skirt and cloak.
    Mask skirt(W, H);
    skirt.polygon({{cx - 8, 37}, {cx - 5, 22}, {cx + 5, 22}, {cx + 8, 37}});
    part(a, skirt, pal::ARCANE, 1, 0.6);
    for (int x = static_cast<int>(cx - 7); x < cx + 8; x += 3) a.set(x, 36, pal::GOLD[1]);
    Mask top(W, H);
    top.ellipse(cx, 22 - breath, 6, 5);
    part(a, top, pal::EMBER, 1, 0.7);
    // The lantern hand.
    const double lx = cx - 9 + lantern, ly = 25;
    thick_line(a, cx - 5, 20 - breath, lx, ly - 4, 1.2, pal::EMBER[1]);
    line(a, static_cast<int>(lx), static_cast<int>(ly - 4), static_cast<int>(lx), static_cast<int>(ly - 2), pal::INK[2]);
    Mask lamp(W, H);
    lamp.rect(static_cast<int>(lx - 2), static_cast<int>(ly - 2), 4, 5);
    part(a, lamp, pal::GOLD, 1, 1.0);
    a.set(static_cast<int>(lx), static_cast<int>(ly), pal::GOLD[2]);
    // The other hand waving.
    thick_line(a, cx + 5, 20 - breath, cx + 7 + wave * 2, 15 - wave * 3, 1.2, pal::EMBER[1]);
    part(a, ellipse(W, H, cx + 7 + wave * 2, 14 - wave * 3, 1.4, 1.4), pal::WOOD, 4, 1.0);
    // Head with a bright scarf and a big earring.
    const double hy = 13 - breath;
    part(a, ellipse(W, H, cx, hy, 5, 5.2), pal::WOOD, 3, 0.7);
    Mask scarf(W, H);
    scarf.ellipse(cx, hy - 2.5, 6, 4);
    // Clears the mask from just above the middle of the head downwards, leaving the dome of the
    // ellipse as the headscarf and the face bare. The hanging corner is added afterwards because
    // this would wipe most of it.
    scarf.rect(0, static_cast<int>(hy - 1), W, H, false);
    scarf.polygon({{cx - 6, hy - 2}, {cx - 8, hy + 4}, {cx - 4, hy + 1}});
    part(a, scarf, pal::GOLD, 1, 0.8);
    for (int x = static_cast<int>(cx - 5); x < cx + 5; x += 2) a.set(x, static_cast<int>(hy - 3), pal::EMBER[1]);
    dot_eye(a, static_cast<int>(cx - 2), static_cast<int>(hy));
    dot_eye(a, static_cast<int>(cx + 2), static_cast<int>(hy));
    line(a, static_cast<int>(cx - 1), static_cast<int>(hy + 3), static_cast<int>(cx + 1), static_cast<int>(hy + 3), pal::EMBER[0]);
    ring(a, cx + 5, hy + 3, 1.5, 0.6, pal::GOLD[1]);
}

Image gipsy_sheet() {
    return cell_sheet(800, 240, 80, 80, UI_SCALE, 3, 10, [](Image& c, int row, int col) {
        if (row == 0) {
            // Row 0 has four frames, and columns 4 to 9 are left unpainted.
            if (col == 0) merchant(c, 0, 0, 0);
            else if (col < 4) merchant(c, col % 2 ? 0.5 : 0, 0, 0);
            return;
        }
        if (row == 1) {
            if (col >= 6) return;
            // Waving to the ranch.
            merchant(c, col % 2 ? 0.5 : 0, 0, std::sin(col * PI / 3));
            return;
        }
        // The farm loop: breathing, the lantern swinging.
        merchant(c, (col % 5 == 2) ? 1.0 : (col % 5 == 1 || col % 5 == 3 ? 0.5 : 0), std::sin(col * 2 * PI / 10) * 1.5, 0);
    });
}

// ----- Ranch animals -----

void chick(Image& a, int frame) {
    // Odd frames rise by half a pixel. Frame 1 lifts one leg, frame 3 the other, and even frames
    // stand on both. The masks are fixed at 16 x 16, so the target must be that size too.
    const double bob = frame % 2 ? 0.5 : 0;
    part(a, ellipse(16, 16, 8, 10 - bob, 4.5, 4), pal::GOLD, 1, 0.6);
    fill_polygon(a, {{3, 9.5 - bob}, {4.5, 8.5 - bob}, {4.5, 10.5 - bob}}, pal::EMBER[2]);
    dot_eye(a, 6, static_cast<int>(8 - bob));
    a.set(10, 10, pal::GOLD[0]);
    const int lift = frame == 1 ? 1 : 0, lift2 = frame == 3 ? 1 : 0;
    line(a, 7, 14, 7, 15 - lift, pal::EMBER[2]);
    line(a, 10, 14, 10, 15 - lift2, pal::EMBER[2]);
}

// A chicken side-on facing left. pose: 0 walk, 1 peck, 2 sit, 3 flap.
void chicken(Image& a, Ramp body, int tone, int frame, int pose) {
    // The pose picks which offsets apply, and the others stay at zero: bob for walking, peck
    // lowers the head by 1 or 3, sit lowers the whole bird by 2, and flap raises the wing by 2 on
    // odd frames.
    const double bob = (pose == 0 && frame % 2) ? 0.5 : 0;
    const double peck = pose == 1 ? (frame % 2 ? 3 : 1) : 0;
    const double sit = pose == 2 ? 2 : 0;
    // Tail feathers, body, wing.
    part(a, Mask(16, 16).polygon({{10, 7 + sit}, {14, 3 + sit}, {14, 8 + sit}, {12, 10 + sit}}), body, tone, 0.8);
    part(a, ellipse(16, 16, 8.5, 9.5 - bob + sit, 5, 3.8), body, tone, 0.6);
    const double flap = pose == 3 ? (frame % 2 ? -2 : 0) : 0;
    part(a, ellipse(16, 16, 9, 9 - bob + sit + flap, 2.6, 1.8), body, tone - 1, 0.9);
    // Head and comb.
    const double hx = 4.5, hy = 5.5 - bob + peck + sit;
    part(a, ellipse(16, 16, hx, hy, 2.6, 2.6), body, tone, 0.8);
    a.set(static_cast<int>(hx), static_cast<int>(hy - 3), pal::EMBER[1]);
    a.set(static_cast<int>(hx) + 1, static_cast<int>(hy - 3), pal::EMBER[1]);
    a.set(static_cast<int>(hx), static_cast<int>(hy - 2), pal::EMBER[1]);
    fill_polygon(a, {{hx - 2.5, hy}, {hx - 4.2, hy + 0.8}, {hx - 2.5, hy + 1.6}}, pal::GOLD[1]);
    a.set(static_cast<int>(hx - 2), static_cast<int>(hy + 2), pal::EMBER[1]);
    a.set(static_cast<int>(hx), static_cast<int>(hy - 0.5), pal::INK[0]);
    // A sitting bird has its legs folded under it, so none are drawn. The exact comparison works
    // because sit is only ever 0 or 2.
    if (sit == 0) {
        const int l1 = (pose == 0 && frame == 1) ? 1 : 0, l2 = (pose == 0 && frame == 3) ? 1 : 0;
        line(a, 7, 13, 7, 15 - l1, pal::GOLD[0]);
        line(a, 10, 13, 10, 15 - l2, pal::GOLD[0]);
    }
}

void cow(Image& a, int frame) {
    const double bob = frame % 2 ? 0.5 : 0;
    // Legs swing in a five-step cycle.
    for (int l = 0; l < 4; ++l) {
        // Frames are 72 degrees apart and neighbouring legs 90, so a sixth frame would equal the
        // first. After rounding, a hoof moves one pixel only near the peak of its swing: in frame
        // 0 the second leg goes right, the fourth left, and the other two stand.
        const double phase = std::sin(frame * 2 * PI / 5 + l * PI / 2);
        const int x = 3 + l * 3 + (l >= 2 ? 2 : 0);
        line(a, x, 11, x + static_cast<int>(std::lround(phase * 0.6)), 14, pal::INK[3]);
        a.set(x + static_cast<int>(std::lround(phase * 0.6)), 15, pal::INK[1]);
    }
    Mask body(16, 16);
    body.ellipse(8.5, 9 - bob, 6.5, 3.5).rect(3, 7, 11, 4);
    Image layer(16, 16);
    shade_mask(layer, body, pal::INK, 4, 0.6);
    // Dividing the coordinates gives each 3 x 2 block one hash value, which makes patches instead
    // of speckles. The frame is not an input, so the patches hold still during the walk. The body
    // mask confines them, and the outline comes after so they cannot cut into it.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (body.at(x, y) && hash32(x / 3, y / 2, 71) % 3 == 0) layer.set(x, y, pal::INK[1]);
    outline(layer);
    blit(a, layer, 0, 0);
    line(a, 14, 7, 15, 10, pal::INK[2]);  // tail
    part(a, ellipse(16, 16, 2.5, 7.5 - bob, 2.5, 2.3), pal::INK, 4, 0.8);
    fill_ellipse(a, 1.5, 9 - bob, 1.6, 1.2, pal::FUNGUS[2]);
    a.set(1, 4, pal::WOOD[4]);
    a.set(4, 4, pal::WOOD[4]);
    a.set(2, 7, pal::INK[0]);
}

void pig(Image& a, int frame) {
    const double bob = frame % 2 ? 0.5 : 0;
    for (int l = 0; l < 4; ++l) {
        // One leg is up in each frame, going from the first to the fourth, third and second over
        // frames 0 to 3.
        const int lift = (frame + l) % 4 == 0 ? 1 : 0;
        const int x = 5 + l * 2 + (l >= 2 ? 2 : 0);
        line(a, x, 12, x, 14 - lift, pal::FUNGUS[1]);
    }
    // Curly tail, a round body, the head with a big pale snout and a floppy ear.
    a.set(14, 8, pal::FUNGUS[1]);
    a.set(15, 7, pal::FUNGUS[1]);
    a.set(15, 9, pal::FUNGUS[1]);
    part(a, ellipse(16, 16, 9, 9.5 - bob, 5.5, 3.8), pal::FUNGUS, 2, 0.6);
    part(a, ellipse(16, 16, 4.5, 8.5 - bob, 3.2, 3), pal::FUNGUS, 2, 0.7);
    part(a, ellipse(16, 16, 1.8, 9.5 - bob, 1.5, 1.5), pal::FUNGUS, 2, 1.0);
    a.set(1, 9, pal::FUNGUS[0]);
    a.set(2, 10, pal::FUNGUS[0]);
    a.set(3, static_cast<int>(7 - bob), pal::INK[0]);
    part(a, Mask(16, 16).polygon({{4.5, 6 - bob}, {7, 4 - bob}, {7, 7.5 - bob}}), pal::FUNGUS, 1, 1.0);
}

// The sheep is drawn 16 art pixels across in the middle of its 32-pixel cell.
void sheep(Image& a, int frame, bool walking) {
    // The offset that centres a 16-pixel drawing in the 32-pixel cell, (32 - 16) / 2 = 8.
    // Positions below are relative to it.
    const double ox = 8, oy = 8;
    // Standing, the fleece swells smoothly from 0 at frame 0 to 1 at frame 4 and back over eight
    // frames. Walking swaps this for a half-pixel bob on odd frames.
    const double breath = walking ? 0 : 0.5 * (1 - std::cos(frame * 2 * PI / 8));
    const double bob = walking && frame % 2 ? 0.5 : 0;
    for (int l = 0; l < 4; ++l) {
        const int x = static_cast<int>(ox) + 4 + l * 2 + (l >= 2 ? 2 : 0);
        // The leg pattern repeats every three frames and the bob every two, so a walk needs a
        // multiple of six frames to loop evenly.
        const int lift = walking && (frame + l) % 3 == 0 ? 1 : 0;
        line(a, x, static_cast<int>(oy) + 11, x, static_cast<int>(oy) + 14 - lift, pal::INK[1]);
    }
    // Wool: a ring of small puffs, each shaded on its own so the fleece looks curly.
    Image fleece(32, 32);
    for (int i = 0; i < 9; ++i) {
        const double ang = i * 2 * PI / 9;
        Image puff(32, 32);
        shaded_ellipse(puff, ox + 9.5 + 4.6 * std::cos(ang), oy + 8.5 - bob + 2.6 * std::sin(ang) - breath * 0.3,
                       2.1 + breath * 0.15, 2.0, pal::INK, 4, 1.0);
        blit(fleece, puff, 0, 0);
    }
    Image middle(32, 32);
    shaded_ellipse(middle, ox + 9.5, oy + 8.5 - bob, 4.8, 2.8, pal::INK, 4, 0.8);
    blit(fleece, middle, 0, 0);
    outline(fleece);
    blit(a, fleece, 0, 0);
    part(a, ellipse(32, 32, ox + 3.5, oy + 7.5 - bob, 2.3, 2.5), pal::INK, 1, 0.8);
    a.set(static_cast<int>(ox) + 2, static_cast<int>(oy) + 7, pal::INK[4]);
    // Chewing: the mouth moves every other idle frame.
    if (!walking && frame % 2) a.set(static_cast<int>(ox) + 2, static_cast<int>(oy) + 9, pal::INK[0]);
    part(a, ellipse(32, 32, ox + 5, oy + 5.5 - bob, 1.4, 0.9), pal::INK, 1, 1.0);
}

void butcher(Image& a, int frame) {
    // A stout butcher at a chopping block, cleaver going up and down (32 x 32 art).
    const double chop = std::sin(frame * 2 * PI / 8);
    Mask block(32, 32);
    block.rect(18, 22, 12, 8);
    part(a, block, pal::WOOD, 2, 0.7);
    for (int x = 19; x < 30; x += 3) a.set(x, 23, pal::WOOD[4]);
    for (int side = 0; side < 2; ++side) {
        Mask leg(32, 32);
        leg.rect(8 + side * 5, 24, 4, 6);
        part(a, leg, pal::INK, 1, 1.0);
    }
    part(a, ellipse(32, 32, 12.5, 19, 7, 7), pal::WATER, 1, 0.6);
    Mask apron(32, 32);
    apron.rect(8, 16, 9, 10);
    part(a, apron, pal::INK, 4, 0.8);
    a.set(11, 20, pal::EMBER[1]);
    a.set(14, 23, pal::EMBER[1]);
    part(a, ellipse(32, 32, 12.5, 8.5, 5, 5), pal::WOOD, 3, 0.7);
    part(a, ellipse(32, 32, 12.5, 4.5, 4.5, 2), pal::INK, 4, 0.9);  // a cap
    dot_eye(a, 11, 8);
    dot_eye(a, 14, 8);
    fill_rect(a, 10, 11, 6, 1, pal::WOOD[1]);  // moustache
    // The chopping arm and cleaver.
    const double hx = 20, hy = 16 - chop * 4;
    thick_line(a, 17, 16, hx, hy, 1.6, pal::WOOD[3]);
    Mask cleaver(32, 32);
    cleaver.rect(static_cast<int>(hx), static_cast<int>(hy - 4), 6, 5);
    part(a, cleaver, pal::INK, 3, 0.9);
    line(a, static_cast<int>(hx), static_cast<int>(hy - 4), static_cast<int>(hx + 5), static_cast<int>(hy - 4), pal::INK[4]);
    // True in frames 5, 6 and 7, around the bottom of the stroke, when two bright specks fly up
    // beside the blade.
    if (chop < -0.6) {
        a.set(27, 21, pal::INK[4]);
        a.set(29, 20, pal::INK[4]);
    }
}

void rubber_duck(Image& a, int frame) {
    // Positive is down, so the duck floats level, sinks half a pixel, then rises half a pixel.
    const double bob = frame == 1 ? 0.5 : (frame == 2 ? -0.5 : 0);
    // Every fourth pixel of the water line is left out, and the gaps move left with each frame: x
    // 4, 8, 12 in frame 0, then 3, 7, 11. It is drawn first so the duck sits in front of it.
    for (int x = 1; x < 15; ++x)
        if ((x + frame) % 4 != 0) a.set(x, 13, pal::WATER[3]);
    part(a, ellipse(16, 16, 8.5, 10 + bob, 5.5, 3.2), pal::GOLD, 1, 0.6);
    part(a, ellipse(16, 16, 5.5, 5.5 + bob, 3, 3), pal::GOLD, 1, 0.7);
    fill_polygon(a, {{2.5, 5.5 + bob}, {0.5, 6.5 + bob}, {2.5, 7.5 + bob}}, pal::EMBER[2]);
    a.set(5, static_cast<int>(4.8 + bob), pal::INK[0]);
    part(a, Mask(16, 16).polygon({{12, 9 + bob}, {15, 6 + bob}, {14, 10 + bob}}), pal::GOLD, 1, 1.0);
}

}  // namespace

// Pairs each asset path with the callable that paints it. A new sheet needs an entry here as well
// as its drawing function.
void add_creature_painters(Painters& p) {
    BeaverLook libao;
    libao.accessory = BeaverLook::neckerchief;
    BeaverLook dali;
    dali.fur = 1;
    dali.size = 1.1;
    dali.accessory = BeaverLook::plaid;
    BeaverLook aili;
    aili.fur = 3;
    aili.accessory = BeaverLook::beret;
    aili.sleepy_eyes = true;
    BeaverLook redhat_with_hat;
    redhat_with_hat.accessory = BeaverLook::red_hat;
    // The looks are captured by value because they are locals of this function; a reference would
    // dangle if the painter ran after it returned.
    p.add("assets/town/beavers/libao_idle.png", [libao] { return beaver_idle_sheet(libao); });
    p.add("assets/town/beavers/dali_idle.png", [dali] { return beaver_idle_sheet(dali); });
    p.add("assets/town/beavers/aili_idle.png", [aili] { return beaver_idle_sheet(aili); });
    p.add("assets/town/beavers/redhat_idle.png", [redhat_with_hat] { return beaver_idle_sheet(redhat_with_hat); });
    p.add("assets/town/beavers/redhat_walk.png", redhat_walk);
    p.add("assets/town/beavers/redhat_water_crops.png", redhat_water);

    p.add("assets/characters/noah_sheet.png", noah_sheet);
    p.add("assets/farming/merchant/gipsy_spritesheet.png", gipsy_sheet);

    p.add("assets/ranch/animals/chick_sprite_sheet.png", [] {
        return cell_sheet(128, 32, 32, 32, UI_SCALE, 1, 4, [](Image& c, int, int col) {
            Image art(16, 16);
            chick(art, col);
            c = art;
        });
    });
    p.add("assets/ranch/animals/chicken_sprite_sheet.png", [] {
        // Rows by variant: black from row 0, white from row 4, golden from row 8; each variant's
        // first row walks, the next three peck, sit and flap.
        return cell_sheet(128, 384, 32, 32, UI_SCALE, 12, 4, [](Image& c, int row, int col) {
            // Row 6, for example, is variant 1 in pose 2, the white bird sitting. Twelve rows keep
            // the variant within 0 to 2, the range of the tables below.
            const int variant = row / 4, pose = row % 4;
            // Black and white share one ramp and differ only in tone, 1 against 4. Both tables
            // must keep the order of the sheet's rows.
            const Ramp ramps[3] = {pal::INK, pal::INK, pal::GOLD};
            const int tones[3] = {1, 4, 1};
            chicken(c, ramps[variant], tones[variant], col, pose);
        });
    });
    p.add("assets/ranch/animals/cow_sprite_sheet.png",
          [] { return cell_sheet(160, 32, 32, 32, UI_SCALE, 1, 5, [](Image& c, int, int col) { cow(c, col); }); });
    p.add("assets/ranch/animals/pig_sprite_sheet.png",
          [] { return cell_sheet(128, 32, 32, 32, UI_SCALE, 1, 4, [](Image& c, int, int col) { pig(c, col); }); });
    p.add("assets/ranch/animals/sheep_sprite_sheet.png", [] {
        return cell_sheet(1024, 256, 128, 128, WORLD_SCALE, 2, 8, [](Image& c, int row, int col) {
            // The walk has six frames, so the last two cells of its row stay unpainted.
            if (row == 1 && col >= 6) return;
            sheep(c, col, row == 1);
        });
    });
    p.add("assets/ranch/npc/butcher_idle_working.png",
          [] { return cell_sheet(256, 32, 32, 32, 1, 1, 8, [](Image& c, int, int col) { butcher(c, col); }); });
    p.add("assets/town/environment/rubber_duck.png",
          [] { return cell_sheet(96, 32, 32, 32, UI_SCALE, 1, 3, [](Image& c, int, int col) { rubber_duck(c, col); }); });
}

}  // namespace asset_gen
