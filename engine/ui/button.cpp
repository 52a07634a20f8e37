// Buttons: states, press on release, toggles and groups, icon and text.
#include "engine/ui/button.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/draw_context.hpp"

namespace engine {

// Turns pointer input into presses and draws the style, icon and text that match the resulting
// state. gui_input() tracks a hold in held_ and held_inside_, and a release inside leads to
// activate(), which flips toggled_on_ for toggle buttons and emits the signals. draw_mode()
// condenses these flags into one state, from which the style and colours are picked. Signal
// handlers can run arbitrary code, so state is updated before emitting and the button's survival
// is checked before it is used again.
Button::Button(std::string text, std::string name) : Control(std::move(name)), text_(std::move(text)) {
    set_focus_mode(FocusMode::All);
}

Button::~Button() {
    if (group_) group_->remove(this);
}

void Button::set_text(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    update_minimum_size();
    queue_redraw();
}

void Button::set_icon(TextureRegion icon) {
    icon_ = std::move(icon);
    update_minimum_size();
    queue_redraw();
}

void Button::set_text_alignment(HAlign align) {
    align_ = align;
    queue_redraw();
}

void Button::set_disabled(bool disabled) {
    if (disabled == disabled_) return;
    disabled_ = disabled;
    if (disabled_) {
        // Dropping the hold means the release that follows is ignored: neither button_up nor
        // pressed is emitted for it.
        held_ = held_inside_ = false;
        release_focus();
    }
    queue_redraw();
}

void Button::set_toggle_mode(bool on) {
    toggle_mode_ = on;
    // The state is cleared directly, so leaving toggle mode does not emit toggled.
    if (!on) toggled_on_ = false;
    queue_redraw();
}

bool Button::is_pressed() const { return toggle_mode_ ? toggled_on_ : (held_ && held_inside_); }

void Button::set_pressed(bool pressed) {
    if (toggle_mode_) apply_pressed(pressed, true);
}

void Button::set_pressed_no_signal(bool pressed) {
    if (toggle_mode_) apply_pressed(pressed, false);
}

// Shared path for clicks, code and the group. The new state is stored first, then the others in
// the group are unpressed, and this button's toggled comes last, so listeners hear the others'
// false before this one's true. Setting the state it already has does nothing.
void Button::apply_pressed(bool pressed, bool signals) {
    if (pressed == toggled_on_) return;
    toggled_on_ = pressed;
    if (pressed && group_) group_->unpress_others(this, signals);
    queue_redraw();
    if (signals) toggled.emit_values(pressed);
}

// The old group is left before the new one is joined. Joining changes nobody's pressed state, and
// passing null leaves toggle mode on.
void Button::set_button_group(ButtonGroupRef group) {
    if (group_) group_->remove(this);
    group_ = std::move(group);
    if (group_) {
        group_->add(this);
        toggle_mode_ = true;
    }
}

Button::DrawMode Button::draw_mode() const {
    if (disabled_) return DrawMode::Disabled;
    // During a hold the tracked position decides, not the hover state. A plain button dragged off
    // its area shows Normal, while one that is toggled on shows Pressed.
    const bool over = held_ ? held_inside_ : is_hovered();
    const bool down = (toggle_mode_ && toggled_on_) || (held_ && held_inside_);
    if (down) return over ? DrawMode::HoverPressed : DrawMode::Pressed;
    return over ? DrawMode::Hover : DrawMode::Normal;
}

StyleBox* Button::state_style(DrawMode mode) const {
    StyleBox* style = nullptr;
    switch (mode) {
        case DrawMode::Normal: style = find_theme_style("normal"); break;
        case DrawMode::Hover: style = find_theme_style("hover"); break;
        case DrawMode::Pressed: style = find_theme_style("pressed"); break;
        case DrawMode::HoverPressed:
            style = find_theme_style("hover_pressed");
            if (!style) style = find_theme_style("pressed");
            break;
        case DrawMode::Disabled: style = find_theme_style("disabled"); break;
    }
    return style ? style : find_theme_style("normal");
}

Color Button::state_font_color(DrawMode mode) const {
    auto pick = [&](std::string_view name, std::string_view fallback) {
        if (const Color* c = find_theme_color(name)) return *c;
        return theme_color(fallback);
    };
    switch (mode) {
        case DrawMode::Normal:
            if (has_focus())
                if (const Color* c = find_theme_color("font_focus_color")) return *c;
            return theme_color("font_color");
        case DrawMode::Hover: return pick("font_hover_color", "font_color");
        case DrawMode::Pressed: return pick("font_pressed_color", "font_color");
        case DrawMode::HoverPressed:
            // Falls back in two stages: the hover-pressed colour, then the pressed colour, then
            // the plain font colour.
            if (const Color* c = find_theme_color("font_hover_pressed_color")) return *c;
            return pick("font_pressed_color", "font_color");
        case DrawMode::Disabled: return pick("font_disabled_color", "font_color");
    }
    return theme_color("font_color");
}

TextStyle Button::text_style() const {
    TextStyle s;
    s.font_size = theme_font_size("font_size", 16);
    s.bold = theme_constant("font_bold", 0) != 0;
    s.outline = std::max(0, theme_constant("outline_size", 0));
    return s;
}

const TextLayout& Button::text_layout() const { return block_.layout(fonts(), text_, text_style()); }

Vec2 Button::icon_draw_size() const {
    if (!icon_) return {};
    Vec2 s = icon_.size();
    const int max_width = theme_constant("icon_max_width", 0);
    // Scales both axes by the same factor: a 64x32 icon with a maximum width of 32 becomes 32x16.
    // Smaller icons are never enlarged.
    if (max_width > 0 && s.x > float(max_width)) s = s * (float(max_width) / s.x);
    return s;
}

Vec2 Button::content_size() const {
    const TextLayout& layout = text_layout();
    const bool has_text = !text_.empty();
    const Vec2 icon = icon_draw_size();
    const float gap = (has_text && icon_) ? float(theme_constant("h_separation", 4)) : 0.0f;
    return {icon.x + gap + (has_text ? layout.width : 0.0f),
            std::max(icon.y, has_text ? layout.height : 0.0f)};
}

Vec2 Button::content_minimum_size() const {
    Vec2 m = content_size();
    // Measured with the Normal style whatever the current state, so hovering or pressing does not
    // change the minimum size and disturb the surrounding layout.
    if (StyleBox* style = state_style(DrawMode::Normal)) m += style->minimum_size();
    return m;
}

void Button::theme_changed() { block_.invalidate(); }

void Button::visibility_notification(bool own) {
    Control::visibility_notification(own);
    // A button hidden in mid-press forgets the hold, so it does not reappear looking pressed.
    if (!is_visible_in_tree()) held_ = held_inside_ = false;
}

void Button::draw(DrawContext& ctx) {
    const DrawMode mode = draw_mode();
    const Rect2 whole({0, 0}, size());
    Rect2 content = whole;
    if (StyleBox* style = state_style(mode)) {
        style->draw(ctx, whole);
        content = style->content_rect(whole);
    }
    draw_content(ctx, content, mode);
    if (has_focus())
        if (StyleBox* focus = find_theme_style("focus")) focus->draw(ctx, whole);
}

void Button::draw_content(DrawContext& ctx, const Rect2& content, DrawMode mode) {
    const bool has_text = !text_.empty();
    const Vec2 icon = icon_draw_size();
    const Vec2 group = content_size();
    float x = content.position.x;
    // Floored to keep the content on whole pixels: 15 spare pixels shift it by 7.
    if (align_ == HAlign::Center) x += std::floor((content.size.x - group.x) * 0.5f);
    if (align_ == HAlign::Right) x += content.size.x - group.x;
    if (icon_) {
        const Color tint = mode == DrawMode::Disabled ? theme_color("icon_disabled_color")
                                                      : theme_color("icon_normal_color");
        const float y = content.position.y + std::floor((content.size.y - icon.y) * 0.5f);
        ctx.texture(icon_, Rect2(x, y, icon.x, icon.y), tint);
        x += icon.x + (has_text ? float(theme_constant("h_separation", 4)) : 0.0f);
    }
    if (!has_text) return;
    // Called for its effect on block_, which must hold the layout for the current text and style
    // before it is drawn.
    text_layout();
    block_.draw(ctx, Rect2(x, content.position.y, content.end().x - x, content.size.y), HAlign::Left,
                VAlign::Center, state_font_color(mode), theme_color("font_outline_color", Color::black()));
}

void Button::activate() {
    // Handlers of toggled or pressed may destroy the button, so members are read again only after
    // checking this reference.
    NodeRef<Button> self(this);
    if (toggle_mode_) {
        // In an exclusive group a click on the pressed button ends here, without toggled or
        // pressed, unless allow_unpress is set.
        if (group_ && toggled_on_ && !group_->allow_unpress) return;
        apply_pressed(!toggled_on_, true);
    }
    if (!self) return;
    pressed.emit();
    if (self && group_) group_->pressed.emit_values(this);
}

void Button::gui_input(InputEvent& event) {
    using Type = InputEvent::Type;
    NodeRef<Button> alive(this);
    Control::gui_input(event);
    if (!alive || event.handled) return;
    switch (event.type) {
        case Type::PointerPress:
            if (disabled_) return;
            held_ = held_inside_ = true;
            event.handled = true;
            queue_redraw();
            button_down.emit();
            break;
        case Type::PointerMotion:
            if (!held_) return;
            // Redraws only when the pointer crosses the edge. Moving back inside before the
            // release restores the press.
            if (bool inside = has_local_point(event.local); inside != held_inside_) {
                held_inside_ = inside;
                queue_redraw();
            }
            event.handled = true;
            break;
        case Type::PointerRelease: {
            if (!held_) return;
            const bool inside = has_local_point(event.local);
            // The hold ends before button_up, so its handlers already see the button as released;
            // inside was saved for the decision below.
            held_ = held_inside_ = false;
            event.handled = true;
            queue_redraw();
            NodeRef<Button> self(this);
            button_up.emit();
            // Tested after button_up because a handler may have destroyed or disabled the button,
            // and either one cancels the press.
            if (self && inside && !disabled_) activate();
            break;
        }
        case Type::Wheel:
        case Type::Key: break;
    }
}

}  // namespace engine
