// The App: window, loop, pump, lifecycle, cursor.
#include "engine/platform/app.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/platform/run_clock.hpp"
#include "engine/render/asset_paths.hpp"
#include "engine/ui/control.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
App* web_app = nullptr;  // the App whose frame timing the page reads
#endif

// Window events after which the picture on screen may no longer be the tree's last one: the
// system uncovered, resized or brought back the window, so an unchanged frame must still draw.
bool window_event_stales_picture(Uint8 window_event) {
    switch (window_event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: return true;
        default: return false;
    }
}

#ifndef __EMSCRIPTEN__
// Sleeps what is left of a 1/60 s frame begun at `frame_start` (a performance counter value).
void sleep_rest_of_frame(std::uint64_t frame_start) {
    const double elapsed =
        double(SDL_GetPerformanceCounter() - frame_start) / double(SDL_GetPerformanceFrequency());
    const double rest_ms = (App::FIXED_STEP - elapsed) * 1000.0;
    if (rest_ms >= 1.0) SDL_Delay(Uint32(rest_ms));
}
#endif

}  // namespace

std::unique_ptr<App> App::create(const AppOptions& options, std::string* error) {
    std::unique_ptr<App> app(new App());
    app->options_ = options;
    app->display_ = Display::open(options.display, error);
    if (!app->display_) return nullptr;
    const std::string root = options.asset_root.empty() ? find_asset_root() : options.asset_root;
    app->resources_ = std::make_unique<Resources>(app->display_->renderer(), root);
    app->tree_ = std::make_unique<SceneTree>(app->resources_.get());
    App* self = app.get();
    app->input_ = std::make_unique<SdlInput>(
        [self](Vec2 p) { return self->window_to_logical(p); },
        [self](Vec2 n) {
            int w = 0;
            int h = 0;
            SDL_GetWindowSize(self->display_->window(), &w, &h);
            return Vec2(n.x * float(w), n.y * float(h));
        });
    app->last_counter_ = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
    SDL_AddEventWatch(&App::web_lifecycle_watch, self);
    web_app = self;
#endif
    return app;
}

App::~App() {
#ifdef __EMSCRIPTEN__
    SDL_DelEventWatch(&App::web_lifecycle_watch, this);
    if (web_app == this) web_app = nullptr;
#endif
    tree_.reset();  // nodes hold textures of the resources
    resources_.reset();
    for (SDL_Cursor*& cursor : cursors_)
        if (cursor) SDL_FreeCursor(cursor);
}

Vec2 App::window_to_logical(Vec2 point) const {
    // Mouse units are window points; on high-density screens the output has more pixels.
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(display_->window(), &ww, &wh);
    if (SDL_GetRendererOutputSize(display_->sdl_renderer(), &ow, &oh) != 0 || ww <= 0 || wh <= 0) {
        ow = ww;
        oh = wh;
    }
    const Vec2 output{ww > 0 ? point.x * float(ow) / float(ww) : point.x,
                      wh > 0 ? point.y * float(oh) / float(wh) : point.y};
    return display_->renderer().output_to_logical(output);
}

void App::set_paused(bool on) {
    if (on == paused_) return;  // a resume without a pause, or a second pause
    paused_ = on;
    if (on) {
        paused.emit();
    } else {
        last_counter_ = SDL_GetPerformanceCounter();  // the time away is not a frame
        tree_->invalidate_picture();  // what the window showed while away may be gone
        resumed.emit();
    }
}

void App::quit(int status) {
    if (quitting_) return;
    quitting_ = true;
    status_ = status;
    quit_requested.emit(status);
#ifdef __EMSCRIPTEN__
    emscripten_cancel_main_loop();
#endif
}

void App::handle_event(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: quit(0); return;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND: set_paused(true); return;
        case SDL_APP_WILLENTERFOREGROUND: return;  // resumed once it is back
        case SDL_APP_DIDENTERFOREGROUND: set_paused(false); return;
        case SDL_WINDOWEVENT:
            if (window_event_stales_picture(event.window.event)) tree_->invalidate_picture();
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) set_paused(true);
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) set_paused(false);
            return;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: tree_->invalidate_picture(); break;  // the drawn pixels are lost
        default: break;
    }
    if (std::optional<InputEvent> input = input_->translate(event)) tree_->push_input(*input);
}

