// The town page: set-up, scenery, header, the home with its construction display, the beaver
// buttons, refresh, activation and the per-frame update, the reactions to a finished home and
// to a newly unlocked beaver, the arrival animation and the compact notice.
//
// The water and the grass island are drawn by the world pages' baked scenery (TiledWater,
// IslandGrass): a tinted tile or a stretched picture over most of the view is the software
// renderer's costliest draw, and the baked copies look the same.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "engine/scene/scene_tree.hpp"
#include "engine/ui/panel_container.hpp"
#include "engine/ui/style_box.hpp"
#include "scripts/beaver_db.hpp"
#include "scripts/beaver_town_view.hpp"
#include "scripts/main/world_backdrop.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

// The two ends of the water's pulse. With 24 baked steps, step 0 is exactly the light tint and
// step 23 exactly the deep one.
const Color WATER_LIGHT = Color::hex("#88c1bb");
const Color WATER_DEEP = Color::hex("#72afaf");
constexpr int WATER_TINT_STEPS = 24;  // baked strips between the two tints
// Length of one direction; light to deep and back takes 4.8 seconds.
constexpr double WATER_PULSE_SECONDS = 2.4;
constexpr std::string_view DUCK_PATH = "assets/town/environment/rubber_duck.png";
constexpr std::string_view CLOUD_PATH = "assets/farming/environment/clouds_02.png";
const Color CREAM = Color::hex("#fff1c8");
const Color HEADER_TINT = Color::hex("#d9c89a");
const Color PLATE_TINT = Color::hex("#27484b").with_alpha(0.92f);
const Color STRIKE_TINT = Color::hex("#9aa6a2");

// The cloud is 220 px wide, so at x = -220 its right edge just touches the view's left edge.
constexpr Vec2 CLOUD_START = {-220, 126};
constexpr Vec2 CLOUD_SIZE = {220, 98};
constexpr float CLOUD_SPEED = 24.0f;  // px per second
// The wrap is tested on the cloud's left edge, so it leaves completely, with 20 px to spare,
// before it jumps to x = -240, again 20 px out of sight.
constexpr float CLOUD_WRAP_X = BeaverTownView::VIEW_WIDTH + 20.0f;
constexpr float CLOUD_RESTART_X = -CLOUD_SIZE.x - 20.0f;

constexpr Vec2 HOME_SIZE = {376, 400};
constexpr Vec2 HOME_POSITION = {172, 190};
// Side of one square stage picture, both in the sheet and on screen, so the home is drawn
// unscaled; stage n starts at x = 320 * n.
constexpr float HOME_FRAME = 320.0f;
constexpr Vec2 BEAVER_BUTTON_SIZE = {168, 210};
// Relative to the button: x is half its width of 168. The y equals LIBAO_LOW_Y, so the waiting
// timer's first step moves libao up.
constexpr Vec2 BEAVER_SPRITE_AT = {84, 80};
constexpr float LIBAO_LOW_Y = 80.0f, LIBAO_HIGH_Y = 76.0f;

// Place and first frame of one copy of an animated sheet. Different first frames keep neighbours
// that share a sheet from moving in lockstep.
struct SheetSpot {
    Vec2 position;
    int start_frame;
};
constexpr SheetSpot ROCKS[4] = {{{32, 240}, 2}, {{674, 380}, 7}, {{18, 885}, 11}, {{636, 1080}, 14}};
constexpr SheetSpot DUCKS[2] = {{{116, 1130}, 0}, {{592, 1170}, 1}};
// Seconds for one half of a bob, down or up. Full bobs of 2.0 and 2.4 seconds let the two ducks
// drift apart and meet again after 12 seconds.
constexpr double DUCK_LEG_SECONDS[2] = {1.0, 1.2};
constexpr float DUCK_DIP = 7.0f;

// Top left corner of the beaver's button in view coordinates. An id without its own line gets
// aili's place, so a beaver added to BEAVER_ORDER needs one here or it covers her.
Vec2 beaver_position(std::string_view beaver_id) {
    if (beaver_id == "libao") return {500, 578};
    if (beaver_id == "dali") return {52, 780};
    if (beaver_id == "redhat") return BeaverTownView::REDHAT_HOME;
    return {460, 825};  // aili
}

