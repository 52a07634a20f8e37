// Every image of the manifest, checked as the game will read it: the file loads, its size is
// the stated one where the loading code depends on it, every cell that an animation plays and
// every region the game cuts out lies inside it and shows something (tiled regions with no
// hole), nine-patch margins leave a middle, and every visible pixel is a colour of the palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/assets/asset_files.hpp"
#include "tools/asset_gen/manifest.hpp"

namespace {

using asset_gen::AssetKind;
using asset_gen::AssetRow;
using asset_gen::Animation;

// The palette of the art direction, ramp by ramp.
const std::set<std::uint32_t>& palette() {
    static const std::set<std::uint32_t> colors = {
        0x1b1b2f, 0x3a3f5a, 0x6b7090, 0xa7adc6, 0xe8ebf5,  // ink
        0x3d2418, 0x6b3f24, 0x9a6233, 0xc98c4f, 0xecc48a,  // leather and wood
        0x1f3b2c, 0x2f6b3a, 0x4fa04a, 0x8fd15a, 0xd6f08a,  // leaf
        0x1a2f5a, 0x2b5fa8, 0x4aa3df, 0x9be3f5,            // water
        0x5a1a22, 0xa8323a, 0xe0643a, 0xf5a54a,            // ember
        0x8a5a1a, 0xf5d54a, 0xfff3b0,                      // gold
        0x3a1f5a, 0x7a3fa8, 0xc07ae0,                      // arcane
        0x5a1f4a, 0xa83a7a, 0xe07ab0,                      // fungus
    };
    return colors;
}

std::vector<const AssetRow*> image_rows() {
    std::vector<const AssetRow*> rows;
    for (const AssetRow& s : asset_gen::manifest())
        if (s.kind == AssetKind::image) rows.push_back(&s);
    return rows;
}

std::string test_name(const testing::TestParamInfo<const AssetRow*>& info) {
    std::string name = info.param->path.substr(std::string("assets/").size());
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

class ImageFile : public testing::TestWithParam<const AssetRow*> {};

TEST_P(ImageFile, MatchesItsManifestRow) {
    const AssetRow& asset = *GetParam();
    ASSERT_TRUE(asset_test::file_exists(asset.path)) << asset.path << " was not generated";
    const asset_test::Pixels img = asset_test::load_png(asset.path);
    ASSERT_TRUE(img.ok) << asset.path << " does not load as an image";

    if (asset.size_fixed) {
        EXPECT_EQ(img.width, asset.width) << asset.path;
        EXPECT_EQ(img.height, asset.height) << asset.path;
    }
    const asset_gen::PixelRect need = asset_gen::required_extent(asset, img.width);
    EXPECT_GE(img.width, need.width) << asset.path << " is too narrow for its cells and regions";
    EXPECT_GE(img.height, need.height) << asset.path << " is too short for its cells and regions";

    // Every cell an animation plays shows something.
    for (const Animation& anim : asset.animations) {
        const int columns = std::max(1, img.width / asset.cell_width);
        for (int k = 0; k < anim.count; ++k) {
            const int col = anim.layout == Animation::Layout::row ? k : k % columns;
            const int row = anim.layout == Animation::Layout::row ? anim.row : k / columns;
            const long visible = asset_test::visible_pixels(img, col * asset.cell_width, row * asset.cell_height,
                                                            asset.cell_width, asset.cell_height);
            EXPECT_GT(visible, 0) << asset.path << ": frame " << k << " of animation \"" << anim.name << "\" (cell "
                                  << col << ", " << row << ") is " << (visible < 0 ? "outside the sheet" : "empty");
        }
    }

    // Regions lie inside, and show something; tiled ones are solid.
    for (const asset_gen::Region& region : asset.regions) {
        const auto& r = region.rect;
        const long visible = asset_test::visible_pixels(img, r.x, r.y, r.width, r.height);
        ASSERT_GE(visible, 0) << asset.path << ": region " << region.what << " (" << r.x << ", " << r.y << ", " << r.width
                              << ", " << r.height << ") leaves the image";
        if (region.opaque) {
            EXPECT_EQ(visible, long(r.width) * r.height) << asset.path << ": tiled region " << region.what << " has holes";
        } else {
            EXPECT_GT(visible, 0) << asset.path << ": region " << region.what << " is empty";
        }
    }

    if (asset.nine_patch) {
        EXPECT_LT(asset.nine_patch->left + asset.nine_patch->right, img.width) << asset.path << ": no middle to stretch";
        EXPECT_LT(asset.nine_patch->top + asset.nine_patch->bottom, img.height) << asset.path << ": no middle to stretch";
    }

    // One palette: every visible pixel is a palette colour; and the image is not blank.
    long visible = 0, off_palette = 0;
    std::uint32_t first_stray = 0;
    for (std::uint32_t px : img.rgba) {
        if ((px & 0xff) == 0) continue;
        ++visible;
        if (!palette().count(px >> 8)) {
            if (!off_palette) first_stray = px >> 8;
            ++off_palette;
        }
    }
    EXPECT_GT(visible, 0) << asset.path << " is blank";
    EXPECT_EQ(off_palette, 0) << asset.path << ": " << off_palette << " pixels off the palette, first #" << std::hex
                              << first_stray;
}

INSTANTIATE_TEST_SUITE_P(Manifest, ImageFile, testing::ValuesIn(image_rows()), test_name);

}  // namespace
