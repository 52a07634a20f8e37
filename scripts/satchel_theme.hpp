// The satchel skin: the item bag's and the equipment screen's olive and brown buttons, pockets,
// name plates and the backpack panel, and the warm focus glow that the other skins reuse.
// Stateless: every call builds new styles over the images under ROOT.
#pragma once

#include <string_view>

#include "engine/render/asset_paths.hpp"
#include "engine/render/color.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/style_box_flat.hpp"
#include "engine/ui/style_box_texture.hpp"

namespace orvane::satchel_theme {

inline constexpr std::string_view ROOT = "assets/ui/satchel/";
// The one pixel font of the game (the engine draws every text with it).
inline constexpr std::string_view FONT = engine::DEFAULT_FONT_PATH;
// Text colour of satchel buttons.
inline const engine::Color INK = engine::Color::hex("#f0dfad");
inline constexpr std::string_view DEFAULT_KIND = "button_olive";

// The kind's image ("backpack_panel" is background.png; an unlisted kind names its own image)
// with the kind's texture margins, content margins 30 / 12 / 30 / 20 and axis mode, tinted.
std::shared_ptr<engine::StyleBoxTexture> style(engine::TextureCache& textures,
                                               std::string_view kind = DEFAULT_KIND,
                                               engine::Color tint = engine::Color::white());

// The warm focus glow: transparent fill, shadow (0.87, 0.76, 0.45, 0.4) of size 6, no offset,
// corners 8.
std::shared_ptr<engine::StyleBoxFlat> focus();

// Skins `button` as a satchel button of `kind` at `font_size` (used unchanged): minimum height
// at least 56, nearest filtering, text colours, the four main state styles and the focus glow.
// Leaves the hover-pressed state and the text outline alone.
void apply(engine::TextureCache& textures, engine::Button& button, int font_size,
           std::string_view kind = DEFAULT_KIND);

}  // namespace orvane::satchel_theme
