// Pixel buttons: re-centres a button's text between its nine-patch borders (lifted a little,
// because the images carry a thicker bottom band) and moves the button's child controls down
// while the button is drawn with the pressed image, so content placed inside a button follows
// the pressed look.
//
// The press hook is bound once per button. It keeps, as the button's metadata
// PRESS_CHILDREN_META, the shift it has applied to each child (keyed by the child's instance id),
// so any number of redraws never shifts a child twice, and a child added later starts unshifted.
#pragma once

#include <string_view>

#include "engine/ui/button.hpp"
#include "engine/ui/style_box.hpp"

namespace orvane::pixel_button_layout {

// How far content drops while the button shows the pressed image.
inline constexpr float PRESS_DROP = 6.0f;
// The pressed image of the common pixel button.
inline constexpr std::string_view PRESSED_TEXTURE = "assets/ui/pixel/panel_nine_pressed.png";
inline constexpr std::string_view PRESS_CHILDREN_META = "pixel_press_children";

// Re-insets the normal, hover, pressed and disabled states (each replaced by a copy): left and
// right content margins at least `minimum_side` (from the normal state's), top and bottom
// around the normal state's middle, lifted by `up`; a pressed state drawn with PRESSED_TEXTURE
// drops by PRESS_DROP. Then binds the press hook, once.
void apply(engine::Button& button, float minimum_side = 20.0f, float up = 4.0f);

// The press hook: shifts each direct child control so it sits PRESS_DROP lower while the button
// is drawn pressed with PRESSED_TEXTURE, and where it started otherwise. Null does nothing.
void sync_children(engine::Button* button);

// True for a texture style drawn from PRESSED_TEXTURE.
bool uses_pressed_texture(const engine::StyleBox* style);

}  // namespace orvane::pixel_button_layout
