/*
 * Sorts painted images onto review sheets and writes them as PNGs through a caller-supplied
 * function. write_contact_sheets walks the path-sorted image map, asks page_of for a sheet name,
 * halves or doubles copies by size, then packs each group on shelves over a checkerboard. Once the
 * sheets are done, previews builds one more picture from the same map, looking up fixed paths and
 * drawing regions with stretch, tile and blit. Nothing is kept between calls apart from constant
 * statics, and the input images are only read.
 */
#include "tools/asset_gen/contact_sheet.hpp"

#include <algorithm>

namespace asset_gen {
namespace {

// Which review page a path belongs to.
std::string page_of(const std::string& path, const Image& img) {
    // rfind with start position 0 can only match at the front, so this is a prefix test that does
    // not scan the rest of the path.
    auto starts = [&](const char* prefix) { return path.rfind(prefix, 0) == 0; };
    // Size is tested before any folder, so a 720 x 1280 image goes to the backdrops wherever it is
    // stored.
    if (img.width() == 720 && img.height() == 1280) return "backdrops";
    if (starts("assets/monsters/")) return "monsters";
    if (starts("assets/effects/")) return "effects";
    if (starts("assets/terrain/")) return "terrain";
    if (starts("assets/purification/")) return "station";
    // These narrower folders must be tested before the plain "assets/ui/" below:
    // "assets/ui/icons/a.png" belongs here, and with the order reversed it would land on the ui
    // page.
    if (starts("assets/ui/reels/") || starts("assets/ui/charms/") || starts("assets/ui/meta/") ||
        starts("assets/ui/icons/") || starts("assets/ui/daily/") || starts("assets/town/ui/") ||
        starts("assets/equipment/") || starts("assets/ranch/items/") || starts("assets/farming/crops/"))
        return "icons";
    if (starts("assets/ui/")) return "ui";
    if (starts("assets/characters/") || starts("assets/town/beavers/") || starts("assets/farming/merchant/") ||
        starts("assets/ranch/animals/") || starts("assets/ranch/npc/") || starts("assets/town/environment/"))
        return "creatures";
    // Whatever matched no prefix ends up here, for example "assets/town/buildings/", since only
    // the ui, beavers and environment folders of the town are named above.
    return "world";
}

// Gives the sheets a two-tone background, so transparent areas of an image can be told from
// painted ones.
Image checker(int w, int h) {
    Image page(w, h);
    // Integer division groups the pixels into 8 x 8 squares and the parity of the sum picks the
    // tone: (0, 0) gives 0 and the hex colour, (8, 0) gives 1 and INK[0], (8, 8) gives 2 and the
    // hex colour again.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) page.set(x, y, ((x / 8 + y / 8) % 2) ? pal::INK[0] : hex(0x24243a));
    return page;
}

// Keeps the top-left pixel of each 2 x 2 block without averaging, so no new colours appear. An odd
// last column or row is dropped (width 5 becomes 2, sampling columns 0 and 2), and the lower bound
// of 1 keeps a one-pixel side from vanishing.
Image half(const Image& src) {
    Image out(std::max(1, src.width() / 2), std::max(1, src.height() / 2));
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.set(x, y, src.get(x * 2, y * 2));
    return out;
}

// Nearest-neighbour stretch of a region into a rectangle of `dst` (previews only).
void stretch(Image& dst, const Image& src, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh) {
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            // Multiplying before dividing keeps the fraction until the end and keeps the sample
            // inside the region: for 16 pixels stretched to 48, x = 47 gives 47 * 16 / 48 = 15.
            // Dividing first would give 0 for each x below dw.
            const Rgba c = src.get(sx + x * sw / dw, sy + y * sh / dh);
            if (c.a) dst.blend(dx + x, dy + y, c);
        }
}

// Repeats a region over a rectangle at one source pixel per drawn pixel.
void tile(Image& dst, const Image& src, int sx, int sy, int sw, int sh, int dx, int dy, int dw, int dh) {
    for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
            // The pattern starts at the target's top-left corner and is cut off at its right and
            // bottom edges. sw and sh must not be zero, because they are divisors here.
            const Rgba c = src.get(sx + x % sw, sy + y % sh);
            if (c.a) dst.blend(dx + x, dy + y, c);
        }
}

