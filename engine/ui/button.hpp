// A button: text and an optional icon over a style per state, pressed on release inside it.
//
// States, with their theme styles: normal, hover (pointer over it), pressed (held down with the
// pointer inside, or toggled on), hover-pressed (pressed with the pointer over it; style
// "hover_pressed", falling back to "pressed"), disabled; the "focus" style is drawn over the
// button while it holds the focus. Text colours: "font_color", "font_hover_color",
// "font_pressed_color", "font_hover_pressed_color" (falling back to the pressed colour),
// "font_disabled_color", and "font_focus_color" (used in the normal state while focused, when
// set). The content (icon, then text) sits inside the current state's content margins, so a
// pressed style with a larger top margin drops the text. The icon is tinted "icon_normal_color"
// or, while disabled, "icon_disabled_color", and scaled down to "icon_max_width" when set.
//
// A toggle button flips its pressed state on each press; set_pressed_no_signal sets it from code
// without the toggled signal. Keys never press buttons. Child controls that let the pointer
// through (Ignore) let a press anywhere on the button reach it.
#pragma once

#include "engine/ui/button_group.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/text_block.hpp"

namespace engine {

class Button : public Control {
public:
    enum class DrawMode { Normal, Hover, Pressed, HoverPressed, Disabled };

    explicit Button(std::string text = {}, std::string name = {});
    ~Button() override;
    const char* type_name() const override { return "Button"; }

    const std::string& text() const { return text_; }
    void set_text(std::string text);
    const TextureRegion& icon() const { return icon_; }
    void set_icon(TextureRegion icon);
    HAlign text_alignment() const { return align_; }
    void set_text_alignment(HAlign align);

    bool is_disabled() const { return disabled_; }
    void set_disabled(bool disabled);
    bool is_toggle_mode() const { return toggle_mode_; }
    void set_toggle_mode(bool on);
    // The toggled state (toggle buttons), or held down with the pointer inside.
    bool is_pressed() const;
    // Toggle buttons only: sets the state, emitting toggled (and unpressing the group's others).
    void set_pressed(bool pressed);
    void set_pressed_no_signal(bool pressed);
    // Joins a group (which makes the button a toggle button); null leaves it.
    void set_button_group(ButtonGroupRef group);
    const ButtonGroupRef& button_group() const { return group_; }

    DrawMode draw_mode() const;
    // The style drawn in a state, after the fallbacks.
    StyleBox* state_style(DrawMode mode) const;
    Color state_font_color(DrawMode mode) const;

    // Shorthands for the theme overrides.
    void set_font_size(int size) { add_font_size_override("font_size", size); }
    void set_style(std::string state, StyleRef style) { add_style_override(std::move(state), std::move(style)); }
    void set_font_color(std::string state_color, Color color) { add_color_override(std::move(state_color), color); }

    Signal<> pressed;
    Signal<bool> toggled;
    Signal<> button_down;
    Signal<> button_up;

    void draw(DrawContext& ctx) override;
    void gui_input(InputEvent& event) override;

protected:
    Vec2 content_minimum_size() const override;
    void theme_changed() override;
    void visibility_notification(bool own) override;
    bool takes_focus_on_click() const override { return !disabled_ && Control::takes_focus_on_click(); }
    // The content inside the state's content margins: the icon and the text.
    virtual void draw_content(DrawContext& ctx, const Rect2& content, DrawMode mode);
    virtual Vec2 content_size() const;
    TextStyle text_style() const;
    const TextLayout& text_layout() const;
    TextBlock& block() const { return block_; }

private:
    friend class ButtonGroup;
    void activate();
    void apply_pressed(bool pressed, bool signals);
    Vec2 icon_draw_size() const;

    std::string text_;
    TextureRegion icon_;
    HAlign align_ = HAlign::Center;
    bool disabled_ = false;
    bool toggle_mode_ = false;
    bool toggled_on_ = false;
    bool held_ = false;
    bool held_inside_ = false;
    ButtonGroupRef group_;
    mutable TextBlock block_;
};

}  // namespace engine
