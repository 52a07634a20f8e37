/*
 * Runs the red-hat on the farm page: a button carrying her figure, her walks between plots, and
 * the dialogue and gift pickers that a press opens. Each frame _process_farm_redhat stops her,
 * counts down a wait, or starts a walk, and the walk's end callback sets the next wait. What she
 * is doing is kept as metadata on the button, and farm_redhat_departure_running keeps the frame
 * driver away while she walks off to rest. The dialogue and pickers share Main's overlay layer, so
 * one is cleared before the next opens. A gift or a rest changes BeaverState first, then refreshes
 * the farm and saves.
 */
#include "scripts/main/farm_redhat.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/scene/scene_tree.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/grid_container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel_container.hpp"
#include "engine/ui/polygon.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/style_box.hpp"
#include "engine/ui/style_box_flat.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/beaver_db.hpp"
#include "scripts/beaver_idle_sprite.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/main/farm_page.hpp"
#include "scripts/main/main.hpp"
#include "scripts/pixel_button_layout.hpp"
#include "scripts/ranch_db.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

constexpr std::string_view REDHAT_ID = "redhat";
// Has to match the column count of the plot grid, because _farm_redhat_plot_position turns a plot
// index into a column and row with it.
constexpr int PLOT_COLUMNS = 4;

const Color SHADE = Color(0.01f, 0.02f, 0.025f, 0.84f);
const Color DIALOG_TINT = Color::hex("#27484b");
const Color TITLE_COLOR = Color::hex("#fff1c8");
const Color TEXT_COLOR = Color::hex("#dce5cf");
const Color COIN_FILL = Color::hex("#8b7850");
const Color PRODUCE_FILL = Color::hex("#668d77");
const Color RANCH_FILL = Color::hex("#796e8c");
const Color REST_FILL = Color::hex("#5d8990");
const Color GIFT_TOAST = Color::hex("#ffcf91");
const Color REST_TOAST = Color::hex("#b9e0d0");

// The dialogue bar across the bottom of the view, and the pickers' centred box.
const Rect2 DIALOG_RECT(24, 970, 672, 286);
const Rect2 COIN_PICKER_RECT(70, 440, 580, 400);
// The reward box is as tall as its cards need (up to a scrolling list of REWARD_LIST_MAX).
constexpr float REWARD_PICKER_X = 40, REWARD_PICKER_WIDTH = 640;
constexpr float REWARD_CARD_HEIGHT = 92, REWARD_CARD_GAP = 12, REWARD_LIST_MAX = 700;
// Of these 250, the box margins take 2 × 34 = 68, the return button 66 and the three column gaps 3
// × 14 = 42, which leaves 74 for the title and hint. Changing any of those sizes in the picker
// code means changing this too.
constexpr float REWARD_PICKER_CHROME = 250;  // margins, title, hint, the return button, gaps

// One flat polygon of the hat, with its points around the hat node's own origin, so the whole hat
// is placed and scaled through that node.
struct HatPiece {
    const char* color;
    std::vector<Vec2> points;
};

// Back to front; the same drawing as the town's red-hat hat.
const HatPiece HAT_PIECES[] = {
    {"#6f1820", {{-15, 6}, {-13, -2}, {-7, -9}, {5, -10}, {14, -4}, {16, 6}}},
    {"#e43b3f", {{-12, 5}, {-10, -1}, {-5, -7}, {4, -8}, {11, -3}, {13, 5}}},
    {"#6f1820", {{-19, 5}, {19, 5}, {19, 11}, {-19, 11}}},
    {"#ff5550", {{-17, 7}, {17, 7}, {17, 9}, {-17, 9}}},
    {"#ff5550", {{-8, -12}, {-4, -16}, {1, -15}, {3, -10}, {-2, -7}, {-7, -8}}},
};

// The index of a name is its row in both sheets, and the names complete the "walk_" and "water_"
// animation names. They must be the same words that _farm_redhat_direction returns, or a walk
// would find no animation.
constexpr const char* DIRECTIONS[] = {"down", "left", "up", "right"};  // the sheets' rows

// Joins text around a number: with_number("忠心 ", 3, " / 5") gives "忠心 3 / 5". It also builds node
// names, such as "FarmCoinGift_" followed by the amount.
std::string with_number(std::string_view pattern_before, std::int64_t value, std::string_view after = "") {
    return std::string(pattern_before) + std::to_string(value) + std::string(after);
}

// Adds a centred label that ignores the mouse, and returns a plain pointer to it; the parent owns
// the label.
engine::Label* add_line(engine::Node& parent, std::string text, int font_size, Color color, std::string name) {
    auto label = StyleHelpers::_label(std::move(text), font_size, color);
    label->set_name(std::move(name));
    label->set_h_align(engine::HAlign::Center);
    label->set_mouse_filter(engine::MouseFilter::Ignore);
    return parent.add_child(std::move(label));
}

}  // namespace

