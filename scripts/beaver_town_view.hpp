// The beaver town page "TownScene": a grass island in a pond, one view-height below the battle
// page, with the beaver home at its building stage, the unlocked beavers with their hearts, the
// coins and the way back to the battle. Its modals (the story, the build offer, the gratitude,
// introductions, beaver dialogs and gift pickers, notices and the relationship map) live in its
// own modal layer, at most one at a time.
//
// The page reads BeaverState and the wallet and calls their operations; it redraws itself on
// every `changed` of the beavers. Sounds and saves leave it through its signals.
//
// Files: beaver_town_view.cpp (set-up, scenery, header, home, beaver buttons, refresh,
// activation, arrivals, notice), beaver_town_view_kit.cpp (the widget builders and beaver
// sprites), beaver_town_view_dialogs.cpp (the story, the build offer, the gratitude, the
// introductions, the beaver dialog, gifts and the red-hat's walk), beaver_town_view_map.cpp
// (the relationship map).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/signal.hpp"
#include "engine/render/color.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/scene/node_ref.hpp"
#include "engine/scene/timer.hpp"
#include "engine/scene/tween.hpp"
#include "engine/ui/animated_sprite.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/progress_bar.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/style_box_flat.hpp"
#include "engine/ui/style_box_texture.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/beaver_state.hpp"
#include "scripts/cultivation_state.hpp"

namespace orvane {

class BeaverTownView : public engine::Control {
public:
    static constexpr float VIEW_WIDTH = 720.0f;
    static constexpr float VIEW_HEIGHT = 1280.0f;
    static constexpr std::string_view COIN_ICON = "assets/ui/icons/coin.png";
    static constexpr std::string_view HOME_STAGES = "assets/town/buildings/beaver_home_stages.png";
    static constexpr std::string_view HEART_FULL = "assets/town/ui/heart_full.png";
    static constexpr std::string_view HEART_EMPTY = "assets/town/ui/heart_empty.png";
    static constexpr std::string_view PANEL_NINE = "assets/ui/pixel/panel_nine.png";
    static constexpr std::string_view PANEL_NINE_PRESSED = "assets/ui/pixel/panel_nine_pressed.png";
    static constexpr std::string_view STRIKE_LINE =
        "我现在一颗心都没有，只想躺平。送点奖励，让我先找回干劲吧。";
    static constexpr double LIBAO_WAIT_SECONDS = 0.32;
    static constexpr double ARRIVAL_SECONDS = 0.72;
    static constexpr double REDHAT_WALK_SECONDS = 0.95;
    // The red-hat's town button's place; her walk to the farm starts and ends here.
    static constexpr engine::Vec2 REDHAT_HOME = {286, 735};

    explicit BeaverTownView(engine::TextureCache& textures);
    ~BeaverTownView() override;
    const char* type_name() const override { return "BeaverTownView"; }

    // --- Signals ------------------------------------------------------------------------------
    engine::Signal<> return_requested;
    engine::Signal<> save_requested;
    engine::Signal<std::string> sfx_requested;

    // --- Page (beaver_town_view.cpp) ----------------------------------------------------------
    // Keeps the models (not owned; they outlive the page), builds the page and refreshes it.
    void setup(BeaverState& state_value, CultivationState& wallet_value);
    void set_active(bool value);
    bool is_active() const { return active_page; }
    void refresh();
    void process(double delta) override;
    void _show_notice(const std::string& title, const std::string& message);
    // Ends a running arrival of the beaver at once: the button in its place, opaque, scale 1.
    void _finish_arrival(const std::string& beaver_id);

