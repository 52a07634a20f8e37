// The codex skin of the exploration codex screens (and the return buttons of the town's
// relationship view): codex panels and buttons, and a cache of sprites trimmed to their visible
// pixels.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/texture_cache.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/style_box_texture.hpp"

namespace orvane::exploration_codex_theme {

inline constexpr std::string_view ROOT = "assets/ui/exploration_codex/";
// The codex text colour, and the text colour of disabled codex buttons.
inline const engine::Color INK = engine::Color::hex("#f3e1af");
inline const engine::Color MUTED = engine::Color::hex("#c8b785");

// The nine-patch edge of a codex kind (24 for a kind the table does not list).
float edge(std::string_view kind);

// ROOT + kind + ".png" with every texture margin the kind's edge, except "title" and "return",
// whose top and bottom margins are half the image's height (only their middle stretches,
// sideways); content margins 18 / 14 / 18 / 22; tinted.
std::shared_ptr<engine::StyleBoxTexture> style(engine::TextureCache& textures, std::string_view kind,
                                               engine::Color tint = engine::Color::white());

// Skins `node` as a codex button of `kind` at `font_size` (used unchanged): outline 1 in INK
// darkened by 0.25, tinted state styles (no hover-pressed), INK and MUTED text, a faint glow
// without a centre for focus, linear filtering. No minimum height.
void button(engine::TextureCache& textures, engine::Button& node, std::string_view kind, int font_size);

// A panel named `node_name` at `rect` in `parent`, drawn with style(kind), letting touches
// through.
engine::Panel* frame(engine::TextureCache& textures, engine::Node& parent, std::string_view kind, engine::Rect2 rect,
                     std::string_view node_name);

// Sprites cut down to the smallest rectangle holding every pixel whose alpha is not zero. Each
// source is scanned once per key (its image's path, and for a region of a sheet the sheet's path
// followed by the region); a fully transparent source is handed back as it is and not kept.
// The root screen owns one for the life of the game: the textures it holds belong to that
// game's renderer.
class SpriteCache {
public:
    // An empty region for no image.
    engine::TextureRegion trimmed_sprite(const engine::TextureRegion& source);

    std::size_t size() const { return sprites_.size(); }
    // How many sources were scanned for their used pixels (cache misses).
    std::size_t scans() const { return scans_; }

private:
    std::unordered_map<std::string, engine::TextureRegion> sprites_;
    std::size_t scans_ = 0;
};

}  // namespace orvane::exploration_codex_theme
