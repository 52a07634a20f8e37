// The rules that decide whether a capture is a picture: pictures made of a chosen number of
// colours, with a chosen share for the commonest, just inside and just outside each limit.
#include "tools/capture_check/capture_rules.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using capture_check::CAPTURE_HEIGHT;
using capture_check::CAPTURE_WIDTH;

// A picture of `colours` colours: the first covers `main_share` of the pixels, the others share
// the rest in turn.
engine::PixelImage picture(int colours, double main_share, int width = CAPTURE_WIDTH, int height = CAPTURE_HEIGHT) {
    engine::PixelImage image(width, height, 0xff102030u);
    const std::size_t total = std::size_t(width) * std::size_t(height);
    const std::size_t main_pixels = std::size_t(main_share * double(total));
    std::uint32_t* pixels = image.data();
    for (std::size_t i = main_pixels; i < total && colours > 1; ++i) {
        pixels[i] = 0xff000000u | std::uint32_t(1 + (i - main_pixels) % std::size_t(colours - 1)) * 0x010305u;
    }
    return image;
}

TEST(CaptureRules, APictureNeedsTheViewSizeEnoughColoursAndNoColourOverAll) {
    struct Case {
        const char* what;
        engine::PixelImage image;
        bool accepted;
    };
    const Case cases[] = {
        {"a varied picture", picture(200, 0.5), true},
        {"one flat colour", picture(1, 1.0), false},
        {"32 colours", picture(32, 0.3), true},
        {"31 colours", picture(31, 0.3), false},
        {"the commonest at 94 %", picture(64, 0.94), true},
        {"the commonest at 96 %", picture(64, 0.96), false},
        {"transparent black", engine::PixelImage(CAPTURE_WIDTH, CAPTURE_HEIGHT), false},
        {"landscape", picture(200, 0.5, CAPTURE_HEIGHT, CAPTURE_WIDTH), false},
        {"half size", picture(200, 0.5, 360, 640), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string problem = capture_check::capture_problem(c.image);
        EXPECT_EQ(problem.empty(), c.accepted) << problem;
    }
}

TEST(CaptureRules, PixelsCompareExactly) {
    const engine::PixelImage a = picture(200, 0.5);
    engine::PixelImage b = a;
    EXPECT_EQ(capture_check::pixel_difference(a, b), "");
    b.set(719, 1279, engine::Rgba8{1, 2, 3, 255});
    EXPECT_EQ(capture_check::pixel_difference(a, b), "first difference at 719, 1279");
    EXPECT_NE(capture_check::pixel_difference(a, picture(200, 0.5, 720, 1279)), "");
}

}  // namespace
