// The 44 monsters of the battle, drawn from a few templates: cap + stem + face for the fungi,
// a body + limbs for the others, with palettes and features that follow the monster. Variants
// with a "b" suffix reuse their base's drawing in a new palette with mirror-shard marks;
// bosses fill the canvas and wear a crown or a mark of their own. 40 x 40 art pixels, four
// file pixels each; every monster stands on the same ground line.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "tools/asset_gen/art_kit.hpp"
#include "tools/asset_gen/painters.hpp"

namespace asset_gen {
namespace {

// Must equal the art size that monster() gets from 160 / WORLD_SCALE, because every mask is made N
// by N and the coordinates below are absolute positions on that canvas.
constexpr int N = 40;          // art canvas
// The contact shadow goes on the row below, 38, which leaves one row free at the bottom of the
// canvas.
constexpr double GROUND = 37;  // feet rest on this row
constexpr double PI = std::numbers::pi;

// One part: shaded on its own layer, outlined, then laid over what is drawn so far, so parts
// keep a line between them the way a hand-drawn sprite does.
Mask ellipse_mask(double cx, double cy, double rx, double ry) {
    // The mask covers the whole canvas, not just the shape, so its coordinates are canvas
    // coordinates and masks can be combined with each other without offsets.
    Mask m(N, N);
    m.ellipse(cx, cy, rx, ry);
    return m;
}

Mask poly_mask(const std::vector<Vec2>& pts) {
    Mask m(N, N);
    m.polygon(pts);
    return m;
}

// Cute, slightly mischievous eyes: white, a dark pupil looking down-inward, a glint.
void eyes(Image& a, double cx, double cy, double gap, int count = 2, double size = 2.2, bool angry = false,
          Rgba white = pal::INK[4]) {
    for (int i = 0; i < count; ++i) {
        // Centres the row on cx: two eyes with gap 5 sit at -2.5 and +2.5, three at -gap, 0 and
        // +gap. A single eye lands exactly on cx whatever the gap, which is why callers pass 0
        // there.
        const double ex = cx + (i - (count - 1) / 2.0) * gap;
        fill_ellipse(a, ex, cy, size, size * 1.15, pal::INK[0]);
        // Shrinking both radii by 0.7 leaves the dark ellipse below visible as a rim. Sizes must
        // stay above 0.7; the smallest used here is 1.1.
        fill_ellipse(a, ex, cy, size - 0.7, size * 1.15 - 0.7, white);
        // Pupils move 0.6 towards the middle of the face. An eye exactly on cx looks straight
        // ahead.
        const double px = ex + (ex < cx ? 0.6 : (ex > cx ? -0.6 : 0));
        fill_ellipse(a, px, cy + 0.6, size * 0.55, size * 0.65, pal::INK[0]);
        a.set(static_cast<int>(px - 0.5), static_cast<int>(cy - 0.2), pal::INK[4]);
        if (angry) {
            const int y = static_cast<int>(cy - size * 1.4);
            const int x0 = static_cast<int>(ex - size), x1 = static_cast<int>(ex + size);
            // Brows slope down towards cx, which gives the frown. An eye exactly on cx passes both
            // tests and gets both strokes, crossing above it.
            if (ex <= cx) line(a, x0, y - 1, x1, y + 1, pal::INK[0]);
            if (ex >= cx) line(a, x0, y + 1, x1, y - 1, pal::INK[0]);
        }
    }
}

enum class MouthKind { smile, fangs, open, flat };

void mouth(Image& a, double cx, double cy, double w, MouthKind kind) {
    // The casts cut fractions off: width 3 at cx 20 spans 18.5 to 21.5 and becomes columns 18 to
    // 21. That is about the narrowest mouth that still has room for separate corners and fangs,
    // which sit one pixel in from each end.
    const int x0 = static_cast<int>(cx - w / 2), x1 = static_cast<int>(cx + w / 2);
    const int y = static_cast<int>(cy);
    switch (kind) {
        case MouthKind::smile:
            line(a, x0, y, x0 + 1, y + 1, pal::INK[0]);
            line(a, x0 + 1, y + 1, x1 - 1, y + 1, pal::INK[0]);
            line(a, x1 - 1, y + 1, x1, y, pal::INK[0]);
            break;
        case MouthKind::fangs:
            line(a, x0, y, x1, y, pal::INK[0]);
            a.set(x0 + 1, y + 1, pal::INK[4]);
            a.set(x1 - 1, y + 1, pal::INK[4]);
            break;
        case MouthKind::open:
            fill_ellipse(a, cx, cy + 1, w / 2, w / 3 + 0.6, pal::INK[0]);
            // The tongue is half as wide as the opening and sits lower, so dark shows above it. It
            // has to follow the dark ellipse.
            fill_ellipse(a, cx, cy + 1.8, w / 4, w / 6 + 0.3, pal::EMBER[1]);
            a.set(x0 + 1, y, pal::INK[4]);
            a.set(x1 - 1, y, pal::INK[4]);
            break;
        case MouthKind::flat:
            line(a, x0, y, x1, y, pal::INK[0]);
            break;
    }
}

// A boss's crown: a gold band with points and a gem.
void crown(Image& a, double cx, double bottom, double w, Ramp gem = pal::EMBER) {
    // `bottom` is the lower edge of the band. The side points reach 5 above it, the middle point
    // 6.5, and the notches between them 2.5, so a crown needs about 7 free rows over its base.
    const double h = 5;
    std::vector<Vec2> pts = {{cx - w / 2, bottom}, {cx - w / 2, bottom - h}, {cx - w / 4, bottom - h + 2.5},
                             {cx, bottom - h - 1.5},  {cx + w / 4, bottom - h + 2.5}, {cx + w / 2, bottom - h},
                             {cx + w / 2, bottom}};
    part(a, poly_mask(pts), pal::GOLD, 1, 1.0);
    // The gem takes the tone just below the last one of its ramp, so the ramp must have at least
    // two tones.
    shaded_ellipse(a, cx, bottom - 2, 1.4, 1.4, gem, gem.size - 2, 1.0);
    a.set(static_cast<int>(cx - w / 2) + 1, static_cast<int>(bottom - h) + 1, pal::GOLD[2]);
}

// The mark of a mirror variant: shards of glass hovering by it and a crack of light.
void mirror_marks(Image& a, std::uint32_t seed) {
    for (int i = 0; i < 4; ++i) {
        // Centres fall in columns 3 to 36 and rows 3 to 16. With the shard reaching 1.5 sideways
        // and 2 up and down, no shard touches the canvas edge. The second hash argument differs
        // for x and y, so the two vary separately.
        const int x = 3 + static_cast<int>(hash32(i, 1, seed) % 34);
        const int y = 3 + static_cast<int>(hash32(i, 2, seed) % 14);
        // Shards over the drawing are dropped, not moved, so a monster may show fewer than four.
        // This needs the monster to be drawn first. Only the centre is tested, so a shard's tip
        // can still overlap the body.
        if (a.solid(x, y)) continue;
        fill_polygon(a, {{x + 0.0, y - 2.0}, {x + 1.5, y + 0.0}, {x + 0.0, y + 2.0}, {x - 1.5, y + 0.0}}, pal::WATER[3]);
        a.set(x, y - 1, pal::INK[4]);
    }
}

void spores(Image& a, Ramp r, std::uint32_t seed, int count) {
    for (int i = 0; i < count; ++i) {
        // Columns 2 to 37 and rows 2 to 23, so the second pixel at x + 1 still fits on the canvas.
        const int x = 2 + static_cast<int>(hash32(i, 5, seed) % 36);
        const int y = 2 + static_cast<int>(hash32(i, 6, seed) % 22);
        // Testing the right and lower neighbours as well keeps spores from sticking to the left
        // and top edges of the body. As with the mirror marks, the body has to be there already.
        if (a.solid(x, y) || a.solid(x + 1, y) || a.solid(x, y + 1)) continue;
        a.set(x, y, r[r.size - 1]);
        if (i % 3 == 0) a.set(x + 1, y, r[r.size - 2]);
    }
}

// Fills only pixels of the row under GROUND that are still empty, so feet reaching into that row
// are kept. Call it after the parts that touch the ground; an earlier call would leave shadow
// where a part does not cover it. Half-width 7 at cx 20 darkens columns 13 to 27.
void shadow(Image& a, double cx, double w) {
    for (int x = static_cast<int>(cx - w); x <= cx + w; ++x)
        if (!a.solid(x, static_cast<int>(GROUND) + 1)) a.set(x, static_cast<int>(GROUND) + 1, with_alpha(pal::INK[0], 110));
}

// ----- Fungi -----

struct FungusLook {
    // Tones are indexes into the ramp beside them. spore_fungus also reads cap_tone + 1 and
    // crawler_fungus uses stem_tone - 1, so looks meant for those need a neighbouring tone on that
    // side.
    Ramp cap;
    int cap_tone;
    Ramp stem = pal::WOOD;
    int stem_tone = 4;
    Rgba spot = pal::INK[4];
};

// Cap and stem, the face on the stem. `scale` grows the whole mushroom (1 = a normal monster).
void mushroom(Image& a, const FungusLook& look, double cx, double scale, bool wide_cap, bool angry) {
    // The feet stay on GROUND and everything grows upwards from there. At scale 1 the cap centre
    // lies on row 24; at the king's 1.45 it rises to about 18.
    const double stem_h = 11 * scale, stem_w = 6 * scale;
    const double cap_y = GROUND - stem_h - 2 * scale;
    Mask stem(N, N);
    // The stem starts 2 below the cap centre, about where the cap is cut off, so the two meet
    // without a gap. The flat ellipse added next rounds the foot.
    stem.polygon({{cx - stem_w, GROUND}, {cx - stem_w * 0.8, cap_y + 2}, {cx + stem_w * 0.8, cap_y + 2}, {cx + stem_w, GROUND}});
    stem.ellipse(cx, GROUND - 1, stem_w + 0.5, 2);
    part(a, stem, look.stem, look.stem_tone, 0.7);
    const double rx = (wide_cap ? 15 : 12) * scale, ry = 8 * scale;
    Mask cap(N, N);
    cap.ellipse(cx, cap_y, rx, ry);
    // Clears the lower part of the ellipse to give the cap a flat underside. At scale 1 the cut is
    // at 24 + 2.8, so row 26 and all below are removed and row 25 is the cap's last. The oversized
    // N by N rectangle simply reaches past the canvas.
    cap.rect(0, static_cast<int>(cap_y + ry * 0.35), N, N, false);
    part(a, cap, look.cap, look.cap_tone, 0.5);
    // Gills under the rim.
    for (int x = static_cast<int>(cx - rx + 2); x < cx + rx - 2; ++x)
        if (a.solid(x, static_cast<int>(cap_y + ry * 0.35) - 1)) a.set(x, static_cast<int>(cap_y + ry * 0.35), darker(look.cap[look.cap_tone], 1));
    // Spots.
    const double spots[5][3] = {{-0.55, -0.35, 1.6}, {0.05, -0.7, 1.9}, {0.5, -0.25, 1.4}, {-0.2, -0.1, 1.1}, {0.75, -0.55, 1.0}};
    // Offsets are fractions of the cap's radii, so spots spread with a wide cap, while their size
    // follows scale alone. The first spot of a normal cap at cx 20 lies at 20 - 0.55 * 12 = 13.4.
    // Keep the two squared offsets summing to less than 1, or the spot's centre leaves the cap.
    for (const auto& s : spots) fill_ellipse(a, cx + s[0] * rx, cap_y + s[1] * ry, s[2] * scale, s[2] * scale * 0.8, look.spot);
    // Both face rows are fractions of the stem height: at scale 1 the eyes are near row 31 and the
    // mouth near row 34, between the cap's underside and the ground.
    eyes(a, cx, GROUND - stem_h * 0.55, 5 * scale, 2, 1.9 * scale, angry);
    mouth(a, cx, GROUND - stem_h * 0.25, 3 * scale, angry ? MouthKind::fangs : MouthKind::smile);
}

void red_fungus(Image& a, const FungusLook& look) {
    mushroom(a, look, 20, 1.0, false, false);
    shadow(a, 20, 7);
}

// The mushroom stands one pixel left of centre to make room for the pouch, and the shadow is
// centred on 22 so that it covers both. The strap is drawn after the pouch and starts on the cap,
// so it runs over both.
void medicine_fungus(Image& a, const FungusLook& look) {
    mushroom(a, look, 19, 1.0, false, false);
    // A medicine pouch slung at its side, a leaf cross on it.
    Mask bag(N, N);
    bag.rect(25, 28, 8, 7).ellipse(29, 28, 4, 1.5);
    part(a, bag, pal::WOOD, 2, 0.8);
    line(a, 22, 23, 28, 28, pal::WOOD[0]);
    // An upright of columns 28 and 29 and a bar of columns 27 to 30 share their middle, which
    // makes the cross symmetric.
    fill_rect(a, 28, 30, 2, 4, pal::LEAF[3]);
    fill_rect(a, 27, 31, 4, 2, pal::LEAF[3]);
    shadow(a, 22, 9);
}

void crawler_fungus(Image& a, const FungusLook& look) {
    // A broad flat cap on a row of little legs.
    for (int i = 0; i < 4; ++i) {
        // Legs start at 9, 16.3, 23.6 and 30.9. The left two slant out to the left and the right
        // two to the right. They are drawn first so the body hides where they join.
        const double x = 9 + i * 7.3;
        Mask leg(N, N);
        leg.line(x, 28, x + (i < 2 ? -2 : 2), GROUND, 1.3);
        part(a, leg, look.stem, look.stem_tone - 1, 1.0);
    }
    Mask body(N, N);
    body.ellipse(20, 28, 13, 5);
    part(a, body, look.stem, look.stem_tone, 0.7);
    Mask cap(N, N);
    cap.ellipse(20, 23, 17, 9);
    // Cuts the dome at row 27, leaving a strip of the body visible below it. The eyes at row 29.5
    // rely on that strip.
    cap.rect(0, 27, N, N, false);
    part(a, cap, look.cap, look.cap_tone, 0.5);
    for (auto s : {std::pair{12.0, 18.0}, {20.0, 16.0}, {27.0, 19.0}, {16.0, 22.0}, {24.0, 22.5}})
        fill_ellipse(a, s.first, s.second, 1.6, 1.2, look.spot);
    eyes(a, 20, 29.5, 5, 2, 1.6, true);
    shadow(a, 20, 14);
}

void spore_fungus(Image& a, const FungusLook& look) {
    Mask puff(N, N);
    // The calls add up to one mask, so the round body and its small neck get a single outline with
    // no line between them.
    puff.ellipse(20, 26, 11, 10).ellipse(20, 17, 4, 3);
    part(a, puff, look.cap, look.cap_tone, 0.6);
    for (auto s : {std::pair{14.0, 22.0}, {24.0, 20.0}, {27.0, 27.0}, {13.0, 30.0}, {20.0, 16.0}})
        fill_ellipse(a, s.first, s.second, 1.3, 1.1, look.spot);
    // One tone above the cap marks the opening at the top, so cap_tone may not be the last index
    // of the ramp.
    fill_ellipse(a, 20, 14, 1.5, 1.5, look.cap[look.cap_tone + 1]);
    eyes(a, 20, 26, 5.5, 2, 2.0);
    mouth(a, 20, 31, 4, MouthKind::open);
    spores(a, look.cap, 17, 22);
    shadow(a, 20, 9);
}

void fungus_king(Image& a, const FungusLook& look, bool mirrored) {
    // A cloak behind, the great cap, the crown, little arms holding a staff.
    Mask cloak(N, N);
    // Parts overlap in drawing order: cloak, staff, mushroom, crown. The mushroom comes after the
    // cloak and staff so that both appear behind it, and the crown last so its base covers the top
    // of the cap.
    cloak.polygon({{8, GROUND}, {12, 20}, {28, 20}, {32, GROUND}});
    part(a, cloak, mirrored ? pal::INK : pal::EMBER, mirrored ? 2 : 1, 0.6);
    Mask staff(N, N);
    staff.line(33, 14, 33, GROUND, 0.9);
    part(a, staff, pal::WOOD, 2, 1.0);
    shaded_ellipse(a, 33, 12, 2.5, 2.5, mirrored ? pal::WATER : pal::LEAF, 2, 1.0);
    // At 1.45 the wide cap has a radius of 15 * 1.45 = 21.75, more than half the canvas, so its
    // ends are cut off by the sides.
    mushroom(a, look, 20, 1.45, true, true);
    crown(a, 20, 8.5, 10, mirrored ? pal::WATER : pal::EMBER);
    // A beard of gills.
    for (int x = 16; x <= 24; x += 2) line(a, x, 33, x + (x < 20 ? -1 : 1), 35, pal::WOOD[3]);
    // Needs the finished figure, since spores only land on empty pixels. The two seeds scatter
    // them differently for the plain and the mirrored king.
    spores(a, look.cap, mirrored ? 7u : 3u, 12);
}

// ----- Echo beasts -----

struct BeastLook {
    // echo and echo_boss shade with tone - 1 for feet and tone + 1 for the belly, so `tone` needs
    // a neighbour on both sides. nest and lizard need only the one below.
    Ramp body;
    int tone;
    Ramp accent;
    int accent_tone;
};

// Short arcs of sound beside a point on each side (the tips of an echo beast's ears).
void sound_rings(Image& a, double cx, double cy, double spread, int count, Rgba c) {
    for (int r = 0; r < count; ++r)
        for (int side = 0; side < 2; ++side) {
            const double ox = cx + (side ? spread : -spread);
            // Radii are 3.5, 6 and so on. Each arc covers 0.55 radians above and below the
            // horizontal, and the 0.05 steps are a fraction of a pixel at these radii, so the arc
            // has no holes.
            const double rr = 3.5 + r * 2.5;
            for (double ang = -0.55; ang <= 0.55; ang += 0.05) {
                // Subtracting from PI mirrors the arc, so the left one opens to the left.
                const double t = side ? ang : PI - ang;
                const int x = static_cast<int>(std::lround(ox + rr * std::cos(t)));
                const int y = static_cast<int>(std::lround(cy + rr * std::sin(t)));
                // Arcs stay behind the figure and off the outer columns. Only x is range-checked:
                // the callers use centres on rows 7 to 11, where the arcs reach at most about 3
                // rows up or down.
                if (x > 0 && x < N - 1 && !a.solid(x, y)) a.set(x, y, c);
            }
        }
}

void echo(Image& a, const BeastLook& look) {
    // A round beast with two big trumpet ears.
    for (int side = 0; side < 2; ++side) {
        // The sign mirrors every x offset around column 20, so one set of points serves both ears.
        // The ears are drawn before the body, which then covers their roots.
        const double s = side ? 1 : -1;
        Mask ear(N, N);
        ear.polygon({{20 + s * 4, 22}, {20 + s * 13, 9}, {20 + s * 15, 15}, {20 + s * 8, 25}});
        part(a, ear, look.body, look.tone, 0.7);
        shaded_ellipse(a, 20 + s * 13.5, 12, 2.6, 2.6, look.accent, look.accent_tone, 1.0);
    }
    part(a, ellipse_mask(20, 27, 11, 10), look.body, look.tone, 0.6);
    // A lighter oval inside the body makes the belly. It must follow the body and come before the
    // mouth, which lies on it.
    part(a, ellipse_mask(20, 31, 6, 5), look.body, look.tone + 1, 0.8);
    for (int side = 0; side < 2; ++side) part(a, ellipse_mask(side ? 26 : 14, 36, 3.2, 1.8), look.body, look.tone - 1, 1.0);
    eyes(a, 20, 24, 6, 2, 2.1);
    mouth(a, 20, 29, 5, MouthKind::open);
    sound_rings(a, 20, 11, 14, 2, look.accent[look.accent.size - 1]);
    shadow(a, 20, 10);
}

// Built from back to front: body, shell over its upper half, eggs over the shell, then feet and
// face. The face sits on row 29, below the shell's lower edge at 27.5. `hard` only swaps the shell
// from wood to stone tones.
void nest(Image& a, const BeastLook& look, bool hard) {
    // A squat guardian with a nest of eggs on its back.
    part(a, ellipse_mask(20, 29, 13, 8.5), look.body, look.tone, 0.6);
    Mask shell(N, N);
    shell.ellipse(20, 21, 12, 6.5);
    part(a, shell, hard ? pal::INK : pal::WOOD, hard ? 2 : 2, 0.6);
    // The comparison adds 1 on every second step: column 10 uses row 19, column 12 row 20. This
    // gives a zigzag like woven straw.
    for (int x = 10; x < 31; x += 2) a.set(x, 19 + (x % 4 == 0), hard ? pal::INK[3] : pal::WOOD[3]);
    // The middle egg is one pixel higher, by the same trick of adding a comparison result.
    for (int i = 0; i < 3; ++i) part(a, ellipse_mask(14 + i * 6, 15.5 - (i == 1), 2.6, 3.2), pal::INK, 4, 0.9);
    for (int side = 0; side < 2; ++side) part(a, ellipse_mask(side ? 28 : 12, 36, 3.5, 2), look.body, look.tone - 1, 1.0);
    eyes(a, 20, 29, 7, 2, 1.9, true);
    mouth(a, 20, 33, 4, MouthKind::fangs);
    shadow(a, 20, 12);
}

void echo_boss(Image& a, const BeastLook& look, bool mirrored) {
    for (int i = 0; i < 4; ++i) {
        // The first two ears are on the left and the last two on the right. Odd ones are full size
        // and even ones 0.7, so on each side the small ear is drawn first and the large, darker
        // one partly covers it.
        const double s = i < 2 ? -1 : 1, k = (i % 2) ? 1.0 : 0.7;
        Mask ear(N, N);
        // The (1 - k) terms lower the tips of the small ears: with k = 0.7 the tip is at row 5.8
        // instead of 4.
        ear.polygon({{20 + s * 5, 20}, {20 + s * 17 * k, 4 + 6 * (1 - k)}, {20 + s * 19 * k, 11 + 4 * (1 - k)},
                     {20 + s * 9, 24}});
        part(a, ear, look.body, look.tone - (i % 2), 0.7);
        shaded_ellipse(a, 20 + s * 17.5 * k, 7 + 5 * (1 - k), 2.4, 2.4, look.accent, look.accent_tone, 1.0);
    }
    part(a, ellipse_mask(20, 26, 15, 12), look.body, look.tone, 0.6);
    part(a, ellipse_mask(20, 31, 9, 6), look.body, look.tone + 1, 0.8);
    for (int side = 0; side < 2; ++side) part(a, ellipse_mask(side ? 29 : 11, 36, 4, 2), look.body, look.tone - 1, 1.0);
    // Three eyes at 14.5, 20 and 25.5. The middle one lies on cx and so gets both brow strokes.
    eyes(a, 20, 22, 5.5, 3, 2.0, true);
    mouth(a, 20, 29, 8, MouthKind::open);
    crown(a, 20, 14.5, 10, mirrored ? pal::WATER : pal::ARCANE);
    sound_rings(a, 20, 7, 17, 1, look.accent[look.accent.size - 1]);
}

// ----- Crystal family -----

void crystal(Image& a, double x, double base, double h, double w, Ramp r, int tone) {
    // A five-point shard: full width at the base, 0.6 of it at 0.7 of the height, then the tip.
    // Height 13 on base 27 puts the shoulders at 17.9 and the tip at 14. `w` is half the width.
    part(a, poly_mask({{x - w, base}, {x - w * 0.6, base - h * 0.7}, {x, base - h}, {x + w * 0.6, base - h * 0.7}, {x + w, base}}),
         r, tone, 0.9);
    // A light edge one pixel left of the axis, from shoulder height to just above the base. It
    // must follow the shard, whose shading would cover it.
    line(a, static_cast<int>(x - 1), static_cast<int>(base - h * 0.7), static_cast<int>(x - 1), static_cast<int>(base - 1),
         r[r.size - 1]);
}

// Tail and legs go first so that the body hides their joints. The head overlaps the body, and the
// crystals come last because their bases, on rows 24 and 25, lie just inside the back, whose top
// is at 23.5.
void lizard(Image& a, const BeastLook& look) {
    // A lizard side-on, facing left, crystals along its back.
    Mask tail(N, N);
    tail.polygon({{27, 30}, {38, 26}, {37, 29}, {28, 34}});
    part(a, tail, look.body, look.tone, 0.8);
    for (int i = 0; i < 4; ++i) {
        Mask leg(N, N);
        leg.line(11 + i * 5.2, 32, 10 + i * 5.2, GROUND, 1.4);
        part(a, leg, look.body, look.tone - 1, 1.0);
    }
    part(a, ellipse_mask(20, 29, 11, 5.5), look.body, look.tone, 0.6);
    part(a, ellipse_mask(8, 27, 6, 4.5), look.body, look.tone, 0.7);
    // Odd crystals stand one row higher and are 8 tall instead of 6, which breaks up the ridge.
    for (int i = 0; i < 4; ++i) crystal(a, 13 + i * 4.5, 25 - (i % 2), 6 + (i % 2) * 2, 2, look.accent, look.accent_tone);
    eyes(a, 7, 25.5, 0, 1, 1.7, true);
    line(a, 3, 29, 7, 29, pal::INK[0]);
    shadow(a, 19, 13);
}

// The face is only a dark oval on the hood with two single bright pixels, so the order hood, oval,
// eyes matters. The staff is drawn before the robe, and the hand after both, so it appears to grip
// the pole.
void mage(Image& a, const BeastLook& look) {
    // A hooded robe with glowing eyes in the dark and a prism staff.
    Mask staff(N, N);
    staff.line(31, 10, 31, GROUND, 0.9);
    part(a, staff, pal::WOOD, 2, 1.0);
    part(a, poly_mask({{31, 4}, {34.5, 9}, {31, 13}, {27.5, 9}}), look.accent, look.accent_tone, 0.9);
    Mask robe(N, N);
    robe.polygon({{10, GROUND}, {14, 18}, {26, 18}, {30, GROUND}});
    part(a, robe, look.body, look.tone, 0.5);
    Mask hood(N, N);
    hood.ellipse(20, 16, 7.5, 7.5).polygon({{16, 8}, {21, 3}, {24, 9}});
    part(a, hood, look.body, look.tone, 0.6);
    fill_ellipse(a, 20, 18, 4.5, 3.8, pal::INK[0]);
    a.set(18, 18, look.accent[look.accent.size - 1]);
    a.set(22, 18, look.accent[look.accent.size - 1]);
    line(a, 15, 30, 25, 30, look.accent[look.accent_tone]);
    // Hands on the staff.
    part(a, ellipse_mask(29.5, 25, 2, 2), pal::INK, 3, 1.0);
    sparkle(a, 35, 4, pal::INK[4], 1);
    shadow(a, 20, 10);
}

void crystal_boss(Image& a, const BeastLook& look, bool mirrored) {
    // A colossus of stone blocks around a glowing crystal core.
    for (int side = 0; side < 2; ++side) {
        // Upper arms, fists and legs come from one set of offsets mirrored around column 20. The
        // torso is drawn after them and covers their inner edges.
        const double s = side ? 1 : -1;
        part(a, poly_mask({{20 + s * 10, 14}, {20 + s * 18, 16}, {20 + s * 17, 30}, {20 + s * 11, 29}}), pal::INK, 2, 0.7);
        part(a, ellipse_mask(20 + s * 15, 32, 4, 3), pal::INK, 2, 0.8);
        part(a, poly_mask({{20 + s * 4, 29}, {20 + s * 9, 29}, {20 + s * 9, GROUND}, {20 + s * 3, GROUND}}), pal::INK, 1, 0.8);
    }
    part(a, poly_mask({{10, 13}, {30, 13}, {28, 31}, {12, 31}}), pal::INK, 2, 0.5);
    part(a, poly_mask({{14, 5}, {26, 5}, {27, 13}, {13, 13}}), pal::INK, 3, 0.6);
    // Replaces the white of the eyes with the brightest accent tone, so they glow in the colour of
    // the core.
    eyes(a, 20, 9, 6, 2, 1.5, true, look.accent[look.accent.size - 1]);
    // The core.
    crystal(a, 20, 27, 13, 5, look.accent, look.accent_tone);
    // Three shards at columns 12, 20 and 28; the middle one is 7 tall and the others 4.
    for (int i = 0; i < 3; ++i) crystal(a, 12 + i * 8, 14, 4 + (i == 1) * 3, 1.6, look.accent, look.accent_tone);
    crown(a, 20, 5.5, 8, mirrored ? pal::ARCANE : pal::WATER);
    // The table wraps the mirrored boss in mirror marks as well, with another seed, so it can
    // carry two sets of up to four shards.
    if (mirrored) mirror_marks(a, 23);
}

// ----- Shell and brood -----

void shell_bug(Image& a) {
    for (int i = 0; i < 3; ++i)
        for (int side = 0; side < 2; ++side) {
            Mask leg(N, N);
            // Each pair shares a hip and its feet are 4 apart: the first goes from column 14 to 12
            // and 16. The shell drawn later covers the hips.
            leg.line(14 + i * 6, 30, 12 + i * 6 + side * 4, GROUND, 0.9);
            part(a, leg, pal::INK, 1, 1.0);
        }
    part(a, ellipse_mask(9, 29, 5, 4.5), pal::INK, 1, 0.7);
    Mask shell(N, N);
    shell.ellipse(21, 26, 13, 9.5);
    // Removes row 32 and below for a flat underside. The seam down the middle therefore ends on
    // row 31.
    shell.rect(0, 32, N, N, false);
    part(a, shell, pal::EMBER, 1, 0.5);
    line(a, 21, 17, 21, 31, pal::EMBER[0]);
    for (auto s : {std::pair{15.0, 24.0}, {27.0, 24.0}, {17.0, 29.0}, {25.0, 29.0}}) fill_ellipse(a, s.first, s.second, 1.5, 1.3, pal::INK[0]);
    part(a, poly_mask({{5, 24}, {2, 18}, {6, 22}}), pal::INK, 2, 1.0);
    eyes(a, 8, 28, 0, 1, 1.5, true);
    shadow(a, 20, 13);
}

void healer(Image& a) {
    // A floating jelly with a healing cross glowing inside and trailing tendrils.
    for (int i = 0; i < 4; ++i) {
        // Tendrils hang from columns 13 to 27. Adding i to the sine shifts its phase, so they do
        // not sway in step, and the swing is 1.2 pixels to each side. The bell is drawn later and
        // covers their upper ends.
        const double x = 13 + i * 4.6;
        for (int y = 26; y < 36; ++y) a.set(static_cast<int>(x + std::sin(y * 0.7 + i) * 1.2), y, pal::LEAF[3]);
    }
    Mask bell(N, N);
    bell.ellipse(20, 20, 11, 9);
    // Cuts the dome flat at row 24; the thin ellipse added next puts a curved rim back. Swapping
    // the two steps would erase the lower half of that rim.
    bell.rect(0, 24, N, N, false);
    bell.ellipse(20, 24, 11, 2.5);
    part(a, bell, pal::LEAF, 3, 0.6);
    fill_rect(a, 19, 14, 3, 8, pal::INK[4]);
    fill_rect(a, 16, 17, 9, 3, pal::INK[4]);
    eyes(a, 20, 23.5, 6, 2, 1.4);
    // Sparkle size alternates between 0, a single pixel, and 1, a small cross.
    for (int i = 0; i < 5; ++i) sparkle(a, 8 + i * 6, 7 + (i % 2) * 3, pal::LEAF[4], i % 2);
    shadow(a, 20, 7);
}

void life_sac(Image& a) {
    Mask sac(N, N);
    // Body and upper bulge form one mask, so no outline separates them; the eyes go on the bulge.
    sac.ellipse(20, 26, 12, 11).ellipse(20, 15, 5, 4);
    part(a, sac, pal::FUNGUS, 2, 0.6);
    // Veins and the heart inside.
    line(a, 12, 22, 16, 28, pal::FUNGUS[1]);
    line(a, 28, 21, 25, 30, pal::FUNGUS[1]);
    Mask heart(N, N);
    // Two round lobes and a triangle pointing down to row 31.5, joined in one mask so the heart
    // gets one outline.
    heart.ellipse(18, 25, 3, 3).ellipse(22.5, 25, 3, 3).polygon({{15.2, 26}, {25.3, 26}, {20.2, 31.5}});
    part(a, heart, pal::EMBER, 1, 0.9);
    eyes(a, 20, 18, 5, 2, 1.4);
    shadow(a, 20, 10);
}

void shell_boss(Image& a) {
    // A crab commander: big claws raised, a helmet-crown.
    for (int side = 0; side < 2; ++side) {
        // Each side is built in the order arm, claw, legs, and the body afterwards hides the
        // shoulder and the hips.
        const double s = side ? 1 : -1;
        Mask arm(N, N);
        arm.line(20 + s * 9, 26, 20 + s * 15, 16, 1.8);
        part(a, arm, pal::EMBER, 1, 1.0);
        Mask claw(N, N);
        claw.ellipse(20 + s * 15, 12, 5, 5.5);
        // Cuts a wedge out of the claw to open the pincer. It has to follow the ellipse, because
        // it only removes what is already in the mask.
        claw.polygon({{20 + s * 13, 6}, {20 + s * 18, 3}, {20 + s * 16, 10}}, false);
        part(a, claw, pal::EMBER, 2, 0.6);
        for (int i = 0; i < 3; ++i) {
            Mask leg(N, N);
            // The hips are 3 apart and the feet 4, so the legs fan out: offsets 6, 9 and 12 at the
            // body lead to 9, 13 and 17 on the ground.
            leg.line(20 + s * (6 + i * 3), 32, 20 + s * (9 + i * 4), GROUND, 1.0);
            part(a, leg, pal::EMBER, 0, 1.0);
        }
    }
    Mask body(N, N);
    body.ellipse(20, 28, 13, 8);
    part(a, body, pal::EMBER, 1, 0.5);
    part(a, ellipse_mask(20, 25, 8, 4), pal::EMBER, 2, 0.7);
    eyes(a, 20, 21, 6, 2, 1.8, true);
    mouth(a, 20, 30, 6, MouthKind::fangs);
    crown(a, 20, 18, 9, pal::WATER);
}

// The nest is drawn before the egg, so the egg sits in it. The clock on its shell is a ring with
// two hands from the same centre (20, 24), and the face is placed above it, around row 15.
void egg_monster(Image& a) {
    // A speckled egg with a clock face, on a straw nest, a crack showing.
    Mask nest(N, N);
    nest.ellipse(20, 34, 12, 3.5);
    part(a, nest, pal::GOLD, 0, 0.8);
    // Straw alternates between two rows: column 9 is on row 34, column 11 on row 33.
    for (int x = 9; x < 32; x += 2) a.set(x, 33 + (x % 4 == 1), pal::WOOD[3]);
    Mask egg(N, N);
    egg.ellipse(20, 24, 9, 11).ellipse(20, 20, 7.5, 8);
    part(a, egg, pal::WOOD, 4, 0.6);
    ring(a, 20, 24, 5, 4, pal::GOLD[0]);
    line(a, 20, 24, 20, 21, pal::INK[1]);
    line(a, 20, 24, 22, 25, pal::INK[1]);
    line(a, 13, 17, 16, 19, pal::WOOD[1]);
    line(a, 16, 19, 15, 21, pal::WOOD[1]);
    eyes(a, 20, 15, 5, 2, 1.3);
    shadow(a, 20, 12);
}

// Back to front: tail, wings, body, belly, head, horns, face, feet. Tail and wings start inside
// the body's outline, so the body has to follow them to hide the joins.
void dragon(Image& a) {
    // A little dragon with a warm belly, stubby wings and a curl of smoke.
    Mask tail(N, N);
    tail.polygon({{26, 32}, {36, 30}, {38, 26}, {37, 32}, {28, 36}});
    part(a, tail, pal::EMBER, 1, 0.8);
    for (int side = 0; side < 2; ++side) {
        const double s = side ? 1 : -1;
        part(a, poly_mask({{20 + s * 5, 20}, {20 + s * 15, 12}, {20 + s * 13, 22}}), pal::EMBER, 0, 0.8);
    }
    part(a, ellipse_mask(20, 29, 9, 8), pal::EMBER, 1, 0.6);
    part(a, ellipse_mask(20, 31, 5, 5), pal::GOLD, 1, 0.8);
    part(a, ellipse_mask(20, 18, 7, 6), pal::EMBER, 1, 0.6);
    part(a, poly_mask({{15, 14}, {14, 8}, {17, 12}}), pal::GOLD, 1, 1.0);
    part(a, poly_mask({{25, 14}, {26, 8}, {23, 12}}), pal::GOLD, 1, 1.0);
    eyes(a, 20, 17, 5, 2, 1.7);
    mouth(a, 20, 21, 3, MouthKind::smile);
    for (int side = 0; side < 2; ++side) part(a, ellipse_mask(side ? 25 : 15, 36, 2.5, 1.8), pal::EMBER, 0, 1.0);
    // Smoke climbs to the right one pixel at a time: (25, 10), (26, 9), (27, 8).
    for (int i = 0; i < 3; ++i) a.set(25 + i, 10 - i, pal::INK[3]);
    shadow(a, 21, 10);
}

void egg_boss(Image& a) {
    // A great brood mound with eggs set in it and an eye watching from its heart.
    Mask mound(N, N);
    mound.ellipse(20, 31, 18, 9).ellipse(20, 24, 13, 10);
    part(a, mound, pal::FUNGUS, 1, 0.6);
    for (int i = 0; i < 5; ++i) {
        // Five eggs at columns 8 to 32, alternating between rows 30 and 27. They are set on the
        // finished mound, each with a small gold ring.
        const double x = 8 + i * 6, y = 30 - (i % 2) * 3;
        part(a, ellipse_mask(x, y, 2.8, 3.4), pal::WOOD, 4, 0.9);
        ring(a, x, y, 1.5, 0.6, pal::GOLD[1]);
    }
    part(a, ellipse_mask(20, 20, 5, 4.2), pal::INK, 4, 0.9);
    // The eye is layered white, iris, narrow pupil, glint. Each layer is smaller than the one
    // before and must follow it to be seen.
    fill_ellipse(a, 20, 20.5, 2.5, 3, pal::EMBER[1]);
    fill_ellipse(a, 20, 20.5, 1, 2.2, pal::INK[0]);
    a.set(19, 19, pal::INK[4]);
    crown(a, 20, 14.5, 10, pal::GOLD);
}

// ----- Miners -----

void miner(Image& a, bool guard, bool boss) {
    // `guard` and `boss` pick between three miners, and the table never sets both. A plain miner
    // gets the supply pack, a guard the pick and shield, a boss the moustache, lamp and crown. k
    // scales the common body, while the extras keep fixed sizes.
    const double k = boss ? 1.3 : 1.0;
    const double cx = 20;
    // Legs, body, arms, head with a hard hat.
    for (int side = 0; side < 2; ++side) {
        Mask leg(N, N);
        // Masks take whole pixels here, so the scaled values are cut to integers: at k = 1 the
        // legs cover columns 15 to 18 and 21 to 24.
        leg.rect(static_cast<int>(cx - 5 * k + side * 6 * k), static_cast<int>(GROUND - 7 * k), static_cast<int>(4 * k), static_cast<int>(7 * k));
        part(a, leg, pal::INK, 1, 1.0);
    }
    if (!boss && !guard) {
        // The supply pack on its back.
        part(a, poly_mask({{cx + 4, 17}, {cx + 12, 17}, {cx + 12, 29}, {cx + 4, 29}}), pal::WOOD, 2, 0.7);
        fill_rect(a, static_cast<int>(cx + 6), 21, 4, 2, pal::LEAF[3]);
    }
    Mask body(N, N);
    body.ellipse(cx, GROUND - 12 * k, 8 * k, 8 * k);
    part(a, body, pal::WOOD, boss ? 1 : 3, 0.6);
    // Overalls.
    Mask overalls(N, N);
    overalls.rect(static_cast<int>(cx - 6 * k), static_cast<int>(GROUND - 13 * k), static_cast<int>(12 * k), static_cast<int>(8 * k));
    // Trims the rectangle to the round body, so the corners of the overalls do not stick out
    // beyond it. This works because both masks cover the same canvas.
    overalls.intersect(body);
    part(a, overalls, pal::WATER, 1, 0.8);
    const double head_y = GROUND - 23 * k;
    part(a, ellipse_mask(cx, head_y, 6.5 * k, 6 * k), pal::WOOD, 3, 0.6);
    Mask hat(N, N);
    hat.ellipse(cx, head_y - 3 * k, 7.5 * k, 5 * k);
    // Dome, cut, brim, in this order. At k = 1 the cut clears from row 12 down, and the brim then
    // fills rows 11 and 12; cutting last would take half the brim away.
    hat.rect(0, static_cast<int>(head_y - 2 * k), N, N, false);
    hat.rect(static_cast<int>(cx - 9 * k), static_cast<int>(head_y - 3 * k), static_cast<int>(18 * k), 2);
    part(a, hat, pal::GOLD, 1, 0.7);
    shaded_ellipse(a, cx, head_y - 5 * k, 1.8, 1.6, pal::INK, 4, 1.0);
    eyes(a, cx, head_y + 1, 4.5 * k, 2, 1.4 * k, guard || boss);
    if (boss) {
        // A grand moustache, a whistle and a crown over the hard hat.
        fill_polygon(a, {{cx - 5, head_y + 4}, {cx, head_y + 3}, {cx + 5, head_y + 4}, {cx + 3, head_y + 6}, {cx, head_y + 5},
                         {cx - 3, head_y + 6}},
                     pal::INK[1]);
        crown(a, cx, head_y - 7.5, 8, pal::EMBER);
        Mask lamp_arm(N, N);
        lamp_arm.line(cx + 10, GROUND - 16, cx + 15, GROUND - 24, 1.3);
        part(a, lamp_arm, pal::WOOD, 3, 1.0);
        shaded_ellipse(a, cx + 15.5, GROUND - 26, 2.8, 3.2, pal::GOLD, 1, 1.0);
    } else {
        mouth(a, cx, head_y + 3.5, 3, guard ? MouthKind::flat : MouthKind::smile);
    }
    if (guard) {
        Mask pick(N, N);
        pick.line(cx + 9, GROUND - 8, cx + 11, GROUND - 25, 0.9);
        part(a, pick, pal::WOOD, 2, 1.0);
        // The pick's head is a thin crescent centred on the top of the handle, with its tips 6
        // pixels to either side.
        part(a, poly_mask({{cx + 5, GROUND - 24}, {cx + 11, GROUND - 28}, {cx + 17, GROUND - 24}, {cx + 11, GROUND - 26}}),
             pal::INK, 3, 1.0);
        Mask shield(N, N);
        shield.rect(static_cast<int>(cx - 13), static_cast<int>(GROUND - 19), 7, 11);
        part(a, shield, pal::WOOD, 2, 0.8);
        // A stripe down the middle column of the 7 wide shield, stopping one row short of its top
        // and bottom.
        line(a, static_cast<int>(cx - 10), static_cast<int>(GROUND - 18), static_cast<int>(cx - 10), static_cast<int>(GROUND - 10),
             pal::INK[3]);
    }
    shadow(a, cx, 8 * k);
}

// ----- Belly, bat, sticky -----

void sticky(Image& a) {
    // A plump slug with a glistening sticky belly and stalk eyes.
    Mask body(N, N);
    // Tail and raised head are one mask, so the slug reads as a single body.
    body.ellipse(20, 31, 15, 6).ellipse(12, 26, 7, 7);
    part(a, body, pal::LEAF, 1, 0.6);
    Mask belly(N, N);
    belly.ellipse(21, 34, 12, 2.5);
    part(a, belly, pal::LEAF, 3, 0.9);
    for (int x = 12; x < 32; x += 4) a.set(x, 37, pal::LEAF[4]);
    for (int side = 0; side < 2; ++side) {
        line(a, 9 + side * 6, 21, 8 + side * 7, 16, pal::LEAF[1]);
        // Each stalk has its own call with one eye, so both pupils look straight ahead. One call
        // with two eyes would turn them inwards.
        eyes(a, 8 + side * 7, 15, 0, 1, 1.6);
    }
    mouth(a, 11, 28, 4, MouthKind::smile);
    for (int i = 0; i < 3; ++i) a.set(24 + i * 3, 28 - (i % 2), pal::LEAF[4]);
    shadow(a, 20, 15);
}

// Wings and ears are drawn before the body, which hides their inner ends. The uneven lower points
// of the wing polygon make its scalloped edge.
void bat(Image& a) {
    for (int side = 0; side < 2; ++side) {
        const double s = side ? 1 : -1;
        Mask wing(N, N);
        wing.polygon({{20 + s * 4, 18}, {20 + s * 18, 10}, {20 + s * 17, 16}, {20 + s * 14, 15}, {20 + s * 13, 21},
                      {20 + s * 9, 19}, {20 + s * 7, 25}});
        part(a, wing, pal::ARCANE, 0, 0.7);
        part(a, poly_mask({{20 + s * 2, 13}, {20 + s * 6, 4}, {20 + s * 7, 13}}), pal::ARCANE, 1, 0.9);
    }
    part(a, ellipse_mask(20, 18, 6.5, 7), pal::ARCANE, 1, 0.6);
    eyes(a, 20, 16, 4.5, 2, 1.6, true);
    mouth(a, 20, 20.5, 3, MouthKind::fangs);
    // The arcs start from columns 14 and 26, beside the ears, and skip whatever the ears already
    // cover.
    sound_rings(a, 20, 10, 6, 2, pal::ARCANE[2]);
    // It hangs in the air: a faint shadow far below.
    shadow(a, 20, 6);
}

void belly_boss(Image& a) {
    // A giant round belly that is mostly mouth, with stubby arms and a crown askew.
    part(a, ellipse_mask(20, 24, 17, 14), pal::FUNGUS, 1, 0.6);
    part(a, ellipse_mask(20, 28, 12, 8), pal::FUNGUS, 2, 0.7);
    Mask maw(N, N);
    maw.ellipse(20, 28, 9, 5.5);
    // The maw is filled with one flat colour instead of being shaded like the other parts, so it
    // reads as a hole. The tongue and teeth go on top of it.
    fill_mask(a, maw, pal::INK[0]);
    fill_ellipse(a, 20, 31, 5, 2, pal::EMBER[1]);
    // Teeth at columns 13, 16, 19, 22 and 25, pointing down from near the upper lip.
    for (int x = 13; x <= 27; x += 3) {
        fill_polygon(a, {{x - 1.0, 23.5}, {x + 1.0, 23.5}, {x + 0.0, 26.0}}, pal::INK[4]);
    }
    for (int side = 0; side < 2; ++side) part(a, ellipse_mask(side ? 36 : 4, 26, 2.5, 3.5), pal::FUNGUS, 1, 1.0);
    eyes(a, 20, 16, 7, 2, 2.2, true);
    crown(a, 22, 10.5, 9, pal::GOLD);
    for (int side = 0; side < 2; ++side) part(a, ellipse_mask(side ? 28 : 12, 37, 4, 1.8), pal::FUNGUS, 0, 1.0);
}

// ----- Shield guards -----

void shield_guard(Image& a, bool tall, bool boss) {
    // Ordinary guards stand 2 pixels left of centre, since their one shield takes the right side.
    // The boss holds a shield on each side and is centred.
    const double cx = boss ? 20 : 18;
    const double k = boss ? 1.25 : 1.0;
    for (int side = 0; side < 2; ++side)
        part(a, ellipse_mask(cx - 3 * k + side * 6 * k, GROUND - 1, 2.5 * k, 2), pal::INK, 1, 1.0);
    Mask body(N, N);
    body.polygon({{cx - 7 * k, GROUND - 1}, {cx - 6 * k, GROUND - 18 * k}, {cx + 6 * k, GROUND - 18 * k}, {cx + 7 * k, GROUND - 1}});
    part(a, body, pal::INK, 2, 0.6);
    const double head_y = GROUND - 22 * k;
    Mask helm(N, N);
    helm.ellipse(cx, head_y, 6 * k, 6 * k);
    part(a, helm, pal::INK, 3, 0.6);
    fill_rect(a, static_cast<int>(cx - 4 * k), static_cast<int>(head_y), static_cast<int>(8 * k), 2, pal::INK[0]);
    // Eyes are single pixels on the upper row of the visor slit, so they must follow it. At k = 1
    // they are columns 16 and 20 in a slit from 14 to 21.
    a.set(static_cast<int>(cx - 2 * k), static_cast<int>(head_y), pal::EMBER[3]);
    a.set(static_cast<int>(cx + 2 * k), static_cast<int>(head_y), pal::EMBER[3]);
    part(a, poly_mask({{cx - 1, head_y - 6 * k}, {cx + 1, head_y - 6 * k}, {cx + 4, head_y - 10 * k}, {cx + 1, head_y - 9 * k}}),
         pal::EMBER, 1, 1.0);
    auto round_shield = [&](double x, double y, double r, Ramp ramp) {
        // The shield is narrower than it is tall, 0.8 to 1, as if turned slightly. Its face uses
        // the tone below the ramp's last one and its glint the last, so the ramp needs at least
        // two tones.
        part(a, ellipse_mask(x, y, r * 0.8, r), ramp, ramp.size - 2, 0.5);
        ring(a, x, y, r * 0.55, r * 0.35, darker(ramp[ramp.size - 2], 1));
        a.set(static_cast<int>(x) - 1, static_cast<int>(y) - 1, ramp[ramp.size - 1]);
    };
    // `boss` is tested first and wins over `tall`.
    if (boss) {
        round_shield(6, 24, 8, pal::GOLD);
        round_shield(34, 24, 8, pal::ARCANE);
        crown(a, cx, head_y - 5.5, 9, pal::WATER);
    } else if (tall) {
        Mask shield(N, N);
        shield.rect(static_cast<int>(cx + 4), 10, 11, 26);
        // Rounds off the top edge of the tall shield; its centre and half-width match the
        // rectangle below.
        shield.ellipse(cx + 9.5, 10, 5.5, 2);
        part(a, shield, pal::WATER, 1, 0.6);
        line(a, static_cast<int>(cx + 9), 12, static_cast<int>(cx + 9), 33, pal::WATER[3]);
        for (int y = 14; y < 34; y += 6) a.set(static_cast<int>(cx + 6), y, pal::INK[4]);
    } else {
        // A curved shield wrapped round its front.
        Mask shield(N, N);
        shield.ellipse(cx + 6, 27, 9, 10);
        // Removes a smaller ellipse shifted 5 to the left, which leaves a crescent that is
        // thickest on the right. The studs at column 30 lie in that band.
        shield.ellipse(cx + 1, 27, 7, 9, false);
        part(a, shield, pal::GOLD, 1, 0.7);
        for (int y = 20; y < 35; y += 4) a.set(static_cast<int>(cx + 12), y, pal::GOLD[2]);
    }
    shadow(a, cx, 9);
}

// ----- Clockwork court -----

void timekeeper(Image& a) {
    // A pocket watch on spindly legs, a winding key on its back.
    for (int side = 0; side < 2; ++side) {
        Mask leg(N, N);
        leg.line(16 + side * 8, 30, 13 + side * 14, GROUND, 0.9);
        part(a, leg, pal::INK, 2, 1.0);
    }
    // Drawn before the watch case, so the case overlaps the key where the two meet at column 31.
    part(a, poly_mask({{31, 14}, {37, 11}, {37, 18}, {33, 16}}), pal::GOLD, 0, 1.0);
    part(a, ellipse_mask(20, 21, 11, 11), pal::GOLD, 1, 0.6);
    part(a, ellipse_mask(20, 21, 8, 8), pal::INK, 4, 0.8);
    part(a, ellipse_mask(20, 8.5, 2, 2), pal::GOLD, 1, 1.0);
    for (int i = 0; i < 12; ++i) {
        // Twelve marks, 30 degrees apart. Radius 6.5 keeps them inside the dial, whose radius is
        // 8.
        const double ang = i * PI / 6;
        a.set(static_cast<int>(20 + 6.5 * std::cos(ang)), static_cast<int>(21 + 6.5 * std::sin(ang)), pal::INK[2]);
    }
    line(a, 20, 21, 20, 16, pal::INK[0]);
    line(a, 20, 21, 23, 23, pal::EMBER[1]);
    eyes(a, 20, 19, 5, 2, 1.1);
    shadow(a, 20, 8);
}

void attendant(Image& a, int eye_count) {
    // A floating attendant in a tall hood, its eyes glowing in a row.
    Mask robe(N, N);
    robe.polygon({{11, 34}, {14, 14}, {26, 14}, {29, 34}, {24, 31}, {20, 35}, {16, 31}});
    part(a, robe, pal::ARCANE, 1, 0.6);
    Mask hood(N, N);
    hood.ellipse(20, 14, 8, 8).polygon({{14, 9}, {20, 1}, {26, 9}});
    part(a, hood, pal::ARCANE, 1, 0.6);
    fill_ellipse(a, 20, 15.5, 5.5, 4.2, pal::INK[0]);
    for (int i = 0; i < eye_count; ++i) {
        const double x = 20 + (i - (eye_count - 1) / 2.0) * 3.2;
        const double y = 15.5 - (eye_count == 3 && i == 1 ? 1.5 : 0);
        fill_ellipse(a, x, y, 1.2, 1.2, pal::GOLD[2]);
    }
    line(a, 15, 24, 25, 24, pal::GOLD[1]);
    for (int side = 0; side < 2; ++side) part(a, ellipse_mask(side ? 29 : 11, 24, 2, 2), pal::INK, 3, 1.0);
    shadow(a, 20, 6);
}

// Halberd and feet are drawn first, then the body over them. The shoulder crystals have their base
// on row 17, one row into the body, and the helmet follows them. The crystal on the chest comes
// last.
void crystal_guard(Image& a) {
    // A knight of crystal with a halberd.
    Mask pole(N, N);
    pole.line(32, 6, 32, GROUND, 0.9);
    part(a, pole, pal::INK, 3, 1.0);
    part(a, poly_mask({{32, 3}, {36, 9}, {32, 12}}), pal::WATER, 2, 1.0);
    for (int side = 0; side < 2; ++side) part(a, ellipse_mask(15 + side * 8, GROUND - 1, 3, 2), pal::INK, 2, 1.0);
    Mask body(N, N);
    body.polygon({{11, GROUND - 2}, {12, 16}, {28, 16}, {29, GROUND - 2}});
    part(a, body, pal::WATER, 1, 0.5);
    crystal(a, 14, 17, 6, 2, pal::WATER, 2);
    crystal(a, 26, 17, 6, 2, pal::WATER, 2);
    part(a, poly_mask({{15, 15}, {16, 7}, {20, 4}, {24, 7}, {25, 15}}), pal::WATER, 2, 0.6);
    fill_rect(a, 16, 10, 8, 2, pal::INK[0]);
    a.set(18, 10, pal::WATER[3]);
    a.set(22, 10, pal::WATER[3]);
    crystal(a, 20, 30, 9, 3.5, pal::ARCANE, 1);
    shadow(a, 20, 10);
}

void clock_boss(Image& a) {
    // A king with a clock for a head, its hands running backwards, a cape and a crown.
    Mask cape(N, N);
    // The cape is wider than the body at every height, so it frames the body drawn over it. The
    // clock head then covers the top of both.
    cape.polygon({{5, GROUND}, {11, 17}, {29, 17}, {35, GROUND}});
    part(a, cape, pal::ARCANE, 0, 0.6);
    Mask body(N, N);
    body.polygon({{12, GROUND}, {14, 19}, {26, 19}, {28, GROUND}});
    part(a, body, pal::ARCANE, 1, 0.6);
    line(a, 20, 20, 20, 36, pal::GOLD[1]);
    part(a, ellipse_mask(20, 13, 9, 9), pal::GOLD, 1, 0.6);
    part(a, ellipse_mask(20, 13, 6.5, 6.5), pal::INK, 4, 0.8);
    for (int i = 0; i < 12; ++i) {
        const double ang = i * PI / 6;
        // The marks lie 5.2 from the centre of a dial with radius 6.5. The hands are drawn from
        // the same centre, (20, 13).
        a.set(static_cast<int>(20 + 5.2 * std::cos(ang)), static_cast<int>(13 + 5.2 * std::sin(ang)), pal::INK[2]);
    }
    line(a, 20, 13, 17, 9, pal::EMBER[1]);
    line(a, 20, 13, 24, 14, pal::INK[0]);
    // Angry eyes on the face.
    eyes(a, 20, 14, 5, 2, 1.1, true);
    crown(a, 20, 4.5, 10, pal::ARCANE);
    // A backwards arrow circling it.
    for (double ang = 2.4; ang > -0.6; ang -= 0.05) {
        // Rows grow downwards, so the arc begins at the lower left, passes under the centre and
        // ends at the upper right. The steps are at most 0.8 pixels long, which leaves no gaps.
        // Testing for empty pixels makes it pass behind the cape and needs the king to be
        // finished.
        const int x = static_cast<int>(20 + 16 * std::cos(ang)), y = static_cast<int>(18 + 14 * std::sin(ang));
        if (!a.solid(x, y)) a.set(x, y, pal::ARCANE[2]);
    }
}

void mainframe(Image& a) {
    // A tall machine with a screen for a face, cables, and phase lights.
    for (int side = 0; side < 2; ++side) {
        const double s = side ? 1 : -1;
        Mask cable(N, N);
        // Cables start at the cabinet's sides and are drawn before it, so their inner ends are
        // hidden.
        cable.line(20 + s * 12, 20, 20 + s * 17, GROUND, 1.3);
        part(a, cable, pal::INK, 1, 1.0);
    }
    Mask cabinet(N, N);
    cabinet.rect(8, 6, 24, 31);
    part(a, cabinet, pal::INK, 2, 0.4);
    Mask screen(N, N);
    screen.rect(11, 9, 18, 12);
    part(a, screen, pal::WATER, 0, 0.9);
    // Its face on the screen.
    fill_rect(a, 14, 13, 3, 3, pal::WATER[3]);
    fill_rect(a, 23, 13, 3, 3, pal::WATER[3]);
    line(a, 16, 18, 24, 18, pal::WATER[2]);
    for (int i = 0; i < 5; ++i) {
        // The two rows of lights use the same five columns with the colours swapped, which gives a
        // checkered panel.
        fill_rect(a, 11 + i * 4, 25, 2, 2, i % 2 ? pal::ARCANE[2] : pal::LEAF[3]);
        fill_rect(a, 11 + i * 4, 29, 2, 2, i % 2 ? pal::LEAF[3] : pal::ARCANE[2]);
    }
    for (int y = 33; y < 36; ++y) line(a, 10, y, 30, y, y % 2 ? pal::INK[1] : pal::INK[3]);
    // Antennae crown.
    for (int i = 0; i < 3; ++i) {
        line(a, 14 + i * 6, 5, 13 + i * 7, 1, pal::INK[3]);
        a.set(13 + i * 7, 0, pal::ARCANE[2]);
    }
    crown(a, 20, 6, 8, pal::WATER);
}

// ----- The table -----

using Draw = std::function<void(Image&)>;

// Flipping happens after the whole drawing is done, so mirror shards turn with the figure. The 160
// here and N must agree through WORLD_SCALE: at four file pixels per art pixel, 160 / 4 = 40.
Image monster(const Draw& draw, bool flip = false) {
    return at_scale(160, 160, WORLD_SCALE, [&](Image& a) {
        draw(a);
        if (flip) a = flipped_x(a);
    });
}

// Only the cap and its tone are given; stem, stem tone and spots keep the defaults of FungusLook.
// The order in the braces follows the order of the fields.
FungusLook red_cap() { return {pal::EMBER, 1}; }
FungusLook green_cap() { return {pal::LEAF, 2}; }
FungusLook pink_cap() { return {pal::FUNGUS, 1}; }
FungusLook violet_cap() { return {pal::ARCANE, 1}; }

}  // namespace

// Registers a painter for every monster image under its path. `add` turns a drawing function into
// a painter that makes a full image, and `mirrored` wraps a drawing so that the shards are added
// after it. To add a monster, write a function for the N by N canvas and list it here; reuse the
// looks when only the palette changes.
void add_monster_painters(Painters& p) {
    const std::string root = "assets/monsters/";
    auto add = [&](const std::string& asset, Draw draw, bool flip = false) {
        // Captures by value, because the closure may be run after this function's locals are gone.
        p.add(root + asset, [draw, flip] { return monster(draw, flip); });
    };
    auto mirrored = [](Draw base, std::uint32_t seed) {
        // The base drawing must run first, as mirror_marks looks for empty pixels. Both values are
        // copied into the closure, since the parameters end with this call.
        return [base, seed](Image& a) {
            base(a);
            mirror_marks(a, seed);
        };
    };

    add("fungus/29.png", [](Image& a) { red_fungus(a, red_cap()); });
    // The last argument is the shard seed. Each mirrored entry has its own, from 1 to 11, so their
    // shards are laid out differently.
    add("fungus/29b.png", mirrored([](Image& a) { red_fungus(a, green_cap()); }, 1));
    add("fungus/30.png", [](Image& a) { medicine_fungus(a, pink_cap()); });
    add("fungus/30b.png", mirrored([](Image& a) { medicine_fungus(a, violet_cap()); }, 2));
    FungusLook crawler{pal::WOOD, 3};
    crawler.spot = pal::WOOD[4];
    add("fungus/31.png", [crawler](Image& a) { crawler_fungus(a, crawler); });
    FungusLook mossy{pal::LEAF, 1};
    mossy.spot = pal::LEAF[3];
    add("fungus/31b.png", mirrored([mossy](Image& a) { crawler_fungus(a, mossy); }, 3));
    FungusLook puff{pal::WOOD, 3};
    puff.spot = pal::FUNGUS[2];
    add("fungus/32.png", [puff](Image& a) { spore_fungus(a, puff); });
    add("fungus/32b.png", mirrored([](Image& a) { spore_fungus(a, violet_cap()); }, 4));
    add("fungus/boss.png", [](Image& a) { fungus_king(a, pink_cap(), false); });
    FungusLook mirror_king{pal::WATER, 1};
    mirror_king.spot = pal::INK[4];
    // The mirrored king also changes his cloak, staff head and crown through the `true` passed to
    // fungus_king. The final `true` is the flip, which the four smaller fungus variants leave out.
    add("fungus/18b.png", mirrored([mirror_king](Image& a) { fungus_king(a, mirror_king, true); }, 5), true);

    const BeastLook echo_look{pal::WATER, 1, pal::WATER, 3};
    const BeastLook echo_mirror{pal::ARCANE, 1, pal::WATER, 3};
    add("main/16.png", [echo_look](Image& a) { echo(a, echo_look); });
    add("main/16b.png", mirrored([echo_mirror](Image& a) { echo(a, echo_mirror); }, 6), true);
    const BeastLook nest_look{pal::LEAF, 2, pal::WOOD, 3};
    add("main/17.png", [nest_look](Image& a) { nest(a, nest_look, false); });
    add("main/17b.png", mirrored([](Image& a) { nest(a, BeastLook{pal::INK, 2, pal::WATER, 3}, true); }, 7), true);
    add("main/18.png", [echo_look](Image& a) { echo_boss(a, echo_look, false); });
    // Shares the file name 18b.png with the mirrored fungus king, but the folder differs, so the
    // two paths stay separate.
    add("main/18b.png", mirrored([echo_mirror](Image& a) { echo_boss(a, echo_mirror, true); }, 8), true);

    const BeastLook lizard_look{pal::LEAF, 1, pal::WATER, 3};
    add("main/19.png", [lizard_look](Image& a) { lizard(a, lizard_look); });
    add("main/19b.png", mirrored([](Image& a) { lizard(a, BeastLook{pal::INK, 2, pal::ARCANE, 2}); }, 9), true);
    add("main/20.png", [](Image& a) { mage(a, BeastLook{pal::WATER, 1, pal::WATER, 3}); });
    add("main/20b.png", mirrored([](Image& a) { mage(a, BeastLook{pal::INK, 3, pal::GOLD, 2}); }, 10), true);
    add("main/21.png", [](Image& a) { crystal_boss(a, BeastLook{pal::INK, 2, pal::WATER, 2}, false); });
    add("main/21b.png", mirrored([](Image& a) { crystal_boss(a, BeastLook{pal::INK, 2, pal::ARCANE, 1}, true); }, 11), true);

    // These functions take only the image, so they can be passed as they are; the ones with
    // further arguments need a lambda.
    add("main/22.png", shell_bug);
    add("main/23.png", healer);
    add("main/24.png", life_sac);
    add("main/25.png", shell_boss);
    add("main/26.png", egg_monster);
    add("main/27.png", dragon);
    add("main/28.png", egg_boss);
    add("main/01.png", [](Image& a) { miner(a, false, false); });
    add("main/02.png", [](Image& a) { miner(a, true, false); });
    add("main/03.png", [](Image& a) { miner(a, false, true); });
    add("main/04.png", sticky);
    add("main/06.png", bat);
    add("main/05.png", belly_boss);
    add("main/08.png", [](Image& a) { shield_guard(a, false, false); });
    add("main/09.png", [](Image& a) { shield_guard(a, true, false); });
    add("main/07.png", [](Image& a) { shield_guard(a, false, true); });
    add("main/10.png", timekeeper);
    add("main/12.png", [](Image& a) { attendant(a, 2); });
    add("main/13.png", [](Image& a) { attendant(a, 3); });
    add("main/14.png", crystal_guard);
    add("main/11.png", clock_boss);
    add("main/15.png", mainframe);
}

}  // namespace asset_gen