// Keeps references only, so both Main and the page must outlive this object.
FarmRedhat::FarmRedhat(Main& main, FarmPage& page) : main_(main), page_(page) {}

// --- Build and refresh ---------------------------------------------------------------------------

void FarmRedhat::build(engine::Control& page) {
    auto button = std::make_unique<engine::Button>("", "FarmRedhatHelper");
    // Empty boxes in all six states leave no button frame in any of them, so only the figure, hat
    // and tag show while the whole rectangle still takes presses.
    for (const char* state : {"normal", "hover", "pressed", "hover_pressed", "disabled", "focus"}) {
        button->set_style(state, std::make_shared<engine::StyleBoxEmpty>());
    }
    button->set_focus_mode(engine::FocusMode::None);
    button->set_rect(Rect2(FARM_REDHAT_HOME, FARM_REDHAT_SIZE));
    button->set_z_index(FARM_REDHAT_Z);
    // behavior_state() reads this back, and "inactive" is what makes the frame driver put her into
    // her idle pose with a first wait once she can work.
    button->set_meta("behavior_state", std::string("inactive"));
    button->set_meta("target_plot_index", std::int64_t{-1});
    button->set_meta("watering_plot_index", std::int64_t{-1});
    button->set_meta("departure_direction", std::string());
    button->set_meta("wanders_randomly", true);
    button->set_meta("waters_planted_plots", true);

    std::unique_ptr<BeaverIdleSprite> sprite = _farm_redhat_animated_sprite();
    sprite->set_name("FarmRedhatAnimation");
    sprite->set_position({66, 62});
    sprite->set_scale({1.25f, 1.25f});
    farm_redhat_sprite = button->add_child(std::move(sprite));

    std::unique_ptr<engine::Node> hat = _farm_redhat_hat_overlay();
    hat->set_name("FarmRedhatHat");
    hat->set_position({66, 29});
    hat->set_scale({0.72f, 0.72f});
    farm_redhat_hat = button->add_child(std::move(hat));

    // On a dark tag of its own: she often stands over a plot's countdown badge.
    auto status = StyleHelpers::_label("成长加速30%", 11, Color::hex("#ffe9a8"));
    status->set_name("FarmRedhatStatus");
    status->set_h_align(engine::HAlign::Center);
    status->set_v_align(engine::VAlign::Center);
    // The tag covers part of the button, so it must let the mouse through for a press on it to
    // reach her.
    status->set_mouse_filter(engine::MouseFilter::Ignore);
    status->set_outline(Color::hex("#10262a"), 3);
    auto tag = std::make_shared<engine::StyleBoxFlat>(Color(0.07f, 0.16f, 0.17f, 0.88f));
    tag->set_corner_radius_all(6);
    tag->set_border_width_all(2);
    tag->set_border_color(Color::hex("#5e8f94"));
    status->set_background(tag);
    status->set_rect(Rect2(12, 116, FARM_REDHAT_SIZE.x - 24, 26));
    button->add_child(std::move(status));

    // Ownership passes to the page here. The plain pointer is used for the connection and then
    // kept as the node reference that the other methods test before use.
    engine::Button* raw = page.add_child(std::move(button));
    raw->pressed.connect(*raw, [this] { _show_farm_redhat_dialog(); });
    farm_redhat_button = raw;
    farm_redhat_tween = nullptr;
    farm_redhat_wait = 0.0;
    farm_redhat_departure_running = false;
    // Sets the first visibility from the beaver state, so she does not appear on a farm where she
    // isn't watering.
    refresh();
}

void FarmRedhat::refresh() {
    engine::Button* button = farm_redhat_button.get();
    if (!button) return;
    const BeaverState* beavers = main_.beaver_state.get();
    // She shows only while watering is active and her loyalty is above zero. Hiding her here also
    // makes _farm_redhat_can_work false, so the next frame stops her walk.
    button->set_visible(beavers && beavers->watering_active && beavers->loyalty(REDHAT_ID) > 0);
}

// --- The per-frame driver ------------------------------------------------------------------------

void FarmRedhat::_process_farm_redhat(double delta) {
    // Must come before the work test: leaving the farm view during the departure would otherwise
    // stop her, kill the departure tween and lose the callback that ends her watering.
    if (farm_redhat_departure_running) return;
    if (!_farm_redhat_can_work()) {
        // The state test makes the stop run once, on the first frame she can't work, instead of on
        // every frame after it.
        if (behavior_state() != "inactive") _stop_farm_redhat_behavior();
        return;
    }
    // Runs once after a stop or a finished rest: the call below changes the state to "idle", so
    // later frames skip this branch and the wait can count down.
    if (behavior_state() == "inactive") {
        _set_farm_redhat_animation("idle", "idle");
        farm_redhat_wait = RESUME_WAIT_SECONDS;
    }
    // The wait does not count down during a walk; _on_farm_redhat_arrived sets a new one when she
    // gets there.
    if (farm_redhat_tween && farm_redhat_tween->is_running()) return;
    // Written as a negated comparison so that NaN is turned into zero along with negative values;
    // either would otherwise spoil the countdown.
    if (!(delta > 0.0)) delta = 0.0;
    farm_redhat_wait = std::max(0.0, farm_redhat_wait - delta);
    if (farm_redhat_wait <= 0.0) _choose_farm_redhat_action();
}

