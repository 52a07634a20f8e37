// The town's widget kit: labels and the teal pixel button, nine-patch and flat styles, the two
// modal frames (a centred panel, a dialogue bar along the bottom), action rows and buttons, the
// portrait row, the beaver sprites, the red-hat's polygon hat, animated sheets and atlas regions.
//
// Ownership: `_label`, `_modal_button`, `_small_button` and `_portrait_row` hand back a new node
// that has no parent yet; the caller places it (`_adopt(parent, node)`). Every builder that
// returns a raw pointer has already placed its node in the tree.
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/ui/color_rect.hpp"
#include "engine/ui/panel_container.hpp"
#include "engine/ui/polygon.hpp"
#include "scripts/beaver_db.hpp"
#include "scripts/beaver_idle_sprite.hpp"
#include "scripts/beaver_town_view.hpp"
#include "scripts/pixel_button_layout.hpp"
#include "scripts/purification_theme.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

// Added to every size given to _label and _style_button, so callers pass the smaller nominal size:
// a title asked for at 26 is set at 31.
constexpr int FONT_BUMP = 5;
// Size of one cell in a beaver sheet. Cells sit edge to edge, so column 3 of row 2 starts at (288,
// 160).
constexpr Vec2 BEAVER_FRAME = {96, 80};

// Multiplied by the caller's tint in _style_button, so a white tint leaves this colour as it is.
// The ink colours are not tinted.
const Color BUTTON_BASE = Color::hex("#5e8f94");
const Color BUTTON_DISABLED_BASE = Color::hex("#3d5557");
const Color BUTTON_INK = Color::hex("#fff1c8");
const Color BUTTON_DISABLED_INK = Color::hex("#778c86");
const Color DIALOG_TINT = Color::hex("#27484b").with_alpha(0.97f);  // nearly opaque
const Color TITLE_INK = Color::hex("#fff1c8");
const Color IDENTITY_INK = Color::hex("#dce5cf");
// The centred panel darkens the town more than the dialogue bar does: 0.84 opacity here against
// 0.64 for BAR_SHADE.
const Color SHADE = Color(0.01f, 0.02f, 0.025f, 0.84f);
const Color BAR_SHADE = Color(0.01f, 0.02f, 0.025f, 0.64f);
// Spans x 24 to 696 and y 970 to 1256. The side margins set in _begin_dialogue_bar leave 552 of
// the width for content, and _portrait_row needs 548 of that, so a narrower bar would squeeze the
// row.
const Rect2 DIALOGUE_BAR_RECT(24, 970, 672, 286);
// Matched against the whole title in _begin_dialogue_bar, so a caller that changes its wording
// must change it here too or the title loses its extra height.
constexpr std::string_view STORY_TITLE = "狸宝的故事";

// One filled polygon of the hat. The colour is a hex string that is parsed each time a hat is
// built, and the points are unscaled, with negative y towards the pompom.
struct HatShape {
    const char* color;
    std::vector<Vec2> points;
};

// Drawn in this order, back to front, in the hat's own coordinates.
const HatShape HAT_SHAPES[] = {
    {"#6f1820", {{-15, 6}, {-13, -2}, {-7, -9}, {5, -10}, {14, -4}, {16, 6}}},  // crown outline
    {"#e43b3f", {{-12, 5}, {-10, -1}, {-5, -7}, {4, -8}, {11, -3}, {13, 5}}},    // crown
    {"#6f1820", {{-19, 5}, {19, 5}, {19, 11}, {-19, 11}}},                       // brim outline
    {"#ff5550", {{-17, 7}, {17, 7}, {17, 9}, {-17, 9}}},                         // brim
    {"#ff5550", {{-8, -12}, {-4, -16}, {1, -15}, {3, -10}, {-2, -7}, {-7, -8}}}, // pompom
};

// The index is the row read from the sheet and the text becomes the end of the animation name, so
// row 1 plays as "walk_left". Reordering the entries would pair names with the wrong rows.
constexpr const char* WALK_DIRECTIONS[] = {"down", "left", "up", "right"};  // the sheet's rows

