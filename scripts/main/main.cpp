// The root screen: start-up, the page layers, the frame loop, pause and resume, input routing.
#include "scripts/main/main.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/files.hpp"
#include "engine/platform/data_dir.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/render/resources.hpp"
#include "engine/ui/color_rect.hpp"
#include "scripts/main/arrival_hub.hpp"
#include "scripts/main/battle_feedback.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/charm_choice_overlay.hpp"
#include "scripts/main/codex_screen.hpp"
#include "scripts/main/daily_board.hpp"
#include "scripts/main/detail_modals.hpp"
#include "scripts/main/equipment_screen.hpp"
#include "scripts/main/farm_page.hpp"
#include "scripts/main/item_bag.hpp"
#include "scripts/main/page_kit.hpp"
#include "scripts/main/ranch_page.hpp"
#include "scripts/main/unlock_screens.hpp"
#include "scripts/main/world_navigation.hpp"
#include "scripts/main/level_up_overlay.hpp"
#include "scripts/main/merchant_orders.hpp"
#include "scripts/main/resonance_controls.hpp"
#include "scripts/main/run_end.hpp"
#include "scripts/main/screenshot_mode.hpp"
#include "scripts/main/tutorial.hpp"
#include "scripts/main/spin_playback.hpp"
#include "scripts/main/station_wiring.hpp"