// Tested before each choice and each walk, and again on arrival, because the shown scene or the
// watering state can change while she is on her way.
bool FarmRedhat::_farm_redhat_can_work() const {
    const engine::Button* button = farm_redhat_button.get();
    const BeaverState* beavers = main_.beaver_state.get();
    return button && button->is_visible() && main_.active_scene == "farm" && beavers && beavers->watering_active &&
           beavers->loyalty(REDHAT_ID) > 0;
}

std::string FarmRedhat::behavior_state() const {
    const engine::Button* button = farm_redhat_button.get();
    return button ? button->meta_text("behavior_state", "inactive") : std::string("inactive");
}

void FarmRedhat::_stop_farm_redhat_behavior() {
    // Killing the tween drops its callback too, so a cancelled walk never counts as an arrival.
    // She stays where she stopped and sets out from there next time.
    if (farm_redhat_tween) farm_redhat_tween->kill();
    farm_redhat_tween = nullptr;
    farm_redhat_wait = 0.0;
    // Plays the clip directly because _set_farm_redhat_animation would also show the hat, which is
    // hidden on the next line.
    if (BeaverIdleSprite* sprite = farm_redhat_sprite.get()) sprite->play("idle");
    if (engine::Node* hat = farm_redhat_hat.get()) hat->hide();
    if (engine::Button* button = farm_redhat_button.get()) {
        button->set_meta("behavior_state", std::string("inactive"));
        button->set_meta("target_plot_index", std::int64_t{-1});
    }
}

// --- Choosing and walking ------------------------------------------------------------------------

void FarmRedhat::_choose_farm_redhat_action() {
    if (!_farm_redhat_can_work() || !main_.farm_redhat_rng) return;
    const std::vector<int> planted = _planted_farm_plot_indices();
    // With no planted plot the chance isn't drawn at all and she strolls. Otherwise a draw below
    // WATER_CHANCE sends her to water, and any other draw also ends in a stroll.
    if (!planted.empty() && main_.farm_redhat_rng->randf() < WATER_CHANCE) {
        // The upper bound is the last index, size - 1, which is valid because the list was found
        // not empty above.
        const std::int64_t pick = main_.farm_redhat_rng->randi_range(0, std::int64_t(planted.size()) - 1);
        _move_farm_redhat_to_plot(planted[std::size_t(pick)]);
        return;
    }
    // Two statements fix the order of the draws, x before y. As arguments of one call their order
    // would be up to the compiler, and a seeded run could differ between builds.
    const double x = _draw_real(STROLL_X_MIN, STROLL_X_MAX);
    const double y = _draw_real(STROLL_Y_MIN, STROLL_Y_MAX);
    _start_farm_redhat_move(Vec2(float(x), float(y)), -1);
}

// Scales one draw to the range: low 2, high 6 and a draw of 0.25 give 3. The generator is not
// tested here, so callers need farm_redhat_rng to be set.
double FarmRedhat::_draw_real(double low, double high) {
    return low + (high - low) * main_.farm_redhat_rng->randf();
}

std::vector<int> FarmRedhat::_planted_farm_plot_indices() const {
    std::vector<int> planted;
    if (!main_.cultivation) return planted;
    const auto& plots = main_.cultivation->plots;
    // Stops at the shorter of the saved list and PLOT_COUNT, so a short list isn't read past its
    // end and extra entries are never chosen.
    for (std::size_t i = 0; i < plots.size() && i < CultivationState::PLOT_COUNT; ++i) {
        if (!plots[i].empty()) planted.push_back(int(i));
    }
    return planted;
}

// Gives the button's top-left corner for a plot, counting row by row. Plot 6 is column 2, row 1,
// so x = 150 + 2 × 134 = 418 and y = 166 + 146 = 312.
Vec2 FarmRedhat::_farm_redhat_plot_position(int plot_index) {
    const int column = plot_index % PLOT_COLUMNS;
    const int row = plot_index / PLOT_COLUMNS;
    return Vec2(150.0f + 134.0f * float(column), 166.0f + 146.0f * float(row));
}