// Appends the first `count` cells of one row, left to right, to an animation that the caller has
// already added. The row must hold at least that many cells.
void add_frames(engine::SpriteFrames& frames, const std::string& animation, const engine::TextureRef& sheet, int row,
                int count) {
    for (int n = 0; n < count; ++n) {
        frames.add_frame(animation, engine::TextureRegion(sheet, Rect2(BEAVER_FRAME.x * float(n),
                                                                       BEAVER_FRAME.y * float(row), BEAVER_FRAME.x,
                                                                       BEAVER_FRAME.y)));
    }
}

}  // namespace

// --- Text and styles --------------------------------------------------------------------------

std::unique_ptr<engine::Label> BeaverTownView::_label(const std::string& text_value, int font_size,
                                                      engine::Color color) {
    // The outline comes from the root screen's theme.
    auto label = std::make_unique<engine::Label>(text_value);
    // The size passed in is the nominal one; FONT_BUMP is added here, so callers must not add it
    // themselves.
    label->set_font_size(font_size + FONT_BUMP);
    label->set_font_color(color);
    return label;
}

// Expects the button's minimum size to be set already: it keeps the width and only raises the
// height to at least 56. A 66 high dialog button stays at 66, while one with no minimum becomes
// 56.
void BeaverTownView::_style_button(engine::Button& button, engine::Color tint, int font_size) {
    const Vec2 min = button.custom_minimum_size();
    button.set_custom_minimum_size({min.x, std::max(min.y, 56.0f)});
    button.set_font_size(font_size + FONT_BUMP);
    // The enabled states share one ink, so hovering or pressing changes the panel behind the text
    // and not the text itself.
    for (const char* state : {"font_color", "font_hover_color", "font_pressed_color", "font_hover_pressed_color",
                              "font_focus_color"}) {
        button.set_font_color(state, BUTTON_INK);
    }
    button.set_font_color("font_disabled_color", BUTTON_DISABLED_INK);

    const Color base = BUTTON_BASE * tint;
    button.set_style("normal", _texture_style(PANEL_NINE, base, 28, 14));
    button.set_style("hover", _texture_style(PANEL_NINE, base.lightened(0.12f), 28, 14));
    // Pressing swaps in a different texture as well as a darker tint; hover and disabled differ
    // from normal by tint alone.
    button.set_style("pressed", _texture_style(PANEL_NINE_PRESSED, base.darkened(0.08f), 28, 14));
    button.set_style("disabled", _texture_style(PANEL_NINE, BUTTON_DISABLED_BASE * tint, 28, 14));
    pixel_button_layout::apply(button, 20.0f, 4.0f);
    button.set_style("focus", purification_theme::focus_shadow());
}

// Same nine-patch as an unpressed button, with the content margin fixed at 14 and the texture
// margin left to the caller.
std::shared_ptr<engine::StyleBoxTexture> BeaverTownView::_pixel_style(engine::Color tint, int margin) {
    return _texture_style(PANEL_NINE, tint, margin, 14);
}

// Builds a new style object on each call, so a caller may go on to change its margins, as both
// modal frames do, without altering another widget. `margin` is the border cut from the texture;
// `content_margin` is the space kept around what goes inside.
std::shared_ptr<engine::StyleBoxTexture> BeaverTownView::_texture_style(std::string_view path, engine::Color tint,
                                                                        int margin, int content_margin) {
    auto style = std::make_shared<engine::StyleBoxTexture>(engine::TextureRegion(textures_.load(path)));
    style->set_texture_margin_all(float(margin));
    style->set_content_margin_all(float(content_margin));
    // Edges and centre repeat instead of stretching, which keeps the texture's pixels the same
    // size on a panel of any width.
    style->set_axis_stretch(engine::AxisStretch::Tile, engine::AxisStretch::Tile);
    style->set_tint(tint);
    return style;
}

// Plain fill with an equal border on all four sides, for places that need no texture.
std::shared_ptr<engine::StyleBoxFlat> BeaverTownView::_flat_style(engine::Color fill, engine::Color border,
                                                                  int width) {
    auto style = std::make_shared<engine::StyleBoxFlat>(fill);
    style->set_border_width_all(float(width));
    style->set_border_color(border);
    return style;
}

