// Where the game's files live. Assets are named by paths such as "assets/ui/pixel/panel_nine.png",
// relative to an asset root: the folder that holds "assets/".
//
// The root is, in order: the environment variable ORVANE_ASSET_ROOT when set; else the first of
// the executable's folder and its parents (up to four levels) that holds "assets/fonts/"; else
// the current folder. The build places the assets in the build tree's "assets/", so every
// program built there (the game, tests, tools) finds them without being told.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The pixel font the engine draws every text with, and its licence text beside it.
inline constexpr std::string_view DEFAULT_FONT_PATH = "assets/fonts/unifont.otf";

std::string find_asset_root();

// `path` under `root`; a path that is already absolute is returned unchanged.
std::string resolve_asset_path(std::string_view root, std::string_view path);

}  // namespace engine