// The pages put together roughly as the game draws them, so tiling and scale can be judged.
Image previews(const std::map<std::string, Image>& images) {
    // A path that is not in the map yields a shared 1 x 1 image, so a partial set can still be
    // previewed. Its size also matters to the water calls, which pass width() and height() to tile
    // as divisors. The static lives on after the lambda returns, which keeps the returned
    // reference valid.
    auto get = [&](const char* path) -> const Image& {
        static const Image none(1, 1);
        auto it = images.find(path);
        return it == images.end() ? none : it->second;
    };
    Image page(720 * 3 + 16, 1280 + 576 + 24);
    fill_rect(page, 0, 0, page.width(), page.height(), pal::INK[0]);
    // The farm page: water, the island, rocks, plots, a cloud.
    const Image& water = get("assets/farming/environment/water.png");
    const Image& grass = get("assets/farming/environment/grass_tiles.png");
    tile(page, water, 0, 0, water.width(), water.height(), 0, 0, 720, 1280);
    stretch(page, grass, 0, 0, 192, 192, 46, 136, 628, 940);
    const Image& rocks = get("assets/farming/environment/water_rocks.png");
    stretch(page, rocks, 0, 0, 64, 64, 4, 300, 86, 86);
    for (int i = 0; i < 20; ++i) {
        // Twenty plots in four columns and five rows: i = 6 is column 2, row 1, at x = 120 + 2 *
        // 134 = 388 and y = 250 + 146 = 396.
        const int x = 120 + (i % 4) * 134, y = 250 + (i / 4) * 146;
        stretch(page, grass, 192, 192, 64, 64, x, y, 104, 104);
        static const char* stages[4] = {"assets/farming/crops/carrot_mature.png", "assets/farming/crops/potato_sprout.png",
                                        "assets/farming/crops/corn_mature.png", "assets/farming/crops/pumpkin_mature.png"};
        // i % 4 is also the column, so a column shows one crop all the way down. The offset of 11
        // centres the 82-pixel crop across the 104-pixel plot.
        stretch(page, get(stages[i % 4]), 0, 0, 64, 64, x + 11, y + 4, 82, 82);
    }
    stretch(page, get("assets/farming/environment/clouds_02.png"), 0, 0, 240, 108, 300, 122, 240, 107);
    stretch(page, get("assets/town/beavers/redhat_water_crops.png"), 96, 80, 96, 80, 500, 1000, 120, 100);
    // The town page beside it.
    tile(page, water, 0, 0, water.width(), water.height(), 736, 0, 720, 1280);
    stretch(page, grass, 0, 0, 192, 192, 736 + 46, 136, 628, 940);
    stretch(page, get("assets/town/buildings/beaver_home_stages.png"), 640, 0, 320, 320, 736 + 172, 190, 320, 320);
    const char* beavers[4] = {"assets/town/beavers/libao_idle.png", "assets/town/beavers/dali_idle.png",
                              "assets/town/beavers/redhat_walk.png", "assets/town/beavers/aili_idle.png"};
    for (int i = 0; i < 4; ++i) stretch(page, get(beavers[i]), 0, 0, 96, 80, 736 + 40 + i * 165, 700, 139, 116);
    stretch(page, get("assets/town/environment/rubber_duck.png"), 0, 0, 32, 32, 736 + 116, 1130, 64, 64);
    // A fungus room in the design layout, three file pixels a tile pixel.
    const Image& fungus = get("assets/terrain/fungus_tiles.png");
    Image room(720, 576);
    // The tile row used for each room row: 0 to 2 appear once at the top, 3 and 4 alternate down
    // the wall, and 5 closes the bottom.
    const int rows[12] = {0, 1, 2, 3, 4, 3, 4, 3, 4, 3, 4, 5};
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 15; ++c) {
            // The outer columns use tile columns 0 and 5, and those between cycle through 1 to 4:
            // c = 4 gives 4, c = 5 gives 1 again. Fifteen columns and twelve rows of 48 pixels
            // fill the 720 x 576 room exactly.
            const int col = c == 0 ? 0 : (c == 14 ? 5 : ((c - 1) % 4) + 1);
            stretch(room, fungus, col * 16, rows[r] * 16, 16, 16, c * 48, r * 48, 48, 48);
        }
    stretch(room, fungus, 0, 336, 48, 48, 520, 230, 144, 144);
    stretch(room, fungus, 112, 208, 16, 32, 120, 418, 48, 96);
    blit(page, room, 1472, 0);
    // The sewer room, nine-slice tiled as the room template does it.
    const Image& sewer = get("assets/terrain/sewers_tiles.png");
    Image sroom(720, 576);
    fill_rect(sroom, 0, 0, 720, 576, pal::INK[0]);
    // The source frame (sx, sy, sw, sh) and its border widths l, r, t and b. The centre slice is
    // 144 - 18 - 24 = 102 wide and 192 - 78 - 24 = 90 high.
    const int sx = 216, sy = 24, sw = 144, sh = 192, l = 18, r = 24, t = 78, b = 24;
    // The target frame. Borders keep their source size, so only the middle grows, here to 672 - 18
    // - 24 = 630 by 440 - 78 - 24 = 338 pixels, which tile fills by repetition.
    const int tx = 24, ty = 112, tw = 672, th = 440;
    tile(sroom, sewer, sx + l, sy + t, sw - l - r, sh - t - b, tx + l, ty + t, tw - l - r, th - t - b);
    tile(sroom, sewer, sx + l, sy, sw - l - r, t, tx + l, ty, tw - l - r, t);
    tile(sroom, sewer, sx + l, sy + sh - b, sw - l - r, b, tx + l, ty + th - b, tw - l - r, b);
    tile(sroom, sewer, sx, sy + t, l, sh - t - b, tx, ty + t, l, th - t - b);
    tile(sroom, sewer, sx + sw - r, sy + t, r, sh - t - b, tx + tw - r, ty + t, r, th - t - b);
    // The corners have equal source and target sizes, so stretch copies them one to one.
    stretch(sroom, sewer, sx, sy, l, t, tx, ty, l, t);
    stretch(sroom, sewer, sx + sw - r, sy, r, t, tx + tw - r, ty, r, t);
    stretch(sroom, sewer, sx, sy + sh - b, l, b, tx, ty + th - b, l, b);
    stretch(sroom, sewer, sx + sw - r, sy + sh - b, r, b, tx + tw - r, ty + th - b, r, b);
    // Covers the tiled centre from y = 220 down to the bottom border at 112 + 440 - 24 = 528,
    // leaving its first 30 rows visible. It has to come after the slices and before the props,
    // which it would otherwise hide.
    fill_rect(sroom, 42, 220, 630, 308, hex(0x242b2b));
    stretch(sroom, sewer, 144, 480, 48, 48, 78, 430, 78, 78);
    stretch(sroom, sewer, 72, 432, 48, 48, 318, 432, 84, 84);
    stretch(sroom, sewer, 192, 480, 48, 48, 564, 430, 78, 78);
    blit(page, sroom, 1472, 592);
    // The mirror room floor and the japanese room floor, tiled.
    Image mroom(720, 576);
    tile(mroom, get("assets/ui/battle_console/room_stone.png"), 48, 52, 136, 144, 0, 0, 720, 576);
    stretch(mroom, get("assets/terrain/mirror_props/bush_large.png"), 0, 0, 128, 128, 56, 344, 144, 144);
    stretch(mroom, get("assets/terrain/mirror_props/mirror_tree.png"), 0, 0, 192, 256, 500, 188, 174, 232);
    blit(page, mroom, 0, 1296);
    Image jroom(720, 576);
    fill_rect(jroom, 0, 0, 720, 576, pal::INK[1]);
    // The floor fills the same 672 x 440 area as the sewer frame. That is no whole multiple of the
    // 144 x 96 pattern, so the last column and row of repeats are cut.
    tile(jroom, get("assets/terrain/japanese/room_floors.png"), 576, 1152, 144, 96, 24, 112, 672, 440);
    blit(jroom, get("assets/terrain/japanese/tea_table.png"), 564, 382);
    blit(jroom, get("assets/terrain/japanese/scroll_left.png"), 112, 172);
    blit(jroom, get("assets/terrain/japanese/potted_plant.png"), 72, 398);
    blit(page, jroom, 736, 1296);
    return page;
}

}  // namespace

