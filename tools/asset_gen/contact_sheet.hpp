// Contact sheets: every generated image laid out on review pages, one page per family of
// folders, at its real size and, for small images, again at twice the size.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/asset_gen/canvas.hpp"

namespace asset_gen {

using PngWriter = std::function<bool(const std::string&, const Image&)>;

// Writes the pages into `dir` and returns their paths.
std::vector<std::string> write_contact_sheets(const std::map<std::string, Image>& images, const std::string& dir,
                                              const PngWriter& write);

}  // namespace asset_gen
