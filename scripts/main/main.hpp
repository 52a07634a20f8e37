// The root screen: owns the five models for the life of the game, builds the pages, runs the
// frame loop (world clock, daily check, throttled saves), turns pauses into offline time,
// reads and writes the one save file and routes the input it handles itself.
//
// Files: main.cpp (start-up, pages, frame loop, pause, input), main_save.cpp (the save file
// and run results), main_codex.cpp (codex progress and abilities), main_audio.cpp (the music
// and the sound effects), main_feedback.cpp (the toast, pulses and vibrations),
// main_run_handlers.cpp (the battle model's stage and event handlers), main_pages.cpp (the page
// functions whose bodies arrive with their pages).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/record.hpp"
#include "engine/core/rng.hpp"
#include "engine/platform/host_bridge.hpp"
#include "engine/platform/input_map.hpp"
#include "engine/platform/user_args.hpp"
#include "engine/scene/node_ref.hpp"
#include "engine/scene/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_container.hpp"
#include "scripts/battle_model.hpp"
#include "scripts/beaver_state.hpp"
#include "scripts/cultivation_state.hpp"
#include "scripts/equipment_inventory.hpp"
#include "scripts/exploration_codex_db.hpp"
#include "scripts/purification_state.hpp"

namespace orvane {

class ArrivalHub;
class BattlePage;
class BeaverTownView;
class BattleFeedback;
class CharmChoiceOverlay;
class CodexScreen;
class DailyBoard;
class DetailModals;
class EquipmentScreen;
class FarmPage;
class ItemBag;
class LevelUpOverlay;
class MerchantOrders;
class PageKit;
class PurificationView;
class RanchPage;
class ResonanceControls;
class RunEnd;
class ScreenshotMode;
class SpinPlayback;
class StationWiring;
class Tutorial;
class UnlockScreens;
class WorldNavigation;

inline constexpr std::string_view SAVE_FILE_NAME = "orvane_mini.save";
inline constexpr std::int64_t SAVE_FILE_VERSION = 7;
// Saved text nested deeper than this is not a save of this game; it is read as unreadable.
inline constexpr int SAVE_MAX_NESTING = 64;

struct MainOptions {
    engine::UserArgs args;
    const engine::Clock* clock = nullptr;  // wall clock of the models and the saves; null: system
    std::string data_dir;                  // folder of the save file; empty: engine::DataDir
    engine::HostBridge* host = nullptr;    // null: the platform's bridge, owned by Main
    // null: Main opens SDL_mixer's device (a silent backend when it cannot) over the tree's
    // asset root, and owns it. An injected one must outlive Main.
    engine::Audio* audio = nullptr;
    engine::InputMap input_map = engine::InputMap::defaults();
    // Ends the program with an exit status (the screenshot mode's last step); null: nothing.
    std::function<void(int)> quit;
    // Pins the start-up generators and the playback's effects (ORVANE_SEED); unset: entropy.
    std::optional<std::uint64_t> seed;
};

class Main : public engine::Control {
public:
    static constexpr float VIEW_WIDTH = 720.0f;
    static constexpr float VIEW_HEIGHT = 1280.0f;
    static constexpr std::int64_t DEBT_CORE_REWARDS[6] = {0, 1, 1, 2, 2, 3};
    static constexpr std::string_view COIN_ICON_PATH = "assets/ui/icons/coin.png";
    static constexpr double DAILY_CHECK_SECONDS = 1.0;
    static constexpr double FARM_REFRESH_SECONDS = 1.0;
    static constexpr double FARM_SAVE_SECONDS = 5.0;
    static constexpr double DRAG_BLOCK_DISTANCE = 8.0;
    static constexpr std::int64_t DRAG_BLOCK_MSEC = 180;
    static constexpr int DIRECT_DRAG_DEADZONE = 6;

