// Items: equipment (five slots in five sets), pets, the crops through their four stages, and the
// ranch products. Equipment and pets are icons (two file pixels per art pixel); crops and ranch
// products belong with the farm's world art (four file pixels per art pixel).
#include <cmath>
#include <numbers>
#include <string>

#include "tools/asset_gen/art_kit.hpp"
#include "tools/asset_gen/painters.hpp"

namespace asset_gen {
namespace {

// Upper limit of the angle in the wool yarn loop of ranch_item(), which makes each strand half a
// turn of an ellipse.
constexpr double PI = std::numbers::pi;

// ----- Equipment (32 x 32 art) -----

struct SetLook {
    Ramp main;
    int base;
    Ramp trim;
    int trim_base;
    enum Motif { patches, spots, rivets, stripes, crest } motif;
};

// Matches by exact name. The last return is the look of "scavenger" and also of any name not
// listed, so a misspelt set is drawn in wood with patches instead of failing.
SetLook set_look(const std::string& set) {
    if (set == "filter_fungus") return {pal::FUNGUS, 1, pal::LEAF, 2, SetLook::spots};
    if (set == "pipe_service") return {pal::WATER, 1, pal::INK, 3, SetLook::rivets};
    if (set == "mine_duty") return {pal::GOLD, 1, pal::INK, 2, SetLook::stripes};
    if (set == "old_guard") return {pal::INK, 3, pal::GOLD, 1, SetLook::crest};
    return {pal::WOOD, 2, pal::INK, 3, SetLook::patches};
}

// Marks a part with its set's motif.
void motif(Image& a, const Mask& part, const SetLook& look, std::uint32_t seed) {
    const int w = a.width(), h = a.height();
    switch (look.motif) {
        case SetLook::patches:
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (part.at(x, y) && part.at(x + 3, y + 3) && part.at(x - 1, y - 1) && hash32(x / 4, y / 4, seed) % 5 == 0) {
                        // Picks the top row and left column of the cell, which get a different
                        // shade from its inside.
                        const bool edge = x % 4 == 0 || y % 4 == 0;
                        a.set(x, y, edge ? pal::WOOD[4] : pal::WOOD[3]);
                    }
            break;
        case SetLook::spots:
            // Forty candidate spots; the second hash argument (1, 2, 3) gives separate draws for
            // x, y and whether to keep it. Candidates outside the part are dropped, not moved, so
            // a small part ends up with fewer spots.
            for (int i = 0; i < 40; ++i) {
                const int x = static_cast<int>(hash32(i, 1, seed) % static_cast<unsigned>(w));
                const int y = static_cast<int>(hash32(i, 2, seed) % static_cast<unsigned>(h));
                // A spot also colours the pixels to its right and below, so its diagonal
                // neighbours must lie inside the part too. About one in three of those that pass
                // is kept.
                if (part.at(x, y) && part.at(x + 1, y + 1) && part.at(x - 1, y - 1) && hash32(i, 3, seed) % 3 == 0) {
                    a.set(x, y, pal::INK[4]);
                    a.set(x + 1, y, pal::INK[4]);
                    a.set(x, y + 1, pal::FUNGUS[2]);
                }
            }
            break;
        case SetLook::rivets:
            // A regular grid that ignores the seed: on 32 x 32 art it falls on 2, 7, 12, 17, 22
            // and 27 both ways. The probes two pixels left and right keep rivets off the side
            // edges.
            for (int y = 2; y < h; y += 5)
                for (int x = 2; x < w; x += 5)
                    if (part.at(x, y) && part.at(x + 2, y) && part.at(x - 2, y)) {
                        a.set(x, y, pal::INK[4]);
                        a.set(x + 1, y + 1, pal::INK[2]);
                    }
            break;
        case SetLook::stripes:
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (part.at(x, y) && y > h / 2 && ((x + y) / 2) % 3 == 0 && part.at(x, y + 2)) a.set(x, y, pal::INK[1]);
            break;
        // Nothing is scattered for this motif: the helmet, bracers and chest call crest() at
        // chosen spots, while legs and boots add a small gold mark of their own.
        case SetLook::crest:
            break;
    }
}

// A small shield reaching three pixels to each side of (cx, cy), three up and four down to its
// point, with one bright pixel near the upper left corner.
void crest(Image& a, double cx, double cy) {
    fill_polygon(a, {{cx - 3, cy - 3}, {cx + 3, cy - 3}, {cx + 3, cy}, {cx, cy + 4}, {cx - 3, cy}}, pal::EMBER[1]);
    a.set(static_cast<int>(cx) - 2, static_cast<int>(cy) - 2, pal::EMBER[3]);
}

// Builds up in layers: dome, motif, brim, the set's own badge, then the outline. The brim comes
// after the motif so that it covers any pattern on the rows they share, and outline() comes last
// so that it works on the finished shape.
void helmet(Image& a, const SetLook& look, const std::string& set) {
    Mask dome(32, 32);
    dome.ellipse(16, 17, 11, 11).rect(5, 17, 22, 5);
    if (set == "filter_fungus") dome.ellipse(16, 14, 14, 8);  // a mushroom-cap brim
    shade_mask(a, dome, look.main, look.base, 0.6);
    // The other pieces pass different seeds (5 to 12), so hashed patches and spots do not fall in
    // the same places on each one.
    motif(a, dome, look, 3);
    Mask brim(32, 32);
    brim.rect(3, 21, 26, 4);
    shade_mask(a, brim, look.trim, look.trim_base, 1.0);
    if (set == "mine_duty") {
        shaded_ellipse(a, 16, 15, 3.5, 3.5, pal::INK, 2, 1.0);
        fill_ellipse(a, 16, 15, 2, 2, pal::GOLD[2]);
    } else if (set == "old_guard") {
        fill_rect(a, 8, 17, 16, 2, pal::INK[0]);  // visor slit
        // The crest covers rows 7 to 14, so it sits between the plume drawn next, rows 4 to 7, and
        // the visor slit at row 17.
        crest(a, 16, 10);
        line(a, 16, 4, 16, 7, pal::EMBER[2]);
    } else if (set == "pipe_service") {
        shaded_ellipse(a, 16, 16, 5, 4.5, pal::INK, 3, 0.8);
        fill_ellipse(a, 16, 16, 3.5, 3, pal::WATER[2]);
        a.set(15, 15, pal::WATER[3]);
    } else if (set == "scavenger") {
        // Goggles pushed up on the cap.
        for (int side = 0; side < 2; ++side) {
            // The lenses sit 4.5 pixels either side of the centre column 16, and the strap between
            // them is drawn afterwards.
            shaded_ellipse(a, side ? 20.5 : 11.5, 13, 3, 2.6, pal::INK, 2, 1.0);
            fill_ellipse(a, side ? 20.5 : 11.5, 13, 1.8, 1.5, pal::WATER[2]);
        }
        line(a, 14, 13, 17, 13, pal::INK[1]);
    }
    outline(a);
}

void bracers(Image& a, const SetLook& look, const std::string& set) {
    for (int side = 0; side < 2; ++side) {
        const double x = side ? 20 : 10;
        Mask guard(32, 32);
        guard.polygon({{x - 5, 7}, {x + 5, 7}, {x + 4, 27}, {x - 4, 27}});
        shade_mask(a, guard, look.main, look.base, 0.7);
        // Adding `side` gives the two guards different seeds, so hashed patches and spots differ
        // between left and right.
        motif(a, guard, look, 5u + static_cast<std::uint32_t>(side));
        for (int band : {9, 24}) {
            Mask b(32, 32);
            b.rect(static_cast<int>(x) - 5, band, 10, 2);
            // The guard narrows from 10 pixels at the top to 8 at the bottom, so a 10-pixel band
            // would stick out. At row 24 the half width is about 5 - 17 / 20 = 4.15, and the
            // intersection trims the band to that.
            b.intersect(guard);
            shade_mask(a, b, look.trim, look.trim_base, 1.0);
        }
        if (set == "old_guard") crest(a, x, 16);
        if (set == "mine_duty") fill_rect(a, static_cast<int>(x) - 2, 14, 4, 4, pal::INK[1]);
    }
    outline(a);
}

void chest_armour(Image& a, const SetLook& look, const std::string& set) {
    Mask body(32, 32);
    body.polygon({{4, 8}, {11, 5}, {13, 8}, {19, 8}, {21, 5}, {28, 8}, {27, 15}, {24, 16}, {24, 28}, {8, 28}, {8, 16},
                  {5, 15}});
    shade_mask(a, body, look.main, look.base, 0.6);
    motif(a, body, look, 7);
    Mask belt(32, 32);
    // Matches the waist of the body polygon, x 8 to 24, so unlike the bracer bands it needs no
    // trimming. If the waist changes, the belt and its buckle must follow.
    belt.rect(8, 24, 16, 3);
    shade_mask(a, belt, look.trim, look.trim_base, 1.0);
    fill_rect(a, 15, 24, 2, 3, pal::GOLD[1]);
    // The front seam takes its colour from the set's own base shade, so it suits whichever ramp
    // the set uses. It ends at row 23, just above the belt.
    line(a, 16, 10, 16, 23, darker(look.main[look.base], 1));
    if (set == "old_guard") crest(a, 16, 15);
    if (set == "pipe_service") {
        shaded_ellipse(a, 12, 14, 2.5, 2.5, pal::GOLD, 1, 1.0);
        shaded_ellipse(a, 20, 14, 2.5, 2.5, pal::GOLD, 1, 1.0);
    }
    if (set == "filter_fungus") shaded_ellipse(a, 16, 15, 4, 3, pal::LEAF, 2, 1.0);
    outline(a);
}

void legs(Image& a, const SetLook& look, const std::string& set) {
    Mask body(32, 32);
    // Both legs are one polygon: the point (16, 14) is the notch between them, so they share one
    // shading pass and one motif pass.
    body.polygon({{7, 5}, {25, 5}, {26, 28}, {18, 28}, {16, 14}, {14, 28}, {6, 28}});
    shade_mask(a, body, look.main, look.base, 0.6);
    motif(a, body, look, 9);
    Mask belt(32, 32);
    belt.rect(7, 5, 18, 3);
    shade_mask(a, belt, look.trim, look.trim_base, 1.0);
    for (int side = 0; side < 2; ++side) {
        Mask knee(32, 32);
        knee.ellipse(side ? 21.5 : 10.5, 19, 3, 2.5);
        shade_mask(a, knee, look.trim, look.trim_base, 1.0);
    }
    if (set == "old_guard") fill_rect(a, 15, 5, 2, 3, pal::GOLD[2]);
    outline(a);
}

void boots(Image& a, const SetLook& look, const std::string& set) {
    for (int side = 0; side < 2; ++side) {
        // The second boot is the first moved 12 pixels to the right, not mirrored, so both toes
        // point right. The 12-pixel soles then meet exactly, covering columns 5 to 16 and 17 to
        // 28.
        const int x = side ? 17 : 5;
        Mask boot(32, 32);
        // Shaft, foot and rounded toe are joined in one mask before shading, so no seam shows
        // where they overlap.
        boot.rect(x, 6, 8, 17).rect(x, 20, 11, 6).ellipse(x + 10, 23, 2.5, 3);
        shade_mask(a, boot, look.main, look.base, 0.6);
        motif(a, boot, look, 11u + static_cast<std::uint32_t>(side));
        Mask cuff(32, 32);
        cuff.rect(x - 1, 6, 10, 3);
        shade_mask(a, cuff, look.trim, look.trim_base, 1.0);
        Mask sole(32, 32);
        sole.rect(x, 26, 12, 2);
        shade_mask(a, sole, pal::WOOD, 0, 1.0);
        if (set == "old_guard") a.set(x + 4, 14, pal::GOLD[2]);
        if (set == "mine_duty") fill_rect(a, x + 7, 21, 4, 4, pal::INK[2]);  // steel toe caps
    }
    outline(a);
}

// Looks up the set once, then hands the piece both the look, for colours and motif, and the name,
// for its special details. The masks in the pieces are fixed at 32 x 32, so the 64-pixel size and
// UI_SCALE must keep giving that grid. Any slot not named here is drawn as boots.
Image equipment(const std::string& slot, const std::string& set) {
    return at_scale(64, 64, UI_SCALE, [&](Image& a) {
        const SetLook look = set_look(set);
        if (slot == "helmet") helmet(a, look, set);
        else if (slot == "bracers") bracers(a, look, set);
        else if (slot == "chest") chest_armour(a, look, set);
        else if (slot == "legs") legs(a, look, set);
        else boots(a, look, set);
    });
}

// ----- Pets (32 x 32 art) -----

void eye(Image& a, int x, int y) {
    a.set(x, y, pal::INK[0]);
    a.set(x, y + 1, pal::INK[0]);
    a.set(x, y, pal::INK[4]);
    a.set(x, y + 1, pal::INK[0]);
}

void pet_basket_fungus(Image& a) {
    // The wicker basket on its back.
    Mask basket(32, 32);
    basket.rect(18, 11, 11, 11);
    fill_mask(a, basket, pal::WOOD[2]);
    // Weaves the basket from two diagonals running opposite ways, with the first winning where
    // they cross. x - y can be negative here (18 - 21 = -3), which is harmless because a remainder
    // of zero means a multiple of 4 for either sign.
    for (int y = 11; y < 22; ++y)
        for (int x = 18; x < 29; ++x)
            if ((x + y) % 3 == 0) a.set(x, y, pal::WOOD[1]);
            else if ((x - y) % 4 == 0) a.set(x, y, pal::WOOD[3]);
    fill_ellipse(a, 22, 10, 2, 2, pal::LEAF[2]);
    fill_ellipse(a, 25, 9, 2, 2, pal::EMBER[2]);
    shaded_ellipse(a, 14, 22, 7, 7, pal::WOOD, 4, 0.6);  // the stem body
    Mask cap(32, 32);
    // The cap is drawn after the basket and the stem body, so it overlaps both and the basket
    // appears to hang behind.
    cap.ellipse(14, 14, 11, 7).rect(3, 14, 22, 2);
    shade_mask(a, cap, pal::FUNGUS, 1, 0.6);
    // The first entry has to spell out std::pair, because the element type is deduced from it and
    // the bare braces after it take that type. Each entry makes a spot two pixels wide.
    for (auto [x, y] : {std::pair{9, 10}, {15, 9}, {19, 12}, {6, 13}}) {
        a.set(x, y, pal::INK[4]);
        a.set(x + 1, y, pal::INK[4]);
    }
    // Drawn after the cap, whose lower edge comes down to about row 20 here and would otherwise
    // cover the top of the eyes.
    eye(a, 11, 20);
    eye(a, 16, 20);
    a.set(13, 24, pal::WOOD[1]);
    a.set(14, 24, pal::WOOD[1]);
    fill_rect(a, 9, 28, 3, 2, pal::WOOD[3]);
    fill_rect(a, 16, 28, 3, 2, pal::WOOD[3]);
    outline(a);
}

void pet_moss_mouse(Image& a) {
    thick_line(a, 24, 24, 29, 18, 0.8, pal::FUNGUS[2]);  // tail
    shaded_ellipse(a, 15, 21, 10, 8, pal::INK, 3, 0.6);
    shaded_ellipse(a, 7, 11, 4, 4, pal::INK, 3, 0.9);   // ears
    shaded_ellipse(a, 22, 11, 4, 4, pal::INK, 3, 0.9);
    fill_ellipse(a, 7, 11, 2, 2, pal::FUNGUS[2]);
    fill_ellipse(a, 22, 11, 2, 2, pal::FUNGUS[2]);
    // The moss cap.
    Mask moss(32, 32);
    // Reaches down to row 18, so the eyes at row 19 look out from right under the moss.
    moss.ellipse(15, 14, 7, 4);
    shade_mask(a, moss, pal::LEAF, 2, 0.8);
    a.set(12, 11, pal::LEAF[4]);
    a.set(16, 10, pal::LEAF[4]);
    eye(a, 11, 19);
    eye(a, 18, 19);
    fill_ellipse(a, 15, 23, 1.5, 1.2, pal::FUNGUS[1]);
    outline(a);
}

void pet_pipe_mole(Image& a) {
    // A pipe for a tail, then the round dark body, claws and a pink nose.
    Mask pipe(32, 32);
    // The pipe starts at column 22 while the body reaches about column 26, so the body drawn
    // afterwards hides the joint.
    pipe.rect(22, 20, 8, 4).rect(27, 14, 3, 8);
    shade_mask(a, pipe, pal::INK, 3, 1.0);
    fill_rect(a, 26, 13, 5, 2, pal::GOLD[1]);
    shaded_ellipse(a, 15, 19, 11, 9, pal::WOOD, 1, 0.6);
    Mask belly(32, 32);
    belly.ellipse(14, 22, 6, 5);
    shade_mask(a, belly, pal::WOOD, 3, 1.0);
    for (int side = 0; side < 2; ++side) {
        const int x = side ? 20 : 6;
        shaded_ellipse(a, x, 26, 3, 2, pal::WOOD, 4, 1.0);
        a.set(x - 1, 28, pal::INK[4]);
        a.set(x + 1, 28, pal::INK[4]);
    }
    shaded_ellipse(a, 15, 17, 3, 2.2, pal::FUNGUS, 2, 1.0);
    a.set(10, 14, pal::INK[0]);
    a.set(20, 14, pal::INK[0]);
    outline(a);
}

void pet_rain_sparrow(Image& a) {
    // Tail, body, the straw raincoat, head and beak.
    fill_polygon(a, {{23, 20}, {30, 17}, {29, 23}}, pal::WOOD[1]);
    shaded_ellipse(a, 17, 20, 9, 8, pal::WOOD, 2, 0.6);
    Mask coat(32, 32);
    coat.polygon({{8, 16}, {26, 16}, {28, 27}, {6, 27}});
    // The cutting ellipse is slightly larger than the body (10.5 x 9 against 9 x 8), so the coat
    // follows the bird's outline but stands out from it by about a pixel.
    coat.intersect(Mask(32, 32).ellipse(17, 20, 10.5, 9));
    fill_mask(a, coat, pal::GOLD[0]);
    for (int y = 16; y < 28; ++y)
        for (int x = 6; x < 29; ++x)
            if (coat.at(x, y) && (x + y / 3) % 3 == 0) a.set(x, y, pal::WOOD[3]);
    shaded_ellipse(a, 12, 12, 6, 6, pal::WOOD, 2, 0.7);
    Mask cheek(32, 32);
    cheek.ellipse(11, 14, 3, 2);
    shade_mask(a, cheek, pal::WOOD, 4, 1.0);
    fill_polygon(a, {{5, 12}, {7, 10.5}, {7, 13.5}}, pal::GOLD[1]);
    eye(a, 10, 11);
    // A leaf for a hat.
    fill_polygon(a, {{9, 6}, {17, 4}, {14, 8}}, pal::LEAF[2]);
    a.set(12, 5, pal::LEAF[3]);
    line(a, 15, 28, 15, 30, pal::GOLD[0]);
    line(a, 19, 28, 19, 30, pal::GOLD[0]);
    outline(a);
}

// ----- Crops (16 x 16 art) -----

struct CropLook {
    Ramp ramp;
    int tone;
};

// `tone` is an index into `ramp`. Corn has no test of its own and is the fallback, so an unknown
// crop gets corn's colours.
CropLook crop_look(const std::string& crop) {
    if (crop == "carrot") return {pal::EMBER, 2};
    if (crop == "potato") return {pal::WOOD, 3};
    if (crop == "cabbage") return {pal::LEAF, 3};
    if (crop == "beet") return {pal::FUNGUS, 1};
    if (crop == "onion") return {pal::GOLD, 1};
    if (crop == "pumpkin") return {pal::EMBER, 3};
    if (crop == "pepper") return {pal::EMBER, 1};
    return {pal::GOLD, 1};  // corn
}

// The produce on its own, centred on (cx, cy) and scaled by `k` (1 for the produce icon).
void produce_shape(Image& a, const std::string& crop, double cx, double cy, double k) {
    const CropLook look = crop_look(crop);
    if (crop == "carrot") {
        Mask m(a.width(), a.height());
        m.polygon({{cx - 3 * k, cy - 4 * k}, {cx + 3 * k, cy - 4 * k}, {cx + 0.6 * k, cy + 6 * k}, {cx - 0.6 * k, cy + 6 * k}});
        m.ellipse(cx, cy - 4 * k, 3 * k, 1.6 * k);
        shade_mask(a, m, look.ramp, look.tone, 0.9);
        for (int i = -1; i <= 1; ++i)
            thick_line(a, cx, cy - 5 * k, cx + i * 2.2 * k, cy - 8.5 * k, 0.6 * k, pal::LEAF[2]);
        if (k >= 1) {
            // Uses the shade one step below the body's, so the carrot's tone in crop_look() must
            // be at least 1; it is 2 now.
            a.set(static_cast<int>(cx) - 1, static_cast<int>(cy), look.ramp[look.tone - 1]);
            a.set(static_cast<int>(cx), static_cast<int>(cy + 2), look.ramp[look.tone - 1]);
        }
    } else if (crop == "potato") {
        shaded_ellipse(a, cx, cy, 5.5 * k, 4.2 * k, look.ramp, look.tone, 0.7);
        if (k >= 1) {
            a.set(static_cast<int>(cx - 2), static_cast<int>(cy - 1), pal::WOOD[1]);
            a.set(static_cast<int>(cx + 2), static_cast<int>(cy + 1), pal::WOOD[1]);
            a.set(static_cast<int>(cx), static_cast<int>(cy + 2), pal::WOOD[1]);
        }
    } else if (crop == "cabbage") {
        shaded_ellipse(a, cx, cy, 6 * k, 5.5 * k, pal::LEAF, 3, 0.6);
        if (k >= 1) {
            line(a, static_cast<int>(cx), static_cast<int>(cy - 4), static_cast<int>(cx), static_cast<int>(cy + 4), pal::LEAF[2]);
            line(a, static_cast<int>(cx), static_cast<int>(cy), static_cast<int>(cx - 3), static_cast<int>(cy - 3), pal::LEAF[2]);
            line(a, static_cast<int>(cx), static_cast<int>(cy + 1), static_cast<int>(cx + 3), static_cast<int>(cy - 2), pal::LEAF[2]);
            fill_polygon(a, {{cx - 6, cy + 1}, {cx - 3, cy + 5}, {cx - 7, cy + 4}}, pal::LEAF[2]);
        }
    } else if (crop == "beet") {
        Mask m(a.width(), a.height());
        m.ellipse(cx, cy + 0.5 * k, 4.5 * k, 4.5 * k).polygon({{cx - 1.5 * k, cy + 3 * k}, {cx + 1.5 * k, cy + 3 * k}, {cx, cy + 7 * k}});
        shade_mask(a, m, look.ramp, look.tone, 0.7);
        for (int i = -1; i <= 1; ++i)
            thick_line(a, cx, cy - 3.5 * k, cx + i * 2.5 * k, cy - 8 * k, 0.7 * k, i == 0 ? pal::LEAF[2] : pal::LEAF[1]);
    } else if (crop == "onion") {
        Mask m(a.width(), a.height());
        m.ellipse(cx, cy + k, 5 * k, 4.5 * k).polygon({{cx - 2 * k, cy - 2 * k}, {cx + 2 * k, cy - 2 * k}, {cx, cy - 6 * k}});
        // Shaded from WOOD instead of the onion's entry in crop_look(). crop_mature() makes the
        // same choice for the bulb showing at the soil, so the two pictures agree.
        shade_mask(a, m, pal::WOOD, 3, 0.8);
        if (k >= 1) {
            line(a, static_cast<int>(cx - 2), static_cast<int>(cy - 1), static_cast<int>(cx - 2), static_cast<int>(cy + 3), pal::WOOD[2]);
            line(a, static_cast<int>(cx + 2), static_cast<int>(cy - 1), static_cast<int>(cx + 2), static_cast<int>(cy + 3), pal::WOOD[2]);
            a.set(static_cast<int>(cx), static_cast<int>(cy - 6), pal::LEAF[2]);
            a.set(static_cast<int>(cx), static_cast<int>(cy - 7), pal::LEAF[2]);
        }
    } else if (crop == "pumpkin") {
        shaded_ellipse(a, cx, cy + 0.5 * k, 6.5 * k, 5 * k, look.ramp, 2, 0.6);
        if (k >= 1) {
            line(a, static_cast<int>(cx - 2), static_cast<int>(cy - 3), static_cast<int>(cx - 2), static_cast<int>(cy + 4), pal::EMBER[1]);
            line(a, static_cast<int>(cx + 2), static_cast<int>(cy - 3), static_cast<int>(cx + 2), static_cast<int>(cy + 4), pal::EMBER[1]);
        }
        // The stalk is 2 pixels square at full size. At k = 0.85, 2 * k is 1.7 and is cut to 1;
        // below 0.5 it would be cut to 0, and max() keeps one pixel.
        fill_rect(a, static_cast<int>(cx - 0.5), static_cast<int>(cy - 6 * k), std::max(1, static_cast<int>(2 * k)),
                  std::max(1, static_cast<int>(2 * k)), pal::LEAF[1]);
    } else if (crop == "pepper") {
        Mask m(a.width(), a.height());
        m.polygon({{cx - 3 * k, cy - 3 * k}, {cx + 3 * k, cy - 3 * k}, {cx + 2 * k, cy + 3 * k}, {cx - 1 * k, cy + 6.5 * k},
                   {cx - 2.5 * k, cy + 2 * k}});
        shade_mask(a, m, look.ramp, look.tone, 0.8);
        thick_line(a, cx, cy - 3 * k, cx + 1.5 * k, cy - 6 * k, 0.7 * k, pal::LEAF[2]);
        // The extra pixel makes up for the fraction lost in the cast: the width is 7 at k = 1 and
        // 4 at k = 0.55, where 3.3 is cut to 3.
        fill_rect(a, static_cast<int>(cx - 3 * k), static_cast<int>(cy - 4 * k), static_cast<int>(6 * k) + 1, 1, pal::LEAF[1]);
    } else {  // corn
        Mask cob(a.width(), a.height());
        cob.ellipse(cx, cy, 2.8 * k, 6 * k);
        shade_mask(a, cob, pal::GOLD, 1, 0.8);
        if (k >= 1)
            for (int y = static_cast<int>(cy - 5); y <= cy + 4; y += 2)
                for (int x = static_cast<int>(cx - 2); x <= cx + 2; x += 2) a.set(x, y, pal::GOLD[0]);
        // The husk leaves go on after the cob so that they wrap its lower half. Their inner
        // corners stay one pixel from the centre at any `k`.
        fill_polygon(a, {{cx - 1, cy + 6 * k}, {cx - 5 * k, cy - 2 * k}, {cx - 3 * k, cy + 6 * k}}, pal::LEAF[2]);
        fill_polygon(a, {{cx + 1, cy + 6 * k}, {cx + 5 * k, cy - 1 * k}, {cx + 3 * k, cy + 6 * k}}, pal::LEAF[1]);
    }
}

// A mound centred 1.5 rows below `y`, with one lighter and one darker crumb. Sprouts pass 12 and
// mature plants 13. It is drawn before the plant so that stems and roots overlap it.
void soil(Image& a, int y) {
    Mask m(16, 16);
    m.ellipse(8, y + 1.5, 7, 2.5);
    shade_mask(a, m, pal::WOOD, 1, 0.8);
    a.set(5, y, pal::WOOD[2]);
    a.set(10, y + 1, pal::WOOD[0]);
}

void crop_seed(Image& a, const std::string& crop) {
    // A seed packet with the crop's picture on its face.
    Mask packet(16, 16);
    packet.rect(3, 2, 10, 13);
    shade_mask(a, packet, pal::WOOD, 4, 0.5);
    fill_rect(a, 3, 2, 10, 2, pal::WOOD[3]);
    // Cuts every second pixel out of the top row to give a toothed edge. This has to come before
    // outline() for the border to follow the teeth.
    for (int x = 3; x < 13; x += 2) a.set(x, 2, CLEAR);
    // At 0.55 the picture fits under the flap: a carrot runs from about row 4.8 to 12.8 on a
    // packet that ends at row 14, without the full-size details.
    produce_shape(a, crop, 8, 9.5, 0.55);
    outline(a);
}

void crop_sprout(Image& a, const std::string& crop) {
    soil(a, 12);
    if (crop == "corn" || crop == "onion") {
        thick_line(a, 8, 12, 7, 4, 0.6, pal::LEAF[2]);
        thick_line(a, 8, 12, 11, 6, 0.6, pal::LEAF[3]);
    } else if (crop == "carrot") {
        // Five fronds fan out from one point, with tips at rows 8, 7, 6, 7 and 8. In C++ -1 % 2 is
        // -1, which still counts as true, so shades alternate evenly on both sides.
        for (int i = -2; i <= 2; ++i) thick_line(a, 8, 12, 8 + i * 1.6, 6 + std::abs(i), 0.5, i % 2 ? pal::LEAF[2] : pal::LEAF[3]);
    } else {
        line(a, 8, 12, 8, 8, pal::LEAF[1]);
        shaded_ellipse(a, 5.5, 7, 2.6, 1.7, pal::LEAF, 3, 1.0);
        shaded_ellipse(a, 10.5, 6.5, 2.6, 1.7, pal::LEAF, 3, 1.0);
    }
    outline(a);
}

void crop_mature(Image& a, const std::string& crop) {
    soil(a, 13);
    if (crop == "carrot" || crop == "beet" || crop == "onion") {
        // Leaves above, the top of the root showing at the soil.
        for (int i = -2; i <= 2; ++i)
            thick_line(a, 8, 12, 8 + i * 2.2, 3 + std::abs(i) * 1.2, 0.7, i % 2 ? pal::LEAF[2] : pal::LEAF[3]);
        const CropLook look = crop_look(crop);
        Mask top(16, 16);
        // Drawn over the foot of the leaves to hide where they join. The onion gets a wider top, 4
        // against 3.
        top.ellipse(8, 12.5, crop == "onion" ? 4 : 3, 2.5);
        shade_mask(a, top, crop == "onion" ? pal::WOOD : look.ramp, crop == "onion" ? 3 : look.tone, 1.0);
    } else if (crop == "potato") {
        shaded_ellipse(a, 8, 7, 6, 4.5, pal::LEAF, 2, 0.6);
        a.set(6, 4, pal::INK[4]);
        a.set(10, 5, pal::INK[4]);
        a.set(6, 5, pal::GOLD[1]);
        shaded_ellipse(a, 4.5, 13, 2.4, 1.8, pal::WOOD, 3, 1.0);
        shaded_ellipse(a, 11, 13.5, 2.4, 1.8, pal::WOOD, 3, 1.0);
    } else if (crop == "cabbage") {
        fill_polygon(a, {{1, 12}, {5, 7}, {7, 12}}, pal::LEAF[1]);
        fill_polygon(a, {{15, 12}, {11, 7}, {9, 12}}, pal::LEAF[1]);
        // The head covers the inner corners of the two outer leaves, and at 0.85 it has no veins.
        produce_shape(a, crop, 8, 8.5, 0.85);
    } else if (crop == "pumpkin") {
        thick_line(a, 2, 12, 13, 11, 0.6, pal::LEAF[1]);
        shaded_ellipse(a, 4, 9, 2.5, 2, pal::LEAF, 2, 1.0);
        produce_shape(a, crop, 9, 8.5, 0.85);
    } else if (crop == "pepper") {
        line(a, 8, 13, 8, 3, pal::LEAF[1]);
        shaded_ellipse(a, 5, 5, 3, 2, pal::LEAF, 2, 1.0);
        shaded_ellipse(a, 11, 7, 3, 2, pal::LEAF, 2, 1.0);
        produce_shape(a, crop, 5, 9, 0.55);
        produce_shape(a, crop, 11, 10.5, 0.5);
    } else {  // corn
        thick_line(a, 8, 13, 8, 1, 0.8, pal::LEAF[2]);
        thick_line(a, 8, 8, 3, 4, 0.6, pal::LEAF[3]);
        thick_line(a, 8, 10, 13, 6, 0.6, pal::LEAF[1]);
        produce_shape(a, crop, 10.5, 7, 0.6);
        // The tassel takes row 0, the topmost row, just above the stalk, which ends at row 1.
        a.set(8, 0, pal::GOLD[2]);
    }
    outline(a);
}

void crop_produce(Image& a, const std::string& crop) {
    // A centre of 8.5 lets the tallest crops fit in 16 rows at full size: carrot leaves reach up
    // to row 0 and the tip of the beet down to 15.5.
    produce_shape(a, crop, 8, 8.5, 1.0);
    outline(a);
}

// ----- Ranch products (16 x 16 art) -----

void egg(Image& a, Ramp r, int tone) {
    Mask m(16, 16);
    // The lower ellipse is wide and the upper one narrower and set higher, so together they taper
    // towards the top.
    m.ellipse(8, 9, 4.5, 5.5).ellipse(8, 7, 3.6, 4.5);
    shade_mask(a, m, r, tone, 0.7);
    outline(a);
}

void drumstick(Image& a, Ramp r, int tone) {
    // The bone goes first, so the meat covers its inner end and only the far end with its two
    // knobs shows.
    thick_line(a, 10, 10, 13, 13, 1.0, pal::INK[4]);
    shaded_ellipse(a, 13.5, 13.5, 1.4, 1.4, pal::INK, 4, 1.0);
    shaded_ellipse(a, 14, 12, 1.2, 1.2, pal::INK, 4, 1.0);
    Mask meat(16, 16);
    meat.ellipse(7, 7, 5, 4.5).ellipse(9.5, 9.5, 2.5, 2.5);
    shade_mask(a, meat, r, tone, 0.7);
    outline(a);
}

// Each branch finishes with an outline, either its own or the one inside egg() or drumstick(). An
// id that matches no branch is drawn as mutton.
void ranch_item(Image& a, const std::string& id) {
    if (id == "white_egg") egg(a, pal::INK, 4);
    else if (id == "black_egg") egg(a, pal::INK, 1);
    else if (id == "golden_egg") {
        egg(a, pal::GOLD, 1);
        // Comes after egg() has already outlined the shape, so the sparkle gets no border of its
        // own.
        sparkle(a, 13, 3, pal::GOLD[2], 1);
    } else if (id == "milk") {
        Mask bottle(16, 16);
        bottle.rect(4, 6, 8, 9).rect(6, 3, 4, 4);
        shade_mask(a, bottle, pal::INK, 4, 0.6);
        fill_rect(a, 4, 10, 8, 2, pal::WATER[2]);
        fill_rect(a, 6, 2, 4, 2, pal::WATER[1]);
        outline(a);
    } else if (id == "wool") {
        Mask ball(16, 16);
        ball.ellipse(8, 9, 6, 5.5);
        shade_mask(a, ball, pal::INK, 4, 0.6);
        for (int i = 0; i < 3; ++i)
            for (double t = 0; t < PI; t += 0.1) {
                // Three nested half ellipses of yarn, each turned one radian further than the
                // last. Radii shrink from 5 x 3.2 to 3.5 x 2.4 and 2 x 1.6, so they stay inside
                // the 6 x 5.5 ball. Steps of 0.1 give 32 points per strand.
                const int x = static_cast<int>(8 + (5 - i * 1.5) * std::cos(t + i));
                const int y = static_cast<int>(9 + (4 - i) * std::sin(t + i) * 0.8);
                a.set(x, y, pal::INK[3]);
            }
        thick_line(a, 13, 12, 15, 15, 0.5, pal::INK[3]);
        outline(a);
    } else if (id == "white_chicken_meat") drumstick(a, pal::WOOD, 3);
    else if (id == "black_chicken_meat") drumstick(a, pal::WOOD, 1);
    else if (id == "golden_chicken_meat") drumstick(a, pal::GOLD, 1);
    else if (id == "beef") {
        Mask steak(16, 16);
        steak.ellipse(8, 8.5, 6.5, 5).ellipse(4, 7, 3, 3);
        shade_mask(a, steak, pal::EMBER, 1, 0.6);
        ring(a, 8, 8.5, 6.5, 5.3, pal::INK[4]);
        line(a, 6, 7, 10, 10, pal::INK[4]);
        outline(a);
    } else if (id == "pork") {
        thick_line(a, 11, 4, 13, 2, 1.0, pal::INK[4]);
        Mask ham(16, 16);
        ham.ellipse(7, 9.5, 6, 5).polygon({{9, 6}, {12, 3}, {13, 6}, {11, 9}});
        shade_mask(a, ham, pal::FUNGUS, 2, 0.7);
        fill_ellipse(a, 6, 10, 2.5, 2, pal::INK[4]);
        outline(a);
    } else {  // mutton
        thick_line(a, 3, 4, 7, 8, 1.0, pal::INK[4]);
        shaded_ellipse(a, 2.5, 3.5, 1.5, 1.5, pal::INK, 4, 1.0);
        Mask chop(16, 16);
        chop.ellipse(10, 10, 5, 4.5);
        shade_mask(a, chop, pal::EMBER, 2, 0.7);
        ring(a, 10, 10, 5, 3.8, pal::WOOD[4]);
        outline(a);
    }
}

}  // namespace

// Registers 72 pictures, each as an output path with a function that paints it: 25 equipment
// pieces, 4 pets, 32 crop stages and 11 ranch products. The names serve both as file names and as
// the strings the painters compare, so renaming one means changing both places.
void add_item_painters(Painters& p) {
    const char* slots[5] = {"helmet", "bracers", "chest", "legs", "boots"};
    for (const char* slot : slots) {
        // The scavenger pieces go straight into the equipment folder, while the other sets get a
        // folder each. Capturing `slot` by value copies a pointer to a string literal, which stays
        // valid after this function and its local array are gone.
        p.add(std::string("assets/equipment/") + slot + ".png", [slot] { return equipment(slot, "scavenger"); });
        for (const char* set : {"filter_fungus", "pipe_service", "mine_duty", "old_guard"})
            p.add(std::string("assets/equipment/sets/") + set + "/" + slot + ".png", [slot, set] { return equipment(slot, set); });
    }
    const std::vector<std::pair<const char*, void (*)(Image&)>> pets = {{"basket_fungus", pet_basket_fungus},
                                                                          {"moss_mouse", pet_moss_mouse},
                                                                          {"pipe_mole", pet_pipe_mole},
                                                                          {"rain_sparrow", pet_rain_sparrow}};
    for (const auto& [id, fn] : pets)
        p.add(std::string("assets/equipment/pets/") + id + ".png", [fn = fn] { return at_scale(64, 64, UI_SCALE, fn); });

    // Corn is the fallback branch in the crop painters, so a misspelt name in this list would
    // produce a picture of corn under the wrong file name.
    for (const char* crop : {"carrot", "potato", "cabbage", "beet", "onion", "pumpkin", "pepper", "corn"}) {
        const std::string base = std::string("assets/farming/crops/") + crop + "_";
        // The outer lambda keeps its own copy of the `crop` pointer. The inner one refers to that
        // copy, so it may be used only while the outer one is running. WORLD_SCALE must keep 64
        // pixels equal to the 16 x 16 grid that the crop masks assume.
        p.add(base + "seed.png", [crop] { return at_scale(64, 64, WORLD_SCALE, [&](Image& a) { crop_seed(a, crop); }); });
        p.add(base + "sprout.png", [crop] { return at_scale(64, 64, WORLD_SCALE, [&](Image& a) { crop_sprout(a, crop); }); });
        p.add(base + "mature.png", [crop] { return at_scale(64, 64, WORLD_SCALE, [&](Image& a) { crop_mature(a, crop); }); });
        p.add(base + "produce.png", [crop] { return at_scale(64, 64, WORLD_SCALE, [&](Image& a) { crop_produce(a, crop); }); });
    }
    for (const char* item : {"white_egg", "black_egg", "golden_egg", "milk", "wool", "white_chicken_meat",
                             "black_chicken_meat", "golden_chicken_meat", "beef", "pork", "mutton"})
        p.add(std::string("assets/ranch/items/") + item + ".png",
              [item] { return at_scale(64, 64, WORLD_SCALE, [&](Image& a) { ranch_item(a, item); }); });
}

}  // namespace asset_gen
