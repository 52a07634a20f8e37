/*
 * Turns a kind name into a nine-patch style and dresses buttons and panels with it. Both button()
 * and frame() go through style(), which builds a new style object at each call, so the four states
 * of a button can carry different tints. SpriteCache stands apart from the skinning and is the one
 * part that keeps state between calls.
 */
#include "scripts/exploration_codex_theme.hpp"

#include <array>

#include "scripts/satchel_theme.hpp"

namespace orvane::exploration_codex_theme {

namespace {

struct KindEdge {
    std::string_view kind;
    float edge;
};

constexpr std::array<KindEdge, 6> EDGES = {{
    {"card", 24}, {"title", 24}, {"tab", 22}, {"tab_active", 22}, {"summary", 26}, {"return", 28},
}};

struct StateTint {
    const char* state;
    engine::Color tint;
};

// One image per kind serves all four states; only the tint tells them apart.
constexpr std::array<StateTint, 4> BUTTON_TINTS = {{
    {"normal", engine::Color::white()},
    {"hover", engine::Color::rgb(1.12f, 1.09f, 1.03f)},
    {"pressed", engine::Color::rgb(0.8f, 0.79f, 0.74f)},
    {"disabled", engine::Color::rgb(0.65f, 0.65f, 0.61f)},
}};

}  // namespace

float edge(std::string_view kind) {
    // The match is exact: "tab_active" gives 22, while an unlisted "tab_hover" would fall through
    // to 24.
    for (const KindEdge& k : EDGES)
        if (k.kind == kind) return k.edge;
    return 24;
}

std::shared_ptr<engine::StyleBoxTexture> style(engine::TextureCache& textures, std::string_view kind,
                                               engine::Color tint) {
    const engine::TextureRef image = textures.load(std::string(ROOT) + std::string(kind) + ".png");
    auto s = std::make_shared<engine::StyleBoxTexture>(engine::TextureRegion(image));
    s->set_texture_margin_all(edge(kind));
    // Must follow the call for all sides, since it overrides two of them. A "return" image 80
    // pixels high gets 40 at top and bottom and keeps 28 at left and right. Without an image there
    // is no height to halve, so the plain edge stays.
    if ((kind == "title" || kind == "return") && image) {
        const float half = float(image->height()) / 2.0f;
        s->set_texture_margin(engine::SIDE_TOP, half);
        s->set_texture_margin(engine::SIDE_BOTTOM, half);
    }
    s->set_content_margin(engine::SIDE_LEFT, 18);
    s->set_content_margin(engine::SIDE_RIGHT, 18);
    s->set_content_margin(engine::SIDE_TOP, 14);
    s->set_content_margin(engine::SIDE_BOTTOM, 22);
    s->set_tint(tint);
    return s;
}

void button(engine::TextureCache& textures, engine::Button& node, std::string_view kind, int font_size) {
    node.set_font_size(font_size);
    node.add_constant_override("outline_size", 1);
    node.add_color_override("font_outline_color", INK.darkened(0.25f));
    for (const StateTint& look : BUTTON_TINTS) node.set_style(look.state, style(textures, kind, look.tint));
    node.set_font_color("font_color", INK);
    node.set_font_color("font_hover_color", INK);
    node.set_font_color("font_pressed_color", INK);
    node.set_font_color("font_disabled_color", MUTED);
    auto glow = satchel_theme::focus();
    glow->set_shadow_color(engine::Color::rgb(0.65f, 0.52f, 0.25f, 0.12f));
    glow->set_shadow_size(4);
    glow->set_draw_center(false);
    node.set_style("focus", glow);
    node.set_texture_filter(engine::TextureFilter::Linear);
}

engine::Panel* frame(engine::TextureCache& textures, engine::Node& parent, std::string_view kind, engine::Rect2 rect,
                     std::string_view node_name) {
    auto* p = parent.make_child<engine::Panel>(std::string(node_name));
    p->set_rect(rect);
    p->set_panel_style(style(textures, kind));
    p->set_mouse_filter(engine::MouseFilter::Ignore);
    return p;
}

engine::TextureRegion SpriteCache::trimmed_sprite(const engine::TextureRegion& source) {
    if (!source.texture) return {};
    const std::string key = source.key();
    if (auto found = sprites_.find(key); found != sprites_.end()) return found->second;
    // Counted before the result is known. A fully transparent source is not stored, so every
    // request for it scans and counts again, and scans() can exceed size().
    ++scans_;
    const engine::PixelImage* pixels = source.texture->pixels();
    // The search stays inside the source's own rectangle, so neighbours on a sheet are not picked
    // up. Unreadable pixels give an empty rectangle and take the same way out as a transparent
    // source.
    const engine::Rect2 used = pixels ? pixels->used_rect(source.source_rect()) : engine::Rect2();
    // Fully transparent (or unreadable): the source itself, not kept.
    if (used.empty()) return source;
    const engine::TextureRegion trimmed(source.texture, used);
    sprites_.emplace(key, trimmed);
    return trimmed;
}

}  // namespace orvane::exploration_codex_theme