void FarmRedhat::_move_farm_redhat_to_plot(int plot_index) {
    // Repeats the checks for callers that pass an index of their own; an index out of range or an
    // empty plot leaves her doing what she was doing.
    if (plot_index < 0 || plot_index >= int(CultivationState::PLOT_COUNT) || !main_.cultivation) return;
    const auto& plots = main_.cultivation->plots;
    if (std::size_t(plot_index) >= plots.size() || plots[std::size_t(plot_index)].empty()) return;
    _start_farm_redhat_move(_farm_redhat_plot_position(plot_index), plot_index);
}

// The longer axis wins, and a tie counts as vertical: (30, -30) gives "up" and (-50, 20) gives
// "left". A zero move gives "down". Positive y points down the screen.
std::string FarmRedhat::_farm_redhat_direction(Vec2 delta) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) return delta.x >= 0.0f ? "right" : "left";
    return delta.y >= 0.0f ? "down" : "up";
}

void FarmRedhat::_start_farm_redhat_move(Vec2 target, int water_plot_index) {
    if (!_farm_redhat_can_work()) return;
    engine::Button* button = farm_redhat_button.get();
    engine::SceneTree* tree = button->tree();
    if (!tree) return;
    // Only one tween may move her. Without the kill, the old walk would go on pulling at the
    // position and its callback would report a second arrival.
    if (farm_redhat_tween) farm_redhat_tween->kill();
    farm_redhat_tween = nullptr;

    // Measured from where she stands now, so a walk that replaces another one starts without a
    // jump.
    const Vec2 delta = target - button->position();
    _set_farm_redhat_animation("walk_" + _farm_redhat_direction(delta), "walking");
    button->set_meta("target_plot_index", std::int64_t{water_plot_index});

    const double length = std::hypot(double(delta.x), double(delta.y));
    // The clamp overrides the speed at both ends: a very short or zero walk still takes
    // WALK_MIN_SECONDS, and a very long one is sped up to end within WALK_MAX_SECONDS.
    const double seconds = std::clamp(length / WALK_SPEED, WALK_MIN_SECONDS, WALK_MAX_SECONDS);
    engine::TweenRef tween = tree->create_tween(*button);
    tween->position(*button, target, seconds).set_trans(engine::Trans::Linear);
    tween->callback([this, water_plot_index] { _on_farm_redhat_arrived(water_plot_index); });
    farm_redhat_tween = tween;
}

void FarmRedhat::_on_farm_redhat_arrived(int water_plot_index) {
    // Dropped first, since this runs from the tween's own last step and the frame driver should
    // see no walk in progress.
    farm_redhat_tween = nullptr;
    if (!_farm_redhat_can_work()) {
        _stop_farm_redhat_behavior();
        return;
    }
    const auto& plots = main_.cultivation->plots;
    // The crop may have been harvested while she walked, so the plot is looked up again. A stroll
    // arrives with -1, fails the first test and ends in the idle branch.
    const bool still_planted = water_plot_index >= 0 && water_plot_index < int(CultivationState::PLOT_COUNT) &&
                               std::size_t(water_plot_index) < plots.size() &&
                               !plots[std::size_t(water_plot_index)].empty();
    if (still_planted) {
        farm_redhat_button->set_meta("watering_plot_index", std::int64_t{water_plot_index});
        // The left-facing clip is used whichever way she walked in. The wait set below is how long
        // she waters before the next choice.
        _set_farm_redhat_animation("water_left", "watering");
        farm_redhat_wait = _draw_real(WATER_WAIT_MIN, WATER_WAIT_MAX);
    } else {
        _set_farm_redhat_animation("idle", "idle");
        farm_redhat_wait = _draw_real(IDLE_WAIT_MIN, IDLE_WAIT_MAX);
    }
}

void FarmRedhat::_set_farm_redhat_animation(const std::string& animation_name, const std::string& state) {
    if (BeaverIdleSprite* sprite = farm_redhat_sprite.get()) {
        // A name missing from the sheets leaves the current clip playing, but the hat and the
        // state are still updated.
        if (sprite->has_animation(animation_name)) sprite->play(animation_name);
    }
    if (engine::Node* hat = farm_redhat_hat.get()) hat->show();
    if (engine::Button* button = farm_redhat_button.get()) button->set_meta("behavior_state", state);
}

// --- Sprite and hat -----------------------------------------------------------------------------

std::unique_ptr<BeaverIdleSprite> FarmRedhat::_farm_redhat_animated_sprite() {
    auto frames = std::make_shared<engine::SpriteFrames>();
    // A single frame, the first of row 0, so she stands still facing down.
    _add_sheet_animation(*frames, "idle", REDHAT_WALK_PATH, 0, 1, 1.0);
    for (int row = 0; row < 4; ++row) {
        _add_sheet_animation(*frames, std::string("walk_") + DIRECTIONS[row], REDHAT_WALK_PATH, row, 4, 7.0);
    }
    for (int row = 0; row < 4; ++row) {
        _add_sheet_animation(*frames, std::string("water_") + DIRECTIONS[row], REDHAT_WATER_PATH, row, 8, 8.0);
    }
    auto sprite = std::make_unique<BeaverIdleSprite>();
    sprite->set_sprite_frames(std::move(frames));
    sprite->set_texture_filter(engine::TextureFilter::Nearest);
    sprite->set_meta("walk_sheet", std::string(REDHAT_WALK_PATH));
    sprite->set_meta("water_sheet", std::string(REDHAT_WATER_PATH));
    sprite->play("idle");
    return sprite;
}