std::string stage_name(std::int64_t stage) {
    if (stage <= 0) return "建筑废墟";
    if (stage == 1) return "河狸之家 · 建设中";
    return "河狸之家";
}

// Whole seconds left, rounded up ("19.2" reads 20).
std::string whole_seconds(double remaining) {
    char text[32];
    // Rounding up keeps "0" for when nothing is left: 0.2 still reads 1. The lower bound comes
    // before the rounding, because ceil(-0.3) is a negative zero and would print as "-0".
    std::snprintf(text, sizeof text, "%.0f", std::ceil(std::max(0.0, remaining)));
    return text;
}

// Makes a button an invisible click area over its child pictures. A state left out of the list
// would keep its default box and show it, for instance on hover.
void clear_box(engine::Button& button) {
    for (const char* state : {"normal", "hover", "pressed", "hover_pressed", "disabled", "focus"}) {
        button.set_style(state, std::make_shared<engine::StyleBoxEmpty>());
    }
    button.set_focus_mode(engine::FocusMode::None);
}

// Lets clicks pass through a decorative control to the button it lies on. It returns the same
// pointer with its own type, so it can wrap an add_child or _adopt call.
template <typename T>
T* quiet(T* control) {
    control->set_mouse_filter(engine::MouseFilter::Ignore);
    return control;
}

}  // namespace

BeaverTownView::BeaverTownView(engine::TextureCache& textures) : engine::Control("TownScene"), textures_(textures) {
    // The children are built in `setup`; until that has stored both models, `refresh` returns at
    // once.
    set_size({VIEW_WIDTH, VIEW_HEIGHT});
}
BeaverTownView::~BeaverTownView() = default;

// --- Set-up -----------------------------------------------------------------------------------

void BeaverTownView::setup(BeaverState& state_value, CultivationState& wallet_value) {
    // Both models are kept by pointer and must outlive their use here. Call `setup` once: a second
    // call would add another set of children and connect the signals again.
    beaver_state = &state_value;
    wallet = &wallet_value;
    set_size({VIEW_WIDTH, VIEW_HEIGHT});
    set_clip_contents(true);
    set_mouse_filter(engine::MouseFilter::Stop);

    _build_scenery();
    _build_header();
    _build_home();
    _build_beaver_buttons();

    auto* layer = add_child(std::make_unique<engine::Control>("TownModalLayer"));
    layer->set_size({VIEW_WIDTH, VIEW_HEIGHT});
    // Puts dialogs above the cloud (30) and the header (50).
    layer->set_z_index(200);
    // The layer covers the whole view even when it holds no dialog; if it took the mouse, the
    // buttons below could not be pressed.
    layer->set_mouse_filter(engine::MouseFilter::Ignore);
    modal_layer = layer;

    // Connected after the children are built, since the handlers update them. The town's changes
    // reach the page through these three signals; the running construction is also read per frame
    // in `process`.
    state_value.changed.connect(*this, [this] { refresh(); });
    state_value.building_completed.connect(*this, [this] { _on_building_completed(); });
    state_value.beaver_unlocked.connect(*this, [this](std::string& beaver_id) { _on_beaver_unlocked(beaver_id); });

    // Replaces the placeholder texts and pictures with the models' current values before the page
    // is first shown. Per-frame work then stays off until `set_active(true)`.
    refresh();
    set_process(false);
}

void BeaverTownView::entered_tree() {
    engine::Control::entered_tree();
    // Tweens come from the scene tree, so they cannot start in `setup` while the view is outside
    // it. This call animates the water and ducks that exist by now.
    _start_scenery_tweens();
}

