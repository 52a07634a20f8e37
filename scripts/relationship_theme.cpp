/*
 * Builds stretchable image styles from a kind word and hangs them on panels and buttons. style()
 * is the common source: it picks the image and the margins, frame() puts the result on a new
 * panel, and button() lays four tinted copies over a look first set by exploration_codex_theme. No
 * state is kept here between calls.
 */
#include "scripts/relationship_theme.hpp"

#include <array>
#include <string>

#include "scripts/exploration_codex_theme.hpp"

namespace orvane::relationship_theme {

namespace {

constexpr float EDGE = 20;
constexpr float PORTRAIT_BOTTOM_EDGE = 54;  // the plate's name band stays unstretched
constexpr std::array<std::string_view, 4> BANDED_KINDS = {"title", "subtitle", "hint", "return"};

struct StateTint {
    const char* state;
    engine::Color tint;
};

constexpr std::array<StateTint, 4> BUTTON_TINTS = {{
    {"normal", engine::Color::white()},
    {"hover", engine::Color::rgb(1.1f, 1.07f, 1.02f)},
    {"pressed", engine::Color::rgb(0.8f, 0.8f, 0.76f)},
    {"disabled", engine::Color::rgb(0.6f, 0.6f, 0.6f)},
}};

bool is_banded(std::string_view kind) {
    for (std::string_view banded : BANDED_KINDS)
        if (banded == kind) return true;
    return false;
}

}  // namespace

std::shared_ptr<engine::StyleBoxTexture> style(engine::TextureCache& textures, std::string_view kind) {
    const engine::TextureRef image = textures.load(std::string(ROOT) + std::string(kind) + ".png");
    auto s = std::make_shared<engine::StyleBoxTexture>(engine::TextureRegion(image));
    s->set_texture_margin_all(EDGE);
    // This and the banded case must follow set_texture_margin_all, which writes the same sides.
    if (kind == "portrait") s->set_texture_margin(engine::SIDE_BOTTOM, PORTRAIT_BOTTOM_EDGE);
    // A 48 high image gets 24 above and 24 below. If the image is null there is no height to read,
    // and the EDGE margins stay.
    if (is_banded(kind) && image) {
        const float half = float(image->height()) / 2.0f;
        s->set_texture_margin(engine::SIDE_TOP, half);
        s->set_texture_margin(engine::SIDE_BOTTOM, half);
    }
    s->set_content_margin(engine::SIDE_LEFT, 18);
    s->set_content_margin(engine::SIDE_RIGHT, 18);
    s->set_content_margin(engine::SIDE_TOP, 14);
    s->set_content_margin(engine::SIDE_BOTTOM, 22);
    return s;
}

engine::Panel* frame(engine::TextureCache& textures, engine::Node& parent, std::string_view kind, engine::Rect2 rect,
                     std::string_view node_name) {
    auto* p = parent.make_child<engine::Panel>(std::string(node_name));
    p->set_rect(rect);
    p->set_panel_style(style(textures, kind));
    p->set_mouse_filter(engine::MouseFilter::Ignore);
    return p;
}

void button(engine::TextureCache& textures, engine::Button& node, int font_size) {
    exploration_codex_theme::button(textures, node, "return", font_size);
    for (const StateTint& look : BUTTON_TINTS) {
        // A new style per state, because set_tint changes the object itself: a shared one would
        // show the last tint, the 0.6 grey, in all four states.
        std::shared_ptr<engine::StyleBoxTexture> s = style(textures, "return");
        s->set_tint(look.tint);
        node.set_style(look.state, s);
    }
}

}  // namespace orvane::relationship_theme