    // --- Sound ------------------------------------------------------------------------------
    static constexpr std::string_view BGM_PATH = "assets/audio/music/fungus_clockwork_loop.ogg";
    static constexpr double BGM_GAIN_DB = -10.0;
    static constexpr double SFX_DEFAULT_GAIN_DB = -8.0;  // an id without a gain of its own
    // Every sound id -> its file, "assets/audio/sfx/<id>.wav". No other id makes a sound.
    static const std::map<std::string, std::string, std::less<>> SFX_PATHS;
    // Sound id -> gain in dB.
    static const std::map<std::string, double, std::less<>> SFX_GAIN_DB;

    // --- Resonance chains ---------------------------------------------------------------------
    // Each reel icon's chain colour (its chain show, projectiles and hit effects).
    static const std::map<std::string, engine::Color, std::less<>> RESONANCE_CHAIN_COLORS;
    // What each icon's chain does at stage I, II and III.
    static const std::map<std::string, std::array<std::string, 3>, std::less<>> RESONANCE_CHAIN_DESCRIPTIONS;
    static constexpr double TOAST_HOLD_SECONDS = 0.65;
    static constexpr double TOAST_FADE_SECONDS = 0.3;

    explicit Main(MainOptions options = {});
    ~Main() override;
    const char* type_name() const override { return "Main"; }

    // --- Models -----------------------------------------------------------------------------
    std::unique_ptr<BattleModel> model;
    std::unique_ptr<EquipmentInventory> equipment;
    std::unique_ptr<CultivationState> cultivation;
    std::unique_ptr<BeaverState> beaver_state;
    std::unique_ptr<PurificationState> purification;
    std::unique_ptr<engine::Rng> farm_redhat_rng;

    // --- Pages and layers -------------------------------------------------------------------
    struct SceneNode {
        engine::NodeRef<engine::Node> node;
        engine::Vec2 origin;
    };
    std::string active_scene = "battle";
    std::vector<SceneNode> battle_scene_nodes;
    std::unique_ptr<BattlePage> battle_page;  // the battle page's nodes and view refresh
    // A spin's playback and the battle's feedback shows; null without the battle page.
    std::unique_ptr<SpinPlayback> spin_playback;
    std::unique_ptr<BattleFeedback> battle_feedback;
    // The battle page's overlays; null without the battle page.
    std::unique_ptr<ResonanceControls> resonance_controls;
    std::unique_ptr<DetailModals> detail_modals;
    std::unique_ptr<LevelUpOverlay> level_up_overlay;
    std::unique_ptr<CharmChoiceOverlay> charm_choice_overlay;
    std::unique_ptr<RunEnd> run_end;
    // The first-play tutorial and the developer screenshot mode.
    std::unique_ptr<Tutorial> tutorial;
    std::unique_ptr<ScreenshotMode> screenshot_mode;
    // The equipment screen and the exploration codex screens; null without the battle page.
    std::unique_ptr<EquipmentScreen> equipment_screen;
    std::unique_ptr<CodexScreen> codex_screen;
    // The overlay kit, the page moves, the farm page and the item bag; the kit and the pages are
    // null without the tree's textures.
    std::unique_ptr<PageKit> page_kit;
    std::unique_ptr<WorldNavigation> world_navigation;
    std::unique_ptr<FarmPage> farm_page;
    std::unique_ptr<ItemBag> item_bag;
    // The ranch page (null without the tree's textures) and the ranch and station gates.
    std::unique_ptr<RanchPage> ranch_page;
    std::unique_ptr<UnlockScreens> unlock_screens;
    // The daily board, the merchant's orders and the arrival guide.
    std::unique_ptr<DailyBoard> daily_board;
    std::unique_ptr<MerchantOrders> merchant_orders;
    std::unique_ptr<ArrivalHub> arrival_hub;
    // The station page's wiring, its dialogs and the weekly action.
    std::unique_ptr<StationWiring> station_wiring;
    engine::NodeRef<engine::Control> effect_layer;
    engine::NodeRef<engine::Control> overlay_layer;
    engine::NodeRef<engine::Label> toast;
    // The running fade of the toast: each new toast stops it and starts its own.
    engine::TweenRef toast_fade;
    // Coin labels of the farm and the ranch pages, set by those pages when they are built.
    engine::NodeRef<engine::Label> farm_coin_label, ranch_coin_label;
    engine::NodeRef<engine::Control> codex_reveal_layer;
    engine::NodeRef<engine::Control> tutorial_layer;
    engine::NodeRef<engine::Control> farm_screen, third_screen;
    engine::NodeRef<BeaverTownView> town_screen;
    engine::NodeRef<PurificationView> purification_screen;
    engine::NodeRef<engine::Button> purification_return_button;
    // The station tab to come back to after the station sent the player to another page.
    std::string purification_return_tab;

