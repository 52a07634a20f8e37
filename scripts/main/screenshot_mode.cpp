#include "scripts/main/screenshot_mode.hpp"

#include "scripts/main/main.hpp"

namespace orvane {

ScreenshotMode::ScreenshotMode(Main& main) : main_(main) {}

void ScreenshotMode::run() {}
engine::Task ScreenshotMode::stage_demo(std::string) { co_return; }
std::vector<std::string> ScreenshotMode::known_demo_names() { return {}; }

}  // namespace orvane