void FarmRedhat::_add_sheet_animation(engine::SpriteFrames& frames, const std::string& animation_name,
                                      std::string_view path, int row, int count, double fps) {
    engine::TextureRef sheet = page_.styles().textures().load(path);
    frames.add_animation(animation_name, fps, true);
    const Vec2 size = FARM_REDHAT_FRAME_SIZE;
    for (int n = 0; n < count; ++n) {
        // Frames run left to right along a row. With row 2, frame 3 starts three frame widths in
        // and two frame heights down.
        frames.add_frame(animation_name,
                         engine::TextureRegion(sheet, Rect2(size.x * float(n), size.y * float(row), size.x, size.y)));
    }
}

std::unique_ptr<engine::Node> FarmRedhat::_farm_redhat_hat_overlay() {
    auto hat = std::make_unique<engine::Node>();
    for (const HatPiece& piece : HAT_PIECES) {
        hat->add_child(std::make_unique<engine::Polygon>(piece.points, Color::hex(piece.color)));
    }
    return hat;
}

// --- Dialogue bar --------------------------------------------------------------------------------

bool FarmRedhat::_gifts_open() const {
    // Once her loyalty reaches the maximum, the gift buttons in the dialogue and both pickers are
    // disabled.
    return main_.beaver_state && main_.beaver_state->loyalty(REDHAT_ID) < BeaverDB::MAX_LOYALTY;
}

engine::Control* FarmRedhat::_open_shade(const std::string& name) {
    // Without an overlay layer nothing opens; the null is passed on, and each caller returns on
    // it.
    if (!main_.overlay_layer) return nullptr;
    // The layer and the shade both stop the mouse, so presses beside the box don't reach the farm
    // behind it.
    main_.overlay_layer->set_mouse_filter(engine::MouseFilter::Stop);
    auto* shade = main_.overlay_layer->add_child(std::make_unique<engine::ColorRect>(SHADE, name));
    shade->set_rect(Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));
    shade->set_mouse_filter(engine::MouseFilter::Stop);
    return shade;
}

void FarmRedhat::_style_beaver_dialogue_button(engine::Button& button, Color fill, int font_size) {
    page_.styles()._style_button(button, fill, fill, font_size);
    pixel_button_layout::apply(button, 30.0f);
}