    // --- Sound ------------------------------------------------------------------------------
    // What plays the music: the screen's Audio, or null in web builds, where the host page
    // plays it.
    engine::Audio* bgm_player = nullptr;
    // Each id played so far -> its file and whether it loaded. Audio keeps the decoded samples;
    // a file that did not load is not asked for again.
    struct SfxSound {
        std::string path;
        bool loaded = false;
    };
    std::map<std::string, SfxSound, std::less<>> sfx_cache;

    // --- Flags and progress -----------------------------------------------------------------
    bool busy = false;
    bool persistence_enabled = true;
    bool progress_transaction = false;
    bool had_existing_save = false;
    bool codex_save_present = false;
    bool stage_clear_audio_pending = false;
    std::vector<engine::Record> pending_equipment_drops, pending_seed_drops;
    std::string pending_upgrade_icon = "blade";
    std::int64_t unlocked_records_count = 0;
    std::map<std::string, std::vector<std::string>> codex_discovered;
    std::vector<std::string> codex_announced_sets;
    std::vector<engine::Record> pending_codex_reveals;
    bool codex_reveal_running = false;     // a reveal card is on show
    engine::TweenRef codex_reveal_tween;   // the running card's animation; null when none
    std::int64_t pending_codex_stage = 0;
    bool pending_codex_stage_announce = false;
    std::int64_t codex_visible_stage = 0;
    engine::Record best_score = engine::Record::object();
    engine::Record best_scores = engine::Record::object();
    std::int64_t max_debt_unlocked = 0;
    std::int64_t selected_debt_level = 0;
    std::vector<std::int64_t> cleared_debt_levels;
    std::vector<std::int64_t> tutorial_seen_steps;
    std::int64_t last_debt_core_reward = 0;
    std::string last_debt_unlock_message;
    std::string rewarded_core_claim_day;
    std::vector<std::string> arrival_reward_queue;
    double arrival_notice_cooldown = 0.0;
    bool arrival_navigation = false, commission_navigation = false;
    std::string ranch_detail_animal_id;
    std::string inventory_tab = "seed";

    // --- Frame loop and pause ---------------------------------------------------------------
    double daily_check_accumulator = 0.0;
    double farm_refresh_accumulator = 0.0;
    double farm_save_accumulator = 0.0;
    double farm_suspended_at_unix = -1.0;

    // --- Input ------------------------------------------------------------------------------
    engine::NodeRef<engine::ScrollContainer> backpack_scroll_target;
    double backpack_drag_distance = 0.0;
    std::int64_t backpack_click_blocked_until_msec = 0;

    // --- Start-up, loop, lifecycle ----------------------------------------------------------
    // Start-up runs once, when the screen enters the tree.
    void _ready();
    bool started() const { return started_; }
    void process(double delta) override;
    void _on_application_paused();
    void _on_application_resumed();
    void _report_boot_ready();

    // --- Toast and pulses -------------------------------------------------------------------
    // Puts the text on the one toast line, fully opaque, held 0.65 s and then faded out over
    // 0.3 s. A newer toast stops the older fade, so it always gets its full time.
    void _show_toast(const std::string& text, engine::Color color = engine::Color::white());
    // Tints a control and scales it about its centre to `peak` and back; a freed or missing
    // control is skipped.
    void _pulse_control(engine::Control* control, engine::Color color, float peak);

