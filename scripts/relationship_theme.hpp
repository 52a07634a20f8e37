// The relationship skin of the town's relationship map: its nine-patch frames (title,
// sub-title, hint, portrait plate, unlock panel, return button), the rope image and the ink of
// its texts.
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/color.hpp"
#include "engine/render/geometry.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/style_box_texture.hpp"

namespace orvane::relationship_theme {

inline constexpr std::string_view ROOT = "assets/ui/relationships/";
inline constexpr std::string_view ROPE = "rope.png";  // in ROOT
inline const engine::Color INK = engine::Color::hex("#f3e1af");

// A new nine-patch style of ROOT + kind + ".png": texture margins 20 (the bottom 54 for
// "portrait"; the top and bottom half the image's height for "title", "subtitle", "hint" and
// "return", so only their middle band stretches), content margins 18 / 14 / 18 / 22.
std::shared_ptr<engine::StyleBoxTexture> style(engine::TextureCache& textures, std::string_view kind);

// A panel named `node_name` at `rect` in `parent`, drawn with style(kind), letting the pointer
// through.
engine::Panel* frame(engine::TextureCache& textures, engine::Node& parent, std::string_view kind, engine::Rect2 rect,
                     std::string_view node_name);

// The codex skin's "return" button at `font_size`, its four state styles then replaced by
// style("return") tinted white, (1.1, 1.07, 1.02), (0.8, 0.8, 0.76) and (0.6, 0.6, 0.6).
void button(engine::TextureCache& textures, engine::Button& node, int font_size);

}  // namespace orvane::relationship_theme