// --- Modal frames -----------------------------------------------------------------------------

engine::Control* BeaverTownView::_open_modal_shade(engine::Color color) {
    // Clearing first means that at most one modal exists. Opening a second one frees the first, so
    // pointers into the old panel must not be kept.
    _clear_modal();
    engine::Control* layer = modal_layer.get();
    // Both frame builders pass this null on to their caller, which has to test for it before
    // adding content.
    if (!layer) return nullptr;
    // Must follow _clear_modal, which sets the layer to Ignore.
    layer->set_mouse_filter(engine::MouseFilter::Stop);
    // Stops every press beside the panel: a modal closes only through its own buttons.
    auto* shade = layer->add_child(std::make_unique<engine::ColorRect>(color, "TownModalShade"));
    shade->set_rect(Rect2(0, 0, VIEW_WIDTH, VIEW_HEIGHT));
    shade->set_mouse_filter(engine::MouseFilter::Stop);
    return shade;
}

// Returns the column that the caller fills, with the title already in it as the first child. The
// column belongs to the modal layer and lasts only until the next _clear_modal, which opening
// another modal also triggers. Null means there is no layer.
engine::VBox* BeaverTownView::_begin_modal(const std::string& title_text, engine::Vec2 panel_position,
                                           engine::Vec2 panel_size) {
    if (!_open_modal_shade(SHADE)) return nullptr;
    // Starts with 26 on all sides, then the next two lines widen left and right to 32. The order
    // matters, because _texture_style sets all four sides at once.
    auto style = _texture_style(PANEL_NINE, DIALOG_TINT, 30, 26);
    style->set_content_margin(engine::SIDE_LEFT, 32);
    style->set_content_margin(engine::SIDE_RIGHT, 32);
    auto* panel = modal_layer->add_child(std::make_unique<engine::PanelContainer>("TownDialog"));
    panel->set_panel_style(std::move(style));
    panel->set_rect(Rect2(panel_position, panel_size));

    auto* column = panel->add_child(std::make_unique<engine::VBox>("TownDialogContent"));
    column->set_separation(12);
    engine::Label* title = _adopt(*column, _label(title_text, 26, TITLE_INK));
    title->set_name("TownDialogTitle");
    title->set_h_align(engine::HAlign::Center);
    title->set_wrap(true);
    return column;
}

// Counterpart of _begin_modal with a fixed place and tighter spacing; the returned column follows
// the same lifetime and null rules. Panel and column carry the same node names in both frames, but
// the title is named differently.
engine::VBox* BeaverTownView::_begin_dialogue_bar(const std::string& title_text) {
    if (!_open_modal_shade(BAR_SHADE)) return nullptr;
    // The zero content margin is only a start, as each side gets its own value below: 60 left and
    // right, 6 above and 18 beneath. That leaves 262 of the bar's 286 height for the column.
    auto style = _texture_style(PANEL_NINE, DIALOG_TINT, 28, 0);
    style->set_content_margin(engine::SIDE_LEFT, 60);
    style->set_content_margin(engine::SIDE_RIGHT, 60);
    style->set_content_margin(engine::SIDE_TOP, 6);
    style->set_content_margin(engine::SIDE_BOTTOM, 18);
    auto* panel = modal_layer->add_child(std::make_unique<engine::PanelContainer>("TownDialog"));
    panel->set_panel_style(std::move(style));
    panel->set_rect(DIALOGUE_BAR_RECT);
    // Tells the bar apart from the centred panel, since both are named "TownDialog".
    panel->set_meta("dialogue_bar", true);

    auto* column = panel->add_child(std::make_unique<engine::VBox>("TownDialogContent"));
    column->set_separation(0);
    // Spare height gathers above the rows, so short content rests at the bottom of the bar.
    column->set_alignment(engine::BoxAlignment::End);
    engine::Label* title = _adopt(*column, _label(title_text, 19, TITLE_INK));
    title->set_name("TownDialogueTitle");
    title->set_h_align(engine::HAlign::Center);
    // Only this title gets a 46 high box with its text at the bottom; other titles take their
    // natural height.
    if (title_text == STORY_TITLE) {
        title->set_custom_minimum_size({0, 46});
        title->set_v_align(engine::VAlign::Bottom);
    }
    return column;
}

