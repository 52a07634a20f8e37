/*
 * Assembles overlays on the root screen's overlay layer and the skinned parts that callers place
 * inside them. An overlay builder first asks whether it may open, then lays a shade, then a panel
 * or a page with its background, and returns the node the caller goes on filling. Closing is left
 * to Main: the return and close buttons call its _clear_overlay, and the kit keeps no pointer to
 * what it built. The parts come either already attached to a parent, as a borrowed pointer, or
 * detached in a unique_ptr that the caller must add to the tree.
 */
#include "scripts/main/page_kit.hpp"

#include <array>
#include <cstdio>
#include <utility>

#include "engine/ui/color_rect.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/sprite_frames.hpp"
#include "engine/ui/style_box_texture.hpp"
#include "scripts/main/main.hpp"
#include "scripts/purification_theme.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

constexpr std::string_view SATCHEL_BACKGROUND = "assets/ui/satchel/background.png";
constexpr std::string_view ORDER_PANEL = "assets/ui/merchant/order_panel.png";

const Color MODAL_SHADE = Color::rgb(0.01f, 0.02f, 0.025f, 0.82f);
const Color MODAL_FRAME_TINT = Color::hex("#203f42fa");
const Color MODAL_TITLE = Color::hex("#fff1c8");
// The page shades are opaque, while MODAL_SHADE with its alpha of 0.82 lets some of the scene
// through. Behind a page, a transparent spot in the background image therefore shows the shade and
// not the world.
const Color PAGE_SHADE = Color::hex("#100b07");
const Color SATCHEL_SHADE = Color::hex("#080906");

// Panels of the station and its unlock, framed in the workshop's enamel instead of the pixel panel.
constexpr std::array<std::string_view, 5> ENAMEL_PANELS = {"FourthSceneUnlock", "BattleSupplyInfo",
                                                           "PurificationWorkerPicker", "PurificationActionResult",
                                                           "LeavePurificationAction"};

// The match is exact, so a panel renamed at its caller but not in ENAMEL_PANELS falls back to the
// pixel frame without any error.
bool framed_in_enamel(const std::string& panel_name) {
    for (std::string_view name : ENAMEL_PANELS)
        if (name == panel_name) return true;
    return false;
}

// Needed where a size goes straight to satchel_theme::apply. The label builders of StyleHelpers
// are given the design size as it is, so bumping it for them too would enlarge the text twice.
constexpr int bumped(int font_size) { return StyleHelpers::_display_font_size(font_size); }

}  // namespace

// Both references are kept for the kit's whole life, so Main and the texture cache must outlive
// it.
PageKit::PageKit(Main& main, engine::TextureCache& textures) : main_(main), textures_(textures), styles_(textures) {}

// --- Overlay builders ----------------------------------------------------------------------

engine::ColorRect* PageKit::_open_shade(Color color, const char* name) {
    // The layer is dereferenced without a check here, so a builder has to pass _refuses before it
    // comes this far.
    main_.overlay_layer->set_mouse_filter(engine::MouseFilter::Stop);
    auto* shade = main_.overlay_layer->add_child(std::make_unique<engine::ColorRect>(color, name));
    shade->set_rect(Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));
    shade->set_mouse_filter(engine::MouseFilter::Stop);
    return shade;
}

// The order matters: overlay_open is asked only once the layer is known to exist.
bool PageKit::_refuses() const { return !main_.overlay_layer || main_.overlay_open(); }

engine::Control* PageKit::_full_page(Color shade_color, const std::string& node_name, std::string_view background,
                                     const char* background_name) {
    // The image goes in as the page's first child, so whatever callers add later lies over it. It
    // ignores the pointer, which leaves touches on the picture to the page and the shade behind
    // it.
    engine::ColorRect* shade = _open_shade(shade_color, "PageShade");
    auto* page = shade->add_child(std::make_unique<engine::Control>(node_name));
    page->set_rect(Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));
    page->set_mouse_filter(engine::MouseFilter::Pass);
    auto* image =
        page->add_child(std::make_unique<engine::TextureRect>(engine::TextureRegion(textures_.load(background)),
                                                              background_name ? background_name : ""));
    image->set_stretch_mode(engine::StretchMode::Scale);
    image->set_mouse_filter(engine::MouseFilter::Ignore);
    image->set_rect(Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));
    return page;
}

engine::Button* PageKit::_page_button(engine::Control& page, const std::string& text, const std::string& name,
                                      Rect2 rect, std::string_view kind, int font_size) {
    auto* button = page.add_child(std::make_unique<engine::Button>(text, name));
    // The theme sets the button's state styles, so _picker_button_padding, which edits those
    // styles, has to run after this method.
    satchel_theme::apply(textures_, *button, bumped(font_size), kind);
    button->set_rect(rect);
    return button;
}

