// The game's executable: opens the window, puts the root screen in the tree and runs the loop.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/platform/app.hpp"
#include "engine/platform/run_clock.hpp"
#include "engine/platform/run_pins.hpp"
#include "engine/platform/user_args.hpp"
#include "scripts/main/main.hpp"

int main(int argc, char** argv) {
    engine::RunClock clock(engine::read_run_pins());
    const engine::UserArgs args = engine::UserArgs::from_command_line(argc, argv);

    engine::AppOptions options;
    options.clock = &clock;
    options.fixed_step = !args.screenshot_path().empty();
    std::string error;
    std::unique_ptr<engine::App> app = engine::App::create(options, &error);
    if (!app) {
        std::fprintf(stderr, "Orvane Mini cannot open its window: %s\n",
                     error.empty() ? "SDL gave no window or renderer" : error.c_str());
        std::fprintf(stderr, "A desktop with a display is needed (DISPLAY or WAYLAND_DISPLAY).\n");
        return 1;
    }

    orvane::MainOptions main_options;
    main_options.args = args;
    main_options.clock = &clock;
    main_options.input_map = app->input_map();
    auto* root = app->tree().root().add_child(std::make_unique<orvane::Main>(std::move(main_options)));
    app->paused.connect(*root, [root] { root->_on_application_paused(); });
    app->resumed.connect(*root, [root] { root->_on_application_resumed(); });
    app->quit_requested.connect(*root, [root](int&) { root->_save_progress(); });
    return app->run();
}
