// The water purification station: its six stages (an atlas of three by two 512-pixel cells, and
// the same pictures one per file), the water and pollution loops, and the workshop icon atlas.
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "tools/asset_gen/art_kit.hpp"
#include "tools/asset_gen/painters.hpp"

namespace asset_gen {
namespace {

// Paints the water purification pictures in code and hands the painters to a Painters registry
// under their output paths. Drawing happens in small art coordinates inside at_scale, which is
// given the output size and a scale factor, so the literal coordinates below hold only for the art
// sizes in the section headings. Shapes are painted back to front: later calls cover earlier ones,
// so the order of calls is part of each picture. Where an outline must not touch its surroundings,
// the shape is painted on its own Image first and then blitted into place. The station pictures
// grow with the stage number from 0 to 5, and stage_image serves both the atlas and the single
// files.
constexpr double PI = std::numbers::pi;

// The image is read only for its size, so the mask shares its pixel coordinates.
Mask poly(const Image& a, const std::vector<Vec2>& pts) {
    Mask m(a.width(), a.height());
    m.polygon(pts);
    return m;
}

// ----- Station stages (128 x 128 art each) -----

// Sky and riverbank behind every stage; polluted stages are dusky, the last one bright.
void station_ground(Image& a, int stage) {
    const int w = a.width();
    // Sky and ground switch at different stages: the sky leaves ARCANE at stage 3, while the soil
    // turns from WOOD to LEAF already at stage 2. Stage 2 therefore shows green ground under a
    // dusky sky.
    const Rgba sky_top = stage < 3 ? pal::ARCANE[0] : pal::WATER[1];
    const Rgba sky_low = stage < 3 ? pal::ARCANE[1] : (stage < 5 ? pal::WATER[2] : pal::WATER[3]);
    dither_band(a, 0, 40, sky_top, sky_low);
    for (int y = 40; y < 56; ++y)
        for (int x = 0; x < w; ++x) a.set(x, y, sky_low);
    for (int x = 0; x < w; ++x) {
        const int hill = 52 - static_cast<int>(5 * std::sin(x * 0.05) + 3 * std::sin(x * 0.13));
        for (int y = hill; y < 128; ++y) {
            Rgba c = stage < 2 ? pal::WOOD[1] : pal::LEAF[stage < 5 ? 1 : 2];
            if (y == hill) c = stage < 2 ? pal::WOOD[2] : pal::LEAF[3];
            // The speckle depends on the pixel position and a fixed third argument, not on the
            // stage, so the dark spots stay put from one stage picture to the next.
            if (hash32(x, y, 3) % 53 == 0) c = darker(c, 1);
            a.set(x, y, c);
        }
    }
}

void pond(Image& a, double cx, double cy, double rx, double ry, bool clean) {
    Mask m = ellipse_mask(a, cx, cy, rx, ry);
    // The outline is drawn on a separate layer holding nothing but the water, so it follows the
    // pond's edge instead of the scenery already in the target.
    Image layer(a.width(), a.height());
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!m.at(x, y)) continue;
            Rgba c = clean ? pal::WATER[1] : pal::ARCANE[1];
            if ((x * 2 + y * 5) % 13 == 0) c = clean ? pal::WATER[3] : pal::FUNGUS[1];
            // This test comes last and wins where both patterns meet: (4, 1) gives 13 in the first
            // test and keeps the highlight, while (0, 0) passes both and ends in the second
            // colour. The patterns run on image coordinates, so moving a pond slides it across
            // them.
            if ((x + y) % 7 == 0) c = clean ? pal::WATER[2] : pal::ARCANE[0];
            layer.set(x, y, c);
        }
    outline(layer);
    blit(a, layer, 0, 0);
}

