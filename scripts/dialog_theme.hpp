// The dialog skin: the shell of centred dialogs with a title plate, their choice cards and their
// confirm button, built on the battle console's images and the satchel's focus glow.
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/texture_cache.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/style_box_texture.hpp"

namespace orvane::dialog_theme {

inline constexpr std::string_view CARD = "assets/ui/dialogs/card.png";
inline constexpr std::string_view CARD_SELECTED = "assets/ui/dialogs/card_selected.png";
inline constexpr float SHELL_WIDTH = 636;

// "shell" (the console header image, content 32), "title" (vitals, content 24 / 14), "details"
// (vitals, content 24, tiled vertically) or any other kind (vitals, content 24).
std::shared_ptr<engine::StyleBoxTexture> panel(engine::TextureCache& textures, std::string_view kind = "shell");

// Skins `button` as a choice card, selected or not: card images in every state with their
// tints, and a cyan focus glow. Font and text are left alone; skin again when the choice moves.
void choice(engine::TextureCache& textures, engine::Button& button, bool selected);

// A console button at `font_size` whose minimum size becomes exactly 340 × 72.
void confirm(engine::TextureCache& textures, engine::Button& button, int font_size);

// Builds a dialog in `parent`: a shell named `dialog_name`, 636 wide and as tall as its rows,
// kept centred at whole pixels as it or the parent changes size; in it a column (14 px apart)
// whose first row is the "DialogTitle" plate holding `title` centred. Returns the column.
engine::VBox* create(engine::TextureCache& textures, engine::Control& parent, std::unique_ptr<engine::Control> title,
                     std::string_view dialog_name = "Dialog");

}  // namespace orvane::dialog_theme