void FarmRedhat::_show_farm_redhat_dialog() {
    const BeaverState* beavers = main_.beaver_state.get();
    // Refuses to open over another overlay, which is why the way back from a picker clears the
    // overlay before calling this.
    if (!beavers || !beavers->watering_active || main_.overlay_open() || !main_.cultivation) return;
    engine::Control* shade = _open_shade("FarmRedhatDialogShade");
    if (!shade) return;

    auto* bar = shade->add_child(std::make_unique<engine::PanelContainer>("FarmRedhatDialog"));
    bar->set_meta("dialogue_bar", true);
    auto style = page_.styles()._pixel_panel_style(DIALOG_TINT, 28);
    style->set_content_margin(engine::SIDE_LEFT, 44);
    style->set_content_margin(engine::SIDE_RIGHT, 44);
    style->set_content_margin(engine::SIDE_TOP, 6);
    style->set_content_margin(engine::SIDE_BOTTOM, 18);
    bar->set_panel_style(style);
    bar->set_rect(DIALOG_RECT);

    auto* column = bar->add_child(std::make_unique<engine::VBox>("FarmRedhatDialogColumn"));
    column->set_alignment(engine::BoxAlignment::End);
    column->set_separation(8);
    add_line(*column, "红帽子狸 · 草地浇水", 20, TITLE_COLOR, "FarmRedhatDialogTitle");
    const std::int64_t loyalty = beavers->loyalty(REDHAT_ID);
    engine::Label* status =
        add_line(*column,
                 "作物成长速度 +30%\n" + with_number("忠心 ", loyalty, " / 5") + "\n" + beavers->work_status(REDHAT_ID),
                 14, TEXT_COLOR, "FarmRedhatDialogStatus");
    status->set_line_spacing(5);

    auto* row = column->add_child(std::make_unique<engine::HBox>("FarmRedhatDialogueActions"));
    row->set_alignment(engine::BoxAlignment::End);
    row->set_separation(6);

    const CultivationState& wallet = *main_.cultivation;
    const bool open = _gifts_open();
    struct Action {
        const char* text;
        const char* name;
        const char* tooltip;
        Color fill;
        bool enabled;
        float width;
    };
    // Each gift button needs something to give as well as room for more loyalty. Coins are held
    // against COIN_GIFT_COST here, while the coin picker tests each amount by itself.
    const Action actions[] = {
        {"金币", "FarmRedhatGiftCoins", "", COIN_FILL, wallet.coins >= BeaverDB::COIN_GIFT_COST && open, 96},
        {"蔬菜", "FarmRedhatGiftProduce", "选择一种蔬菜，赠送 1 个", PRODUCE_FILL,
         !_first_available_reward(wallet.produce).empty() && open, 96},
        {"牧场产物", "FarmRedhatGiftRanch", "选择一种牧场产物，赠送 1 个", RANCH_FILL,
         !_first_available_reward(wallet.ranch_inventory).empty() && open, 134},
        {"休息", "FarmRedhatRest", "回河狸之家休息", REST_FILL, true, 96},
        {"继续", "FarmRedhatContinue", "继续浇水", Color::white(), true, 96},
    };
    for (const Action& action : actions) {
        auto* button = row->add_child(std::make_unique<engine::Button>(action.text, action.name));
        button->set_custom_minimum_size({action.width, 66});
        button->set_tooltip_text(action.tooltip);
        _style_beaver_dialogue_button(*button, action.fill, 13);
        button->set_disabled(!action.enabled);
    }
    // The handlers below find their buttons by name, so a name changed in the table above must be
    // changed here as well.
    Main& m = main_;
    row->find<engine::Button>("FarmRedhatGiftCoins")->pressed.connect(*row, [this] { _show_farm_coin_picker(); });
    row->find<engine::Button>("FarmRedhatGiftProduce")->pressed.connect(*row, [this] {
        _show_farm_reward_picker("produce");
    });
    row->find<engine::Button>("FarmRedhatGiftRanch")->pressed.connect(*row, [this] {
        _show_farm_reward_picker("ranch");
    });
    row->find<engine::Button>("FarmRedhatRest")->pressed.connect(*row, [this] { _rest_farm_redhat(); });
    row->find<engine::Button>("FarmRedhatContinue")->pressed.connect(*row, [&m] { m._clear_overlay(true); });
}

std::string FarmRedhat::_first_available_reward(const CountMap& inventory) {
    // Entries with a zero count are passed over: with a at 0 and b at 2 the result is b. An empty
    // string means there is nothing to give.
    for (const auto& [id, count] : inventory) {
        if (count > 0) return id;
    }
    return {};
}

// --- Pickers -------------------------------------------------------------------------------------

engine::Control* FarmRedhat::_open_picker_box(const std::string& box_name, engine::Rect2 rect,
                                              const std::string& title, const std::string& hint) {
    // Every node name is built from box_name, so "FarmCoinGiftPicker" gets
    // "FarmCoinGiftPickerShade", "FarmCoinGiftPickerColumn" and so on.
    engine::Control* shade = _open_shade(box_name + "Shade");
    if (!shade) return nullptr;
    auto* box = shade->add_child(std::make_unique<engine::PanelContainer>(box_name));
    auto style = page_.styles()._pixel_panel_style(DIALOG_TINT, 28);
    style->set_content_margin_all(34);
    box->set_panel_style(style);
    box->set_rect(rect);
    auto* column = box->add_child(std::make_unique<engine::VBox>(box_name + "Column"));
    column->set_separation(14);
    add_line(*column, title, 24, TITLE_COLOR, box_name + "Title");
    engine::Label* hint_label = add_line(*column, hint, 14, TEXT_COLOR, box_name + "Hint");
    hint_label->set_wrap(true);
    // The caller adds its own content to this column, below the title and hint.
    return column;
}

void FarmRedhat::_add_back_to_dialog(engine::Control& column, const std::string& name) {
    auto* back = column.add_child(std::make_unique<engine::Button>("返回对话", name));
    back->set_custom_minimum_size({200, 66});
    back->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    _style_beaver_dialogue_button(*back, Color::white(), 15);
    back->pressed.connect(*back, [this] {
        main_._clear_overlay(true);
        _show_farm_redhat_dialog();
    });
}

