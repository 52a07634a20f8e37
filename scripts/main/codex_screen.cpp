#include "scripts/main/codex_screen.hpp"

#include "scripts/main/main.hpp"

namespace orvane {

CodexScreen::CodexScreen(Main& main) : main_(main) {}

void CodexScreen::_show_records() {}

}  // namespace orvane
