// Translucent flat fills on the software renderer, blended by the renderer itself: byte for byte
// the pixels SDL's own fill gives, on the window (1:1 and letterboxed) and in the offscreen
// target, clipped, partly off the view, in order with the copies queued around them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/display.hpp"
#include "scene_test_util.hpp"

namespace {

using namespace engine;

// Every byte value in every channel (alpha too) within any 256 × 256 block, and neighbours that
// differ: b = x, g = y, r = 3x + 5y, a = x xor 7y (each modulo 256).
PixelImage every_byte_background(int width, int height) {
    PixelImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.row(y)[x] = std::uint32_t((x ^ (7 * y)) & 255) << 24 | std::uint32_t((3 * x + 5 * y) & 255) << 16 |
                              std::uint32_t(y & 255) << 8 | std::uint32_t(x & 255);
    return image;
}

struct Output {
    const char* name;
    int window_width;
    int window_height;
    bool offscreen;
};

// One headless window with the software renderer, drawing frames over the background.
class ShadeFrames {
public:
    explicit ShadeFrames(const Output& output) : output_(output) {
        DisplayOptions options;
        options.headless = true;
        options.resizable = false;
        options.width = output.window_width;
        options.height = output.window_height;
        std::string error;
        display_ = Display::open(options, &error);
        EXPECT_TRUE(display_) << error;
    }
    bool ok() const { return display_ != nullptr; }

    // The output's bytes after the background and `draws`, with the renderer's own blend for
    // translucent fills or with SDL's fill.
    std::vector<std::uint8_t> draw(bool direct, const std::function<void(Renderer&, const Texture&)>& draws) {
        Renderer& renderer = display_->renderer();
        renderer.set_direct_translucent_fills(direct);
        if (output_.offscreen) {
            // A transparent clear, so the target's alpha is the background's own.
            EXPECT_TRUE(renderer.begin_offscreen_frame(Color(0.2f, 0.1f, 0.3f, 0.0f)));
        } else {
            renderer.begin_window_frame();
        }
        // The background covers the view in output pixels, copied 1:1 without blending, so every
        // byte value reaches the output.
        const Rect2 view = renderer.viewport();
        const SDL_Rect dest{int(view.position.x), int(view.position.y), int(view.size.x), int(view.size.y)};
        if (!background_)
            background_ = renderer.create_texture(every_byte_background(dest.w, dest.h), "background");
        // (The renderer's own draws of it leave its modulate and blend mode set.)
        SDL_SetTextureColorMod(background_->sdl(), 255, 255, 255);
        SDL_SetTextureAlphaMod(background_->sdl(), 255);
        SDL_SetTextureBlendMode(background_->sdl(), SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer.sdl(), background_->sdl(), nullptr, &dest);
        if (!output_.offscreen) {
            // The window surface's top byte is padding, which SDL's blend writes as 0 and its
            // copies leave 0: set here, so a blend that keeps it shows.
            renderer.flush();
            SDL_Surface* surface = SDL_GetWindowSurface(display_->window());
            for (int y = 0; y < surface->h; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                             std::ptrdiff_t(y) * surface->pitch);
                for (int x = 0; x < surface->w; ++x) row[x] |= 0x5A000000u;
            }
        }
        draws(renderer, *background_);
        renderer.set_clip(std::nullopt);
        if (output_.offscreen) {
            PixelImage image;
            EXPECT_TRUE(renderer.end_offscreen_frame(&image));
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(image.data());
            return {bytes, bytes + std::size_t(image.width()) * std::size_t(image.height()) * 4};
        }
        renderer.flush();
        const SDL_Surface* surface = SDL_GetWindowSurface(display_->window());
        EXPECT_EQ(surface->format->BytesPerPixel, 4);
        std::vector<std::uint8_t> bytes;
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + std::ptrdiff_t(y) * surface->pitch;
            bytes.insert(bytes.end(), row, row + surface->w * 4);
        }
        return bytes;
    }

private:
    Output output_;
    std::unique_ptr<Display> display_;
    TextureRef background_;
};

// The first pixel where two outputs differ, for the failure message.
std::string first_difference(const std::vector<std::uint8_t>& sdl, const std::vector<std::uint8_t>& direct,
                             int width) {
    if (sdl.size() != direct.size()) return "sizes differ";
    for (std::size_t i = 0; i < sdl.size(); ++i) {
        if (sdl[i] == direct[i]) continue;
        const std::size_t pixel = i / 4;
        char text[160];
        std::snprintf(text, sizeof text, "pixel (%d, %d) byte %d: SDL %d, direct %d", int(pixel % std::size_t(width)),
                      int(pixel / std::size_t(width)), int(i % 4), sdl[i], direct[i]);
        return text;
    }
    return "none";
}

const Output OUTPUTS[] = {
    {"the window, 1:1", 720, 1280, false},
    {"a wide window, letterboxed with bars left and right", 1440, 1280, false},
    {"a small window, scaled by a fraction", 405, 700, false},
    {"the offscreen target, with translucent pixels", 720, 1280, true},
};

struct Fill {
    Rect2 rect;
    Color color;
    std::optional<Rect2> clip;
};

