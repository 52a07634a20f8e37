// The root screen's shared style helpers: labels, the common teal pixel button, the resonance
// button, and the builders of pixel panels, bars, image regions and the equipment filter's
// arrow. Every page makes its texts and plain buttons through these.
//
// They build styles only: no state, no decisions, no models. Each builder returns a new style
// on every call, so a caller may change what it gets without touching any other control. Images
// come from the texture cache the root screen lends (loaded once per path there); a missing
// image draws as the cache's fallback.
//
// Font sizes given to _label and _style_button are design sizes: both draw them
// FONT_SIZE_BUMP larger (_display_font_size). The skins in scripts/ use sizes unchanged.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/asset_paths.hpp"
#include "engine/render/color.hpp"
#include "engine/render/pixel_image.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/style_box_texture.hpp"
#include "scripts/satchel_theme.hpp"

namespace orvane {

// The one font of the game (16 px pixel font with the Chinese the game uses).
inline constexpr std::string_view PIXEL_FONT = engine::DEFAULT_FONT_PATH;
inline constexpr int FONT_SIZE_BUMP = 5;
inline constexpr std::string_view PIXEL_PANEL_TEXTURE = "assets/ui/pixel/panel_nine.png";
inline constexpr std::string_view PIXEL_PANEL_PRESSED_TEXTURE = "assets/ui/pixel/panel_nine_pressed.png";

// The control, now letting every touch pass through it to what lies below.
template <typename T>
T* ignore_mouse(T* control) {
    control->set_mouse_filter(engine::MouseFilter::Ignore);
    return control;
}

// A button that shows only its children: no box in any state.
void clear_button_box(engine::Button& button);

class StyleHelpers {
public:
    using TextureStyle = std::shared_ptr<engine::StyleBoxTexture>;

    explicit StyleHelpers(engine::TextureCache& textures) : textures_(textures) {}

    // A design font size as drawn: font_size + FONT_SIZE_BUMP.
    static constexpr int _display_font_size(int font_size) { return font_size + FONT_SIZE_BUMP; }

    // A new, unparented label: the pixel font at the bumped size, `color`, black outline of 4.
    static std::unique_ptr<engine::Label> _label(std::string text_value, int font_size, engine::Color color);

    // The common teal pixel button, tinted by `fill` (`border` has no effect): minimum height
    // at least 56, outlined text at the bumped size, panel images per state, text centred 4 px
    // above the middle and dropping 6 px (children too) while pressed, the station's focus
    // shadow. Skinning a button again gives the same look and binds the press hook once.
    void _style_button(engine::Button& button, engine::Color fill, engine::Color border, int font_size);
    // The daily board's commission button: `_style_button` in white at `font_size`, its focus
    // a soft green glow (fill (0.65, 0.9, 0.75, 0.08), shadow alpha 0.45, size 5, corners 8).
    void _style_commission_button(engine::Button& button, int font_size);
    // The battle page's resonance button: a console button at the bumped size 14 whose text
    // sits in the middle and drops 4 px while pressed.
    void _style_resonance_button(engine::Button& button);
    // Widens the normal state's left content margin by `left`, then re-insets the button as a
    // pixel button (minimum side 20) lifted by `up`.
    void _offset_button_content(engine::Button& button, float left, float up);

    // The pixel panel of `fill`; `border`, `width` and `radius` have no effect.
    TextureStyle _panel_style(engine::Color fill, engine::Color border, int width, int radius);
    // The pixel panel: PIXEL_PANEL_TEXTURE, texture margins `margin`, content margins 14 / 10 /
    // 14 / 18, tinted.
    TextureStyle _pixel_panel_style(engine::Color tint, int margin = 28);
    // The image at `path` with all texture margins `margin`, all content margins
    // `content_margin`, tinted.
    TextureStyle _texture_style(std::string_view path, engine::Color tint, float margin, float content_margin);
    // A progress bar's background or fill: only a "_base" image keeps side bands (14 % of its
    // width, whole pixels); no content margins.
    TextureStyle _bar_style(std::string_view path, engine::Color tint);
    // A monster card's life bar: side bands of 6, no content margins (`fill` has no effect).
    TextureStyle _monster_bar_style(std::string_view path, engine::Color tint, engine::Color fill);
    // The rectangle `region` (x, y, width, height) of the image at `path`.
    engine::TextureRegion _atlas_texture(std::string_view path, engine::Rect2 region);
    // The equipment filter's 11 × 7 downward arrow in #c8ddd2, drawn in memory.
    engine::TextureRef _equipment_dropdown_arrow();
    static engine::PixelImage equipment_dropdown_arrow_image();

    // --- Satchel pieces (equipment, codex, farm and ranch screens) ------------------------------
    // The stitched frame, seam and pocket image, and the colour they are drawn in.
    static constexpr std::string_view STITCHED_FRAME = "assets/ui/satchel/stitched_frame.png";
    static constexpr engine::Color STITCHED_TINT{0.72f, 0.72f, 0.65f, 0.85f};
    // A `_label` whose outline is 1 px in its own colour darkened by 25 % (not 4 px black).
    static std::unique_ptr<engine::Label> _satchel_label(std::string text_value, int font_size,
                                                         engine::Color color = satchel_theme::INK);
    // A centred satchel label in the ink colour on the "nameplate" skin, placed at `rect`.
    engine::Label* _satchel_plate(engine::Node& parent, std::string text_value, engine::Rect2 rect, int font_size);
    // The stitched nine-patch frame (patch margins 18) at `rect`, in the stitched tint, ignoring
    // touches, nearest filtered.
    engine::Control* _satchel_frame(engine::Node& parent, engine::Rect2 rect);
    // A stitched seam (the frame image's top edge, x 24 y 1, 592 × 9) stretched over `rect`,
    // named "SatchelSeam_<x>_<y>".
    engine::Control* _satchel_seam(engine::Node& parent, engine::Rect2 rect);
    // A seam across the panel: x 48, 624 × 8 at height `y`.
    engine::Control* _satchel_divider(engine::Node& parent, float y);
    // A `_label` added to `parent`, centred and word-wrapped.
    static engine::Label* _equipment_detail_line(engine::Node& parent, std::string text_value, int font_size = 16,
                                                 engine::Color color = satchel_theme::INK);
    // The satchel's ink, #f0dfad.
    static engine::Color satchel_ink() { return engine::Color(240.0f / 255.0f, 223.0f / 255.0f, 173.0f / 255.0f); }

    engine::TextureCache& textures() const { return textures_; }

private:
    engine::TextureCache& textures_;
};

}  // namespace orvane