    BeaverState* beaver_state = nullptr;
    CultivationState* wallet = nullptr;
    bool active_page = false;
    engine::NodeRef<engine::Label> coin_label;
    engine::NodeRef<engine::Button> building_button;
    engine::NodeRef<engine::TextureRect> building_image;
    engine::NodeRef<engine::Label> building_name;
    engine::NodeRef<engine::Control> construction_panel;
    engine::NodeRef<engine::ProgressBar> construction_bar;
    engine::NodeRef<engine::Label> construction_label;
    engine::NodeRef<engine::TextureRect> cloud;
    engine::NodeRef<engine::Control> beaver_layer;
    std::map<std::string, engine::NodeRef<engine::Button>, std::less<>> beaver_buttons;
    std::map<std::string, engine::NodeRef<engine::Control>, std::less<>> beaver_heart_rows;
    // Holds every town modal; it has children exactly while one is open.
    engine::NodeRef<engine::Control> modal_layer;
    int story_page = 0;
    engine::TweenRef redhat_departure_tween;
    bool redhat_departure_running = false;

    // --- Kit (beaver_town_view_kit.cpp) -------------------------------------------------------
    // `_label`, `_modal_button`, `_small_button` and `_portrait_row` hand back a node without a
    // parent; the caller places it.
    std::unique_ptr<engine::Label> _label(const std::string& text_value, int font_size,
                                          engine::Color color = engine::Color::white());
    void _style_button(engine::Button& button, engine::Color tint, int font_size);
    std::shared_ptr<engine::StyleBoxTexture> _pixel_style(engine::Color tint, int margin);
    std::shared_ptr<engine::StyleBoxTexture> _texture_style(std::string_view path, engine::Color tint, int margin,
                                                            int content_margin);
    std::shared_ptr<engine::StyleBoxFlat> _flat_style(engine::Color fill, engine::Color border, int width);
    engine::VBox* _begin_modal(const std::string& title_text, engine::Vec2 panel_position,
                                        engine::Vec2 panel_size);
    engine::VBox* _begin_dialogue_bar(const std::string& title_text);
    void _clear_modal();
    void _add_close(engine::VBox& box);
    engine::HBox* _dialogue_action_row(engine::VBox& box);
    std::unique_ptr<engine::Button> _modal_button(const std::string& text_value, engine::Color tint);
    std::unique_ptr<engine::Button> _small_button(const std::string& text_value, engine::Color tint);
    void _style_dialogue_button_content(engine::Button& button);
    std::unique_ptr<engine::HBox> _portrait_row(const std::string& beaver_id);
    static std::string _first_available(const std::map<std::string, std::int64_t, std::less<>>& inventory);
    std::unique_ptr<engine::AnimatedSprite> _beaver_sprite(std::string_view path);
    engine::Node* _add_redhat_hat(engine::Node& parent, const std::string& node_name, engine::Vec2 hat_position,
                                    float hat_scale);
    std::unique_ptr<engine::Node> _redhat_hat_overlay();
    std::unique_ptr<engine::AnimatedSprite> _animated_sheet(std::string_view path, engine::Vec2 frame_size,
                                                            int frame_count, double fps, int start_frame = 0);
    engine::TextureRegion _atlas(std::string_view path, engine::Rect2 region);

    // --- Story, build offer, gratitude, introductions (beaver_town_view_dialogs.cpp) ---------
    void _show_story_page();
    void _show_build_offer();
    void _start_construction();
    void _show_gratitude();
    void _finish_gratitude();
    void _show_introduction(const std::string& from_id, const std::string& target_id);
    void _complete_introduction(const std::string& from_id);

    // --- Beaver dialog, gifts, watering (beaver_town_view_dialogs.cpp) -----------------------
    void open_beaver_dialog(const std::string& beaver_id);
    void _show_beaver_modal(const std::string& beaver_id, const std::string& line, bool striking);
    void _add_gift_buttons(engine::HBox& row, const std::string& beaver_id, const std::string& return_line,
                           bool striking);
    void _show_coin_picker(const std::string& beaver_id, const std::string& return_line, bool striking);
    void _show_reward_picker(const std::string& beaver_id, const std::string& kind, const std::string& return_line,
                             bool striking);
    void _give_reward(const std::string& beaver_id, const std::string& kind, const std::string& item_id,
                      std::int64_t coin_amount = 0);
    void _aili_choice(bool paid);
    void _toggle_watering();
    void _finish_redhat_departure_to_farm(engine::Button& button, engine::AnimatedSprite& sprite,
                                          engine::Vec2 home_position);
    bool _reward_drag_is_blocked() const;
    void _set_reward_card_padding(engine::Button& card);

