// The kit that builds the root screen's overlays (framed modals, full-screen shop, picker and
// satchel pages) and the small skinned pieces inside them, plus the sheet-sprite builders the
// world pages share. It only builds: no model changes, no saves, no sounds but the shop page's.
//
// Every overlay builder returns null, and does nothing at all, while the overlay layer already
// holds a dialog; callers stop silently then. Each builder adds exactly one child to the layer:
// a shade over the whole view that takes every touch and holds the page or panel.
//
// Font sizes are design sizes (drawn FONT_SIZE_BUMP larger), as everywhere in the root screen.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/color.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/ui/animated_sprite.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/main/style_helpers.hpp"
#include "scripts/satchel_theme.hpp"

namespace orvane {

class Main;

class PageKit {
public:
    PageKit(Main& main, engine::TextureCache& textures);

    // --- Overlay builders (null while an overlay is open) -------------------------------------
    // A framed modal panel at `position` with `size`, its title first; returns its content column.
    engine::VBox* _begin_ranch_modal(const std::string& panel_name, const std::string& title_text,
                                              engine::Vec2 panel_position, engine::Vec2 panel_size);
    // Appends the modal's close button (closes the overlay with its confirm sound).
    void _add_ranch_modal_close(engine::VBox& content, const std::string& text_value = "返回牧场");
    // A full-screen shop page with a coin box; plays "ranch_open".
    engine::Control* _ranch_shop_page(const std::string& node_name, const std::string& title_text,
                                      const std::string& background_name);
    // A full-screen picker page with its return button at the bottom.
    engine::Control* _picker_page(const std::string& node_name, const std::string& title_text,
                                  const std::string& background_name, const std::string& close_text);
    // A full-screen satchel page with its footer and "返回".
    engine::Control* _inventory_satchel(const std::string& title_text, const std::string& panel_name,
                                        const std::string& footer);

    // --- Pieces (never refuse) ----------------------------------------------------------------
    std::unique_ptr<engine::PanelContainer> _inventory_pocket();
    // The used (non-transparent) rectangle of the image, fitted into `dimensions`.
    std::unique_ptr<engine::TextureRect> _inventory_icon(std::string_view path, engine::Vec2 dimensions);
    engine::Control* _merchant_backing(engine::Node& parent, engine::Rect2 rect, const std::string& node_name);
    engine::Label* _merchant_copy(engine::Node& parent, std::string value, engine::Rect2 rect, int font_size,
                                  const std::string& node_name = {}, engine::Color color = satchel_theme::INK);
    void _picker_tile(engine::Button& button);
    void _picker_button_padding(engine::Button& button);

    // --- Sheet sprites ------------------------------------------------------------------------
    // One looping animation "idle" of `count` frames of `frame_size` from row `row`, from frame 0.
    std::unique_ptr<engine::AnimatedSprite> _npc_sheet_sprite(std::string_view path, engine::Vec2 frame_size, int row,
                                                              int count, double fps);
    // The same from row 0, starting at `start_frame` modulo `count` (taken non-negative).
    std::unique_ptr<engine::AnimatedSprite> _animated_sheet_sprite(std::string_view path, engine::Vec2 frame_size,
                                                                   int count, double fps, int start_frame = 0);

    StyleHelpers& styles() { return styles_; }
    engine::TextureCache& textures() const { return textures_; }

private:
    // No overlay layer yet, or a dialog already on it.
    bool _refuses() const;
    // The layer starts stopping touches and takes one full-view shade of `color`.
    engine::ColorRect* _open_shade(engine::Color color, const char* name);
    // A shade holding a 720 x 1280 page named `node_name` over a stretched background image.
    engine::Control* _full_page(engine::Color shade_color, const std::string& node_name, std::string_view background,
                                const char* background_name);
    // A satchel-skinned button of `kind` at the design size `font_size`, placed on the page.
    engine::Button* _page_button(engine::Control& page, const std::string& text, const std::string& name,
                                 engine::Rect2 rect, std::string_view kind, int font_size);

    Main& main_;
    engine::TextureCache& textures_;
    StyleHelpers styles_;
};

}  // namespace orvane