// cx is the middle and base the row just below the wall. With base 84 the wall fills rows 70 to
// 83, the water is centred on row 70, the posts start at row 54 and the roof spans 46 to 55.
// Water, posts and roof follow the wall in that order, so the water overlaps the rim and the roof
// covers the post tops.
void well(Image& a, double cx, double base, bool clean) {
    part(a, rect_mask(a, static_cast<int>(cx - 14), static_cast<int>(base - 14), 28, 14), pal::INK, 2, 0.5);
    // Rows are four apart, so y / 4 grows by one per course and the joints shift by three pixels.
    // For cx 64 and base 84, row 71 has joints at x 54, 61, 68 and 75, and row 75 at 51, 58, 65
    // and 72. Another row step would break this stagger.
    for (int y = static_cast<int>(base - 13); y < base; y += 4)
        for (int x = static_cast<int>(cx - 13); x < cx + 14; ++x)
            if ((x + (y / 4) * 3) % 7 == 0) a.set(x, y, pal::INK[1]);
    pond(a, cx, base - 14, 13, 3, clean);
    for (int side = 0; side < 2; ++side)
        part(a, rect_mask(a, static_cast<int>(cx + (side ? 11 : -14)), static_cast<int>(base - 30), 3, 17), pal::WOOD, 1, 0.8);
    part(a, poly(a, {{cx - 18, base - 29}, {cx, base - 38}, {cx + 18, base - 29}}), pal::WOOD, 2, 0.7);
    if (!clean) {
        // Spores rising from the water.
        for (int i = 0; i < 8; ++i) a.set(static_cast<int>(cx - 10 + i * 3), static_cast<int>(base - 18 - (i % 3) * 3), pal::FUNGUS[2]);
    }
}

void pipe_run(Image& a, double x0, double y0, double x1, double y1, bool rusty) {
    Mask m(a.width(), a.height());
    m.line(x0, y0, x1, y1, 2.2);
    part(a, m, rusty ? pal::EMBER : pal::INK, rusty ? 0 : 3, 0.9);
}

void station_stage(Image& a, int stage) {
    station_ground(a, stage);
    const bool clean = stage >= 5;
    // Stage 0 is a scene of its own and returns early; its well stands four pixels lower than in
    // the later stages. From stage 1 on the tests add up, so each stage keeps what the one before
    // it had, in the same place.
    if (stage == 0) {
        well(a, 64, 84, false);
        pipe_run(a, 20, 78, 48, 78, true);
        pipe_run(a, 82, 80, 108, 74, true);
        pond(a, 100, 96, 18, 6, false);
        // Dead reeds.
        for (int x = 12; x < 40; x += 5) line(a, x, 92, x + 1, 84, pal::WOOD[2]);
        return;
    }
    // From stage 1 on: survey markers; 2 the foundation; 3 filter tanks; 4 the power wheel;
    // 5 clean water flowing to a fountain.
    for (int i = 0; i < 3; ++i) {
        line(a, 20 + i * 40, 98, 20 + i * 40, 88, pal::WOOD[3]);
        fill_rect(a, 21 + i * 40, 88, 5, 3, pal::EMBER[2]);
    }
    if (stage >= 2) {
        // The slab spans x 28 to 99 and starts at row 80, which is the base passed to the well
        // below. It is painted before the well and tanks so that they stand on it.
        part(a, rect_mask(a, 28, 80, 72, 10), pal::INK, 3, 0.4);
        for (int x = 30; x < 98; x += 9) line(a, x, 81, x, 88, pal::INK[2]);
    }
    well(a, 64, 80, clean);
    if (stage >= 3) {
        for (int i = 0; i < 2; ++i) {
            // The centres are 36 and 92, so the tanks cover x 28 to 43 and 84 to 99, flush with
            // both ends of the slab. The well wall covers 50 to 77, and the two short pipes after
            // this loop bridge the gaps between them. Moving a tank means moving its pipe too.
            const double x = 36 + i * 56;
            part(a, rect_mask(a, static_cast<int>(x - 8), 56, 16, 24), pal::INK, 3, 0.5);
            part(a, ellipse_mask(a, x, 56, 8, 3), pal::INK, 4, 0.7);
            fill_rect(a, static_cast<int>(x - 5), 62, 10, 12, clean ? pal::WATER[2] : pal::WATER[1]);
            // The rows 64, 67, 70 and 73 alternate between even and odd, which puts the dots by
            // turns two pixels left and right of the centre.
            for (int y = 64; y < 74; y += 3) a.set(static_cast<int>(x - 2 + (y % 2) * 4), y, pal::INK[4]);
        }
        pipe_run(a, 44, 70, 50, 70, false);
        pipe_run(a, 78, 70, 84, 70, false);
    }
    if (stage >= 4) {
        // The power wheel turning beside the well.
        ring(a, 108, 60, 13, 11, pal::WOOD[1]);
        for (int s = 0; s < 8; ++s) {
            const double ang = s * PI / 4;
            // Spokes of length 12 end within the ring, whose radii are 11 and 13. The hub is
            // painted afterwards and hides where they cross.
            line(a, 108, 60, static_cast<int>(108 + 12 * std::cos(ang)), static_cast<int>(60 + 12 * std::sin(ang)), pal::WOOD[2]);
        }
        part(a, ellipse_mask(a, 108, 60, 3, 3), pal::GOLD, 1, 1.0);
        for (int i = 0; i < 3; ++i) a.set(100 + i * 7, 44 - (i % 2), pal::GOLD[2]);
    }
    // Painted after the markers, so the water covers the foot of the right-hand pole at x 100.
    pond(a, 100, 100, 18, 6, clean);
    if (clean) {
        // A fountain arc and fresh plants.
        for (int i = 0; i < 14; ++i) {
            // Dividing by 13.0 makes the 14 points run from t = 0 to exactly 1. The arc is a sine
            // hump on a falling line: it leaves (64, 62), is still at about row 61 near the
            // middle, and comes down at (94, 92), just above the pond. Integer division would
            // leave nearly all points at the start.
            const double t = i / 13.0;
            a.set(static_cast<int>(64 + t * 30), static_cast<int>(62 - std::sin(t * PI) * 14 + t * 30), pal::WATER[3]);
        }
        for (int x = 10; x < 50; x += 6) {
            line(a, x, 100, x, 93, pal::LEAF[2]);
            a.set(x - 1, 93, pal::LEAF[4]);
            a.set(x + 1, 95, pal::FUNGUS[2]);
        }
        sparkle(a, 64, 60, pal::INK[4], 1);
    }
}