// The harness sets the headless environment up; each output opens a window of its own.
using ShadeFillTest = engine_test::HarnessTest;

// Fills drawn in one frame, each over a translucent copy queued just before it: a fill blended
// before the draws queued ahead of it have landed gives other bytes.
struct Scene {
    const char* name;
    std::vector<Fill> fills;
};

TEST_F(ShadeFillTest, TranslucentFillsGiveSdlsOwnPixelsByteForByte) {
    const Scene scenes[] = {
        {"a shade over the whole view", {{Rect2({0, 0}, VIEW_SIZE), Color(0.01f, 0.02f, 0.035f, 0.82f), {}}}},
        {"fills partly off the view",
         {{Rect2(-60, -40, 300, 200), Color(1.0f, 0.5f, 0.25f, 0.5f), {}},
          {Rect2(600, 1200, 400, 300), Color(0.2f, 0.9f, 0.4f, 0.3f), {}},
          {Rect2(-500, -500, 2000, 3000), Color(0.4f, 0.0f, 1.0f, 0.25f), {}}}},
        {"clipped fills",
         {{Rect2(100, 300, 500, 500), Color(0.9f, 0.1f, 0.6f, 0.66f), Rect2(150, 350, 200, 120)},
          {Rect2(50, 700, 620, 200), Color(0.3f, 0.3f, 0.8f, 0.1f), Rect2(-100, 650, 300, 400)},
          {Rect2(400, 100, 100, 100), Color(1.0f, 1.0f, 0.0f, 0.5f), Rect2(420, 120, 0, 40)}}},
        {"a one-row sliver, alpha 254 and an alpha that rounds to 0",
         {{Rect2(10.4f, 20.2f, 33.3f, 1.1f), Color(0.0f, 1.0f, 1.0f, 0.7f), {}},
          {Rect2(500, 500, 60, 60), Color(0.8f, 0.7f, 0.1f, 0.995f), {}},
          {Rect2(200, 200, 100, 100), Color(0.5f, 0.5f, 0.5f, 0.001f), {}}}},
        {"over an opaque fill and one with an additive pass",
         {{Rect2(300, 900, 200, 200), Color(1.0f, 1.0f, 1.0f, 1.0f), {}},
          {Rect2(320, 940, 120, 120), Color(1.5f, 0.5f, 0.2f, 0.6f), {}},
          {Rect2(250, 850, 300, 300), Color(0.1f, 0.6f, 0.3f, 0.45f), {}}}},
    };
    for (const Output& output : OUTPUTS) {
        SCOPED_TRACE(output.name);
        ShadeFrames frames(output);
        ASSERT_TRUE(frames.ok());
        for (const Scene& scene : scenes) {
            SCOPED_TRACE(scene.name);
            const auto draws = [&](Renderer& renderer, const Texture& background) {
                for (const Fill& fill : scene.fills) {
                    renderer.set_clip(std::nullopt);
                    const Vec2 centre = fill.rect.position + fill.rect.size * 0.5f;
                    renderer.draw_texture(background, Rect2(0, 0, 64, 64), Rect2(centre - Vec2(40, 40), {80, 80}),
                                          Transform2D{}, Color(1, 1, 1, 0.5f), TextureFilter::Nearest);
                    renderer.set_clip(fill.clip);
                    renderer.fill_rect(fill.rect, Transform2D{}, fill.color);
                }
            };
            const std::vector<std::uint8_t> sdl = frames.draw(false, draws);
            const std::vector<std::uint8_t> direct = frames.draw(true, draws);
            const int width = output.offscreen ? int(VIEW_SIZE.x) : output.window_width;
            EXPECT_TRUE(sdl == direct) << "first difference: " << first_difference(sdl, direct, width);
        }
    }
}

TEST_F(ShadeFillTest, EveryAlphaOverEveryByteValueGivesSdlsPixels) {
    // Ten 256 × 256 blocks a frame, each with every byte value in every channel, each under a
    // fill of its own alpha and colour: all 254 translucent alphas over every value.
    const Output outputs[] = {OUTPUTS[0], OUTPUTS[3]};
    for (const Output& output : outputs) {
        SCOPED_TRACE(output.name);
        ShadeFrames frames(output);
        ASSERT_TRUE(frames.ok());
        for (int first = 1; first <= 254; first += 10) {
            const auto draws = [first](Renderer& renderer, const Texture&) {
                for (int k = 0; k < 10 && first + k <= 254; ++k) {
                    const int a = first + k;
                    const Color color = Color::rgba8(std::uint8_t(a * 37), std::uint8_t(255 - a),
                                                     std::uint8_t(a * 101 + 7), std::uint8_t(a));
                    renderer.fill_rect(Rect2(float(k % 2 * 256), float(k / 2 * 256), 256, 256), Transform2D{}, color);
                }
            };
            const std::vector<std::uint8_t> sdl = frames.draw(false, draws);
            const std::vector<std::uint8_t> direct = frames.draw(true, draws);
            ASSERT_TRUE(sdl == direct) << "alphas from " << first << ", first difference: "
                                       << first_difference(sdl, direct, 720);
        }
    }
}

}  // namespace