void BeaverTownView::_build_scenery() {
    std::vector<Color> tints;
    for (int step = 0; step < WATER_TINT_STEPS; ++step) {
        // Dividing by 23, not 24, lets t reach 1 at the last step, so both end tints are included.
        const float t = float(step) / float(WATER_TINT_STEPS - 1);
        tints.push_back(Color(WATER_LIGHT.r + (WATER_DEEP.r - WATER_LIGHT.r) * t,
                              WATER_LIGHT.g + (WATER_DEEP.g - WATER_LIGHT.g) * t,
                              WATER_LIGHT.b + (WATER_DEEP.b - WATER_LIGHT.b) * t));
    }
    auto* water = add_child(std::make_unique<TiledWater>(textures_, WATER_PATH, "TownWater", tints));
    water->set_rect(Rect2(0, 0, VIEW_WIDTH, VIEW_HEIGHT));
    water->set_texture_filter(engine::TextureFilter::Nearest);
    water_ = quiet(water);

    quiet(add_child(std::make_unique<IslandGrass>(textures_, GRASS_TILES_PATH, Rect2(0, 0, 192, 192),
                                                  Rect2(46, 136, 628, 940), "TownGrassBackground")));

    // The four rocks differ in place and first frame. At scale 1.25 a 64 px frame covers 80 px.
    for (int i = 0; i < 4; ++i) {
        auto rock = _animated_sheet(ROCKS_PATH, {64, 64}, 16, 7.0, ROCKS[i].start_frame);
        rock->set_name("TownWaterRock" + std::to_string(i));
        rock->set_position(ROCKS[i].position);
        rock->set_scale({1.25f, 1.25f});
        add_child(std::move(rock));
    }
    for (int i = 0; i < 2; ++i) {
        auto duck = _animated_sheet(DUCK_PATH, {32, 32}, 3, 4.0, DUCKS[i].start_frame);
        duck->set_name("TownRubberDuck" + std::to_string(i));
        duck->set_position(DUCKS[i].position);
        duck->set_scale({2.0f, 2.0f});
        // The ducks are remembered because _start_scenery_tweens moves them later; the rocks just
        // play their frames.
        ducks_[std::size_t(i)] = add_child(std::move(duck));
    }

    auto* sky = add_child(std::make_unique<engine::TextureRect>(engine::TextureRegion(textures_.load(CLOUD_PATH)),
                                                                "TownCloud"));
    sky->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    sky->set_texture_filter(engine::TextureFilter::Nearest);
    sky->set_rect(Rect2(CLOUD_START, CLOUD_SIZE));
    sky->set_z_index(30);
    // Follows the page's current state, so the cloud is right even if `set_active` ran before it
    // was built.
    sky->set_visible(active_page);
    cloud = quiet(sky);
}

void BeaverTownView::_start_scenery_tweens() {
    engine::SceneTree* scene = tree();
    if (!scene) return;
    // A pulse that is still running is left alone, so entering the tree again does not put a
    // second tween on the same water.
    if (auto* water = dynamic_cast<TiledWater*>(water_.get()); water && !(water_tween_ && !water_tween_->has_ended())) {
        // The callback holds a node reference instead of a bare pointer: if the water is gone,
        // `get` gives null and the step is skipped.
        engine::NodeRef<TiledWater> ref(water);
        auto depth = [ref](double t) {
            // Maps the tween's 0..1 to a baked step from 0 to 23; halfway, 11.5 rounds to 12. The
            // clamp keeps the index inside the baked strips.
            if (TiledWater* w = ref.get())
                w->set_tint_step(int(std::lround(std::clamp(t, 0.0, 1.0) * (WATER_TINT_STEPS - 1))));
        };
        water_tween_ = scene->create_tween(*water);
        water_tween_->set_loops(0);
        water_tween_->method(depth, WATER_PULSE_SECONDS).eased(engine::Trans::Sine, engine::Ease::InOut);
        // The way back runs the same callback with 1 - t, so the pulse ends on the tint it began
        // with and repeats without a jump.
        water_tween_->method([depth](double t) { depth(1.0 - t); }, WATER_PULSE_SECONDS)
            .eased(engine::Trans::Sine, engine::Ease::InOut);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        engine::AnimatedSprite* duck = ducks_[i].get();
        if (!duck || (duck_tweens_[i] && !duck_tweens_[i]->has_ended())) continue;
        const float top = DUCKS[i].position.y;
        // An ended tween may have left the duck in mid-dip. Starting from the top again keeps the
        // first leg the full 7 px.
        duck->set_position({duck->position().x, top});
        engine::TweenRef bob = scene->create_tween(*duck);
        bob->set_loops(0);
        // Down, then back up: duck 0 moves between y = 1130 and 1137.
        bob->position_y(*duck, top + DUCK_DIP, DUCK_LEG_SECONDS[i]).set_trans(engine::Trans::Sine);
        bob->position_y(*duck, top, DUCK_LEG_SECONDS[i]).set_trans(engine::Trans::Sine);
        duck_tweens_[i] = bob;
    }
}

