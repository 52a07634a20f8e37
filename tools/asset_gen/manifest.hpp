// The asset manifest: one row per file that the game loads by path, with the size we draw it
// at (and whether that size is fixed by the code that loads it), its sprite-sheet cells and the
// animations cut from them, the regions the game reads out of it, its nine-patch margins, and
// where the game loads it. The generator writes exactly these files; the asset tests check the
// written files against the same rows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace asset_gen {

enum class AssetKind { image, sound, music };

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// A nine-patch's border bands (the parts that are not stretched), in pixels.
struct Margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// An animation cut from a sheet of equal cells.
//   row:      `count` cells of one row from the left (`_npc_sheet_sprite`, the hero's walk ...)
//   sequence: `count` cells read row by row across the whole sheet (the icon detail loops)
struct Animation {
    enum class Layout { row, sequence };
    std::string name;
    Layout layout = Layout::row;
    int row = 0;
    int count = 0;
};

// A rectangle the game cuts out of the image. `opaque` regions are tiled or stretched over an
// area and must hold no transparent pixel; the others must hold at least one visible pixel.
struct Region {
    PixelRect rect;
    bool opaque = false;
    std::string what;
};

struct AssetRow {
    std::string path;  // relative to the build tree, starting with "assets/"
    AssetKind kind = AssetKind::image;

    // Images: the size the generator draws. `size_fixed` is set where the loading code depends
    // on the exact size; elsewhere only the cells, regions and margins below must fit.
    int width = 0;
    int height = 0;
    bool size_fixed = false;
    int cell_width = 0;
    int cell_height = 0;
    std::vector<Animation> animations;
    std::vector<Region> regions;
    std::optional<Margins> nine_patch;

    // Sounds and music: the accepted length in seconds.
    double min_seconds = 0;
    double max_seconds = 0;

    std::string used_by;  // the module or page that loads it

    // Row builders, so the table reads one line per asset.
    AssetRow& fixed() {
        size_fixed = true;
        return *this;
    }
    AssetRow& cells(int w, int h) {
        cell_width = w;
        cell_height = h;
        return *this;
    }
    AssetRow& row_anim(std::string name, int row, int count) {
        animations.push_back({std::move(name), Animation::Layout::row, row, count});
        return *this;
    }
    AssetRow& sequence_anim(std::string name, int count) {
        animations.push_back({std::move(name), Animation::Layout::sequence, 0, count});
        return *this;
    }
    AssetRow& region(int x, int y, int w, int h, std::string what = {}) {
        regions.push_back({{x, y, w, h}, false, std::move(what)});
        return *this;
    }
    AssetRow& tile_region(int x, int y, int w, int h, std::string what = {}) {
        regions.push_back({{x, y, w, h}, true, std::move(what)});
        return *this;
    }
    AssetRow& nine(int l, int t, int r, int b) {
        nine_patch = Margins{l, t, r, b};
        return *this;
    }
    AssetRow& nine(int all) { return nine(all, all, all, all); }
};

// Every asset, in a stable order (images first, then sounds, then the music).
const std::vector<AssetRow>& manifest();
const AssetRow* find_asset(std::string_view path);

// The ids the manifest is built from, for checks against the game's own tables.
const std::vector<std::string>& sound_ids();
const std::vector<std::string>& monster_assets();  // below assets/monsters/

// The smallest width and height that hold every cell, animation and region of the row. A
// sequence animation's rows depend on the image's column count: pass the real width to check a
// written file (0 takes the drawn width of the row).
PixelRect required_extent(const AssetRow& asset, int image_width = 0);

}  // namespace asset_gen
