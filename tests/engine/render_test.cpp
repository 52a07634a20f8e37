// Rendering: textures by path with the fallback and the record of failed loads, regions and
// trimming, text masks and their LRU trim, letterboxing, and a capture written headless.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/render/asset_paths.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scene_test_util.hpp"

namespace {

using namespace engine;
using engine_test::pixel_is;
using engine_test::place;
namespace fs = std::filesystem;

// Adds a scratch folder to the harness fixture. It is made on the first call of folder() and
// removed after the test, so tests that never ask for it leave the disk alone.
class RenderTest : public engine_test::HarnessTest {
protected:
    void TearDown() override {
        // The overload with an error code does not throw, so a failed removal cannot turn into an
        // exception during teardown.
        std::error_code ignored;
        if (!folder_.empty()) fs::remove_all(folder_, ignored);
    }
    fs::path folder() {
        // The path is kept after the first call, so later calls in a test get the same folder.
        if (folder_.empty()) {
            folder_ = fs::temp_directory_path() /
                      ("orvane_render_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
            fs::create_directories(folder_ / "assets" / "ui");
        }
        return folder_;
    }
    fs::path folder_;
};

TEST_F(RenderTest, AMissingFileGivesTheVisibleFallbackAndIsRecordedOnce) {
    TextureCache& textures = h.textures();
    const TextureRef missing = textures.load("assets/ui/nowhere.png");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->is_fallback());
    // A failed load is remembered as well: asking again gives the same fallback object.
    EXPECT_EQ(textures.load("assets/ui/nowhere.png"), missing);
    EXPECT_EQ(textures.try_load("assets/ui/nowhere.png"), nullptr) << "the quiet load gives nothing";
    EXPECT_EQ(textures.try_load("assets/monsters/none.png"), nullptr);
    // The first path was requested three times but is listed once. The quiet load records its
    // failures too, and the order is that of the first failure.
    EXPECT_EQ(textures.failed_loads(), (std::vector<std::string>{"assets/ui/nowhere.png", "assets/monsters/none.png"}));
    // Drawn, the fallback is a magenta and black checker, scaled to the image's place.
    place<TextureRect>(h.root(), Rect2(0, 0, 64, 64), TextureRegion(missing))->set_texture_filter(TextureFilter::Nearest);
    h.step();
    auto image = h.render();
    // The points at 4 and 20 lie in neighbouring squares, and (20, 20) is diagonal to the first,
    // so it is magenta again. Nearest filtering keeps the colours from blending.
    EXPECT_TRUE(pixel_is(*image, 4, 4, {255, 0, 255, 255}));
    EXPECT_TRUE(pixel_is(*image, 20, 4, {0, 0, 0, 255}));
    EXPECT_TRUE(pixel_is(*image, 20, 20, {255, 0, 255, 255}));
}

TEST_F(RenderTest, FilesLoadOnceByPathAndRegionsTrimToTheirUsedPixels) {
    PixelImage sheet(64, 32);  // two cells: a 6 × 4 dot at (10, 20) in the first, the second empty
    for (int y = 20; y < 24; ++y)
        for (int x = 10; x < 16; ++x) sheet.set(x, y, {10, 20, 30, 255});
    sheet.set(40, 5, {0, 0, 0, 1});  // barely visible still counts in the second cell
    ASSERT_TRUE(sheet.save_png((folder() / "assets" / "ui" / "sheet.png").string()));
    // A cache of its own, rooted at the scratch folder, so that the relative path finds the sheet
    // just written there.
    TextureCache textures(h.renderer(), folder().string());
    const TextureRef first = textures.load("assets/ui/sheet.png");
    ASSERT_FALSE(first->is_fallback());
    EXPECT_EQ(first->size(), Vec2(64, 32));
    EXPECT_EQ(textures.load("assets/ui/sheet.png"), first);
    EXPECT_TRUE(textures.failed_loads().empty());

    const TextureRegion left = textures.region("assets/ui/sheet.png", Rect2(0, 0, 32, 32));
    const TextureRegion right = textures.region("assets/ui/sheet.png", Rect2(32, 0, 32, 32));
    EXPECT_NE(left.key(), right.key()) << "regions of one sheet have different keys";
    // Trimmed regions stay in the sheet's coordinates. The dot covers x 10 to 15 and y 20 to 23,
    // which gives a size of 6 by 4; the lone pixel of the second cell is reported at x 40, not at
    // 8 within its cell.
    EXPECT_EQ(TextureCache::trimmed(left).region, Rect2(10, 20, 6, 4));
    EXPECT_EQ(TextureCache::trimmed(right).region, Rect2(40, 5, 1, 1));
    // This corner ends at x 8, before the dot begins at 10, so nothing in it is visible.
    const TextureRegion empty = textures.region("assets/ui/sheet.png", Rect2(0, 0, 8, 8));
    EXPECT_EQ(TextureCache::trimmed(empty).region, empty.region) << "all transparent: unchanged";
}

TEST_F(RenderTest, CaptureWritesA720By1280PngHeadless) {
    place<ColorRect>(h.root(), Rect2(0, 0, 720, 1280), Color::hex("#203f42"));
    // The small square ends exactly at the bottom right corner, so a cropped or rescaled capture
    // would miss it at (710, 1270).
    place<ColorRect>(h.root(), Rect2(700, 1260, 20, 20), Color::rgb(1, 1, 0));
    h.step();
    const std::string path = (folder() / "capture.png").string();
    ASSERT_EQ(h.capture(path), CaptureStatus::Ok);
    const auto written = PixelImage::load(path);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->width(), 720);
    EXPECT_EQ(written->height(), 1280);
    EXPECT_TRUE(pixel_is(*written, 10, 10, {0x20, 0x3f, 0x42, 255}));
    EXPECT_TRUE(pixel_is(*written, 710, 1270, {255, 255, 0, 255}));
    // The capture does not create missing folders; it reports the failure.
    EXPECT_EQ(h.capture((folder() / "no_such_folder" / "x.png").string()), CaptureStatus::WriteFailed);
    // A tree on its own has no renderer, and that is reported even though the path could be
    // written.
    SceneTree bare;
    EXPECT_EQ(bare.capture(path), CaptureStatus::NoRenderer);
}

