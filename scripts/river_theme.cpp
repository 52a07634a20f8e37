/*
 * Makes panels, pictures and buttons with one look out of textures and fixed margins. panel()
 * builds the style that frame() hangs on a new panel, art() places a picture without a frame, and
 * button() lets satchel_theme dress a button before changing its insets. frame() and art() add
 * their node to the given parent and return a plain pointer to it.
 */
#include "scripts/river_theme.hpp"

#include <string>

#include "scripts/satchel_theme.hpp"

namespace orvane::river_theme {

std::shared_ptr<engine::StyleBoxTexture> panel(engine::TextureCache& textures, bool parchment) {
    // ORDER_PANEL is already a full path in another folder, so ROOT goes before the parchment's
    // name only.
    const std::string path = parchment ? std::string(ROOT) + "parchment.png" : std::string(ORDER_PANEL);
    auto s = std::make_shared<engine::StyleBoxTexture>(engine::TextureRegion(textures.load(path)));
    s->set_texture_margin_all(20);
    s->set_content_margin_all(24);
    return s;
}

engine::Panel* frame(engine::TextureCache& textures, engine::Node& parent, engine::Rect2 rect, bool parchment) {
    auto* p = parent.make_child<engine::Panel>();
    p->set_rect(rect);
    p->set_panel_style(panel(textures, parchment));
    p->set_mouse_filter(engine::MouseFilter::Ignore);
    return p;
}

engine::TextureRect* art(engine::TextureCache& textures, engine::Node& parent, std::string_view path,
                         engine::Rect2 rect) {
    auto* image = parent.make_child<engine::TextureRect>(engine::TextureRegion(textures.load(path)));
    image->set_rect(rect);
    image->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    image->set_texture_filter(engine::TextureFilter::Nearest);
    image->set_mouse_filter(engine::MouseFilter::Ignore);
    return image;
}

void button(engine::TextureCache& textures, engine::Button& node, int font_size, bool primary) {
    satchel_theme::apply(textures, node, font_size, primary ? "button_olive" : "button_brown");
    // Must come after apply(): the styles found on the button are edited in place, which leaves
    // their other settings alone. A state without an override is skipped.
    for (const char* state : {"normal", "hover", "pressed", "disabled"}) {
        if (engine::StyleRef s = node.style_override(state)) {
            s->set_content_margin(engine::SIDE_TOP, 22);
            s->set_content_margin(engine::SIDE_BOTTOM, 30);
        }
    }
}

}  // namespace orvane::river_theme
