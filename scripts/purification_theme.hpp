// The purification station's skin: the workshop's six nine-patch materials and its focus
// shadow, which every common pixel button of the root screen uses as its focus style.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/render/color.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/ui/style_box_flat.hpp"
#include "engine/ui/style_box_texture.hpp"

namespace orvane::purification_theme {

// The materials by index: 0 enamel and 1 timber panels, then the button faces.
inline constexpr std::array<std::string_view, 6> MATERIALS = {
    "panel_enamel", "panel_timber", "button_selected", "button_primary", "button_disabled", "button_pressed"};

// A new nine-patch of "assets/purification/ui/<MATERIALS[index]>.png", stretched on both axes,
// texture margins 15, content margins 18, modulated by `tint`. An index out of range reads as
// 0 (the enamel panel), so a caller's slip still draws a panel.
std::shared_ptr<engine::StyleBoxTexture> material(engine::TextureCache& textures, int index,
                                                  engine::Color tint = engine::Color::white());

// A new flat style: transparent fill, shadow (0.65, 0.94, 0.75, 0.38) of size 7, offset (0, 2),
// corner radius 8 on every corner.
std::shared_ptr<engine::StyleBoxFlat> focus_shadow();

}  // namespace orvane::purification_theme