engine::VBox* PageKit::_begin_ranch_modal(const std::string& panel_name, const std::string& title_text,
                                          Vec2 panel_position, Vec2 panel_size) {
    // Refusing before anything is created means a null result leaves the layer untouched. Callers
    // must test for it before adding rows.
    if (_refuses()) return nullptr;
    engine::ColorRect* shade = _open_shade(MODAL_SHADE, "ModalShade");
    auto* panel = shade->add_child(std::make_unique<engine::PanelContainer>(panel_name));
    std::shared_ptr<engine::StyleBox> frame;
    if (framed_in_enamel(panel_name)) frame = purification_theme::material(textures_, 0);
    else frame = styles_._pixel_panel_style(MODAL_FRAME_TINT, 30);
    // These margins apply to either frame and replace what the style came with, including the 30
    // passed for the pixel panel. A panel of 600 x 700 keeps 544 x 652 for its content.
    frame->set_content_margin(engine::SIDE_LEFT, 28);
    frame->set_content_margin(engine::SIDE_RIGHT, 28);
    frame->set_content_margin(engine::SIDE_TOP, 24);
    frame->set_content_margin(engine::SIDE_BOTTOM, 24);
    panel->set_panel_style(std::move(frame));
    panel->set_rect(Rect2(panel_position, panel_size));

    auto* content = panel->add_child(std::make_unique<engine::VBox>("ModalContent"));
    // Rows shorter than the panel gather around its middle, title included, so adding a row shifts
    // the ones already there.
    content->set_alignment(engine::BoxAlignment::Center);
    content->set_separation(12);
    auto title = StyleHelpers::_label(title_text, 27, MODAL_TITLE);
    title->set_name("ModalTitle");
    title->set_h_align(engine::HAlign::Center);
    content->add_child(std::move(title));
    return content;
}

void PageKit::_add_ranch_modal_close(engine::VBox& content, const std::string& text_value) {
    auto* button = content.add_child(std::make_unique<engine::Button>(text_value, "ModalClose"));
    button->set_custom_minimum_size({190, 52});
    button->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    styles_._style_button(*button, Color::white(), Color::white(), 15);
    // Capturing the local reference m by reference binds the lambda to the Main object itself, not
    // to this stack frame, so the handler still works after the method has returned. It holds
    // neither the kit nor the content column.
    Main& m = main_;
    button->pressed.connect(m, [&m] { m._clear_overlay(); });
}

engine::Control* PageKit::_ranch_shop_page(const std::string& node_name, const std::string& title_text,
                                           const std::string& background_name) {
    if (_refuses()) return nullptr;
    // Played after the refusal test, so a press while another dialog is up stays silent.
    main_._play_sfx("ranch_open");
    // The argument is a bare file name: "feed" would load assets/ui/ranch_shops/feed.png.
    engine::Control* page = _full_page(PAGE_SHADE, node_name, "assets/ui/ranch_shops/" + background_name + ".png",
                                       "RanchShopBackground");
    styles_._satchel_plate(*page, title_text, Rect2(170, 36, 340, 80), 36);

    // The coin box: an empty plate holding the coin and the wallet's count, read once.
    styles_._satchel_plate(*page, "", Rect2(530, 44, 166, 64), 24)->set_name("RanchShopCoinBox");
    // The coin is centred on the plate's height: the plate spans 44 to 108 and the coin 60 to 92,
    // both around 76. The count starts at 584, 4 past the coin's right edge at 580, so moving one
    // of the three rectangles means moving the others.
    std::unique_ptr<engine::TextureRect> coin = _inventory_icon(Main::COIN_ICON_PATH, {32, 32});
    coin->set_name("RanchShopCoinIcon");
    page->add_child(std::move(coin))->set_rect(Rect2(548, 60, 32, 32));
    // Without a cultivation model the box shows 0. The label holds plain text, so code that
    // changes the coins while the page stands must set it again or rebuild the page.
    const std::int64_t coins = main_.cultivation ? main_.cultivation->coins : 0;
    engine::Label* count =
        _merchant_copy(*page, std::to_string(coins), Rect2(584, 44, 100, 64), 23, "RanchShopCoins");
    count->set_v_align(engine::VAlign::Center);

    engine::Button* back =
        _page_button(*page, "返回牧场", "RanchShopReturn", Rect2(80, 1176, 560, 68), "button_brown", 28);
    _picker_button_padding(*back);
    Main& m = main_;
    back->pressed.connect(m, [&m] { m._clear_overlay(); });
    return page;
}

