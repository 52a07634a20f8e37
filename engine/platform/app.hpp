// The application: SDL start-up with a resizable portrait window, the resources and the scene
// tree, the event pump, the frame loop and the lifecycle.
//
// Frames: step_frame() pumps SDL's events (input becomes the tree's queued input, in logical
// pixels, touch and mouse de-duplicated), then runs one tree frame of real seconds (bounded, so
// a stall is not replayed as a jump) or, with `fixed_step` (screenshot mode), exactly 1/60 s,
// advancing a pinned run clock by the same virtual time. run() loops until quit(status) and
// returns the status; the web build hands the loop to the browser (emscripten_set_main_loop).
// On the desktop every frame sleeps the rest of its 1/60 s (not under `fixed_step`), since the
// renderer is not vsync-paced. Window events that can leave the screen
// stale (exposed, resized, restored, shown, lost render targets) and every resume ask the tree
// for a full redraw.
//
// Lifecycle: sent to the background or minimised, the App emits `paused` and stops stepping the
// tree; back in the foreground or restored it emits `resumed`. A resume without a pause (a
// restore of a window that was never minimised) is ignored, as is a second pause.
//
// Frame timing: the App adds up the time spent inside the tree's frames and counts them (and
// those that presented a picture), so a profiler or the browser test can read the game's own
// cost per frame, apart from the host's. The web build exposes it to the page as
// Module._orvane_frame_timing_reset(), Module._orvane_frame_timing_seconds(),
// Module._orvane_frame_timing_frames() and Module._orvane_frame_timing_presented().
//
// The system cursor follows Control::cursor_shape of the hovered control. Headless runs (tests)
// use the dummy video driver and inject events with SDL_PushEvent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/signal.hpp"
#include "engine/platform/input_map.hpp"
#include "engine/platform/sdl_input.hpp"
#include "engine/render/display.hpp"
#include "engine/render/resources.hpp"
#include "engine/scene/scene_tree.hpp"

union SDL_Event;
struct SDL_Cursor;

namespace engine {

class RunClock;

struct AppOptions {
    DisplayOptions display;      // 720 × 1280 window, resizable, by default
    bool fixed_step = false;     // screenshot mode: 1/60 s of virtual time per frame
    double max_real_step = 0.25; // seconds; a longer real frame counts as this long
    std::string asset_root;      // empty: find_asset_root()
    RunClock* clock = nullptr;   // advanced with virtual time under fixed_step (may be null)
};

class App {
public:
    static constexpr double FIXED_STEP = 1.0 / 60.0;

    // Null (with `error` set) when SDL gives no window or renderer.
    static std::unique_ptr<App> create(const AppOptions& options, std::string* error = nullptr);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    SceneTree& tree() { return *tree_; }
    Resources& resources() { return *resources_; }
    Display& display() { return *display_; }
    InputMap& input_map() { return input_map_; }

    // One frame: events, then the tree (unless paused). False once quit was asked for.
    bool step_frame();
    // The same with a chosen step (tests); ignores fixed_step.
    bool step_frame(double delta_seconds);
    // Runs frames until quit; returns the exit status.
    int run();
    void quit(int status = 0);
    bool quitting() const { return quitting_; }
    int exit_status() const { return status_; }

    // Handles one SDL event as the pump does (lifecycle, quit, input).
    void handle_event(const SDL_Event& event);
    void pump_events();

    bool is_paused() const { return paused_; }
    Signal<> paused;
    Signal<> resumed;
    Signal<int> quit_requested;  // the status, before the loop ends
    // The host is closing the page (a browser's beforeunload): save now. The page may still
    // stay, or come back from the browser's page cache, so the game keeps running.
    Signal<> closing;

    // Window coordinates to the view's logical pixels (letterboxed view).
    Vec2 window_to_logical(Vec2 window_point) const;

    // Seconds spent in the tree's frames, their number and how many of them presented a
    // picture, since the last reset (or creation).
    double frame_seconds() const { return frame_seconds_; }
    std::uint64_t frame_count() const { return frame_count_; }
    std::uint64_t presented_frame_count() const { return presented_frame_count_; }
    void reset_frame_timing();

private:
    App() = default;
    double real_delta();
    void set_paused(bool on);
    void update_cursor();
    static void web_frame(void* self);
    // Browser page lifecycle, seen as SDL queues it (the loop itself stops while hidden).
    static int web_lifecycle_watch(void* self, SDL_Event* event);

    AppOptions options_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<SceneTree> tree_;
    std::unique_ptr<SdlInput> input_;
    InputMap input_map_ = InputMap::defaults();
    std::uint64_t last_counter_ = 0;
    double frame_seconds_ = 0.0;
    std::uint64_t frame_count_ = 0;
    std::uint64_t presented_frame_count_ = 0;
    bool paused_ = false;
    bool quitting_ = false;
    int status_ = 0;
    int cursor_shape_ = -1;
    SDL_Cursor* cursors_[2] = {nullptr, nullptr};
};

}  // namespace engine
