// A toggle button with a check image left of its text. The images are theme icons (type
// "CheckBox", falling back to "Button" for everything else): "checked", "unchecked",
// "checked_disabled", "unchecked_disabled"; replace them per control with add_icon_override.
// Without images a small box is drawn. The state styles are empty by default, so only the image
// shows the state unless the styles are set (a rune shows its "pressed" style while checked).
#pragma once

#include "engine/ui/button.hpp"

namespace engine {

class CheckBox : public Button {
public:
    explicit CheckBox(std::string text = {}, std::string name = {});
    const char* type_name() const override { return "CheckBox"; }
    const char* theme_fallback_type() const override { return "Button"; }

    // The image shown in the current state, or null when none is set.
    const TextureRegion* check_icon() const;

protected:
    void draw_content(DrawContext& ctx, const Rect2& content, DrawMode mode) override;
    Vec2 content_size() const override;

private:
    Vec2 check_size() const;
};

}  // namespace engine