engine::Control* PageKit::_picker_page(const std::string& node_name, const std::string& title_text,
                                       const std::string& background_name, const std::string& close_text) {
    // Same refusal rule as the shop page, but no sound is played here; a caller that wants one
    // plays it after a non-null result.
    if (_refuses()) return nullptr;
    engine::Control* page =
        _full_page(PAGE_SHADE, node_name, "assets/ui/pickers/" + background_name + ".png", "PickerBackground");
    styles_._satchel_plate(*page, title_text, Rect2(150, 40, 420, 84), 38);
    engine::Button* back =
        _page_button(*page, close_text, "PickerReturn", Rect2(152, 1156, 416, 92), "button_brown", 28);
    _picker_button_padding(*back);
    Main& m = main_;
    back->pressed.connect(m, [&m] { m._clear_overlay(); });
    return page;
}

engine::Control* PageKit::_inventory_satchel(const std::string& title_text, const std::string& panel_name,
                                             const std::string& footer) {
    if (_refuses()) return nullptr;
    engine::Control* page = _full_page(SATCHEL_SHADE, panel_name, SATCHEL_BACKGROUND, "SatchelBackground");
    // The lookup depends on the name given to _full_page just above; the two strings must change
    // together, as the result is used unchecked.
    page->find_child("SatchelBackground", false)->set_texture_filter(engine::TextureFilter::Nearest);
    styles_._satchel_plate(*page, title_text, Rect2(150, 44, 340, 80), 36);

    auto line = StyleHelpers::_satchel_label(footer, 19);
    line->set_name("SatchelFooter");
    line->set_h_align(engine::HAlign::Center);
    line->set_v_align(engine::VAlign::Center);
    page->add_child(std::move(line))->set_rect(Rect2(180, 1196, 360, 44));
    // The seams flank the footer symmetrically: the left one ends at 168, 12 before the label's
    // 180, and the right one starts at 552, 12 after its end at 540.
    styles_._satchel_seam(*page, Rect2(114, 1215, 54, 7));
    styles_._satchel_seam(*page, Rect2(552, 1215, 54, 7));

    engine::Button* back = _page_button(*page, "返回", "InventoryReturn", Rect2(556, 46, 134, 76), "nameplate", 25);
    Main& m = main_;
    back->pressed.connect(m, [&m] {
        // The block is tested at each press, not when the page is built. A press during it does
        // nothing and the satchel stays open, ready for the next one.
        if (!m._backpack_click_is_blocked()) m._clear_overlay();
    });
    return page;
}

// --- Pieces --------------------------------------------------------------------------------

std::unique_ptr<engine::PanelContainer> PageKit::_inventory_pocket() {
    // A new style is made for each pocket, so a caller may retint or pad one without changing the
    // others.
    auto style = std::make_shared<engine::StyleBoxTexture>(engine::TextureRegion(textures_.load(StyleHelpers::STITCHED_FRAME)));
    style->set_texture_margin_all(18);
    style->set_content_margin_all(18);
    style->set_tint(StyleHelpers::STITCHED_TINT);
    auto pocket = std::make_unique<engine::PanelContainer>();
    pocket->set_panel_style(std::move(style));
    return pocket;
}

std::unique_ptr<engine::TextureRect> PageKit::_inventory_icon(std::string_view path, Vec2 dimensions) {
    auto icon = std::make_unique<engine::TextureRect>(
        engine::TextureCache::trimmed(engine::TextureRegion(textures_.load(path))));
    // The dimensions are a box, not the drawn size, since the aspect ratio is kept. A trimmed
    // image of 16 x 32 in a 32 x 32 box is drawn 16 wide with 8 free on either side.
    icon->set_custom_minimum_size(dimensions);
    icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    icon->set_texture_filter(engine::TextureFilter::Nearest);
    icon->set_mouse_filter(engine::MouseFilter::Ignore);
    return icon;
}

engine::Control* PageKit::_merchant_backing(engine::Node& parent, Rect2 rect, const std::string& node_name) {
    auto style = std::make_shared<engine::StyleBoxTexture>(engine::TextureRegion(textures_.load(ORDER_PANEL)));
    style->set_texture_margin_all(20);
    auto* backing = parent.add_child(std::make_unique<engine::Panel>(node_name));
    backing->set_panel_style(std::move(style));
    backing->set_texture_filter(engine::TextureFilter::Nearest);
    // Purely a backdrop: presses on it are left to the controls around it. Copy meant to be read
    // on it has to be added to the parent afterwards.
    backing->set_mouse_filter(engine::MouseFilter::Ignore);
    backing->set_rect(rect);
    return backing;
}

