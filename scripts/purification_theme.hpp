// The purification station's skin: the workshop's six nine-patch materials, its icon atlas,
// four text colours, the workshop button in its states and its focus shadow, which every common
// pixel button of the root screen uses as its focus style. No state; every call returns new
// style objects or skins the button it is given.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/render/asset_paths.hpp"
#include "engine/render/color.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/style_box_flat.hpp"
#include "engine/ui/style_box_texture.hpp"

namespace orvane::purification_theme {

inline constexpr std::string_view ATLAS = "assets/purification/ui/workshop_atlas.png";
inline constexpr std::string_view FONT = engine::DEFAULT_FONT_PATH;
inline const engine::Color GOLD = engine::Color::hex("#ffe7aa");
inline const engine::Color LIGHT = engine::Color::hex("#e6efdc");
inline const engine::Color MINT = engine::Color::hex("#a6ebcf");
inline const engine::Color MUTED = engine::Color::hex("#bfd0bd");
inline constexpr int ATLAS_CELL = 64;
inline constexpr int ATLAS_COLUMNS = 4;

// The materials by index: 0 enamel and 1 timber panels, then the button faces.
inline constexpr std::array<std::string_view, 6> MATERIALS = {
    "panel_enamel", "panel_timber", "button_selected", "button_primary", "button_disabled", "button_pressed"};

// A new nine-patch of "assets/purification/ui/<MATERIALS[index]>.png", stretched on both axes,
// texture margins 15, content margins 18, modulated by `tint`. An index out of range reads as
// 0 (the enamel panel), so a caller's slip still draws a panel.
std::shared_ptr<engine::StyleBoxTexture> material(engine::TextureCache& textures, int index,
                                                  engine::Color tint = engine::Color::white());

// A new region of the atlas: the 64 x 64 cell `index`, at ((index mod 4) x 64, (index / 4) x 64).
engine::TextureRegion texture(engine::TextureCache& textures, int index);

// Skins `button` in place as a workshop button: minimum height at least 56, unfiltered, the
// font at `font_size` + 2, text colours and state styles by kind (primary wins over selected).
void apply_button(engine::TextureCache& textures, engine::Button& button, bool primary = false, bool selected = false,
                  int font_size = 22);

// A new flat style: transparent fill, shadow (0.65, 0.94, 0.75, 0.38) of size 7, offset (0, 2),
// corner radius 8 on every corner.
std::shared_ptr<engine::StyleBoxFlat> focus_shadow();

}  // namespace orvane::purification_theme
