// The battle console skin: the battle page's header, room frame, player floors, console,
// vitals panel and reel pieces, and its console buttons and rune toggles.
//
// A console button moves its child controls down 4 px while it is drawn pressed. Its press
// records live on the button as metadata: PRESS_BOUND_META (the hook is bound, so skinning twice
// binds once) and PRESS_SHIFT_META (the shift now applied to every child). One shift serves all
// children, so a console button's children are added when it is built, before it is pressed.
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/texture_cache.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/style_box_texture.hpp"

namespace orvane::battle_console_theme {

inline constexpr std::string_view ROOT = "assets/ui/battle_console/";
inline constexpr std::string_view PRESS_BOUND_META = "console_press_bound";
inline constexpr std::string_view PRESS_SHIFT_META = "console_press_shift";
// How far a console button's children drop while it is drawn pressed.
inline constexpr float PRESS_SHIFT = 4.0f;

// The nine-patch edge of a console kind (20 for a kind the table does not list).
float edge(std::string_view kind);

// ROOT + kind + ".png", all texture margins the kind's edge, content margins 18, stretched.
std::shared_ptr<engine::StyleBoxTexture> style(engine::TextureCache& textures, std::string_view kind);

// Skins `node` as a console button (kind "button") or a rune toggle (kind "rune") at
// `font_size` (used unchanged): the satchel button's font, colours, focus and filtering, a black
// outline of 4, the console images per state, and (buttons only) the press hook, bound once.
void button(engine::TextureCache& textures, engine::Button& node, int font_size,
            std::string_view kind = "button");

// The press hook of console buttons: moves every direct child control by the change in the
// wanted shift (4 while drawn pressed, else 0). Null does nothing.
void _sync_content(engine::Button* node);

}  // namespace orvane::battle_console_theme