engine::Label* PageKit::_merchant_copy(engine::Node& parent, std::string value, Rect2 rect, int font_size,
                                       const std::string& node_name, Color color) {
    auto label = StyleHelpers::_satchel_label(std::move(value), font_size, color);
    // With no node_name the label keeps the name it was built with, so give one whenever the label
    // must be found again later.
    if (!node_name.empty()) label->set_name(node_name);
    engine::Label* placed = parent.add_child(std::move(label));
    placed->set_rect(rect);
    return placed;
}

void PageKit::_picker_tile(engine::Button& button) {
    const std::pair<const char*, Color> states[] = {{"normal", Color::rgb(1.0f, 1.0f, 1.0f)},
                                                    {"hover", Color::rgb(1.15f, 1.12f, 1.05f)},
                                                    {"pressed", Color::rgb(0.8f, 0.8f, 0.8f)},
                                                    {"disabled", Color::rgb(0.55f, 0.55f, 0.55f)}};
    for (const auto& [state, tint] : states) {
        // Each state owns a style object although the image is the same, because the tint sits on
        // the style; one shared object would show the last tint in every state. A channel of 0.5
        // becomes 0.575 under the hover red, 0.4 when pressed and 0.275 when disabled.
        auto style = std::make_shared<engine::StyleBoxTexture>(engine::TextureRegion(textures_.load(ORDER_PANEL)));
        style->set_texture_margin_all(20);
        style->set_content_margin_all(18);
        style->set_tint(tint);
        button.set_style(state, std::move(style));
    }
    // Focus is no entry of the table above, since it takes the satchel theme's own style instead
    // of a tinted panel.
    button.set_style("focus", satchel_theme::focus());
    button.set_texture_filter(engine::TextureFilter::Nearest);
}

void PageKit::_picker_button_padding(engine::Button& button) {
    // Copies, so a style shared with another control keeps its margins.
    for (const char* state : {"normal", "hover", "pressed", "disabled"}) {
        const engine::StyleRef current = button.style_override(state);
        // A state without its own style is left alone, so a button that has not been themed yet
        // passes through unchanged.
        if (!current) continue;
        engine::StyleRef copy = current->duplicate();
        // The bottom margin is 8 larger than the top one, which lifts the middle of the text area
        // 4 above the middle of the button.
        copy->set_content_margin(engine::SIDE_TOP, 24);
        copy->set_content_margin(engine::SIDE_BOTTOM, 32);
        button.set_style(state, std::move(copy));
    }
}

// --- Sheet sprites -------------------------------------------------------------------------

std::unique_ptr<engine::AnimatedSprite> PageKit::_npc_sheet_sprite(std::string_view path, Vec2 frame_size, int row,
                                                                   int count, double fps) {
    const engine::TextureRef sheet = textures_.load(path);
    auto frames = std::make_shared<engine::SpriteFrames>();
    frames->add_animation("idle", fps, true);
    for (int i = 0; i < count; ++i) {
        // Frames run left to right along one row. With frames of 32 x 48, row 2 and i = 3, the
        // region starts at (96, 96). Nothing is clamped to the sheet, so the caller must pass a
        // row and a count that the image really holds.
        frames->add_frame("idle", engine::TextureRegion(sheet, Rect2(float(i) * frame_size.x, float(row) * frame_size.y,
                                                                     frame_size.x, frame_size.y)));
    }
    auto sprite = std::make_unique<engine::AnimatedSprite>();
    sprite->set_sprite_frames(std::move(frames));
    sprite->set_texture_filter(engine::TextureFilter::Nearest);
    sprite->play("idle");
    return sprite;
}

std::unique_ptr<engine::AnimatedSprite> PageKit::_animated_sheet_sprite(std::string_view path, Vec2 frame_size,
                                                                        int count, double fps, int start_frame) {
    std::unique_ptr<engine::AnimatedSprite> sprite = _npc_sheet_sprite(path, frame_size, 0, count, fps);
    // The remainder of a negative number is negative in C++, hence the added count: with 4 frames,
    // -1 gives -1, then 3, and stays 3, while 6 gives 2, then 6, then 2 again. The test on count
    // prevents a division by zero and leaves an empty animation as it is.
    if (count > 0) sprite->set_frame(((start_frame % count) + count) % count);
    return sprite;
}

}  // namespace orvane
