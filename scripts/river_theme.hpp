// The river skin of the daily commissions board and the arrival guide: parchment and order
// panels, framed pictures, and olive or brown satchel buttons with tall insets.
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/texture_cache.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/style_box_texture.hpp"
#include "engine/ui/texture_rect.hpp"

namespace orvane::river_theme {

inline constexpr std::string_view ROOT = "assets/ui/river/";
inline constexpr std::string_view ORDER_PANEL = "assets/ui/merchant/order_panel.png";
// The river text colour (the satchel's).
inline const engine::Color INK = engine::Color::hex("#f0dfad");

// The parchment (ROOT + "parchment.png") or the plain order panel; texture margins 20,
// content margins 24.
std::shared_ptr<engine::StyleBoxTexture> panel(engine::TextureCache& textures, bool parchment = false);

// A panel at `rect` in `parent`, drawn with panel(parchment), letting touches through.
engine::Panel* frame(engine::TextureCache& textures, engine::Node& parent, engine::Rect2 rect, bool parchment = false);

// The image at `path` fitted into `rect` with its aspect kept and centred, nearest filtered,
// letting touches through.
engine::TextureRect* art(engine::TextureCache& textures, engine::Node& parent, std::string_view path,
                         engine::Rect2 rect);

// A satchel button (olive when primary, brown otherwise) whose main states are inset 22 above
// and 30 below.
void button(engine::TextureCache& textures, engine::Button& node, int font_size = 24, bool primary = false);

}  // namespace orvane::river_theme
