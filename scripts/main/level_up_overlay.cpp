#include "scripts/main/level_up_overlay.hpp"

#include "scripts/main/main.hpp"

namespace orvane {

LevelUpOverlay::LevelUpOverlay(Main& main) : main_(main) {}

void LevelUpOverlay::_show_level_up() {}

}  // namespace orvane