namespace orvane {

namespace {

// Keeps NaN and infinite clock or frame values out of the loop's sums. One NaN added to an
// accumulator would stay there, and every later threshold test against it would be false.
double finite_or_zero(double value) { return std::isfinite(value) ? value : 0.0; }

// The generators a pinned start seeds, each from a stream of its own.
enum class StartSeed : std::uint64_t { Battle = 1, FarmRedhat, Equipment, Cultivation, Effects };

// A seed for one stream of a pinned start: the pin and the stream mixed (SplitMix64's
// finaliser), so neighbouring pins and streams give unrelated seeds. Never 0, which the models
// read as "from entropy".
std::uint64_t derived_start_seed(std::uint64_t pin, StartSeed stream) {
    // Unsigned arithmetic wraps modulo 2^64, which this mix relies on: pin 0 with FarmRedhat (2)
    // starts from 0x3C6EF372FE94F82A. The enumerator's number goes into the sum, so reordering
    // StartSeed or inserting a stream before others changes what the same pin produces.
    std::uint64_t z = pin + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(stream);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return z == 0 ? 1 : z;
}

}  // namespace

Main::Main(MainOptions options) : engine::Control("Main"), options_(std::move(options)) {
    // From here on only options_ is read, because the parameter has been moved from. An injected
    // clock is borrowed and handed on by reference to several models, so it must outlive this
    // screen.
    clock_ = options_.clock ? options_.clock : &engine::system_clock();
    if (options_.host) {
        host_ = options_.host;
    } else {
        owned_host_ = engine::make_platform_host_bridge();
        host_ = owned_host_.get();
    }
    data_dir_ = options_.data_dir;
    // Frames may arrive before start-up has built the models; process() returns early while
    // cultivation is null.
    set_process(true);
}

// Defined here rather than in the header because the page classes are only forward-declared there,
// and unique_ptr needs their full types to delete them. Members die in reverse order of
// declaration, so the pages go before the models.
Main::~Main() = default;

void Main::entered_tree() {
    engine::Control::entered_tree();
    if (!started_) _ready();
}

// An empty result means that no save folder is known; start-up then treats the game as having no
// existing save.
std::string Main::save_path() const {
    if (data_dir_.empty()) return {};
    return data_dir_ + "/" + std::string(SAVE_FILE_NAME);
}

std::int64_t Main::_ticks_msec() const { return tree() ? tree()->ticks_msec() : 0; }

void Main::_ready() {
    if (started_) return;
    // Set before any of the work, so a nested call or a later return to the tree cannot run
    // start-up a second time and replace the models.
    started_ = true;
    // 1. The whole view.
    set_position({0, 0});
    set_size({VIEW_WIDTH, VIEW_HEIGHT});
    // 2. Arguments.
    persistence_enabled = !options_.args.no_persistence();
    if (persistence_enabled && data_dir_.empty()) data_dir_ = engine::DataDir::locate().path();
    // 3. Models: the battle first, then the red-hat generator, then the rest. A pinned seed
    // (ORVANE_SEED) gives each generator a fixed seed of its own; without one they draw from
    // entropy (seed 0).
    const auto start_seed = [this](StartSeed stream) {
        return options_.seed ? derived_start_seed(*options_.seed, stream) : std::uint64_t{0};
    };
    model = std::make_unique<BattleModel>(start_seed(StartSeed::Battle));
    // Without a pin the generator is default-constructed instead of being given the lambda's 0,
    // which is the "from entropy" mark of the models' constructors.
    farm_redhat_rng = options_.seed ? std::make_unique<engine::Rng>(start_seed(StartSeed::FarmRedhat))
                                    : std::make_unique<engine::Rng>();
    equipment = std::make_unique<EquipmentInventory>(start_seed(StartSeed::Equipment));
    cultivation = std::make_unique<CultivationState>(start_seed(StartSeed::Cultivation), *clock_);
    beaver_state = std::make_unique<BeaverState>(-1.0, *clock_);
    purification = std::make_unique<PurificationState>(*clock_);
    // 4-5. The save file, or the arrival guide for a first start.
    bool restored_run = false;
    if (persistence_enabled) {
        // Recorded before loading and independent of its result: a file that exists but restores
        // no run still counts as an existing save, so the arrival guide does not begin for it.
        // With persistence off the flag stays false, yet the guide is not begun either.
        had_existing_save = !save_path().empty() && engine::file_exists(save_path());
        restored_run = _load_save();
        if (!had_existing_save) cultivation->begin_arrival();
    }
    // 6.
    cultivation->arrival_rewarded.connect(*this, [this](std::string& message) { arrival_reward_queue.push_back(message); });
    // 7. A new run unless one was restored.
    if (!restored_run) {
        // Runs after the load, so it uses whatever equipment and debt level the load left, and
        // before the battle signals are connected, so starting the run triggers neither the stage
        // handlers nor a save.
        model->start_new_run(equipment->combat_snapshot(), selected_debt_level);
        if (purification->auto_pack) purification->pack_supply(*model);
    }
    // 8. The model signals, in this order.
    cultivation->ranch_output_generated.connect(
        *this, [this](std::string& output_id, std::string& item_id, std::int64_t& amount, std::string& animal_id) {
            _on_ranch_output_generated(output_id, item_id, amount, animal_id);
        });
    cultivation->changed.connect(*this, [this] { _refresh_ranch_backpack_counts(); });
    model->stage_cleared.connect(*this, [this](std::int64_t& number) { _on_stage_cleared(number); });
    model->stage_started.connect(*this, [this](std::int64_t& number) { _on_stage_started(number); });
    model->run_finished.connect(*this, [this](bool& won) { _on_run_finished(won); });
    model->event_emitted.connect(*this, [this](BattleEvent& event) { _on_model_event(event); });
    model->state_changed.connect(*this, [this] { _save_progress(); });
    beaver_state->beaver_unlocked.connect(*this, [this](std::string& id) { _on_codex_beaver_unlocked(id); });
    purification->stage_completed.connect(*this, [this](std::int64_t& stage) { _on_purification_stage_completed(stage); });
    // 9. Stage jumps, clamped to 1..60.
    for (std::int64_t number : options_.args.stages()) {
        // The handlers are already connected while the pages do not exist yet, so anything these
        // jumps reach must cope with null page pointers. A requested 0 starts stage 1, and 75
        // starts stage 60.
        model->start_stage(std::clamp<std::int64_t>(number, 1, 60));
    }
    // 10. Pages, the reveal layer, audio.
    _build_ui();
    _setup_codex_reveal_layer();
    _setup_audio();
    // 11-13. Codex, abilities, the battle page.
    if (had_existing_save && !codex_save_present) _migrate_legacy_codex_progress();
    // The argument decides whether finds are announced. A first start with persistence passes
    // true, as does a save that held codex data. An older save without that data passes false, so
    // its migrated progress does not come up as new, and so does a start without persistence.
    _sync_current_codex(persistence_enabled && (!had_existing_save || codex_save_present));
    _apply_codex_abilities();
    _refresh_all();
    // 14. The screenshot mode returns at once without its argument.
    _run_screenshot_mode();
    // 15. The boot report at the end of this frame.
    if (tree()) {
        tree()->call_deferred(*this, [this] { _report_boot_ready(); });
    } else {
        _report_boot_ready();
    }
    host_->set_rewarded_ad_handler([this] { return grant_rewarded_ad_inverse_time_core(); });
}

void Main::_report_boot_ready() {
    if (!host_->has_tag(engine::HOST_TAG_WEB) && !host_->has_tag(engine::HOST_TAG_WECHAT)) return;
    host_->boot_mark(engine::BOOT_MARK_ENGINE_READY);
    ++boot_marks_;
    if (!tree()) return;
    // The callback needs its own connection to disconnect itself, but connect() returns it only
    // after the callback exists. The shared holder is filled in afterwards, and the first-frame
    // mark is then sent once, not on every drawn frame.
    auto connection = std::make_shared<engine::Connection>();
    *connection = tree()->frame_drawn.connect(*this, [this, connection] {
        host_->boot_mark(engine::BOOT_MARK_FIRST_FRAME);
        ++boot_marks_;
        connection->disconnect();
    });
}

void Main::_build_ui() {
    // The battle page: backdrop, header, battle area, console and effect layer, recorded in
    // battle_scene_nodes. It needs the tree's textures; without them only the layers are built.
    if (engine::Resources* res = resources()) {
        // Created and built before the objects below, since the spin playback and the battle
        // feedback take a reference to it.
        battle_page = std::make_unique<BattlePage>(*this, res->textures());
        battle_page->build();
        spin_playback = std::make_unique<SpinPlayback>(
            *this, *battle_page,
            options_.seed ? engine::EffectRandom(derived_start_seed(*options_.seed, StartSeed::Effects))
                          : engine::EffectRandom());
        battle_feedback = std::make_unique<BattleFeedback>(*this, *battle_page);
        resonance_controls = std::make_unique<ResonanceControls>(*this);
        detail_modals = std::make_unique<DetailModals>(*this);
        level_up_overlay = std::make_unique<LevelUpOverlay>(*this);
        charm_choice_overlay = std::make_unique<CharmChoiceOverlay>(*this);
        run_end = std::make_unique<RunEnd>(*this);
        tutorial = std::make_unique<Tutorial>(*this);
        equipment_screen = std::make_unique<EquipmentScreen>(*this);
        codex_screen = std::make_unique<CodexScreen>(*this);
        page_kit = std::make_unique<PageKit>(*this, res->textures());
        farm_page = std::make_unique<FarmPage>(*this, res->textures());
        ranch_page = std::make_unique<RanchPage>(*this, res->textures());
    }
    // From here on nothing needs textures, so these objects exist even when the block above was
    // skipped.
    unlock_screens = std::make_unique<UnlockScreens>(*this);
    daily_board = std::make_unique<DailyBoard>(*this);
    merchant_orders = std::make_unique<MerchantOrders>(*this);
    arrival_hub = std::make_unique<ArrivalHub>(*this);
    world_navigation = std::make_unique<WorldNavigation>(*this);
    item_bag = std::make_unique<ItemBag>(*this);
    station_wiring = std::make_unique<StationWiring>(*this);

    screenshot_mode = std::make_unique<ScreenshotMode>(*this);

    _build_town_scene();
    _build_farm_scene();
    _build_third_scene();
    _build_purification_scene();

    auto* overlay = add_child(std::make_unique<engine::Control>("OverlayLayer"));
    overlay->set_size({VIEW_WIDTH, VIEW_HEIGHT});
    // The layers stack by z-index: overlays 100, toast 150, codex reveal 190, tutorial 200. A
    // toast therefore stays readable over an open overlay, and the tutorial lies above everything
    // else here. A new layer has to be fitted into this order.
    overlay->set_z_index(100);
    // The layer covers the whole view even when empty, so it must let the pointer through or the
    // pages below could not be pressed.
    overlay->set_mouse_filter(engine::MouseFilter::Ignore);
    overlay_layer = overlay;

    auto* toast_label = add_child(std::make_unique<engine::Label>("", "Toast"));
    toast_label->set_z_index(150);
    toast_label->set_mouse_filter(engine::MouseFilter::Ignore);
    toast_label->set_font_size(StyleHelpers::_display_font_size(22));
    toast_label->set_h_align(engine::HAlign::Center);
    toast_label->set_v_align(engine::VAlign::Center);
    if (battle_page) toast_label->set_background(battle_page->styles()._pixel_panel_style(engine::Color::white(), 24));
    // Centred across the 720-wide view: 90 + 540 + 90.
    toast_label->set_rect(engine::Rect2(90, 718, 540, 58));
    // Starts fully transparent; the label stays in place for good and only its opacity shows or
    // hides it.
    toast_label->set_modulate(engine::Color(1, 1, 1, 0));
    toast = toast_label;

    // This local hides the member of the same name for the rest of the function: here `tutorial`
    // is the layer, not the Tutorial object created above.
    auto* tutorial = add_child(std::make_unique<engine::Control>("TutorialLayer"));
    tutorial->set_size({VIEW_WIDTH, VIEW_HEIGHT});
    tutorial->set_z_index(200);
    tutorial->set_mouse_filter(engine::MouseFilter::Ignore);
    tutorial_layer = tutorial;

    if (tree()) {
        tree()->input_pre.connect(*this, [this](engine::InputEvent& event) { _input(event); });
        tree()->unhandled_input.connect(*this, [this](engine::InputEvent& event) { _unhandled_input(event); });
    }
}

void Main::_setup_codex_reveal_layer() {
    auto* layer = add_child(std::make_unique<engine::Control>("CodexRevealLayer"));
    layer->set_size({VIEW_WIDTH, VIEW_HEIGHT});
    layer->set_z_index(190);
    layer->set_mouse_filter(engine::MouseFilter::Ignore);
    codex_reveal_layer = layer;
}

// Any child of the layer counts as an open overlay, so nothing permanent may be added to it.
// Before the pages are built the answer is false.
bool Main::overlay_open() const { return overlay_layer && !overlay_layer->children().empty(); }

void Main::process(double delta) {
    // Checking cultivation is enough for all models, because start-up creates them in one go. A
    // suspend time of 0 or more means paused: the whole loop stands still, and the resume handler
    // makes up the world's time.
    if (!cultivation || farm_suspended_at_unix >= 0.0) return;
    delta = finite_or_zero(delta);
    if (delta < 0.0) delta = 0.0;
    arrival_notice_cooldown = std::max(0.0, arrival_notice_cooldown - delta);
    _update_codex_reveal_queue();
    _update_pet_breathing(delta);
    _process_farm_redhat(delta);
    _update_purification_return();

    daily_check_accumulator += delta;
    if (daily_check_accumulator >= DAILY_CHECK_SECONDS) {
        // Reset to zero rather than reduced by the interval, so a long frame causes one check and
        // not a burst: 0.9 + 2.5 = 3.4 s runs it once and drops the remaining 2.4 s.
        daily_check_accumulator = 0.0;
        if (active_scene == "purification") _refresh_purification_scene();
        if (cultivation->ensure_daily(clock_->now_unix(), clock_->timezone_bias_minutes())) {
            _save_progress();
            _refresh_coin_displays();
            // An open board was built before the daily change, so it is closed and shown again
            // with the new content.
            if (_daily_board_open()) {
                _clear_overlay(true);
                _show_daily_tasks();
            }
        }
        _refresh_daily_board_if_needed();
        _maybe_show_arrival();
    }

    // The false marks live time; the resume handler passes true for time spent away. When the call
    // returns false, both accumulators stand still, so the page refresh and the periodic save wait
    // as well.
    if (purification->advance_world(delta, false, *cultivation, *beaver_state)) {
        farm_refresh_accumulator += delta;
        farm_save_accumulator += delta;
        if (farm_refresh_accumulator >= FARM_REFRESH_SECONDS) {
            farm_refresh_accumulator = 0.0;
            // Only the page on show is rebuilt. The station page is missing here because the daily
            // check above already refreshes it.
            if (active_scene == "farm") _refresh_farm_scene();
            else if (active_scene == "third") _refresh_ranch_scene();
            else if (active_scene == "town") _refresh_town_scene();
        }
        if (farm_save_accumulator >= FARM_SAVE_SECONDS) {
            farm_save_accumulator = 0.0;
            _save_progress();
        }
    }

    if (active_scene == "third") {
        _refresh_ranch_animal_detail();
        _process_ranch_animals(delta);
    }
}

void Main::_on_application_paused() {
    // A second pause without a resume keeps the first time, so the offline span covers the whole
    // absence.
    if (farm_suspended_at_unix < 0.0) {
        // A broken clock must not leave the loop stopped for good: a pause needs a time >= 0.
        farm_suspended_at_unix = std::max(0.0, finite_or_zero(clock_->now_unix()));
    }
    if (cultivation && equipment) _save_progress();
}

void Main::_on_application_resumed() {
    if (farm_suspended_at_unix < 0.0) return;
    // Paused at 1000 and resumed at 1600 gives 600 s offline. If the clock was set back to 900,
    // the -100 becomes 0, so time never runs backwards for the world.
    const double away = finite_or_zero(clock_->now_unix() - farm_suspended_at_unix);
    const double offline = std::max(0.0, away);
    // Cleared before the early return below; otherwise the frame loop would stay stopped.
    farm_suspended_at_unix = -1.0;
    if (!cultivation) return;
    if (purification->advance_world(offline, true, *cultivation, *beaver_state)) {
        if (active_scene == "farm") _refresh_farm_scene();
        else if (active_scene == "third") _refresh_ranch_scene();
        else if (active_scene == "town") _refresh_town_scene();
        else if (active_scene == "purification") _refresh_purification_scene();
        _save_progress();
    }
}

// --- Input routing -----------------------------------------------------------------------------

void Main::_unhandled_input(engine::InputEvent& event) {
    if (event.type == engine::InputEvent::Type::Key && options_.input_map.is_action_pressed(event, "spin")) {
        _on_spin_pressed();
    }
}

void Main::_input(engine::InputEvent& event) {
    using Type = engine::InputEvent::Type;
    const bool primary = event.touch || event.button == 1;
    if (event.type == Type::PointerPress && primary) {
        // The press that closes the reward bubble is used up by it: it is marked handled and
        // starts no list drag.
        if (_dismiss_daily_reward_bubble()) {
            event.handled = true;
            return;
        }
        // Null when the press lands outside every list marked for direct dragging, and the motion
        // branch then ignores the movement.
        backpack_scroll_target = _backpack_scroll_at(event.position);
        backpack_drag_distance = 0.0;
    } else if (event.type == Type::PointerRelease && primary) {
        // Only the target is dropped. The click block keeps its deadline, so a click that follows
        // the release of a drag is still refused.
        backpack_scroll_target = nullptr;
    } else if (event.type == Type::PointerMotion && event.button_held && backpack_scroll_target) {
        _drag_backpack_scroll(event.relative.y);
    }
}

// Walks the tree depth first with a stack. Children are pushed in reverse so that the first child
// is visited first; the first match in tree order wins, which puts an outer list before one nested
// in it.
engine::ScrollContainer* Main::_backpack_scroll_at(engine::Vec2 pointer_position) const {
    engine::ScrollContainer* found = nullptr;
    std::vector<const engine::Node*> stack{this};
    while (!stack.empty() && !found) {
        const engine::Node* node = stack.back();
        stack.pop_back();
        if (auto* scroll = dynamic_cast<engine::ScrollContainer*>(const_cast<engine::Node*>(node))) {
            if (scroll->meta_bool("direct_drag_scroll") && scroll->is_visible_in_tree() &&
                scroll->global_rect().has_point(pointer_position)) {
                found = scroll;
                break;
            }
        }
        const auto& children = node->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
    }
    return found;
}

void Main::_drag_backpack_scroll(double relative_y) {
    engine::ScrollContainer* target = backpack_scroll_target.get();
    if (!target || !std::isfinite(relative_y)) return;
    // Adds up the path, not the net shift: 5 down and 5 up make 10 and count as a drag, although
    // the list is back where it began.
    backpack_drag_distance += std::fabs(relative_y);
    const double moved = std::round(relative_y);
    // Moving the pointer up scrolls forward: offset 100 with -12 gives 112, while +150 stops at 0.
    // The cap in the next line keeps the conversion to int within range.
    const double offset = std::max(0.0, double(target->scroll_vertical()) - moved);
    target->set_scroll_vertical(int(std::min(offset, 1.0e9)));
    if (backpack_drag_distance >= DRAG_BLOCK_DISTANCE) {
        // Each further motion past the distance renews the block. A last motion at tick 1000
        // refuses clicks up to tick 1179 and allows them from 1180. The copy on the list lets code
        // that holds only the list read the deadline.
        backpack_click_blocked_until_msec = _ticks_msec() + DRAG_BLOCK_MSEC;
        target->set_meta("drag_blocked_until_msec", backpack_click_blocked_until_msec);
    }
}

bool Main::_backpack_click_is_blocked() const { return _ticks_msec() < backpack_click_blocked_until_msec; }

void Main::_enable_direct_drag_scroll(engine::ScrollContainer& scroll) {
    scroll.set_deadzone(DIRECT_DRAG_DEADZONE);
    // This mark is what _backpack_scroll_at looks for; a list without it is never moved by the
    // root screen.
    scroll.set_meta("direct_drag_scroll", true);
    // The root screen moves the list with the pointer wherever the press lands; the list's own
    // drag would move it a second time for a press in a gap between its rows.
    scroll.set_drag_scrolls(false);
}

}  // namespace orvane