// Does nothing without a layer and may be called when no modal is open. It frees the shade, the
// panel and everything inside, so any pointer obtained from the frame builders is dead afterwards.
void BeaverTownView::_clear_modal() {
    engine::Control* layer = modal_layer.get();
    if (!layer) return;
    layer->free_children();
    // An empty layer must let presses through, or it would go on blocking the town after the modal
    // has closed.
    layer->set_mouse_filter(engine::MouseFilter::Ignore);
}

// --- Rows and buttons -------------------------------------------------------------------------

void BeaverTownView::_add_close(engine::VBox& box) {
    // The close button gets an action row of its own, placed after whatever the box already holds,
    // so call this once the content is in.
    engine::HBox* row = _dialogue_action_row(box);
    engine::Button* close = _adopt(*row, _small_button("返回城镇", Color::white()));
    close->set_name("TownModalClose");
    // Widens the button from 88 to 120 and reads the height back, so a change to the height in
    // _small_button carries over.
    close->set_custom_minimum_size({120, close->custom_minimum_size().y});
    close->pressed.connect(*close, [this] { _clear_modal(); });
}

// The row is already in the box when this returns; callers only add buttons to it, and they gather
// at the right end.
engine::HBox* BeaverTownView::_dialogue_action_row(engine::VBox& box) {
    auto* row = box.add_child(std::make_unique<engine::HBox>("TownDialogueActions"));
    row->set_alignment(engine::BoxAlignment::End);
    row->set_separation(6);
    return row;
}

// The minimum size goes in before _style_button because that method reads it. The content style
// comes last, since _style_button makes its own layout call with 20 and the dialog buttons need
// the later one with 30.
std::unique_ptr<engine::Button> BeaverTownView::_kit_dialog_button(const std::string& text_value, engine::Color tint,
                                                                   engine::Vec2 minimum, int font_size) {
    auto button = std::make_unique<engine::Button>(text_value);
    button->set_custom_minimum_size(minimum);
    button->set_h_size_flags(engine::SIZE_SHRINK_END);
    _style_button(*button, tint, font_size);
    _style_dialogue_button_content(*button);
    return button;
}

// The larger dialog button: 140 by 66, with text set at 20 after the bump.
std::unique_ptr<engine::Button> BeaverTownView::_modal_button(const std::string& text_value, engine::Color tint) {
    return _kit_dialog_button(text_value, tint, {140, 66}, 15);
}

// The compact dialog button: same height as _modal_button, 88 wide, with text set at 16 after the
// bump.
std::unique_ptr<engine::Button> BeaverTownView::_small_button(const std::string& text_value, engine::Color tint) {
    return _kit_dialog_button(text_value, tint, {88, 66}, 11);
}

void BeaverTownView::_style_dialogue_button_content(engine::Button& button) {
    pixel_button_layout::apply(button, 30.0f);
}