void BeaverTownView::_build_header() {
    auto* header = add_child(std::make_unique<engine::PanelContainer>("TownHeader"));
    auto style = _pixel_style(HEADER_TINT, 28);
    style->set_content_margin(engine::SIDE_TOP, 10);
    style->set_content_margin(engine::SIDE_BOTTOM, 18);
    header->set_panel_style(std::move(style));
    header->set_rect(Rect2(16, 12, 688, 84));
    header->set_z_index(50);
    auto* row = header->add_child(std::make_unique<engine::HBox>("TownHeaderRow"));
    row->set_separation(8);

    auto* back = row->add_child(std::make_unique<engine::Button>("↑ 战斗", "TownBattleArrow"));
    _style_button(*back, Color::white(), 15);
    back->set_custom_minimum_size({118, 56});
    // The view does not change pages itself; whoever listens to this signal does.
    back->pressed.connect(*this, [this] { return_requested.emit(); });

    engine::Label* title = quiet(_adopt(*row, _label("河狸湾城镇", 22, CREAM)));
    title->set_name("TownTitle");
    title->set_h_align(engine::HAlign::Center);
    title->set_v_align(engine::VAlign::Center);
    // The title takes the width left over between the back button and the coins, and is centred in
    // it.
    title->set_h_size_flags(engine::SIZE_EXPAND_FILL);

    auto* coin = row->add_child(
        std::make_unique<engine::TextureRect>(engine::TextureRegion(textures_.load(COIN_ICON)), "TownCoinIcon"));
    coin->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    coin->set_texture_filter(engine::TextureFilter::Nearest);
    coin->set_custom_minimum_size({28, 28});
    coin->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
    quiet(coin);
    engine::Label* coins = quiet(_adopt(*row, _label("0", 18, CREAM)));
    coins->set_name("TownCoinLabel");
    coins->set_v_align(engine::VAlign::Center);
    // A reserved width, so the title does not shift whenever the coin count gains or loses a digit
    // within these 70 px.
    coins->set_custom_minimum_size({70, 0});
    coin_label = coins;
}

void BeaverTownView::_build_home() {
    auto* home = add_child(std::make_unique<engine::Button>("", "BeaverHome"));
    // The whole 376 x 400 area is the click target; picture and name are children that let the
    // mouse through.
    clear_box(*home);
    home->set_rect(Rect2(HOME_POSITION, HOME_SIZE));
    home->pressed.connect(*this, [this] { _on_home_pressed(); });
    building_button = home;

    auto* image = home->add_child(std::make_unique<engine::TextureRect>(
        _atlas(HOME_STAGES, Rect2(0, 0, HOME_FRAME, HOME_FRAME)), "BeaverHomeImage"));
    image->set_texture_filter(engine::TextureFilter::Nearest);
    // Centred across the button: (376 - 320) / 2 = 28 px on both sides.
    image->set_rect(Rect2((HOME_SIZE.x - HOME_FRAME) / 2, 4, HOME_FRAME, HOME_FRAME));
    building_image = quiet(image);

    engine::Label* name = quiet(_adopt(*home, _label(stage_name(0), 20, CREAM)));
    name->set_name("BeaverHomeName");
    name->set_h_align(engine::HAlign::Center);
    name->set_v_align(engine::VAlign::Center);
    name->set_rect(Rect2(48, 330, HOME_SIZE.x - 96, 56));
    building_name = name;

    auto* panel = add_child(std::make_unique<engine::VBox>("TownConstructionProgress"));
    // A sibling of the home button, so these are view coordinates. Its centre, 185 + 175 = 360,
    // matches the home's, 172 + 188.
    panel->set_rect(Rect2(185, 578, 350, 60));
    panel->set_separation(4);
    quiet(panel);
    engine::Label* label = quiet(_adopt(*panel, _label("建设中", 14, CREAM)));
    label->set_name("TownConstructionLabel");
    label->set_h_align(engine::HAlign::Center);
    construction_label = label;
    auto* bar = panel->add_child(std::make_unique<engine::ProgressBar>("TownConstructionBar"));
    bar->set_min_value(0);
    // The bar counts seconds already built, from 0 to BUILD_SECONDS, not a percentage.
    bar->set_max_value(BeaverDB::BUILD_SECONDS);
    bar->set_show_percentage(false);
    bar->set_custom_minimum_size({350, 22});
    bar->set_background_style(_flat_style(Color::hex("#152b2f"), Color::hex("#587274"), 2));
    bar->set_fill_style(_flat_style(Color::hex("#e0ad55"), Color::hex("#ffe29a"), 1));
    construction_bar = quiet(bar);
    // Stays hidden until _refresh_construction finds the home at stage 1.
    panel->hide();
    construction_panel = panel;
}

