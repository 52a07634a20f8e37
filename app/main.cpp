// The game's executable: opens the window, puts the root screen in the tree and runs the loop.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/audio/audio.hpp"
#include "engine/audio/null_audio_backend.hpp"
#include "engine/platform/app.hpp"
#include "engine/platform/run_clock.hpp"
#include "engine/platform/run_pins.hpp"
#include "engine/platform/user_args.hpp"
#include "scripts/main/main.hpp"

namespace {

// Everything the loop uses. In a browser main() returns into the page's own loop while the
// game goes on, so this must outlive main's stack frame: it lives on the heap for the whole
// life of the program (on the desktop main destroys it on return).
struct Game {
    engine::RunPins pins = engine::read_run_pins();
    engine::RunClock clock{pins};
    // The screenshot mode's silent sound; declared before the App so that it outlives it.
    std::unique_ptr<engine::Audio> silent_audio;
    std::unique_ptr<engine::App> app;
};

// The screenshot mode needs no display: SDL's dummy video driver, a hidden window and the
// software renderer, with the display variables removed so that SDL's start-up reaches for no
// X, Wayland or D-Bus session (as the test harness does).
void go_headless(engine::AppOptions& options) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    options.display.headless = true;
    options.display.resizable = false;
}

}  // namespace

int main(int argc, char** argv) {
    auto game = std::make_unique<Game>();
    const engine::UserArgs args = engine::UserArgs::from_command_line(argc, argv);

    const bool screenshot = !args.screenshot_path().empty();
    engine::AppOptions options;
    options.clock = &game->clock;
    options.fixed_step = screenshot;
    if (screenshot) go_headless(options);
    std::string error;
    game->app = engine::App::create(options, &error);
    if (!game->app) {
        std::fprintf(stderr, "Orvane Mini cannot open its window: %s\n",
                     error.empty() ? "SDL gave no window or renderer" : error.c_str());
        std::fprintf(stderr, "A desktop with a display is needed (DISPLAY or WAYLAND_DISPLAY).\n");
        return 1;
    }
    engine::App& app = *game->app;

    orvane::MainOptions main_options;
    main_options.args = args;
    main_options.clock = &game->clock;
    main_options.input_map = app.input_map();
    main_options.quit = [&app](int status) { app.quit(status); };
    main_options.seed = game->pins.seed;
    if (screenshot) {
        // Silent, but files are still decoded, so a missing sound is still noticed.
        game->silent_audio = std::make_unique<engine::Audio>(std::make_unique<engine::NullAudioBackend>(),
                                                             app.resources().asset_root());
        main_options.audio = game->silent_audio.get();
    }
    auto* root = app.tree().root().add_child(std::make_unique<orvane::Main>(std::move(main_options)));
    app.paused.connect(*root, [root] { root->_on_application_paused(); });
    app.resumed.connect(*root, [root] { root->_on_application_resumed(); });
    app.quit_requested.connect(*root, [root](int&) { root->_save_progress(); });
    app.closing.connect(*root, [root] { root->_save_progress(); });
#ifdef __EMSCRIPTEN__
    // The browser keeps calling the frame after main has returned.
    (void)game.release();
#endif
    return app.run();
}