// Builds a fixed-size portrait on the left and the name line with its hearts on the right. The
// widths add up to 82 + 16 + 450 = 548. Each control made here ignores the mouse, so the row
// itself takes no presses.
std::unique_ptr<engine::HBox> BeaverTownView::_portrait_row(const std::string& beaver_id) {
    const BeaverDefinition& definition = BeaverDB::beaver(beaver_id);
    auto row = std::make_unique<engine::HBox>("DialoguePortraitRow");
    row->set_alignment(engine::BoxAlignment::Center);
    row->set_custom_minimum_size({0, 60});
    row->set_separation(16);
    row->set_mouse_filter(engine::MouseFilter::Ignore);

    auto* holder = row->add_child(std::make_unique<engine::Control>("DialoguePortrait"));
    // The sprite is placed by hand inside this holder, so the holder's minimum size is what
    // reserves its space in the row.
    holder->set_custom_minimum_size({82, 58});
    holder->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    holder->set_mouse_filter(engine::MouseFilter::Ignore);
    std::unique_ptr<engine::AnimatedSprite> sprite = _beaver_sprite(definition.sprite);
    sprite->set_name("DialoguePortraitSprite");
    // Half of the holder's 82 width and about half of its 58 height. At scale 0.8 a 96 by 80 frame
    // measures about 77 by 64, slightly taller than the holder.
    sprite->set_position({41, 30});
    sprite->set_scale({0.8f, 0.8f});
    holder->add_child(std::move(sprite));
    // Compares sheets and not ids, as _beaver_sprite does, so a beaver that shares the red-hat's
    // sheet also gets the hat.
    if (definition.sprite == BeaverDB::beaver("redhat").sprite) {
        // Added after the sprite so that it is the later sibling. Position and scale are tuned to
        // the portrait's 0.8 scale: the 38 wide brim comes out about 17.5 wide. Change them
        // together.
        _add_redhat_hat(*holder, "DialogueRedhatHat", {41, 9}, 0.461f);
    }

    auto* column = row->add_child(std::make_unique<engine::VBox>("DialogueIdentity"));
    column->set_custom_minimum_size({450, 0});
    column->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    column->set_mouse_filter(engine::MouseFilter::Ignore);
    engine::Label* identity = _adopt(
        *column, _label(std::string(definition.name) + " · " + std::string(definition.personality), 13, IDENTITY_INK));
    identity->set_name("DialogueIdentityLine");
    identity->set_wrap(true);
    identity->set_mouse_filter(engine::MouseFilter::Ignore);

    auto* hearts = column->add_child(std::make_unique<engine::HBox>("DialogueLoyaltyHearts"));
    hearts->set_mouse_filter(engine::MouseFilter::Ignore);
    // Without a beaver state the loyalty counts as 0 and the row shows empty hearts.
    const std::int64_t loyalty = beaver_state ? beaver_state->loyalty(beaver_id) : 0;
    // The number of hearts is fixed at MAX_LOYALTY and loyalty only decides how many are full: at
    // 2, hearts 0 and 1 are full. A value above the maximum fills them all, and a negative one
    // fills none.
    for (std::int64_t n = 0; n < BeaverDB::MAX_LOYALTY; ++n) {
        auto* heart = hearts->add_child(std::make_unique<engine::TextureRect>(
            engine::TextureRegion(textures_.load(n < loyalty ? HEART_FULL : HEART_EMPTY))));
        heart->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
        heart->set_custom_minimum_size({18, 18});
        heart->set_texture_filter(engine::TextureFilter::Nearest);
        heart->set_mouse_filter(engine::MouseFilter::Ignore);
    }
    return row;
}

// The map is sorted by id, so this gives the smallest id with a positive count, whatever order
// items were added in. With a = 0, b = 2 and c = 1 it returns "b"; with nothing in stock it
// returns an empty string.
std::string BeaverTownView::_first_available(const std::map<std::string, std::int64_t, std::less<>>& inventory) {
    for (const auto& [id, count] : inventory) {
        if (count > 0) return id;
    }
    return {};
}

// --- Sprites ----------------------------------------------------------------------------------