void BeaverTownView::_build_beaver_buttons() {
    auto* layer = add_child(std::make_unique<engine::Control>("TownBeaverLayer"));
    // Starts at the view's origin, so the positions from beaver_position hold unchanged inside it.
    // It ignores the mouse to keep the home beneath it clickable.
    layer->set_rect(Rect2(0, 0, VIEW_WIDTH, VIEW_HEIGHT));
    beaver_layer = quiet(layer);

    for (std::string_view id_view : BeaverDB::BEAVER_ORDER) {
        // An owned copy, because the press handler below captures the id and runs long after this
        // loop.
        const std::string beaver_id(id_view);
        const BeaverDefinition& definition = BeaverDB::beaver(beaver_id);
        auto* button = layer->add_child(std::make_unique<engine::Button>("", "TownBeaver_" + beaver_id));
        clear_box(*button);
        button->set_rect(Rect2(beaver_position(beaver_id), BEAVER_BUTTON_SIZE));
        button->set_tooltip_text(std::string(definition.name));
        button->pressed.connect(*this, [this, beaver_id] { open_beaver_dialog(beaver_id); });

        std::unique_ptr<engine::AnimatedSprite> sprite = _beaver_sprite(definition.sprite);
        // _step_libao_waiting finds the sprite by this name; change both together.
        sprite->set_name("BeaverAnimation");
        sprite->set_position(BEAVER_SPRITE_AT);
        sprite->set_scale({1.45f, 1.45f});
        if (beaver_id == "libao") sprite->set_meta("waiting_animation", true);
        // Ownership moves to the button here, so the sprite has to be fully set up before this
        // line.
        button->add_child(std::move(sprite));
        if (beaver_id == "redhat") _add_redhat_hat(*button, "TownRedhatHat", {84, 42}, 0.835f);

        engine::Label* name = quiet(_adopt(*button, _label(std::string(definition.name), 15, CREAM)));
        name->set_name("BeaverName");
        name->set_h_align(engine::HAlign::Center);
        name->set_rect(Rect2(0, 136, BEAVER_BUTTON_SIZE.x, 30));

        auto* hearts = button->add_child(std::make_unique<engine::HBox>("LoyaltyHearts"));
        hearts->set_separation(2);
        hearts->set_alignment(engine::BoxAlignment::Center);
        hearts->set_rect(Rect2(0, 172, BEAVER_BUTTON_SIZE.x, 28));
        quiet(hearts);
        // The hearts are created once, all empty; `refresh` just swaps their textures. Five hearts
        // of 28 px with four gaps of 2 px take 148 of the button's 168 px.
        for (std::int64_t n = 0; n < BeaverDB::MAX_LOYALTY; ++n) {
            auto* heart = hearts->add_child(
                std::make_unique<engine::TextureRect>(engine::TextureRegion(textures_.load(HEART_EMPTY))));
            heart->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
            heart->set_texture_filter(engine::TextureFilter::Nearest);
            heart->set_custom_minimum_size({28, 28});
            quiet(heart);
        }
        beaver_heart_rows[beaver_id] = hearts;

        if (beaver_id == "libao") {
            auto* timer = button->add_child(std::make_unique<engine::Timer>("LibaoWaitingTimer"));
            timer->set_wait_time(LIBAO_WAIT_SECONDS);
            // Repeats for as long as it runs; each timeout moves libao to his other height.
            timer->set_one_shot(false);
            timer->set_autostart(true);
            timer->timeout.connect(*this, [this] { _step_libao_waiting(); });
        }
        beaver_buttons[beaver_id] = button;
    }
}

