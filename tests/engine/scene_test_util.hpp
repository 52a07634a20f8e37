// Small helpers shared by the engine's scene and UI tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/pixel_image.hpp"
#include "engine/testing/harness.hpp"
#include "engine/ui/control.hpp"

namespace engine_test {

// A harness per test, checked to have a renderer.
class HarnessTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(h.ok()) << h.error(); }
    engine::Harness h;
};

// A control of a fixed rectangle, placed by anchors under `parent`.
template <typename T = engine::Control, typename... Args>
T* place(engine::Node& parent, engine::Rect2 rect, Args&&... args) {
    T* node = parent.make_child<T>(std::forward<Args>(args)...);
    node->set_rect(rect);
    return node;
}

inline ::testing::AssertionResult pixel_is(const engine::PixelImage& image, int x, int y, engine::Rgba8 want,
                                           int tolerance = 2) {
    const engine::Rgba8 got = image.at(x, y);
    auto near = [&](int a, int b) { return a - b <= tolerance && b - a <= tolerance; };
    if (near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b) && near(got.a, want.a))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << int(got.r) << "," << int(got.g)
                                         << "," << int(got.b) << "," << int(got.a) << ", wanted " << int(want.r)
                                         << "," << int(want.g) << "," << int(want.b) << "," << int(want.a);
}

}  // namespace engine_test