// Each call paints the stage anew from its number alone. The 128-pixel scene comes out at 512, so
// the art coordinates are a quarter of the output ones.
Image stage_image(int stage) {
    return at_scale(512, 512, WORLD_SCALE, [stage](Image& a) { station_stage(a, stage); });
}

// ----- Loops (16 x 16 art cells) -----

Image water_pollution_loops() {
    // The art canvas is 64 by 32: four frames side by side, water in the top row and sludge in the
    // bottom row.
    return at_scale(256, 128, WORLD_SCALE, [](Image& a) {
        for (int f = 0; f < 4; ++f) {
            // A cell-sized image per frame keeps droplets and outlines from spilling into the
            // neighbouring frames.
            Image water(16, 16);
            // A splash of clean water: droplets thrown up and falling back.
            const double h = std::sin((f + 0.5) * PI / 4) * 6;
            for (int i = 0; i < 5; ++i) {
                // The spread widens with each frame. In the last one the outer droplets sit at
                // about x 1.04 and 14.96, so their centres stay just inside the 16-pixel cell.
                const double x = 8 + (i - 2) * 2.4 * (1 + f * 0.15);
                // The half-step in h gives heights of about 2.3, 5.5, 5.5 and 2.3, so the splash
                // rises and falls evenly and is never flat. The middle droplet gets the full
                // height and the outermost ones half of it.
                const double y = 12 - h * (1 - std::abs(i - 2) * 0.25);
                fill_ellipse(water, x, y, 1.1, 1.4, i % 2 ? pal::WATER[2] : pal::WATER[3]);
            }
            for (int x = 2; x < 14; ++x)
                if ((x + f) % 3 != 0) water.set(x, 14, pal::WATER[2]);
            blit(a, water, f * 16, 0);
            Image sludge(16, 16);
            // Purple sludge bubbling.
            fill_ellipse(sludge, 8, 13, 7, 2.5, pal::ARCANE[0]);
            // The bubble's radius goes 1.5, 2.4, 3.3, 4.2 while its centre climbs from row 12 to
            // 9.6. The highlight is computed from the same two values, so it rides up with the
            // bubble.
            const double r = 1.5 + f * 0.9;
            fill_ellipse(sludge, 7, 12 - f * 0.8, r, r, pal::ARCANE[1]);
            sludge.set(6, static_cast<int>(11 - f * 0.8 - r * 0.5), pal::FUNGUS[2]);
            if (f == 3) fill_ellipse(sludge, 11, 6, 1, 1, pal::FUNGUS[1]);
            // Outlining after all the blobs are down gives touching ones a single shared contour.
            outline(sludge);
            blit(a, sludge, f * 16, 16);
        }
    });
}

// ----- Workshop atlas (32 x 32 art cells, four to a row) -----

