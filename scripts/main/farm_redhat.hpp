// The red-hat beaver on the farm page while she waters the farm: a pressable character that
// walks from plot to plot, waters planted crops and idles in between; pressed, a dialogue bar
// to give her coins, a vegetable or a ranch product, or send her home to rest.
//
// The walking is a picture of the work only: the growth bonus comes from the world clock.
// Nothing here changes a model but the gift (`reward`) and the rest (`set_watering_active`).
//
// Every random choice draws from the root screen's `farm_redhat_rng`, in this order: the 70 %
// plot-or-stroll real (only when a plot is planted), then the plot's index as a whole number;
// for a stroll x then y, each `low + (high - low) × randf()`; on arrival one wait, drawn the
// same way. So a scripted generator replays a walk exactly.
//
// Behaviour states, recorded on the button as "behavior_state": "inactive" (at start, stopped,
// after a rest), "idle", "walking", "watering", "leaving_for_rest".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.hpp"
#include "engine/scene/node_ref.hpp"
#include "engine/scene/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/sprite_frames.hpp"
#include "scripts/cultivation_state.hpp"

namespace orvane {

class Main;
class FarmPage;
class BeaverIdleSprite;

class FarmRedhat {
public:
    static constexpr engine::Vec2 FARM_REDHAT_HOME{8, 900};
    static constexpr engine::Vec2 FARM_REDHAT_SIZE{132, 154};
    static constexpr engine::Vec2 FARM_REDHAT_FRAME_SIZE{96, 80};
    static constexpr std::string_view REDHAT_WALK_PATH = "assets/town/beavers/redhat_walk.png";
    static constexpr std::string_view REDHAT_WATER_PATH = "assets/town/beavers/redhat_water_crops.png";
    // Above the page's header and buttons, below the root screen's overlay layer (100).
    static constexpr int FARM_REDHAT_Z = 40;

    // Walking: 150 px a second, never shorter than 0.32 s nor longer than 3.4 s.
    static constexpr double WALK_SPEED = 150.0;
    static constexpr double WALK_MIN_SECONDS = 0.32;
    static constexpr double WALK_MAX_SECONDS = 3.4;
    static constexpr double WATER_CHANCE = 0.7;
    static constexpr double RESUME_WAIT_SECONDS = 0.35;
    static constexpr double WATER_WAIT_MIN = 2.2, WATER_WAIT_MAX = 3.4;
    static constexpr double IDLE_WAIT_MIN = 1.0, IDLE_WAIT_MAX = 2.6;
    static constexpr float STROLL_X_MIN = 24, STROLL_X_MAX = 564;
    static constexpr float STROLL_Y_MIN = 260, STROLL_Y_MAX = 820;
    // The rest walk: off the left edge, 260 px lower (at most 1100), fading over its end.
    static constexpr float REST_EXIT_X = -180, REST_DROP = 260, REST_MAX_Y = 1100;
    static constexpr double REST_WALK_SECONDS = 0.95;
    static constexpr double REST_FADE_SECONDS = 0.28;

    FarmRedhat(Main& main, FarmPage& page);

    // Builds the button "FarmRedhatHelper" with its sprite, hat and status on the page, last
    // (above everything else of the page).
    void build(engine::Control& page);
    // The button's visibility from the beaver model (called by the farm page's refresh).
    void refresh();

    // The per-frame driver (the root screen's frame update).
    void _process_farm_redhat(double delta);

    // --- Behaviour ----------------------------------------------------------------------------
    bool _farm_redhat_can_work() const;
    void _stop_farm_redhat_behavior();
    void _choose_farm_redhat_action();
    // The wallet's plots with a crop (growing or mature), ascending.
    std::vector<int> _planted_farm_plot_indices() const;
    // The button's top-left while watering plot i: just right of the crop, facing left.
    static engine::Vec2 _farm_redhat_plot_position(int plot_index);
    void _move_farm_redhat_to_plot(int plot_index);
    void _start_farm_redhat_move(engine::Vec2 target, int water_plot_index);
    // "right"/"left" when the move is mostly sideways, else "down"/"up" (ties and no move: vertical).
    static std::string _farm_redhat_direction(engine::Vec2 delta);
    void _on_farm_redhat_arrived(int water_plot_index);
    void _set_farm_redhat_animation(const std::string& animation_name, const std::string& behavior_state);
    // The state recorded on the button; "inactive" before it is built.
    std::string behavior_state() const;

    // --- Parts of the button ------------------------------------------------------------------
    std::unique_ptr<BeaverIdleSprite> _farm_redhat_animated_sprite();
    std::unique_ptr<engine::Node> _farm_redhat_hat_overlay();
    void _add_sheet_animation(engine::SpriteFrames& frames, const std::string& animation_name, std::string_view path,
                              int row, int count, double fps);

    // --- Dialogue and gifts -------------------------------------------------------------------
    void _show_farm_redhat_dialog();
    void _show_farm_coin_picker();
    // kind "produce" or "ranch".
    void _show_farm_reward_picker(const std::string& kind);
    void _reward_farm_redhat(const std::string& kind, const std::string& item_id, std::int64_t coin_amount = 0);
    // The first id, in the map's order, whose count is above 0; "" when none.
    static std::string _first_available_reward(const CountMap& inventory);
    void _style_beaver_dialogue_button(engine::Button& button, engine::Color fill, int font_size);

    // --- Rest ---------------------------------------------------------------------------------
    void _rest_farm_redhat();
    void _finish_farm_redhat_rest_departure();

    engine::NodeRef<engine::Button> farm_redhat_button;
    engine::NodeRef<BeaverIdleSprite> farm_redhat_sprite;
    engine::NodeRef<engine::Node> farm_redhat_hat;
    engine::TweenRef farm_redhat_tween;      // the running move or departure; null when none
    double farm_redhat_wait = 0.0;           // seconds before the next choice
    bool farm_redhat_departure_running = false;

private:
    // The shade of a farm red-hat overlay on the root screen's overlay layer (which then stops
    // the pointer); null without the layer.
    engine::Control* _open_shade(const std::string& name);
    // A centred picker box on a new shade: its content column.
    engine::Control* _open_picker_box(const std::string& box_name, engine::Rect2 rect, const std::string& title,
                                      const std::string& hint);
    void _add_back_to_dialog(engine::Control& column, const std::string& name);
    bool _gifts_open() const;  // loyalty below MAX_LOYALTY
    double _draw_real(double low, double high);

    Main& main_;
    FarmPage& page_;
};

}  // namespace orvane
