/*
 * Re-insets a button's four state styles, then keeps its child controls in step with the pressed
 * look. apply() takes every new margin from the normal style and hooks the button's redraw signal;
 * each redraw then queues sync_children(), which moves the children by whatever their recorded
 * shift lacks. Both use the same texture test, so text and children drop together.
 */
#include "scripts/pixel_button_layout.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/record.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/ui/style_box_texture.hpp"

namespace orvane::pixel_button_layout {

namespace {

using Mode = engine::Button::DrawMode;

bool drawn_pressed(const engine::Button& button) {
    const Mode mode = button.draw_mode();
    return mode == Mode::Pressed || mode == Mode::HoverPressed;
}

}  // namespace

// A null style, another style type or a texture style without a texture all give false.
bool uses_pressed_texture(const engine::StyleBox* style) {
    const auto* texture_style = dynamic_cast<const engine::StyleBoxTexture*>(style);
    return texture_style && texture_style->texture().texture &&
           texture_style->texture().texture->name() == PRESSED_TEXTURE;
}

void apply(engine::Button& button, float minimum_side, float up) {
    float middle = 0, left = minimum_side, right = minimum_side;
    if (const engine::StyleBox* normal = button.state_style(Mode::Normal)) {
        // The average cancels an earlier lift: margins 10 and 18 give 14, and with `up` 4 become
        // 10 and 18 again, so repeated calls do not drift.
        middle = (normal->content_margin(engine::SIDE_TOP) + normal->content_margin(engine::SIDE_BOTTOM)) / 2.0f;
        left = std::max(minimum_side, normal->content_margin(engine::SIDE_LEFT));
        right = std::max(minimum_side, normal->content_margin(engine::SIDE_RIGHT));
    }
    const std::pair<const char*, Mode> states[] = {
        {"normal", Mode::Normal}, {"hover", Mode::Hover}, {"pressed", Mode::Pressed}, {"disabled", Mode::Disabled}};
    for (const auto& [name, mode] : states) {
        const engine::StyleBox* current = button.state_style(mode);
        if (!current) continue;
        engine::StyleRef copy = current->duplicate();
        const float drop = (mode == Mode::Pressed && uses_pressed_texture(copy.get())) ? PRESS_DROP : 0.0f;
        copy->set_content_margin(engine::SIDE_LEFT, left);
        copy->set_content_margin(engine::SIDE_RIGHT, right);
        // Top and bottom move by opposite amounts, so their sum stays put and the content height
        // with it. With middle 14 and up 4, the pressed image gets 16 and 12.
        copy->set_content_margin(engine::SIDE_TOP, middle - up + drop);
        copy->set_content_margin(engine::SIDE_BOTTOM, middle + up - drop);
        button.set_style(name, std::move(copy));
    }

    // The metadata doubles as the marker that the hook is bound; sync_children() replaces it but
    // never removes it.
    if (button.has_meta(PRESS_CHILDREN_META)) return;
    button.set_meta(std::string(PRESS_CHILDREN_META), engine::Record::object());
    engine::Button* self = &button;
    button.redrawn.connect(button, [self] {
        if (engine::SceneTree* tree = self->tree()) tree->call_deferred(*self, [self] { sync_children(self); });
    });
}

void sync_children(engine::Button* button) {
    if (!button) return;
    const engine::Record* recorded = button->meta_record(PRESS_CHILDREN_META);
    const float drop =
        (drawn_pressed(*button) && uses_pressed_texture(button->state_style(Mode::Pressed))) ? PRESS_DROP : 0.0f;
    // Rebuilt from the current children, so entries of children that left do not pile up.
    engine::Record shifts = engine::Record::object();
    for (const auto& node : button->children()) {
        auto* child = dynamic_cast<engine::Control*>(node.get());
        if (!child) continue;
        const std::string key = std::to_string(child->instance_id());
        const double before = recorded ? engine::get_real(*recorded, key, 0.0) : 0.0;
        // Only the missing part is applied: 0 to 6 moves down 6, a further pressed redraw moves 0,
        // and release moves back 6.
        const float difference = drop - float(before);
        if (std::fabs(difference) > 1e-4f) child->set_position(child->position() + engine::Vec2{0, difference});
        shifts[key] = drop;
    }
    button->set_meta(std::string(PRESS_CHILDREN_META), std::move(shifts));
}

}  // namespace orvane::pixel_button_layout
