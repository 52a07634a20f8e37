/*
 * Turns image kinds into nine-patch style boxes and dresses buttons with them. button() lays the
 * satchel skin first, then walks a five-row state table and makes a box per row through style(),
 * which gets its texture margins from edge(). Console buttons also get a redraw hook that ends in
 * _sync_content(); the shift stored on the node carries over from one redraw to the next.
 */
#include "scripts/battle_console_theme.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "engine/scene/scene_tree.hpp"
#include "scripts/satchel_theme.hpp"

namespace orvane::battle_console_theme {

namespace {

using Mode = engine::Button::DrawMode;

struct KindEdge {
    std::string_view kind;
    float edge;
};

constexpr std::array<KindEdge, 13> EDGES = {{
    {"frame", 20},   {"room_stone", 34}, {"header", 34},        {"player_water", 34}, {"console", 40},
    {"reel", 20},    {"slot", 11},       {"rune", 10},          {"rune_selected", 10}, {"button", 26},
    {"button_pressed", 26}, {"vitals", 24}, {"player_grass", 44},
}};

// One row of the state table: which image a state shows, its insets and tint.
struct StateLook {
    const char* state;
    std::string_view image;
    float side, top, bottom;
    engine::Color tint;
};

constexpr engine::Color NO_TINT = engine::Color::white();
constexpr engine::Color DISABLED_TINT = engine::Color::rgb(0.65f, 0.65f, 0.65f);

// The pressed rows move 4 from the bottom inset to the top (12 + 20 becomes 16 + 16), so the
// button's own content drops as far as PRESS_SHIFT moves its children, while the total stays 32
// and the height does not change.
constexpr std::array<StateLook, 5> BUTTON_LOOKS = {{
    {"normal", "button", 20, 12, 20, NO_TINT},
    {"hover", "button", 20, 12, 20, NO_TINT},
    {"pressed", "button_pressed", 20, 16, 16, NO_TINT},
    {"hover_pressed", "button_pressed", 20, 16, 16, NO_TINT},
    {"disabled", "button", 20, 12, 20, DISABLED_TINT},
}};

constexpr std::array<StateLook, 5> RUNE_LOOKS = {{
    {"normal", "rune", 8, 8, 8, NO_TINT},
    {"hover", "rune", 8, 8, 8, NO_TINT},
    {"pressed", "rune_selected", 8, 8, 8, NO_TINT},
    {"hover_pressed", "rune_selected", 8, 8, 8, NO_TINT},
    {"disabled", "rune", 8, 8, 8, DISABLED_TINT},
}};

void at_least_56_high(engine::Control& control) {
    const engine::Vec2 min = control.custom_minimum_size();
    control.set_custom_minimum_size({min.x, std::max(min.y, 56.0f)});
}

// The draw mode is read when the deferred call runs, not when the redraw is signalled. Several
// queued calls do no harm: the first records its shift and the rest find no difference. Outside a
// tree nothing is queued.
void bind_press_hook(engine::Button& node) {
    if (node.meta_bool(PRESS_BOUND_META)) return;
    node.set_meta(std::string(PRESS_BOUND_META), true);
    node.set_meta(std::string(PRESS_SHIFT_META), 0.0);
    engine::Button* self = &node;
    node.redrawn.connect(node, [self] {
        if (engine::SceneTree* tree = self->tree()) tree->call_deferred(*self, [self] { _sync_content(self); });
    });
}

}  // namespace

float edge(std::string_view kind) {
    for (const KindEdge& k : EDGES)
        if (k.kind == kind) return k.edge;
    return 20;
}

std::shared_ptr<engine::StyleBoxTexture> style(engine::TextureCache& textures, std::string_view kind) {
    auto s = std::make_shared<engine::StyleBoxTexture>(
        engine::TextureRegion(textures.load(std::string(ROOT) + std::string(kind) + ".png")));
    s->set_texture_margin_all(edge(kind));
    s->set_content_margin_all(18);
    return s;
}

void button(engine::TextureCache& textures, engine::Button& node, int font_size, std::string_view kind) {
    satchel_theme::apply(textures, node, font_size);
    node.add_color_override("font_outline_color", engine::Color::black());
    node.add_constant_override("outline_size", 4);
    node.add_color_override("icon_disabled_color", engine::Color::rgb(0.7f, 0.7f, 0.7f));
    const bool rune = kind == "rune";
    // Both tables need the same length, since the conditional picks between two arrays of one
    // type. Any kind but "rune" gets the button looks.
    for (const StateLook& look : rune ? RUNE_LOOKS : BUTTON_LOOKS) {
        // A new box per state keeps the disabled tint off the normal state, which uses the same
        // image.
        auto s = style(textures, look.image);
        s->set_content_margin(engine::SIDE_LEFT, look.side);
        s->set_content_margin(engine::SIDE_RIGHT, look.side);
        s->set_content_margin(engine::SIDE_TOP, look.top);
        s->set_content_margin(engine::SIDE_BOTTOM, look.bottom);
        s->set_tint(look.tint);
        node.set_style(look.state, s);
    }
    at_least_56_high(node);
    if (!rune) bind_press_hook(node);
}

void _sync_content(engine::Button* node) {
    if (!node) return;
    const Mode mode = node->draw_mode();
    const double wanted = (mode == Mode::Pressed || mode == Mode::HoverPressed) ? PRESS_SHIFT : 0.0;
    // Only the change is applied, so repeated redraws do not add up: pressing gives 4 - 0 = 4,
    // another pressed redraw 4 - 4 = 0, release 0 - 4 = -4.
    const double difference = wanted - node->meta_real(PRESS_SHIFT_META, 0.0);
    if (difference != 0.0) {
        for (const auto& child : node->children())
            if (auto* control = dynamic_cast<engine::Control*>(child.get()))
                control->set_position(control->position() + engine::Vec2{0, float(difference)});
    }
    node->set_meta(std::string(PRESS_SHIFT_META), wanted);
}

}  // namespace orvane::battle_console_theme