void App::pump_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle_event(event);
}

double App::real_delta() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double seconds = double(now - last_counter_) / double(SDL_GetPerformanceFrequency());
    last_counter_ = now;
    return std::clamp(seconds, 0.0, options_.max_real_step);
}

bool App::step_frame() {
    pump_events();
    if (quitting_) return false;
    const double delta = options_.fixed_step ? FIXED_STEP : real_delta();
    return step_frame(delta) && !quitting_;
}

bool App::step_frame(double delta_seconds) {
    if (quitting_) return false;
    if (paused_) {
        SDL_Delay(options_.fixed_step ? 0 : 16);  // nothing to draw: do not spin the CPU
        return true;
    }
    if (options_.fixed_step && options_.clock) options_.clock->advance(delta_seconds);
    const std::uint64_t frame_start = SDL_GetPerformanceCounter();
    tree_->frame(delta_seconds);
    frame_seconds_ += double(SDL_GetPerformanceCounter() - frame_start) / double(SDL_GetPerformanceFrequency());
    ++frame_count_;
    if (tree_->last_frame_presented()) ++presented_frame_count_;
    update_cursor();
    return !quitting_;
}

void App::reset_frame_timing() {
    frame_seconds_ = 0.0;
    frame_count_ = 0;
    presented_frame_count_ = 0;
}

void App::update_cursor() {
    const Control* hovered = dynamic_cast<const Control*>(tree_->hovered());
    const int shape = hovered && hovered->cursor_shape() == CursorShape::PointingHand ? 1 : 0;
    if (shape == cursor_shape_) return;
    cursor_shape_ = shape;
    SDL_Cursor*& cursor = cursors_[shape];
    if (!cursor) cursor = SDL_CreateSystemCursor(shape ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
    if (cursor) SDL_SetCursor(cursor);
}

void App::web_frame(void* self) { static_cast<App*>(self)->step_frame(); }

int App::web_lifecycle_watch(void* self, SDL_Event* event) {
    // A hidden tab gets no frames, so its queued events would only arrive once it is shown
    // again: the pause must happen when the page hides, for the time away to count as offline
    // time. Closing the tab gives one last chance to save; it is not a quit, since the
    // navigation may be cancelled or the page restored from the browser's page cache.
    App* app = static_cast<App*>(self);
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_HIDDEN) app->set_paused(true);
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SHOWN) {
        app->tree_->invalidate_picture();  // the browser may have dropped the hidden canvas
        app->set_paused(false);
    }
    if (event->type == SDL_APP_TERMINATING) app->closing.emit();
    return 0;
}

int App::run() {
    last_counter_ = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
    // The browser owns the loop; this call does not return while the page runs.
    emscripten_set_main_loop_arg(&App::web_frame, this, 0, 1);
#else
    // Every frame leaves the rest of its 1/60 s to sleep: the renderer is not vsync-paced, so
    // the loop would otherwise run as fast as the CPU allows, a full core for a still picture.
    // Screenshot mode runs its frames back to back.
    for (;;) {
        const std::uint64_t frame_start = SDL_GetPerformanceCounter();
        if (!step_frame()) break;
        if (!options_.fixed_step && !paused_) sleep_rest_of_frame(frame_start);
    }
#endif
    return status_;
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
// The page's view of the frame timing (the browser test reads it around an idle stretch). Zero
// while no App runs; the count is a double since JavaScript numbers hold it exactly.
extern "C" EMSCRIPTEN_KEEPALIVE void orvane_frame_timing_reset() {
    if (engine::web_app) engine::web_app->reset_frame_timing();
}

extern "C" EMSCRIPTEN_KEEPALIVE double orvane_frame_timing_seconds() {
    return engine::web_app ? engine::web_app->frame_seconds() : 0.0;
}

extern "C" EMSCRIPTEN_KEEPALIVE double orvane_frame_timing_frames() {
    return engine::web_app ? double(engine::web_app->frame_count()) : 0.0;
}

extern "C" EMSCRIPTEN_KEEPALIVE double orvane_frame_timing_presented() {
    return engine::web_app ? double(engine::web_app->presented_frame_count()) : 0.0;
}
#endif
