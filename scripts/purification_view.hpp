// The purification station page "PurificationScene": a header, the five restoration milestones,
// the station picture at its stage with moving water and the builder at work, a bar of four tabs
// ("project", "supply", "crew", "action") and the active tab's content. It changes no model but
// for its motion setting; every action leaves it as a signal that the root screen handles.
//
// A refresh always updates the live texts (the status line, the construction bar, the weekly
// clock) and rebuilds the content only when the fingerprint of what it shows has changed.
//
// Files: purification_view.cpp (frame, refresh, stage picture, banner, motion, live texts,
// layout self-check), purification_view_tabs.cpp (the four tabs, the locked notice and the
// widget builders).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/signal.hpp"
#include "engine/render/color.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/scene/material.hpp"
#include "engine/scene/node_ref.hpp"
#include "engine/scene/tween.hpp"
#include "engine/ui/animated_sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/progress_bar.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/battle_model.hpp"
#include "scripts/beaver_state.hpp"
#include "scripts/cultivation_state.hpp"
#include "scripts/purification_state.hpp"

namespace orvane {

class PurificationView : public engine::Control {
public:
    static constexpr float VIEW_WIDTH = 720.0f;
    static constexpr float VIEW_HEIGHT = 1280.0f;
    static constexpr std::string_view TABS[4] = {"project", "supply", "crew", "action"};

    // `clock` gives the week key, the pollution and the weekly clock; it outlives the page.
    PurificationView(engine::TextureCache& textures, const engine::Clock& clock);
    ~PurificationView() override;
    const char* type_name() const override { return "PurificationView"; }

    // --- Signals ------------------------------------------------------------------------------
    engine::Signal<> return_requested;
    engine::Signal<std::string> submit_requested;   // material id
    engine::Signal<> build_requested;
    engine::Signal<std::string> route_requested;    // "battle", "farm", "third" or "town"
    engine::Signal<> craft_requested;
    engine::Signal<> pack_requested;
    engine::Signal<bool> auto_pack_requested;       // the opposite of the current auto_pack
    engine::Signal<std::string> assign_requested;   // "farm" or "ranch"
    engine::Signal<> action_requested;
    engine::Signal<std::string> sfx_requested;
    engine::Signal<> settings_changed;

    // --- Page (purification_view.cpp) ---------------------------------------------------------
    // Keeps the four models (not owned) and copies the motion setting; the frame is built when
    // the page enters the tree.
    void setup(PurificationState& project_state, CultivationState& cultivation, BeaverState& beaver_state,
               BattleModel& battle_model);
    void select_tab(std::string_view id);
    void refresh();
    void show_completion(std::int64_t stage);
    std::vector<std::string> text_border_issues() const;
    void process(double delta) override;
    bool frame_built() const { return frame_built_; }

    PurificationState* state = nullptr;
    CultivationState* wallet = nullptr;
    BeaverState* beavers = nullptr;
    BattleModel* battle = nullptr;
    std::string active_tab = "project";
    bool reduced_motion = false;
    std::uint64_t last_refresh_hash = 0;
    std::int64_t last_stage = -1;
    std::string builder_id;
    double animation_time = 0.0;
    bool transition_active = false;

    engine::NodeRef<engine::Control> content;  // "PurificationContent", 660 x 447
    engine::NodeRef<engine::TextureRect> stage_picture, previous_stage_picture;
    engine::MaterialRef water_material;
    engine::NodeRef<engine::Label> headline, stage_name, stage_story;
    engine::NodeRef<engine::TextureRect> milestone_markers[5];
    engine::NodeRef<engine::Label> milestone_captions[5];
    engine::NodeRef<engine::Control> tab_bar;
    engine::NodeRef<engine::Button> motion_toggle;
    engine::NodeRef<engine::AnimatedSprite> builder_sprite;
    engine::NodeRef<engine::TextureRect> hammer;
    engine::NodeRef<engine::Control> effects_layer;
    std::vector<engine::NodeRef<engine::AnimatedSprite>> effect_loops;
    engine::NodeRef<engine::Control> completion_banner;
    // The active tab's live widgets; each rebuild clears them and the tab sets its own.
    engine::NodeRef<engine::Label> countdown;
    engine::NodeRef<engine::ProgressBar> construction_progress;
    engine::NodeRef<engine::Label> clock_label;
    engine::TweenRef page_fade_tween, content_fade_tween, stage_fade_tween, banner_tween;

    // --- Tabs and builders (purification_view_tabs.cpp) ---------------------------------------
    void _build_tab_content();
    void _project_content();
    void _supply_content();
    void _crew_content();
    void _action_content();
    void _locked(const std::string& title, const std::string& detail, int icon);
    engine::TextureRect* _icon(engine::Node& parent, engine::TextureRegion texture, engine::Rect2 rect,
                               bool keep_aspect = true);
    engine::Label* _text(engine::Node& parent, const std::string& text, engine::Rect2 rect, int font_size,
                         engine::Color color);
    engine::Panel* _panel(engine::Node& parent, engine::Rect2 rect, int material_id);
    engine::Button* _button(engine::Node& parent, const std::string& node_name, const std::string& title,
                            engine::Rect2 rect, bool primary, int font_size = 22);
    engine::ProgressBar* _progress(engine::Node& parent, engine::Rect2 rect);
    engine::TextureRegion _resource_texture(std::string_view id);
    engine::TextureRect* _portrait(engine::Node& parent, std::string_view id, engine::Rect2 rect);

    engine::TextureCache& textures() { return textures_; }
    const engine::Clock& clock() const { return clock_; }

protected:
    void entered_tree() override;

private:
    // --- Page ---
    void _build_frame();
    void _update_countdown();
    std::uint64_t _fingerprint() const;
    void _change_scene_stage(std::int64_t old_stage, std::int64_t new_stage);
    void _update_builder();
    void _update_scene_effects();
    void _add_loop(bool water, engine::Vec2 centre, engine::Vec2 scale, float opacity);
    void _update_motion();
    void _on_visibility_changed();
    void _toggle_motion();
    void _build_backdrop();
    // The station image of a stage, scaled once to its cover size when it is a picture of its
    // own (so the water draws it 1:1); `atlas_cell` tells the source apart.
    engine::TextureRegion _stage_image(std::int64_t stage, bool& atlas_cell);
    void _cut_cross_fade();
    engine::TextureRect* _page_picture(engine::Node& parent, engine::TextureRegion texture, engine::Rect2 rect,
                                       const std::string& node_name);
    std::vector<engine::NodeRef<engine::Button>> tab_buttons_;
    engine::NodeRef<engine::Label> completion_title_, completion_reward_;
    std::vector<std::pair<std::int64_t, engine::TextureRef>> baked_stages_;

    engine::TextureCache& textures_;
    const engine::Clock& clock_;
    bool frame_built_ = false;
};

}  // namespace orvane