    // --- Haptics ----------------------------------------------------------------------------
    static constexpr int HAPTIC_STRONG_MSEC = 360;
    static constexpr int HAPTIC_LIGHT_MSEC = 70;
    // A strong or light vibration of the device, and in web and WeChat builds of the host too.
    void _resonance_haptic(bool strong);

    // --- Sound -----------------------------------------------------------------------------
    // Once, at start-up after the pages: the sound device and, outside web builds, the music.
    void _setup_audio();
    // Plays one effect of SFX_PATHS at its gain; `pitch` is the playback rate (pitch and
    // speed together). Each call is a play of its own, so effects overlap. An unknown id does
    // nothing at all.
    void _play_sfx(std::string_view sound_id, double pitch = 1.0);

    // --- Save file and run results ----------------------------------------------------------
    void _save_progress();
    void _clear_run_progress();
    bool _load_save();
    void _on_run_finished(bool won);
    engine::Record _best_score_for_debt(std::int64_t level) const;
    static bool _score_is_better(const engine::Record& candidate, const engine::Record& current);
    bool grant_rewarded_ad_inverse_time_core();
    // The whole document as the next save would write it.
    engine::Record _save_document(bool clear_run) const;
    std::string save_path() const;
    // How many writes reached the disk (tests and benchmarks watch it).
    std::int64_t save_write_count() const { return save_writes_; }
    // The original file is still to be copied aside before the next overwrite.
    bool save_backup_pending() const { return backup_pending_; }

    // --- Codex ------------------------------------------------------------------------------
    bool _discover_codex_entries(std::string_view category, const std::vector<std::string>& entry_ids, bool announce);
    void _sync_stage_codex(std::int64_t stage_number, bool announce);
    void _sync_current_codex(bool announce);
    void _migrate_legacy_codex_progress();
    void _apply_codex_abilities();
    bool _codex_is_discovered(std::string_view category, std::string_view entry_id) const;
    bool _codex_has_set(std::string_view set_id) const;
    void _on_codex_beaver_unlocked(const std::string& beaver_id);
    void _setup_codex_reveal_layer();
    void _update_codex_reveal_queue();
    void _show_next_codex_reveal();
    std::int64_t _codex_discovered_count(std::string_view category) const;
    std::int64_t _codex_total_discovered() const;
    std::int64_t _codex_total_entries() const;
    std::int64_t _codex_set_progress(const CodexSet& set_data) const;
    bool _codex_reveal_blocked() const;

    // --- Model signal handlers --------------------------------------------------------------
    void _on_stage_started(std::int64_t number);
    void _on_stage_cleared(std::int64_t number);
    void _on_model_event(engine::Record& event);
    void _on_ranch_output_generated(const std::string& output_id, const std::string& item_id, std::int64_t amount,
                                    const std::string& animal_id);
    void _refresh_ranch_backpack_counts();
    void _on_purification_stage_completed(std::int64_t stage);

