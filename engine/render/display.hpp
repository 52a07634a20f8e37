// The SDL video set-up: the video subsystem, a portrait window and its SDL_Renderer, with the
// engine's Renderer over it. Headless runs use SDL's "dummy" video driver (or "offscreen" when
// SDL_VIDEODRIVER already names it) and the software renderer, so no display is needed.
#pragma once

#include <memory>
#include <string>

#include "engine/render/renderer.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

struct DisplayOptions {
    std::string title = "Orvane Mini";
    int width = 720;   // window size in screen pixels; the logical view is always 720 × 1280
    int height = 1280;
    bool headless = false;  // hidden window on the dummy driver, software renderer
    bool software = false;  // the software renderer even on a real display
    bool resizable = true;
    bool vsync = false;
};

class Display {
public:
    // Null (with `error` set) when SDL cannot give a window or a renderer.
    static std::unique_ptr<Display> open(const DisplayOptions& options, std::string* error = nullptr);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    SDL_Window* window() const { return window_; }
    SDL_Renderer* sdl_renderer() const { return sdl_renderer_; }
    Renderer& renderer() { return *renderer_; }

private:
    Display() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_renderer_ = nullptr;
    std::shared_ptr<void*> device_alive_;
    std::unique_ptr<Renderer> renderer_;
    bool video_started_ = false;
};

}  // namespace engine