void FarmRedhat::_show_farm_coin_picker() {
    if (!main_.cultivation || !main_.beaver_state) return;
    // The picker is opened from the dialogue, whose shade has to go first or the two would be
    // stacked.
    main_._clear_overlay(true);
    const std::int64_t coins = main_.cultivation->coins;
    engine::Control* column =
        _open_picker_box("FarmCoinGiftPicker", COIN_PICKER_RECT, "赠送金币", with_number("选择赠送金额 · 当前金币 ", coins));
    if (!column) return;

    auto* grid = column->add_child(std::make_unique<engine::GridContainer>(2, "FarmCoinGiftGrid"));
    grid->set_separation(14, 14);
    grid->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    const bool open = _gifts_open();
    for (const std::int64_t amount : BeaverDB::COIN_GIFT_AMOUNTS) {
        auto* option = grid->add_child(
            std::make_unique<engine::Button>(with_number("", amount, "金币"), with_number("FarmCoinGift_", amount)));
        option->set_meta("coin_amount", amount);
        option->set_custom_minimum_size({220, 76});
        _style_beaver_dialogue_button(*option, COIN_FILL, 16);
        // Uses the coins read when the picker opened, and an amount equal to the whole purse is
        // still allowed.
        option->set_disabled(!(coins >= amount && open));
        option->pressed.connect(*option, [this, amount] { _reward_farm_redhat("coin", "", amount); });
    }
    _add_back_to_dialog(*column, "FarmCoinGiftBack");
}

void FarmRedhat::_show_farm_reward_picker(const std::string& kind) {
    if (!main_.cultivation || !main_.beaver_state) return;
    main_._clear_overlay(true);
    // Any kind other than "produce" is handled as ranch goods.
    const bool produce = kind == "produce";
    const std::size_t count = produce ? CultivationDB::CROP_IDS.size() : RanchDB::ITEM_IDS.size();
    // Two cards to a row, rounded up: 5 items make 3 rows, 3 × 92 + 2 × 12 = 300 high, in a box of
    // 550. From 7 rows, 716, the list is held at 700 and scrolls.
    const float rows = float((count + 1) / 2);
    const float list_height = std::min(REWARD_LIST_MAX, rows * REWARD_CARD_HEIGHT + (rows - 1) * REWARD_CARD_GAP);
    const float box_height = list_height + REWARD_PICKER_CHROME;
    const Rect2 box_rect(REWARD_PICKER_X, std::round((Main::VIEW_HEIGHT - box_height) / 2), REWARD_PICKER_WIDTH,
                         box_height);
    engine::Control* column =
        _open_picker_box("FarmRewardInventoryPicker", box_rect, produce ? "选择蔬菜" : "选择牧场产物",
                         "图标下方显示库存；点击后赠送 1 个。");
    if (!column) return;
    // The kind is stored on the box itself, which has to be found by name because _open_picker_box
    // returns only the inner column.
    main_.overlay_layer->find_child("FarmRewardInventoryPicker")->set_meta("reward_kind", kind);

    auto* scroll = column->add_child(std::make_unique<engine::ScrollContainer>("FarmRewardScroll"));
    scroll->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    main_._enable_direct_drag_scroll(*scroll);
    auto* grid = scroll->add_child(std::make_unique<engine::GridContainer>(2, "FarmRewardGrid"));
    grid->set_separation(int(REWARD_CARD_GAP), int(REWARD_CARD_GAP));
    grid->set_h_size_flags(engine::SIZE_EXPAND_FILL);

    const CultivationState& wallet = *main_.cultivation;
    const bool open = _gifts_open();
    // Built from the tables and not from the wallet, so the cards keep a fixed order and goods the
    // player has none of still appear, as disabled cards with ×0.
    std::vector<std::pair<std::string, std::int64_t>> entries;  // id, count, in table order
    if (produce) {
        for (std::string_view id : CultivationDB::CROP_IDS) {
            const auto found = wallet.produce.find(id);
            entries.emplace_back(std::string(id), found == wallet.produce.end() ? 0 : found->second);
        }
    } else {
        for (std::string_view id : RanchDB::ITEM_IDS) {
            const auto found = wallet.ranch_inventory.find(id);
            entries.emplace_back(std::string(id), found == wallet.ranch_inventory.end() ? 0 : found->second);
        }
    }
    engine::TextureCache& textures = page_.styles().textures();
    for (const auto& [id, count] : entries) {
        const std::string name(produce ? CultivationDB::crop(id).name : RanchDB::item(id).name);
        auto* card = grid->add_child(std::make_unique<engine::Button>(
            name + "\n" + with_number("拥有 ×", count, " · 赠送 1 个"), "FarmRewardItem_" + id));
        card->set_meta("inventory_count", count);
        card->set_custom_minimum_size({268, REWARD_CARD_HEIGHT});
        card->set_h_size_flags(engine::SIZE_EXPAND_FILL);
        _style_beaver_dialogue_button(*card, produce ? PRODUCE_FILL : RANCH_FILL, 12);
        card->add_constant_override("outline_size", 2);  // keeps the card's two lines apart
        // Room for the icon at the card's left.
        for (const char* state : {"normal", "hover", "pressed", "hover_pressed", "disabled"}) {
            if (engine::StyleBox* style = card->style_override(state).get()) {
                // The icon ends at 16 + 52 = 68, so text starting at 76 leaves a gap of 8.
                style->set_content_margin(engine::SIDE_LEFT, 76);
            }
        }
        card->set_disabled(!(count > 0 && open));
        const std::string icon_path =
            produce ? CultivationDB::texture_path(id, "produce") : RanchDB::item_icon_path(id);
        auto* icon = card->add_child(std::make_unique<engine::TextureRect>(
            engine::TextureRegion(textures.load(icon_path)), "FarmRewardIcon_" + id));
        icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
        icon->set_texture_filter(engine::TextureFilter::Nearest);
        // Lets a press on the icon reach the card beneath it.
        icon->set_mouse_filter(engine::MouseFilter::Ignore);
        icon->set_rect(Rect2(16, 18, 52, 52));
        // The handler runs long after this loop, so it needs strings of its own; entries is gone
        // by then, and a structured binding can't be captured directly in C++17.
        const std::string gift_kind = kind;
        const std::string item_id = id;
        card->pressed.connect(*card, [this, gift_kind, item_id] { _reward_farm_redhat(gift_kind, item_id); });
    }
    _add_back_to_dialog(*column, "FarmRewardBack");
}

