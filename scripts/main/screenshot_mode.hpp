// The developer screenshot mode: under "screenshot=PATH" the game boots as usual, stages the
// scene named by "demo=NAME", waits for it to settle, writes one picture of the view to PATH,
// prints one "SCREENSHOT" line and quits.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/task.hpp"

namespace orvane {

class Main;

class ScreenshotMode {
public:
    explicit ScreenshotMode(Main& main);

    // Starts the whole mode as a task on the root screen; nothing without a path.
    void run();
    // Stages one demo with its own waits (not the capture delay); awaited by run() and tests.
    engine::Task stage_demo(std::string name);
    // Every name the demo table captures ("icon_" listed with each icon).
    static std::vector<std::string> known_demo_names();

private:
    Main& main_;
};

}  // namespace orvane