// --- Activation and the frame -----------------------------------------------------------------

void BeaverTownView::set_active(bool value) {
    // Set before `refresh` and the rest, since the signal handlers and `process` use this flag to
    // decide whether the page may animate or open dialogs.
    active_page = value;
    set_process(value);
    if (engine::TextureRect* sky = cloud.get()) sky->set_visible(value);
    if (!value) return;
    refresh();
    // A home finished while the page was inactive did not open the thanks in
    // _on_building_completed. They are caught up here, and offered again on later visits until
    // they are answered.
    if (beaver_state && beaver_state->building_stage == 2 && !beaver_state->gratitude_seen) {
        _at_frame_end([this] { _show_gratitude(); });
    }
}

void BeaverTownView::process(double delta) {
    if (!active_page) return;
    if (engine::TextureRect* sky = cloud.get()) {
        // A zero or negative delta leaves the cloud in place. Half a second moves it 12 px.
        const float step = delta > 0.0 ? float(delta) * CLOUD_SPEED : 0.0f;
        float x = sky->position().x + step;
        if (x > CLOUD_WRAP_X) x = CLOUD_RESTART_X;
        sky->set_position({x, sky->position().y});
    }
    // The countdown is redrawn each frame while the home is being built; the other widgets wait
    // for the model's `changed` signal.
    if (beaver_state && beaver_state->building_stage == 1) _refresh_construction();
}

void BeaverTownView::_at_frame_end(std::function<void()> call) {
    // Inside a tree the call is deferred and tied to this view. Outside one it runs at once, so
    // callers must leave their own state complete before calling.
    if (engine::SceneTree* scene = tree()) {
        scene->call_deferred(*this, std::move(call));
    } else {
        call();
    }
}

// --- Refresh ----------------------------------------------------------------------------------

void BeaverTownView::refresh() {
    if (!beaver_state || !wallet) return;
    // The widget references are tested before use here and below, so a missing child costs just
    // its own update.
    if (engine::Label* coins = coin_label.get()) coins->set_text(std::to_string(wallet->coins));

    // The sheet offset depends on this value: an out-of-range stage such as 5 becomes 2 and shows
    // the frame at x = 640 instead of reading past the third picture.
    const std::int64_t stage = std::clamp<std::int64_t>(beaver_state->building_stage, 0, 2);
    if (engine::TextureRect* image = building_image.get()) {
        image->set_texture(_atlas(HOME_STAGES, Rect2(HOME_FRAME * float(stage), 0, HOME_FRAME, HOME_FRAME)));
    }
    if (engine::Label* name = building_name.get()) {
        name->set_text(stage_name(stage));
        if (stage == 0) {
            // The ruin's name has no plate. Removing the override matters when a restored save
            // takes a built home back to stage 0.
            name->remove_style_override("normal");
        } else {
            name->set_background(_texture_style(PANEL_NINE, PLATE_TINT, 18, 8));
        }
    }
    _refresh_construction();

    for (std::string_view id_view : BeaverDB::BEAVER_ORDER) {
        const std::string beaver_id(id_view);
        auto found = beaver_buttons.find(beaver_id);
        engine::Button* button = found == beaver_buttons.end() ? nullptr : found->second.get();
        if (!button) continue;
        // While redhat waters the farm she is hidden here, though she remains unlocked.
        const bool away = beaver_id == "redhat" && beaver_state->watering_active;
        button->set_visible(beaver_state->is_unlocked(beaver_id) && !away);
        // Her button stays disabled while she walks off to the farm; the beavers' model changes
        // (and so refreshes) every frame in which one of them works for the station.
        button->set_disabled(beaver_id == "redhat" && redhat_departure_running);
        // Keeps the alpha, which a running arrival fades in.
        const Color tint = beaver_state->is_striking(beaver_id) ? STRIKE_TINT : Color::white();
        button->set_modulate(tint.with_alpha(button->modulate().a));

        auto row = beaver_heart_rows.find(beaver_id);
        engine::Control* hearts = row == beaver_heart_rows.end() ? nullptr : row->second.get();
        if (!hearts) continue;
        const std::int64_t loyalty = beaver_state->loyalty(beaver_id);
        for (std::size_t n = 0; n < hearts->child_count(); ++n) {
            if (auto* heart = dynamic_cast<engine::TextureRect*>(hearts->child(n))) {
                // With 3 hearts, indices 0 to 2 are full and the rest empty; a striking beaver's
                // row is entirely empty.
                heart->set_texture(
                    engine::TextureRegion(textures_.load(std::int64_t(n) < loyalty ? HEART_FULL : HEART_EMPTY)));
            }
        }
    }
}