    // --- Relationship map (beaver_town_view_map.cpp) ------------------------------------------
    void _show_relationship_map();
    // How a portrait fills its plate: `bounds` are the used (non-transparent) pixels of `frame`
    // in `pixels` (none when it is null), joined with the red-hat's hat when `with_hat`;
    // `factor` fits them into 138 x 104 (an empty bounds counts as 1 x 1) and `position` puts
    // their centre on (90, 70) of the plate for a sprite centred on the frame.
    struct PortraitFit {
        engine::Rect2 bounds;
        float factor = 1.0f;
        engine::Vec2 position;
    };
    static PortraitFit _fit_relationship_portrait(const engine::PixelImage* pixels, engine::Rect2 frame,
                                                  bool with_hat);

    engine::TextureCache& textures() { return textures_; }

private:
    // --- Page ---
    void _build_scenery();
    void _build_header();
    void _build_home();
    void _build_beaver_buttons();
    void _refresh_construction();
    void _on_home_pressed();
    void _on_building_completed();
    void _on_beaver_unlocked(const std::string& beaver_id);
    void _animate_arrival(const std::string& beaver_id);
    void _step_libao_waiting();
    struct Arrival {
        engine::Vec2 destination;
        engine::TweenRef tween;
    };
    void entered_tree() override;
    void _start_scenery_tweens();
    // Runs `call` at the end of the frame (skipped when the page is freed first).
    void _at_frame_end(std::function<void()> call);
    void _place_arrived(engine::Button& button, engine::Vec2 destination);
    std::map<std::string, Arrival, std::less<>> arrivals_;
    engine::NodeRef<engine::Control> water_;
    engine::TweenRef water_tween_;
    engine::NodeRef<engine::AnimatedSprite> ducks_[2];
    engine::TweenRef duck_tweens_[2];

    // --- Kit ---
    // Places a node a kit builder handed back without a parent; returns it.
    template <typename T>
    static T* _adopt(engine::Node& parent, std::unique_ptr<T> orphan) {
        return orphan ? parent.add_child(std::move(orphan)) : nullptr;
    }
    // Clears the modal layer, makes it stop the mouse and adds the full-page shade.
    engine::Control* _open_modal_shade(engine::Color color);
    std::unique_ptr<engine::Button> _kit_dialog_button(const std::string& text_value, engine::Color tint,
                                                       engine::Vec2 minimum, int font_size);

    // --- Dialogs ---
    // A wrapped label of the dialog's copy, at least `min_height` high, added to the column.
    engine::Label* _add_dialog_text(engine::VBox& box, const std::string& text_value, int font_size,
                                    engine::Color color, float min_height);
    // A dialog button (the narrow one when `small`) of at least `min_width`, added to the row.
    engine::Button* _add_dialog_button(engine::HBox& row, const std::string& text_value, engine::Color tint,
                                       float min_width, bool small = false);

    // --- Map ---
    engine::Label* _relationship_copy(engine::Node& parent, const std::string& text_value,
                                      const std::string& node_name, engine::Rect2 rect, int font_size,
                                      engine::Color color);
    engine::Control* _add_relationship_node(engine::Node& parent, const std::string& beaver_id,
                                            engine::Vec2 node_position, const std::string& unlock_text);
    void _add_relationship_line(engine::Node& layer, const std::string& relation_id, engine::Control& source,
                                engine::Control& target, int source_slot = 0, bool starts_below_name = false);

    engine::TextureCache& textures_;
};

}  // namespace orvane
