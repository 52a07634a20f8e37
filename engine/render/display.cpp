// Window and renderer set-up, headless or on a display.
#include "engine/render/display.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Brings up SDL video, the window and the renderers in order of dependence, and takes them down in
// reverse. Display::open records each resource in the Display as soon as it exists, so an early
// return destroys the partly built object and the destructor releases just what was obtained.
// device_alive_ is a shared cell that holds the SDL renderer's pointer; Renderer gets a share of
// it, and it is set to null before the SDL renderer goes.
void choose_headless_driver() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) return;
    // The dummy driver needs no EGL or X libraries; its window surface is plain memory.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}

}  // namespace

std::unique_ptr<Display> Display::open(const DisplayOptions& options, std::string* error) {
    auto fail = [&](const char* what) -> std::unique_ptr<Display> {
        // Runs before the partly built Display is destroyed, so its clean-up cannot replace SDL's
        // error text.
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    // SDL reads the variable when video starts, so the driver must be chosen before
    // SDL_InitSubSystem.
    if (options.headless) choose_headless_driver();
    // The constructor is private, which std::make_unique could not call.
    std::unique_ptr<Display> display(new Display());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
    display->video_started_ = true;
    IMG_Init(IMG_INIT_PNG);

    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.headless) flags |= SDL_WINDOW_HIDDEN;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    display->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!display->window_) return fail("window");

    Uint32 renderer_flags = SDL_RENDERER_TARGETTEXTURE;
    if (options.headless || options.software) {
        renderer_flags |= SDL_RENDERER_SOFTWARE;
    } else {
        renderer_flags |= SDL_RENDERER_ACCELERATED;
        if (options.vsync) renderer_flags |= SDL_RENDERER_PRESENTVSYNC;
    }
    display->sdl_renderer_ = SDL_CreateRenderer(display->window_, -1, renderer_flags);
    // Without an accelerated renderer the software one is tried, without vsync. If software was
    // asked for in the first place, there is nothing else to try.
    if (!display->sdl_renderer_ && !(renderer_flags & SDL_RENDERER_SOFTWARE)) {
        display->sdl_renderer_ = SDL_CreateRenderer(
            display->window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!display->sdl_renderer_) return fail("renderer");
    display->device_alive_ = std::make_shared<void*>(display->sdl_renderer_);
    display->renderer_ = std::make_unique<Renderer>(display->sdl_renderer_, display->device_alive_);
    return display;
}

Display::~Display() {
    // The engine's Renderer goes first, while the SDL renderer under it still exists.
    renderer_.reset();
    if (device_alive_) *device_alive_ = nullptr;  // textures still held elsewhere skip their free
    if (sdl_renderer_) SDL_DestroyRenderer(sdl_renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace engine