void BeaverTownView::_refresh_construction() {
    engine::Control* panel = construction_panel.get();
    if (!panel || !beaver_state) return;
    // Also called from `refresh`, so the panel disappears with the first change announced after
    // the stage leaves 1.
    const bool building = beaver_state->building_stage == 1;
    panel->set_visible(building);
    if (!building) return;
    // A restored time longer than BUILD_SECONDS would otherwise give the bar a negative value.
    // With the full time left the bar reads 0, with none left it is full.
    const double remaining = std::clamp(beaver_state->construction_remaining, 0.0, BeaverDB::BUILD_SECONDS);
    if (engine::ProgressBar* bar = construction_bar.get()) bar->set_value(BeaverDB::BUILD_SECONDS - remaining);
    if (engine::Label* label = construction_label.get()) {
        label->set_text("狸宝正在建设 · 还需 " + whole_seconds(remaining) + " 秒");
    }
}

// --- Reactions --------------------------------------------------------------------------------

void BeaverTownView::_on_home_pressed() {
    if (!beaver_state) return;
    switch (beaver_state->building_stage) {
        case 0:
            // The offer to build appears only once the story is done; before that, the ruin points
            // the player to libao.
            if (beaver_state->story_seen) {
                _show_build_offer();
            } else {
                _show_notice("建筑废墟", "狸宝似乎一直守着这片废墟。\n先和他聊聊，也许这里藏着一个故事。");
            }
            break;
        case 1:
            // The seconds are written into the message once, so the open notice does not count
            // down as the construction panel does.
            _show_notice("河狸之家", "建设正在进行。\n狸宝会在 " + whole_seconds(beaver_state->construction_remaining) +
                                         " 秒后完成最后一根屋梁。");
            break;
        default:
            _show_relationship_map();
            break;
    }
}

void BeaverTownView::_on_building_completed() {
    // A named string, because handlers receive a reference they may modify. The sound is requested
    // even when the page is inactive, unlike the one for an unlocked beaver.
    std::string sound("beaver_arrive");
    sfx_requested.emit(sound);
    refresh();
    // The gratitude replaces whatever modal was open, once the frame's callers are done.
    if (active_page) _at_frame_end([this] { _show_gratitude(); });
}

void BeaverTownView::_on_beaver_unlocked(const std::string& beaver_id) {
    // Has to come first: it makes the new beaver's button visible, and _animate_arrival gives up
    // on a hidden one.
    refresh();
    if (!active_page) return;
    std::string sound("beaver_arrive");
    sfx_requested.emit(sound);
    // The id is captured by value, since the caller's string may be gone when the deferred call
    // runs.
    _at_frame_end([this, beaver_id] { _animate_arrival(beaver_id); });
}

