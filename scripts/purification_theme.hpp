// The purification station's skin. For now only its focus shadow, which every common pixel
// button of the root screen uses as its focus style.
#pragma once

#include <memory>

#include "engine/ui/style_box_flat.hpp"

namespace orvane::purification_theme {

// A new flat style: transparent fill, shadow (0.65, 0.94, 0.75, 0.38) of size 7, offset (0, 2),
// corner radius 8 on every corner.
std::shared_ptr<engine::StyleBoxFlat> focus_shadow();

}  // namespace orvane::purification_theme