TEST_F(RenderTest, TheWindowLetterboxesTheLogicalView) {
    // The harness window is 720 × 1280: the view fills it exactly.
    Renderer& renderer = h.renderer();
    renderer.begin_window_frame();
    EXPECT_EQ(renderer.viewport(), Rect2(0, 0, 720, 1280));
    EXPECT_EQ(renderer.output_to_logical({360, 640}), Vec2(360, 640));
    // A wide window keeps the view's aspect: bars left and right, points mapped into the view.
    std::string error;
    DisplayOptions options;
    options.headless = true;
    options.width = 1440;
    options.height = 1280;
    auto wide = Display::open(options, &error);
    ASSERT_TRUE(wide) << error;
    wide->renderer().begin_window_frame();
    // The height fits at scale 1, so the view is 720 wide; the 720 pixels left over are split into
    // bars of 360. Output x 360 is therefore the view's left edge and maps to 0.
    EXPECT_EQ(wide->renderer().viewport(), Rect2(360, 0, 720, 1280));
    EXPECT_EQ(wide->renderer().output_to_logical({360, 640}), Vec2(0, 640));
}

TEST_F(RenderTest, TextTexturesAreSharedPerTextSizeOutlineAndColourAndTrimmedLeastRecentlyUsed) {
    // The last argument limits the cache to 16 text textures, few enough for the loop below to
    // overflow it.
    FontCache fonts(resolve_asset_path(find_asset_root(), DEFAULT_FONT_PATH), &h.renderer(), 16);
    const TextureRef a = fonts.text_texture("转动", 21);
    ASSERT_TRUE(a);
    const int width = a->width();
    EXPECT_EQ(fonts.text_texture("转动", 21), a);
    EXPECT_NE(fonts.text_texture("转动", 21, Color::hex("#fff1c8")), a) << "one texture per colour";
    const TextureRef outlined = fonts.text_texture("转动", 21, Color::white(), 4, Color::black());
    EXPECT_NE(outlined, a);
    EXPECT_EQ(outlined->width(), a->width() + 8) << "the stroke adds the outline on each side";
    // An empty text has nothing to draw, so callers must expect null here.
    EXPECT_EQ(fonts.text_texture("", 21), nullptr);
    // Forty different texts pass the limit of 16, and none asks for the first text again, so that
    // one becomes the least recently used and is dropped.
    for (int i = 0; i < 40; ++i) fonts.text_texture("第 " + std::to_string(i) + " 关", 21);
    EXPECT_LE(fonts.text_texture_count(), 16u);
    // Since the old texture is still held here, a new one cannot take its address, and comparing
    // the two is meaningful.
    EXPECT_NE(fonts.text_texture("转动", 21), a) << "trimmed, then made anew";
    EXPECT_EQ(a->width(), width) << "a trimmed texture held elsewhere stays valid";
    EXPECT_NE(a->sdl(), nullptr);
}

}  // namespace
