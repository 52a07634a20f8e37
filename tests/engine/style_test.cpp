// Flat and texture styles, checked on the pixels of a captured render; the raster cache; style
// copies; modulate above 1.
#include <gtest/gtest.h>

#include "engine/render/style_raster.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/style_box_flat.hpp"
#include "engine/ui/style_box_texture.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scene_test_util.hpp"

namespace {

using namespace engine;
using engine_test::pixel_is;
using engine_test::place;

// Fixture that puts styled panels under one root and reads back the rendered pixels. Panels add up
// within a test, so one render can compare several styles side by side.
class StyleTest : public engine_test::HarnessTest {
protected:
    // The style is shared and not copied by this helper, so a test that keeps its own reference
    // can change the style after the panel is placed.
    Panel* panel(Rect2 rect, StyleRef style) {
        auto* p = place<Panel>(h.root(), rect);
        p->set_panel_style(std::move(style));
        return p;
    }
    PixelImage render() {
        h.step();
        auto image = h.render();
        EXPECT_TRUE(image);
        // The expectation above does not leave the function on failure, so a null image must not
        // be dereferenced here.
        return image ? *image : PixelImage();
    }
    // A 30 × 30 nine-patch source: 10-px red corners, green edges, a blue centre.
    TextureRef nine_patch() {
        PixelImage image(30, 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                // A pixel in both outer bands is a corner, in one of them an edge, and in neither
                // the centre. (5, 5) is red, (15, 5) green and (15, 15) blue.
                const bool edge_x = x < 10 || x >= 20, edge_y = y < 10 || y >= 20;
                image.set(x, y, edge_x && edge_y ? Rgba8{255, 0, 0, 255}
                                : edge_x || edge_y ? Rgba8{0, 255, 0, 255}
                                                   : Rgba8{0, 0, 255, 255});
            }
        // A marker pixel in the top edge's middle band: tiling repeats it, stretching widens it.
        image.set(15, 2, {255, 255, 255, 255});
        return h.textures().from_pixels(image, "nine");
    }
};

TEST_F(StyleTest, FlatStyleFillBorderAndRoundedCorners) {
    auto style = std::make_shared<StyleBoxFlat>(Color::hex("#e43b3f"));
    style->set_border_width_all(4);
    style->set_border_color(Color::hex("#fff1c8"));
    // Only this corner is rounded. The other three stay square, which the check at (298, 198)
    // relies on.
    style->set_corner_radius(CORNER_TOP_LEFT, 20);
    panel(Rect2(100, 100, 200, 100), style);
    const PixelImage image = render();
    EXPECT_TRUE(pixel_is(image, 200, 150, {0xe4, 0x3b, 0x3f, 255})) << "fill";
    // The box covers x 100 to 299 and y 100 to 199, so the 4 px border takes rows 100 to 103 at
    // the top and columns 296 to 299 at the right.
    EXPECT_TRUE(pixel_is(image, 200, 101, {0xff, 0xf1, 0xc8, 255})) << "top border";
    EXPECT_TRUE(pixel_is(image, 298, 150, {0xff, 0xf1, 0xc8, 255})) << "right border";
    // The corner's arc is centred on (120, 120) with radius 20. This pixel is about 26 px from
    // there, so the background shows.
    EXPECT_TRUE(pixel_is(image, 101, 101, {0, 0, 0, 255})) << "outside the rounded corner";
    EXPECT_TRUE(pixel_is(image, 298, 198, {0xff, 0xf1, 0xc8, 255})) << "square corner";
    // Anti-aliased: somewhere along the rounded edge a pixel is part border, part background.
    bool partial = false;
    for (int d = 0; d < 20 && !partial; ++d) {
        const Rgba8 p = image.at(100 + d, 100 + d);
        partial = p.r > 20 && p.r < 235;
    }
    EXPECT_TRUE(partial);
}

TEST_F(StyleTest, FlatStyleShadowGlowsOutsideAndNotUnderATransparentFill) {
    auto glow = std::make_shared<StyleBoxFlat>(Color::transparent());
    glow->set_shadow_color(Color::rgb(0, 1, 0, 1));
    glow->set_shadow_size(8);
    glow->set_shadow_offset({0, 4});
    glow->set_corner_radius_all(8);
    // Same place as the panel and without any green, so green seen inside the box could only come
    // from the glow.
    place<ColorRect>(h.root(), Rect2(100, 100, 100, 100), Color::rgb(0.5f, 0, 0));
    panel(Rect2(100, 100, 100, 100), glow);
    const PixelImage image = render();
    EXPECT_TRUE(pixel_is(image, 150, 150, {128, 0, 0, 255})) << "the inside is untouched";
    // With size 8 and offset 4 the glow reaches from y 96 to 212 around a box from 100 to 200. Row
    // 204 is well inside it, row 97 is close to its outer edge, and row 230 is past its end.
    const Rgba8 below = image.at(150, 204), above = image.at(150, 97);
    EXPECT_GT(below.g, 40) << "the glow shows below the box";
    EXPECT_GT(below.g, above.g) << "and more below than above: it is offset downwards";
    EXPECT_TRUE(pixel_is(image, 150, 230, {0, 0, 0, 255})) << "it fades out within its size";
}

TEST_F(StyleTest, FlatRastersAreCachedByParametersAndSize) {
    auto style = std::make_shared<StyleBoxFlat>(Color::rgb(0.2f, 0.4f, 0.6f));
    style->set_corner_radius_all(6);
    // Five panels of one size at different positions need a single raster, since the position
    // plays no part. The panel 121 px wide adds the second.
    for (int i = 0; i < 5; ++i) panel(Rect2(0, 40.0f * float(i), 120, 30), style);
    panel(Rect2(200, 0, 121, 30), style);
    render();
    // A second render with nothing changed must find both rasters in the cache and add no miss.
    render();
    EXPECT_EQ(h.resources().styles().misses(), 2u) << "one raster per size, made once";
    // Changing the shared style in place makes both cached rasters unfit, so each of the two sizes
    // misses once more: 2 + 2 = 4.
    style->set_fill(Color::rgb(1, 1, 1));
    render();
    EXPECT_EQ(h.resources().styles().misses(), 4u);
}

TEST_F(StyleTest, FlatShapeRasterCoversExactlyTheBoxWithoutAShadow) {
    FlatBoxShape shape;
    shape.width = 10;
    shape.height = 6;
    shape.fill = Color::rgb(1, 0, 0);
    shape.radius[0] = shape.radius[1] = shape.radius[2] = shape.radius[3] = 3;
    const FlatBoxRaster raster = rasterize_flat_box(shape);
    EXPECT_EQ(raster.image.width(), 10);
    EXPECT_EQ(raster.image.height(), 6);
    EXPECT_EQ(raster.origin, Vec2(0, 0));
    EXPECT_EQ(raster.image.at(5, 3).a, 255);
    // This pixel's centre is about 3.5 px from the arc's centre at (3, 3), beyond the radius of 3,
    // so it stays fully transparent.
    EXPECT_EQ(raster.image.at(0, 0).a, 0);
    shape.shadow_color = Color::black();
    shape.shadow_size = 4;
    shape.shadow_offset = {2, 0};
    const FlatBoxRaster shadowed = rasterize_flat_box(shape);
    // The origin is where the box's top-left corner sits inside the larger image. A shadow of 4
    // moved right by 2 sticks out 4 - 2 = 2 on the left and 4 + 2 = 6 on the right, and 4 at the
    // top.
    EXPECT_EQ(shadowed.origin, Vec2(2, 4));
    EXPECT_EQ(shadowed.image.width(), 10 + 2 + 6);
}

TEST_F(StyleTest, TextureStyleKeepsCornersAndStretchesOrTilesTheBands) {
    auto stretched = std::make_shared<StyleBoxTexture>(TextureRegion(nine_patch()));
    stretched->set_texture_margin_all(10);
    panel(Rect2(0, 0, 100, 60), stretched);
    // A duplicate keeps the margins but can be changed without affecting the panel already using
    // stretched. The cast is valid because the copy has the type of its source.
    auto tiled = std::static_pointer_cast<StyleBoxTexture>(stretched->duplicate());
    tiled->set_axis_stretch(AxisStretch::Tile, AxisStretch::Stretch);
    panel(Rect2(0, 100, 100, 60), tiled);
    auto hollow = std::static_pointer_cast<StyleBoxTexture>(stretched->duplicate());
    // Leaves out the middle patch only, so the edges are still drawn, as the last check at (250,
    // 5) confirms.
    hollow->set_draw_center(false);
    panel(Rect2(200, 0, 100, 60), hollow);
    // Nearest sampling keeps the patch borders hard, so x 9 is pure red and x 10 pure green.
    h.root().set_texture_filter(TextureFilter::Nearest);
    const PixelImage image = render();
    // Corners at their own 10 px, edges and centre stretched to the rest.
    EXPECT_TRUE(pixel_is(image, 9, 9, {255, 0, 0, 255}));
    EXPECT_TRUE(pixel_is(image, 10, 9, {0, 255, 0, 255}));
    // The right and bottom margins start at 100 - 10 = 90 and 60 - 10 = 50, so this is the first
    // pixel of that corner.
    EXPECT_TRUE(pixel_is(image, 90, 50, {255, 0, 0, 255}));
    EXPECT_TRUE(pixel_is(image, 50, 30, {0, 0, 255, 255}));
    // Stretched, the marker spans 8 px around x 50; tiled it repeats every 10 px.
    EXPECT_TRUE(pixel_is(image, 52, 2, {255, 255, 255, 255}));
    // The 10 px band widens to 80 px when stretched, so the marker at band offset 5 covers x from
    // 50 up to 58. Tiled, x 52 is band offset 42, which falls on offset 2 of its tile: plain
    // green.
    EXPECT_FALSE(pixel_is(image, 52, 102, {255, 255, 255, 255}));
    EXPECT_TRUE(pixel_is(image, 15, 102, {255, 255, 255, 255}));
    EXPECT_TRUE(pixel_is(image, 25, 102, {255, 255, 255, 255}));
    EXPECT_TRUE(pixel_is(image, 250, 30, {0, 0, 0, 255})) << "no centre";
    EXPECT_TRUE(pixel_is(image, 250, 5, {0, 255, 0, 255}));
}

TEST_F(StyleTest, TextureStyleReadsAndCopiesItsSettings) {
    StyleBoxTexture style(TextureRegion(nine_patch(), Rect2(0, 0, 20, 20)));
    style.set_texture_margin(SIDE_LEFT, 28);
    // An explicit content margin takes the place of the texture margin on this side only; the left
    // side still falls back to its 28.
    style.set_content_margin(SIDE_TOP, 10);
    style.set_tint(Color::rgb(1.08f, 1.08f, 1.08f));
    EXPECT_FLOAT_EQ(style.content_margin(SIDE_LEFT), 28) << "content margins default to texture margins";
    EXPECT_FLOAT_EQ(style.content_margin(SIDE_TOP), 10);
    // Each axis adds its two margins, and right and bottom were never set: 28 + 0 wide and 10 + 0
    // high.
    EXPECT_EQ(style.minimum_size(), Vec2(28, 10));
    auto copy = std::static_pointer_cast<StyleBoxTexture>(style.duplicate());
    // Changed after copying, so shared settings would show up as 24 in the original.
    copy->set_content_margin(SIDE_TOP, 24);
    EXPECT_FLOAT_EQ(style.content_margin(SIDE_TOP), 10) << "a copy is independent";
    EXPECT_EQ(copy->tint(), style.tint());
    EXPECT_EQ(copy->texture(), style.texture());
}

TEST_F(StyleTest, TintAndModulateAboveOneBrighten) {
    const TextureRef grey = h.textures().from_pixels(PixelImage(8, 8, 0xFF646464), "grey");  // 100
    auto bright = std::make_shared<StyleBoxTexture>(TextureRegion(grey));
    bright->set_tint(Color::rgb(1.5f, 1.0f, 0.5f));
    panel(Rect2(0, 0, 40, 40), bright);
    auto* rect = place<TextureRect>(h.root(), Rect2(100, 0, 40, 40), TextureRegion(grey));
    // 100 doubled is 200, still below 255, so a factor wrongly limited to 1 would show as 100 and
    // not be hidden by saturation.
    rect->set_modulate(Color::rgb(2, 2, 2));
    auto* plain = place<ColorRect>(h.root(), Rect2(200, 0, 40, 40), Color::rgb(0.4f, 0.4f, 0.4f));
    // A flat colour has no texture to scale: 0.4 is 102 of 255, and 1.5 times that is 153 in red
    // alone.
    plain->set_modulate(Color::rgb(1.5f, 1, 1));
    const PixelImage image = render();
    // The tint works on each channel by itself: 100 becomes 150, 100 and 50, so one panel shows
    // brightening, no change and darkening.
    EXPECT_TRUE(pixel_is(image, 20, 20, {150, 100, 50, 255}, 3));
    EXPECT_TRUE(pixel_is(image, 120, 20, {200, 200, 200, 255}, 3));
    EXPECT_TRUE(pixel_is(image, 220, 20, {153, 102, 102, 255}, 3));
}

}  // namespace