void atlas_cell(Image& a, int index) {
    // The index fixes the icon's place in the atlas, so reordering cases moves icons for whatever
    // reads the atlas by position. The cell arrives blank, and what a case leaves unpainted stays
    // that way.
    switch (index) {
        case 0:  // a drop of clean water
            part(a, poly(a, {{16, 4}, {24, 18}, {16, 28}, {8, 18}}), pal::WATER, 2, 0.8);
            part(a, ellipse_mask(a, 16, 19, 8, 8), pal::WATER, 2, 0.6);
            a.set(12, 16, pal::INK[4]);
            break;
        case 1:  // a length of pipe
            part(a, rect_mask(a, 3, 12, 26, 8), pal::INK, 3, 0.7);
            part(a, rect_mask(a, 2, 10, 5, 12), pal::GOLD, 1, 0.9);
            part(a, rect_mask(a, 25, 10, 5, 12), pal::GOLD, 1, 0.9);
            break;
        case 2:  // a valve wheel
            ring(a, 16, 16, 11, 8.5, pal::EMBER[1]);
            for (int s = 0; s < 4; ++s) {
                // The quarter-turn steps start at 45 degrees, which makes the spokes diagonal.
                // Their length of 9 reaches into the ring, whose inner radius is 8.5.
                const double ang = s * PI / 2 + PI / 4;
                thick_line(a, 16, 16, 16 + 9 * std::cos(ang), 16 + 9 * std::sin(ang), 1.0, pal::EMBER[1]);
            }
            fill_ellipse(a, 16, 16, 3, 3, pal::INK[3]);
            outline(a);
            break;
        case 3:  // a wrench
            thick_line(a, 9, 24, 21, 11, 2.0, pal::INK[3]);
            ring(a, 23, 9, 5, 2.5, pal::INK[3]);
            outline(a);
            break;
        case 4:  // a filter cartridge
            part(a, rect_mask(a, 9, 5, 14, 23), pal::INK, 4, 0.6);
            for (int y = 8; y < 26; y += 3) line(a, 10, y, 21, y, pal::INK[2]);
            break;
        case 5:  // a bolt of power
            part(a, poly(a, {{18, 3}, {8, 18}, {15, 18}, {12, 29}, {24, 12}, {17, 12}}), pal::GOLD, 1, 0.9);
            break;
        case 6:  // a sprout, the river coming back to life
            part(a, ellipse_mask(a, 16, 26, 9, 3), pal::WOOD, 1, 0.8);
            line(a, 16, 25, 16, 14, pal::LEAF[1]);
            part(a, ellipse_mask(a, 11, 13, 5, 3), pal::LEAF, 3, 0.8);
            part(a, ellipse_mask(a, 21, 11, 5, 3), pal::LEAF, 2, 0.8);
            break;
        case 7: {  // the page backdrop: riveted iron plates, fully opaque
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    // The pattern repeats every 16 pixels, so a cell holds two plates by two and
                    // joins without a break when tiled. Rivets at 3 and 13 lie two pixels from the
                    // plate's edges at 1 and 15.
                    Rgba c = pal::INK[1];
                    if (x % 16 == 0 || y % 16 == 0) c = pal::INK[0];
                    else if (x % 16 == 1 || y % 16 == 1) c = pal::INK[2];
                    if ((x % 16 == 3 || x % 16 == 13) && (y % 16 == 3 || y % 16 == 13)) c = pal::INK[3];
                    a.set(x, y, c);
                }
            break;
        }
        case 8:  // the emergency vegetable soup
            part(a, ellipse_mask(a, 16, 19, 12, 8), pal::INK, 2, 0.6);
            part(a, ellipse_mask(a, 16, 15, 11, 3.5), pal::EMBER, 3, 0.8);
            fill_ellipse(a, 12, 15, 2, 1.2, pal::EMBER[1]);
            fill_ellipse(a, 19, 15, 2, 1.2, pal::LEAF[3]);
            for (int i = 0; i < 3; ++i) line(a, 11 + i * 5, 9, 12 + i * 5, 5, pal::INK[4]);
            break;
        case 9:  // machine parts: a gear and a bolt
            // The teeth are centred on the rim of the body, which is painted next and covers their
            // inner halves.
            for (int t = 0; t < 8; ++t) {
                const double ang = t * PI / 4;
                fill_ellipse(a, 14 + 9 * std::cos(ang), 15 + 9 * std::sin(ang), 2.4, 2.4, pal::INK[3]);
            }
            part(a, ellipse_mask(a, 14, 15, 9, 9), pal::INK, 3, 0.6);
            fill_ellipse(a, 14, 15, 3, 3, pal::INK[1]);
            part(a, rect_mask(a, 22, 20, 6, 8), pal::GOLD, 1, 0.9);
            break;
        case 10:  // a power core: a glowing cell in a cage
            part(a, rect_mask(a, 10, 5, 12, 23), pal::INK, 2, 0.6);
            fill_rect(a, 12, 8, 8, 17, pal::WATER[2]);
            fill_rect(a, 13, 9, 2, 15, pal::WATER[3]);
            fill_rect(a, 13, 2, 6, 3, pal::GOLD[1]);
            break;
        case 11:  // the station emblem: a water drop inside a gear ring
            for (int t = 0; t < 10; ++t) {
                const double ang = t * PI / 5;
                fill_ellipse(a, 16 + 12 * std::cos(ang), 16 + 12 * std::sin(ang), 2.2, 2.2, pal::GOLD[1]);
            }
            // The gold disc has radius 12 and the water disc 9, which leaves a gold band three
            // pixels wide. The teeth reach 14.2 from the centre, still inside the cell.
            part(a, ellipse_mask(a, 16, 16, 12, 12), pal::GOLD, 1, 0.6);
            part(a, ellipse_mask(a, 16, 16, 9, 9), pal::WATER, 0, 0.8);
            part(a, poly(a, {{16, 8}, {21, 17}, {16, 23}, {11, 17}}), pal::WATER, 2, 0.8);
            a.set(14, 15, pal::INK[4]);
            break;
        case 12:  // the strip behind the milestones: a pipe band, stretched sideways
            // Colour depends on the row alone, so stretching sideways changes nothing. Row 20 is
            // first painted INK[1] and then darkened by the loop below.
            for (int y = 11; y < 21; ++y)
                for (int x = 0; x < 32; ++x)
                    a.set(x, y, y == 11 ? pal::INK[4] : (y < 14 ? pal::INK[3] : (y < 19 ? pal::INK[2] : pal::INK[1])));
            for (int x = 0; x < 32; ++x) a.set(x, 20, pal::INK[0]);
            break;
        case 13:  // a milestone marker: a round valve cap
            part(a, ellipse_mask(a, 16, 16, 10, 10), pal::WATER, 1, 0.6);
            ring(a, 16, 16, 6, 4.5, pal::WATER[3]);
            fill_ellipse(a, 16, 16, 2, 2, pal::INK[4]);
            break;
        case 14:  // the hammer (turns about its handle's end)
            // The handle's end, the turning point, is at (8, 29) in the cell; shifting the drawing
            // shifts that point.
            thick_line(a, 8, 29, 19, 10, 1.6, pal::WOOD[2]);
            part(a, poly(a, {{12, 5}, {26, 12}, {23, 17}, {9, 10}}), pal::INK, 3, 0.8);
            break;
        // The atlas loop reaches this with index 15, and any other unlisted index would land here
        // too.
        default:  // stage 0: the polluted well, small
            part(a, rect_mask(a, 6, 18, 20, 10), pal::INK, 2, 0.5);
            fill_ellipse(a, 16, 18, 9, 2.5, pal::ARCANE[1]);
            a.set(14, 17, pal::FUNGUS[2]);
            for (int side = 0; side < 2; ++side) part(a, rect_mask(a, side ? 23 : 6, 6, 3, 12), pal::WOOD, 1, 0.8);
            part(a, poly(a, {{3, 8}, {16, 2}, {29, 8}}), pal::WOOD, 2, 0.7);
            for (int i = 0; i < 4; ++i) a.set(10 + i * 4, 14 - (i % 2) * 2, pal::FUNGUS[2]);
            break;
    }
}

Image workshop_atlas() {
    return at_scale(256, 256, UI_SCALE, [](Image& a) {
        for (int i = 0; i < 16; ++i) {
            // A fresh cell per icon matters because some cases call outline on the whole image
            // they are given. Index 6, for example, goes to column 2, row 1, at (64, 32).
            Image cell(32, 32);
            atlas_cell(cell, i);
            blit(a, cell, (i % 4) * 32, (i / 4) * 32);
        }
    });
}

}  // namespace

void add_station_painters(Painters& p) {
    p.add("assets/purification/station_stages.png", [] {
        Image atlas(1536, 1024);
        // Stages fill the rows from left to right: stage 4 lands in column 1, row 1, at (512,
        // 512).
        for (int stage = 0; stage < 6; ++stage) blit(atlas, stage_image(stage), (stage % 3) * 512, (stage / 3) * 512);
        return atlas;
    });
    for (int stage = 0; stage < 6; ++stage)
        p.add("assets/purification/stages/stage_" + std::to_string(stage) + ".png", [stage] { return stage_image(stage); });
    p.add("assets/purification/effects/water_pollution_loops.png", water_pollution_loops);
    p.add("assets/purification/ui/workshop_atlas.png", workshop_atlas);
}

}  // namespace asset_gen