// `dir` is not created here, so it must exist if `write` needs it to. A path is returned only when
// `write` reported success, and a failed sheet does not stop the later ones. Sheets come in order
// of page name, with the preview last.
std::vector<std::string> write_contact_sheets(const std::map<std::string, Image>& images, const std::string& dir,
                                              const PngWriter& write) {
    std::map<std::string, std::vector<Image>> pages;
    for (const auto& [path, img] : images) {
        std::vector<Image>& page = pages[page_of(path, img)];
        if (img.width() == 720 && img.height() == 1280) {
            page.push_back(half(img));
        } else if (img.width() > 900 || img.height() > 900) {
            // A side over 900 is halved to leave room on the 1800-pixel page: 1000 x 400 is shown
            // as 500 x 200.
            page.push_back(half(img));
        } else {
            page.push_back(img);
            // The doubled copy is pushed right after the original, so packing puts it next in
            // line. The limit includes 128, which gives copies of up to 256 pixels.
            if (img.width() <= 128 && img.height() <= 128) page.push_back(upscale(img, 2));
        }
    }
    std::vector<std::string> written;
    const int page_width = 1800, pad = 8;
    for (auto& [name, items] : pages) {
        // Shelf packing in the order given.
        struct Placed {
            int x, y;
        };
        std::vector<Placed> spots;
        int x = pad, y = pad, shelf = 0;
        for (const Image& img : items) {
            // Opens a new shelf when the image and its right margin no longer fit. Images 360 wide
            // sit at x = 8, 376, 744 and 1112; a fifth at 1480 would need 1848 pixels and wraps.
            // The x > pad test keeps an image that is too wide for any shelf from leaving an empty
            // shelf behind.
            if (x + img.width() + pad > page_width && x > pad) {
                x = pad;
                y += shelf + pad;
                shelf = 0;
            }
            spots.push_back({x, y});
            x += img.width() + pad;
            shelf = std::max(shelf, img.height());
        }
        // Positions are worked out before drawing because the page height is known only at the
        // end. The last shelf has not been added to y yet, so its height is added here.
        Image page = checker(page_width, y + shelf + pad);
        for (size_t i = 0; i < items.size(); ++i) blit(page, items[i], spots[i].x, spots[i].y);
        const std::string path = dir + "/contact_" + name + ".png";
        if (write(path, page)) written.push_back(path);
    }
    const std::string preview_path = dir + "/preview_pages.png";
    if (write(preview_path, previews(images))) written.push_back(preview_path);
    return written;
}

}  // namespace asset_gen