std::unique_ptr<engine::AnimatedSprite> BeaverTownView::_beaver_sprite(std::string_view path) {
    // The sheet path alone decides how the sprite is built, so callers need no beaver id, and two
    // beavers with the same path are treated alike.
    const bool libao = path == BeaverDB::beaver("libao").sprite;
    const bool redhat = path == BeaverDB::beaver("redhat").sprite;
    const engine::TextureRef sheet = textures_.load(path);
    auto frames = std::make_shared<engine::SpriteFrames>();
    frames->add_animation("idle", 4.0, true);
    // Only this one sheet has a four-frame idle; the others show the first cell alone and get a
    // BeaverIdleSprite further down.
    add_frames(*frames, "idle", sheet, 0, libao ? 4 : 1);
    // Other beavers have no "walk_" animations, so check before playing one. Row 0 serves both
    // "idle" and "walk_down" here.
    if (redhat) {
        for (int row = 0; row < 4; ++row) {
            const std::string name = std::string("walk_") + WALK_DIRECTIONS[row];
            frames->add_animation(name, 7.0, true);
            add_frames(*frames, name, sheet, row, 4);
        }
    }
    std::unique_ptr<engine::AnimatedSprite> sprite;
    if (libao) {
        sprite = std::make_unique<engine::AnimatedSprite>();
    } else {
        sprite = std::make_unique<BeaverIdleSprite>();
    }
    // The frames go in before play, which picks its animation from them by name.
    sprite->set_sprite_frames(std::move(frames));
    sprite->set_texture_filter(engine::TextureFilter::Nearest);
    sprite->play("idle");
    return sprite;
}

// The hat becomes a child of `parent`, so the position is in the parent's coordinates and the hat
// goes wherever the parent goes. The returned pointer does not own it.
engine::Node* BeaverTownView::_add_redhat_hat(engine::Node& parent, const std::string& node_name,
                                              engine::Vec2 hat_position, float hat_scale) {
    std::unique_ptr<engine::Node> hat = _redhat_hat_overlay();
    hat->set_name(node_name);
    hat->set_position(hat_position);
    hat->set_scale({hat_scale, hat_scale});
    return parent.add_child(std::move(hat));
}

// Makes a fresh, unplaced hat at full scale around its own origin; _add_redhat_hat then names,
// places and scales it.
std::unique_ptr<engine::Node> BeaverTownView::_redhat_hat_overlay() {
    auto hat = std::make_unique<engine::Node>();
    for (const HatShape& shape : HAT_SHAPES) {
        hat->add_child(std::make_unique<engine::Polygon>(shape.points, Color::hex(shape.color)));
    }
    return hat;
}

// Reads a sheet whose frames run left to right and then down, and loops through `frame_count` of
// them from `start_frame`. With 8 frames and a start of 6 the order is 6, 7, 0 and on to 5, so
// sprites that share a sheet can run out of step.
std::unique_ptr<engine::AnimatedSprite> BeaverTownView::_animated_sheet(std::string_view path,
                                                                        engine::Vec2 frame_size, int frame_count,
                                                                        double fps, int start_frame) {
    const engine::TextureRef sheet = textures_.load(path);
    // Keeps the division on the next line from dividing by zero when the frame is less than one
    // pixel wide.
    const int frame_width = std::max(1, int(frame_size.x));
    // A sheet that did not load counts as zero wide, and the result is held at 1 or more because
    // the loop divides by it.
    const int columns = std::max(1, (sheet ? sheet->width() : 0) / frame_width);
    auto frames = std::make_shared<engine::SpriteFrames>();
    frames->add_animation("idle", fps, true);
    // With a count of zero or less the body never runs, so the remainder is never taken by zero
    // and "idle" simply has no frames. For a start of -1 and a count of 4, the first number is (-1
    // + 4) % 4 = 3.
    for (int offset = 0; offset < frame_count; ++offset) {
        // Taken non-negative, so a negative start still lands on a frame of the sheet.
        const int number = ((start_frame + offset) % frame_count + frame_count) % frame_count;
        // Remainder gives the column and quotient the row: with 4 columns, frame 6 is column 2 of
        // row 1.
        frames->add_frame("idle", engine::TextureRegion(sheet, Rect2(frame_size.x * float(number % columns),
                                                                     frame_size.y * float(number / columns),
                                                                     frame_size.x, frame_size.y)));
    }
    auto sprite = std::make_unique<engine::AnimatedSprite>();
    sprite->set_sprite_frames(std::move(frames));
    sprite->set_texture_filter(engine::TextureFilter::Nearest);
    sprite->play("idle");
    return sprite;
}

// The region is in the texture's own coordinates and is passed on unchanged.
engine::TextureRegion BeaverTownView::_atlas(std::string_view path, engine::Rect2 region) {
    return engine::TextureRegion(textures_.load(path), region);
}

}  // namespace orvane