void BeaverTownView::_animate_arrival(const std::string& beaver_id) {
    auto found = beaver_buttons.find(beaver_id);
    engine::Button* button = found == beaver_buttons.end() ? nullptr : found->second.get();
    // Visibility is checked again because the state can change before the deferred call; redhat,
    // for example, may have gone off to water.
    if (!button || !button->is_visible()) return;
    // A second arrival starts from the first one's destination, not from mid-flight.
    _finish_arrival(beaver_id);

    // The resting place is read from the button itself, so it must be taken after _finish_arrival
    // and before the button is moved off screen.
    const Vec2 destination = button->position();
    const Vec2 size = button->size();
    // Scaling then grows from the middle instead of the top left corner.
    button->set_pivot(size * 0.5f);
    // For a 168 px wide button this is x = -208, which leaves its right edge 40 px outside the
    // view.
    button->set_position({-size.x - 40.0f, destination.y});
    button->set_modulate(button->modulate().with_alpha(0.0f));
    button->set_scale({0.8f, 0.8f});

    engine::SceneTree* scene = tree();
    // Without a tree there is no tween to bring the button back, and it would stay transparent and
    // off screen.
    if (!scene) {
        _place_arrived(*button, destination);
        return;
    }
    engine::TweenRef tween = scene->create_tween(*button);
    // The three movements run together rather than in turn. The fade ends after 0.35 seconds, so
    // the beaver is opaque before it reaches full size at 0.65.
    tween->set_parallel(true);
    tween->position(*button, destination, ARRIVAL_SECONDS).eased(engine::Trans::Back, engine::Ease::Out);
    tween->alpha(*button, 1.0f, 0.35).set_trans(engine::Trans::Linear);
    tween->scale(*button, {1.0f, 1.0f}, 0.65).eased(engine::Trans::Back, engine::Ease::Out);
    // Kept so that a later arrival can cut this one short. The entry outlives the tween and is
    // dropped by the next _finish_arrival for the same beaver.
    arrivals_[beaver_id] = Arrival{destination, tween};
}

void BeaverTownView::_finish_arrival(const std::string& beaver_id) {
    auto found = arrivals_.find(beaver_id);
    if (found == arrivals_.end()) return;
    // Copied before the erase, which invalidates `found`.
    const Arrival arrival = found->second;
    arrivals_.erase(found);
    // A tween that ran to its end has already placed the button, so there is nothing left to
    // correct.
    if (!arrival.tween || arrival.tween->has_ended()) return;
    // Stopped before the button is placed; a live tween would overwrite the final position on its
    // next step.
    arrival.tween->kill();
    auto button = beaver_buttons.find(beaver_id);
    if (button != beaver_buttons.end()) {
        if (engine::Button* b = button->second.get()) _place_arrived(*b, arrival.destination);
    }
}

void BeaverTownView::_place_arrived(engine::Button& button, engine::Vec2 destination) {
    button.set_position(destination);
    // Changes just the alpha, so the grey tint of a striking beaver survives.
    button.set_modulate(button.modulate().with_alpha(1.0f));
    button.set_scale({1.0f, 1.0f});
}

void BeaverTownView::_step_libao_waiting() {
    auto found = beaver_buttons.find("libao");
    engine::Button* button = found == beaver_buttons.end() ? nullptr : found->second.get();
    engine::AnimatedSprite* sprite = button ? button->find<engine::AnimatedSprite>("BeaverAnimation", false) : nullptr;
    if (!sprite) return;
    // A two-position hop, not a tween: from 80 up to 76 and back at the next timeout. Testing
    // against the low position also settles a sprite found anywhere in between.
    const float y = sprite->position().y >= LIBAO_LOW_Y ? LIBAO_HIGH_Y : LIBAO_LOW_Y;
    sprite->set_position({sprite->position().x, y});
}

// --- Notice -----------------------------------------------------------------------------------

void BeaverTownView::_show_notice(const std::string& title, const std::string& message) {
    engine::VBox* box = _begin_dialogue_bar(title);
    // Without a dialogue box there is nothing to fill, and the notice is dropped silently.
    if (!box) return;
    if (auto* bar = dynamic_cast<engine::Control*>(box->parent())) {
        // The box's parent is the bar itself; it is given a fixed low strip, from y = 1060 to
        // 1256, to suit a short message.
        bar->set_rect(Rect2(24, 1060, 672, 196));
        bar->set_meta("compact_notice", true);
    }
    engine::Label* text = _adopt(*box, _label(message, 19, Color::hex("#dce5cf")));
    text->set_name("TownNoticeMessage");
    text->set_h_align(engine::HAlign::Center);
    // Long messages wrap within the bar, in addition to the line breaks the callers put in.
    text->set_wrap(true);
    text->set_v_size_flags(engine::SIZE_EXPAND_FILL);
    text->set_v_align(engine::VAlign::Center);
    quiet(text);
    // Added last, so that it follows the message in the box; the message expands and takes the
    // height left over.
    _add_close(*box);
}

}  // namespace orvane