    // --- Pages (bodies come with their pages) -----------------------------------------------
    void _build_ui();
    void _build_town_scene();
    void _build_farm_scene();
    void _build_third_scene();
    void _build_purification_scene();
    void _refresh_all();
    void _run_screenshot_mode();
    void _update_pet_breathing(double delta);
    void _process_farm_redhat(double delta);
    void _update_purification_return();
    void _refresh_purification_scene();
    void _refresh_coin_displays();
    void _show_daily_tasks(bool play_sound = true);
    void _refresh_daily_board_if_needed();
    void _maybe_show_arrival();
    void _refresh_farm_scene();
    void _refresh_ranch_scene();
    void _refresh_town_scene();
    void _refresh_ranch_animal_detail();
    void _process_ranch_animals(double delta);
    bool _dismiss_daily_reward_bubble();
    void _show_daily_reward_bubble(std::int64_t stage, engine::Button* chest);
    void _on_daily_chest_pressed(std::int64_t stage, engine::Button* chest);
    // The daily board is open (it sits in its shade in the overlay).
    bool _daily_board_open() const;
    // The arrival guide is running: its record exists and the station is not open yet. The hub
    // button then reads "河湾计划" and opens the guide.
    bool _arrival_guide_running() const;
    // A modal of the shown town page is open (the shared return button and the guide wait).
    bool _town_modal_open() const;
    void _on_spin_pressed();
    // Calls of the battle page into pages that come later (empty until they arrive).
    void _refresh_resonance_button();
    void _show_resonance_tuning();
    void _on_resonance_choice_toggled(bool pressed, const std::string& icon);
    void _show_icon_damage(int reel_index);
    void _show_charm_detail(std::int64_t index);
    void _show_monster_detail(std::int64_t index);
    void _show_rules();
    void _show_level_up();
    void _show_charm_choice();
    void _show_end(bool won);
    void _show_restart_confirmation();
    void _restart();
    // The picker's text of a debt level (a level above 5 reads as 5).
    std::string _debt_description(std::int64_t level) const;
    // The weekly action: its start, its leave dialog, leaving and its result.
    void _start_purification_action();
    void _show_leave_purification_confirmation();
    void _leave_purification_action();
    void _show_purification_end();
    void _maybe_show_tutorial();
    void _show_tutorial(int step, engine::Control& target);
    void _dismiss_tutorial(int step);
    void _refresh_pet_companion();
    // The id of the item in the equipment's "pet" slot, or "" when none is equipped.
    std::string _equipped_pet_id() const;
    void _open_arrival_hub();
    void _show_arrival(const std::string& mode = "guide");
    void _arrival_route(const std::string& route);
    void _show_item_bag();
    void _go_to_town();
    void _go_to_farm();
    void _return_to_battle();
    void _go_to_third_scene();
    void _return_to_farm();
    void _return_from_town();
    void _set_world_page(const std::string& page);
    void _set_farm_hint(const std::string& action_text);
    void _show_farm_pet_detail(const std::string& pet_id);
    // Calls of the farm page into pages that come later (empty until they arrive).
    void _show_merchant_orders();
    void _on_third_scene_pressed();
    void _show_ranch_notice(const std::string& message, engine::Color color = engine::Color::white());
    void _show_ranch_feed_picker();
    void _show_third_scene_unlock();
    void _show_fourth_scene_unlock();
    void _use_arrival_feed();
    void _open_purification(const std::string& tab);
    void _show_supply_info();
    void _show_equipment(int fusion_count = 0);
    void _show_records();
    // Closes every overlay at once (the layer counts as empty right away; its children are freed
    // at the end of the frame) and lets the pointer pass the layer again.
    void _clear_overlay(bool play_sound = true);
    bool overlay_open() const;

    // --- Input routing ----------------------------------------------------------------------
    void _input(engine::InputEvent& event);
    void _unhandled_input(engine::InputEvent& event);
    engine::ScrollContainer* _backpack_scroll_at(engine::Vec2 pointer_position) const;
    void _drag_backpack_scroll(double relative_y);
    bool _backpack_click_is_blocked() const;
    static void _enable_direct_drag_scroll(engine::ScrollContainer& scroll);

    const engine::Clock& clock() const { return *clock_; }
    engine::HostBridge& host() const { return *host_; }
    // Null until start-up has set the sound up.
    engine::Audio* audio() const { return audio_; }
    const engine::UserArgs& args() const { return options_.args; }
    const MainOptions& options() const { return options_; }
    std::int64_t boot_marks_sent() const { return boot_marks_; }

protected:
    void entered_tree() override;

private:
    bool _write_document(const engine::Record& document);
    bool _back_up_original();
    std::int64_t _ticks_msec() const;

    MainOptions options_;
    const engine::Clock* clock_ = nullptr;
    std::unique_ptr<engine::HostBridge> owned_host_;
    engine::HostBridge* host_ = nullptr;
    std::unique_ptr<engine::Audio> owned_audio_;
    engine::Audio* audio_ = nullptr;
    std::string data_dir_;
    bool started_ = false;
    bool backup_pending_ = false;
    std::int64_t save_writes_ = 0;
    std::int64_t boot_marks_ = 0;
};

}  // namespace orvane
