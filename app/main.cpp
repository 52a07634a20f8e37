// The game's executable: opens the window, puts the root screen in the tree and runs the loop.
#include <cstdio>
#include <memory>
#include <string>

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
    engine::RunClock clock{engine::read_run_pins()};
    std::unique_ptr<engine::App> app;
};

}  // namespace

int main(int argc, char** argv) {
    auto game = std::make_unique<Game>();
    const engine::UserArgs args = engine::UserArgs::from_command_line(argc, argv);

    engine::AppOptions options;
    options.clock = &game->clock;
    options.fixed_step = !args.screenshot_path().empty();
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