void FarmRedhat::_reward_farm_redhat(const std::string& kind, const std::string& item_id, std::int64_t coin_amount) {
    if (main_._backpack_click_is_blocked() || !main_.beaver_state || !main_.cultivation) return;
    const auto result = main_.beaver_state->reward(REDHAT_ID, kind, *main_.cultivation, item_id, coin_amount);
    // A refused gift leaves the picker open and changes nothing else: no refresh, save or toast.
    if (!result) return;
    // kind and item_id can refer to strings held by the pressed card's handler, so they are used
    // only before the overlay is cleared.
    main_._clear_overlay(true);
    main_._refresh_farm_scene();
    main_._save_progress();
    main_._show_toast("红帽子狸收下了礼物", GIFT_TOAST);
}

// --- Rest ----------------------------------------------------------------------------------------

void FarmRedhat::_rest_farm_redhat() {
    engine::Button* button = farm_redhat_button.get();
    // A second call during the departure is ignored, so the walk out can't be restarted halfway.
    if (farm_redhat_departure_running || !button) return;
    main_._clear_overlay(true);
    engine::SceneTree* tree = button->tree();
    if (!tree) return;

    if (farm_redhat_tween) farm_redhat_tween->kill();
    farm_redhat_tween = nullptr;
    // Set before the animation and the tween, so the frame driver leaves both alone from here
    // until the departure finishes.
    farm_redhat_departure_running = true;
    // A disabled button sends no press, so the dialogue can't be opened again while she leaves.
    button->set_disabled(true);
    button->set_meta("departure_direction", std::string("left_down"));
    _set_farm_redhat_animation("walk_left", "leaving_for_rest");

    // She drifts down by REST_DROP on the way out, but from a low position no further than
    // REST_MAX_Y.
    const Vec2 exit(REST_EXIT_X, std::min(button->position().y + REST_DROP, REST_MAX_Y));
    engine::TweenRef tween = tree->create_tween(*button);
    tween->position(*button, exit, REST_WALK_SECONDS).eased(engine::Trans::Quad, engine::Ease::In);
    tween->parallel();
    // Runs beside the walk and is delayed so that both end together: a 3 second walk with a 1
    // second fade would begin fading at second 2.
    tween->alpha(*button, 0.0f, REST_FADE_SECONDS).delay(REST_WALK_SECONDS - REST_FADE_SECONDS);
    tween->callback([this] { _finish_farm_redhat_rest_departure(); });
    farm_redhat_tween = tween;
}

void FarmRedhat::_finish_farm_redhat_rest_departure() {
    farm_redhat_departure_running = false;
    farm_redhat_tween = nullptr;
    farm_redhat_wait = 0.0;
    if (engine::Button* button = farm_redhat_button.get()) {
        // Puts her back at the home spot for her next shift, undoing the walk out, the fade and
        // the disabling.
        button->set_position(FARM_REDHAT_HOME);
        // Works on a copy of the current colour so that only the alpha is restored and any tint is
        // kept.
        Color opaque = button->modulate();
        opaque.a = 1.0f;
        button->set_modulate(opaque);
        button->set_disabled(false);
        button->set_meta("departure_direction", std::string());
        button->set_meta("behavior_state", std::string("inactive"));
        button->set_meta("target_plot_index", std::int64_t{-1});
    }
    if (BeaverIdleSprite* sprite = farm_redhat_sprite.get()) sprite->play("idle");
    if (engine::Node* hat = farm_redhat_hat.get()) hat->hide();

    // Watering ends only now, when she is out of view. The refreshes below then hide her button,
    // and the save after them records that she is resting.
    if (main_.beaver_state) main_.beaver_state->set_watering_active(false);
    main_._refresh_farm_scene();
    refresh();
    main_._save_progress();
    main_._show_toast("红帽子狸回河狸之家休息了", REST_TOAST);
}

}  // namespace orvane
