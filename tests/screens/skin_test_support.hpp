// Shared by the skin and style helper tests: a private asset folder of plain test images at the
// paths the skins load (so every captured pixel is known), a harness on it, and readers for the
// styles a skin set on a control.
//
// Every test image is a body of one colour inside a 2 px frame of another, at the size the
// game's art has. The font is the build's own.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/pixel_image.hpp"
#include "engine/testing/harness.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/style_box_flat.hpp"
#include "engine/ui/style_box_texture.hpp"

namespace skin_test {

struct TestImage {
    std::string_view path;
    int width;
    int height;
    engine::Rgba8 body;
    engine::Rgba8 frame;
};

// The images of the test asset folder, and the one for `path` (null when it has none).
const TestImage* test_image(std::string_view path);
// The folder holding the test "assets/", written on first use.
const std::string& asset_root();

// A harness over the test assets.
class SkinTest : public ::testing::Test {
protected:
    SkinTest() : h(options()) {}
    void SetUp() override { ASSERT_TRUE(h.ok()) << h.error(); }
    static engine::HarnessOptions options() {
        engine::HarnessOptions o;
        o.asset_root = asset_root();
        return o;
    }
    engine::TextureCache& textures() { return h.textures(); }
    // A button of a fixed rectangle under the root.
    engine::Button* place_button(engine::Rect2 rect, std::string text = "按钮", std::string name = "Button");
    engine::Vec2 centre(const engine::Control& c) const { return c.to_global(c.size() * 0.5f); }

    engine::Harness h;
};

struct Margins {
    float left, top, right, bottom;
    friend bool operator==(const Margins&, const Margins&) = default;
};
std::ostream& operator<<(std::ostream& out, const Margins& m);

Margins content_margins(const engine::StyleBox& style);
Margins texture_margins(const engine::StyleBoxTexture& style);
// The texture style a control holds as the override `state`, or null.
std::shared_ptr<engine::StyleBoxTexture> texture_style(const engine::Control& control, std::string_view state);
std::shared_ptr<engine::StyleBoxFlat> flat_style(const engine::Control& control, std::string_view state);
// The asset path of the style's image ("<fallback>" for a missing file).
std::string image_of(const engine::StyleBoxTexture& style);

::testing::AssertionResult color_is(engine::Color got, engine::Color want, float tolerance = 0.002f);
// The colour a test image's body shows under `tint`, as drawn (clamped to a byte).
engine::Rgba8 tinted(engine::Rgba8 c, engine::Color tint);
::testing::AssertionResult pixel_is(const engine::PixelImage& image, int x, int y, engine::Rgba8 want,
                                    int tolerance = 2);

}  // namespace skin_test
