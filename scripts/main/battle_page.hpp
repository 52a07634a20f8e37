// The battle page: its node tree (built once from Main::_build_ui) and the view refresh that
// reads the battle model, the equipment and the codex into the labels, bars, reels, monster
// cards, charm slots and buttons. A spin's playback lives in SpinPlayback.
//
// Files: battle_page.cpp (tree, refresh, reels, charms), battle_page_monsters.cpp (the
// monster cards and their one-line ability).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/scene/node_ref.hpp"
#include "engine/ui/animated_sprite.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/button_group.hpp"
#include "engine/ui/check_box.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/panel_container.hpp"
#include "engine/ui/progress_bar.hpp"
#include "engine/ui/sprite_frames.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/battle_model.hpp"
#include "scripts/main/style_helpers.hpp"
#include "scripts/room_template.hpp"

namespace orvane {

class Main;

// The one-line ability of a monster card: the first of twenty rules that holds. `spin_count`
// is the model's spin count within the stage; `sewer_watch` whether that codex set is complete.
// A cycle of 0 or less never gives the countdown (the model charges nothing then).
std::string monster_ability_text(const MonsterRecord& mob, std::int64_t spin_count, bool sewer_watch);
// The picture of a monster id, from the monster table: its preloaded texture, else
// "assets/monsters/" + its asset; "" for an id no table holds.
std::string monster_texture_path(std::string_view monster_id);

class BattlePage {
public:
    static constexpr std::string_view MONSTER_FALLBACK_TEXTURE = "assets/monsters/fungus/29.png";
    static constexpr std::string_view REEL_ROOT = "assets/ui/reels/";
    static constexpr std::string_view CHARM_ROOT = "assets/ui/charms/";
    static constexpr std::string_view HERO_SHEET = "assets/characters/noah_sheet.png";
    static constexpr std::string_view RESONANCE_ICON_PATH = "assets/ui/meta/resonance_core.png";
    static constexpr std::string_view TARGET_MARK = "◆ 首目标";
    static constexpr float CARD_WIDTH = 196.0f;
    static constexpr float CARD_HEIGHT = 280.0f;

    BattlePage(Main& main, engine::TextureCache& textures);

    // Builds the page's nodes as children of the root screen (backdrop to effect layer) and
    // records them in battle_scene_nodes.
    void build();
    // The full redraw from the models, then the overlay that the run waits for.
    void refresh_all();

    // --- Building blocks ------------------------------------------------------------------
    engine::Control* _make_reel_card(int index);
    void _on_reel_card_input(engine::InputEvent& event, int index);
    void _set_reel(int index, std::string_view icon);
    // One slide step of a spinning reel: the previous target slides up out of the window while
    // the icon slides in from below, over `duration` seconds.
    void _slide_reel(int index, std::string_view icon, double duration);
    void _refresh_reels();
    static engine::Color _room_cycle_tint(std::int64_t stage_number);
    static std::string room_template_for(std::int64_t room_stage);
    static std::string floor_skin_for(std::int64_t room_stage);
    void _layout_battle_player(std::int64_t room_stage);
    void _refresh_charms();
    std::int64_t _preview_cost() const;
    engine::TextureRef _charm_texture(std::string_view charm_id);
    engine::TextureRef _icon_texture(std::string_view icon);
    engine::SpriteFramesRef _hero_frames();
    // A charm card button (the caller connects its press). At a height of 150 or more it also
    // shows the description and the recipe line.
    std::unique_ptr<engine::Button> _make_charm_reward_button(const CharmRecord& charm, std::string_view prefix = {},
                                                              int height = 175);
    // A hit effect: "default", 18 fps, once, the top row's 100 x 100 cells (at most 8).
    engine::SpriteFramesRef _effect_frames(std::string_view path);
    // An icon's looping detail animation ("default", 18 fps), its cells read row by row.
    engine::SpriteFramesRef _detail_icon_frames(std::string_view icon);

    // --- Monster cards ----------------------------------------------------------------------
    void _refresh_monsters();
    void _set_monster_shield_display(std::int64_t target, std::int64_t value);
    void _consume_monster_shield_display(std::int64_t target, std::int64_t amount);
    void _on_monster_pressed(std::int64_t index);
    void _start_monster_breath(engine::TextureRect& image, std::int64_t index);
    std::string _ability_text(const MonsterRecord& mob) const;
    // How many monster pictures fell back because their id had no picture.
    std::int64_t monster_texture_failures = 0;

    // --- Nodes ------------------------------------------------------------------------------
    engine::NodeRef<engine::TextureRect> background;
    engine::NodeRef<RoomTemplate> room_background;
    engine::NodeRef<engine::ColorRect> background_tint;
    engine::NodeRef<engine::Label> zone_label, stage_label;
    engine::NodeRef<engine::Button> daily_button, equipment_button, item_button, restart_button, records_button;
    engine::NodeRef<engine::Control> battle_area;
    engine::NodeRef<engine::Panel> player_grass;
    engine::NodeRef<engine::TextureRect> terrain;
    engine::NodeRef<RoomTemplate> sewer_terrain, villa_terrain, school_terrain, japanese_terrain;
    engine::NodeRef<engine::HBox> monster_row;
    engine::NodeRef<engine::Control> hero_glow;
    engine::NodeRef<engine::AnimatedSprite> hero;
    engine::NodeRef<engine::TextureRect> pet_companion;
    engine::NodeRef<engine::Label> hero_name, hero_level;
    engine::NodeRef<engine::PanelContainer> hp_panel;
    engine::NodeRef<engine::Button> battle_supply_button;
    engine::NodeRef<engine::Label> hp_label, xp_label;
    engine::NodeRef<engine::ProgressBar> hp_bar, xp_bar;
    engine::NodeRef<engine::HBox> resonance_strip;
    engine::NodeRef<engine::Button> resonance_button;
    std::vector<engine::NodeRef<engine::ColorRect>> resonance_progress_cells;
    engine::NodeRef<engine::Label> resonance_status_label;
    engine::ButtonGroupRef resonance_choice_group;
    std::map<std::string, engine::NodeRef<engine::CheckBox>, std::less<>> resonance_choice_buttons;
    std::vector<engine::NodeRef<engine::Control>> reel_cards;
    engine::NodeRef<engine::HBox> charm_row;
    engine::NodeRef<engine::Button> spin_button;
    engine::NodeRef<engine::Label> spin_action_label, spin_cost_label;
    engine::NodeRef<engine::Label> total_damage_label;
    std::vector<engine::NodeRef<engine::Control>> monster_cards;

    StyleHelpers& styles() { return styles_; }

private:
    engine::Button* _header_button(engine::HBox& row, std::string name, std::string text, engine::Color fill);
    engine::Button* _arrow_button(engine::BoxContainer& column, std::string name, std::string glyph,
                                  std::string tooltip, int glyph_size, int font_size);
    void _build_header();
    void _build_battle_area();
    void _build_console();
    void _build_effect_layer();

    Main& main_;
    engine::TextureCache& textures_;
    StyleHelpers styles_;
};

}  // namespace orvane
