// The ranch page "RanchScene", one view-width right of the farm: a fenced island pen where the
// wallet's animals rest, breathe and wander and drop their outputs, the feed trough, the coin
// count and the entries to the ranch dialogs (feed picker, quick feed, backpack, butcher, the
// animal merchant) and the station gate. It reads the wallet and calls the dialogs that change
// it; its positions on screen belong to the page alone.
//
// Files: ranch_page.cpp (tree, fence, refresh, notices), ranch_page_animals.cpp (sprites,
// wandering, the animal detail), ranch_page_outputs.cpp (ground outputs, landing, collection),
// ranch_page_shop.cpp (the animal merchant), ranch_page_actions.cpp (feed picker, quick feed,
// backpack, butcher, the starter feed).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/color.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/scene/node_ref.hpp"
#include "engine/ui/animated_sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/progress_bar.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/cultivation_state.hpp"
#include "scripts/main/style_helpers.hpp"

namespace orvane {

class Main;

// The whole feed units a count shows: floored, a damaged value (not finite, negative, or past
// what the wallet keeps) read as 0 or the cap, never as an out-of-range conversion.
long long shown_feed_units(double units);

class RanchPage {
public:
    RanchPage(Main& main, engine::TextureCache& textures);
    ~RanchPage();

    // --- The page (ranch_page.cpp) ------------------------------------------------------------
    void _build_third_scene();
    void _refresh_ranch_scene();
    void _show_ranch_notice(const std::string& message, engine::Color color = engine::Color::white());
    void _build_ranch_fence();
    engine::TextureRect* _add_ranch_environment_sprite(std::string_view path, engine::Vec2 position,
                                                       engine::Vec2 size, const std::string& node_name);
    engine::Button* _ranch_npc_button(const std::string& node_name, std::string_view path, engine::Vec2 frame_size,
                                      int row, int frame_count, double fps, float display_scale,
                                      engine::Vec2 sprite_position, engine::Vec2 position,
                                      const std::string& tooltip);

    engine::NodeRef<engine::Control> ranch_animal_layer;
    engine::NodeRef<engine::Label> ranch_feed_label;
    engine::NodeRef<engine::Control> ranch_feed_contents;
    engine::NodeRef<engine::Button> ranch_backpack_button;
    // The ranch's share of the shared helpers: the root screen's helpers and skins are reached
    // through main_ (labels, buttons, toasts, sounds, saves, the page kit).

    // --- Animals (ranch_page_animals.cpp) -----------------------------------------------------
    // Step 7 of the refresh: sprites follow the wallet's animals, bars updated.
    void _sync_ranch_animals();
    void _process_ranch_animals(double delta);
    void _show_ranch_animal_detail(const std::string& animal_id);
    void _refresh_ranch_animal_detail();

    // Animal id -> its sprite, in the order the animals were placed (the wandering follows it).
    std::vector<std::pair<std::string, engine::NodeRef<engine::AnimatedSprite>>> ranch_animal_nodes;

    // What an animal's bar and detail show of its growth or production.
    struct AnimalProgressInfo {
        double ratio = 0.0;  // 0 to 1
        std::string title;
        std::string details;  // several lines
        engine::Color color;  // the type's colour
    };
    // The sprite "RanchAnimal_<id>" with its hit area (when the id is set) and its bar, filled once.
    std::unique_ptr<engine::AnimatedSprite> _make_ranch_animal_sprite(const RanchAnimal& animal);
    // A 0 to 100 bar without text, on a dark teal ground, with a fill style of its own.
    std::unique_ptr<engine::ProgressBar> _make_ranch_progress_bar();
    AnimalProgressInfo _ranch_animal_progress_info(const RanchAnimal& animal) const;
    // The sprite's "AnimalProgress" to the info's ratio and colour; nothing without sprite or bar.
    void _update_ranch_animal_progress(engine::AnimatedSprite* sprite, const RanchAnimal& animal);
    // The wallet's record with that id, or an empty record.
    RanchAnimal _find_ranch_animal(const std::string& animal_id) const;
    engine::TextureRegion _ranch_animal_preview_texture(std::string_view type, std::string_view variant = "");
    // A pen point 76 px clear of every other sprite (the one of `ignored_id` aside), seeking
    // from the wish; the 18th random point when none was clear.
    engine::Vec2 _non_overlapping_ranch_position(engine::Vec2 wish, const std::string& ignored_id = {});

private:
    const RanchAnimal* _ranch_animal_record(std::string_view animal_id) const;
    // The sprite's frames, shared by every sprite of one type and variant.
    engine::SpriteFramesRef _ranch_animal_frames(std::string_view type, std::string_view variant);
    std::vector<std::pair<std::string, engine::SpriteFramesRef>> ranch_animal_frames_;
    std::vector<engine::AnimatedSprite*> ranch_walkers_;  // one frame's visited sprites (kept for its capacity)

public:

    // --- Ground outputs (ranch_page_outputs.cpp) ----------------------------------------------
    void _refresh_ranch_ground_outputs();
    void _on_ranch_output_generated(const std::string& output_id, const std::string& item_id, std::int64_t amount,
                                    const std::string& animal_id);
    void _collect_ranch_ground_output(const std::string& output_id);
    // The wallet's own pile with that id (writes change the wallet), or null.
    GroundOutput* _ranch_ground_output(const std::string& output_id);
    // The top-left of the pile's button in pen space: its clamped pen point less (30, 30).
    engine::Vec2 _ranch_ground_output_position(const GroundOutput& output) const;
    void _finish_ranch_ground_output_collection(const std::string& output_id, const GroundOutput& collected);
    // The live button mapped to the id, or null.
    engine::Button* _ranch_ground_output_button(const std::string& output_id) const;

    // Output id -> its button, in the order they were placed.
    std::vector<std::pair<std::string, engine::NodeRef<engine::Button>>> ranch_ground_output_nodes;

    // --- The animal merchant (ranch_page_shop.cpp) --------------------------------------------
    void _show_ranch_merchant();
    void _buy_ranch_animal(const std::string& type);
    // The type's preview frame cut to its visible pixels, fitted (aspect kept, centred, nearest,
    // mouse-transparent) into `rect` of `parent`. The butcher's cards use it too.
    void _ranch_shop_animal(engine::Control& parent, std::string_view type, std::string_view variant,
                            engine::Rect2 rect);

    // --- Feed, backpack, butcher (ranch_page_actions.cpp) -------------------------------------
    void _show_ranch_feed_picker();
    void _add_ranch_feed(const std::string& crop_id);
    void _quick_add_ranch_feed();
    void _show_ranch_backpack();
    void _refresh_ranch_backpack_counts();
    void _show_ranch_butcher();
    double _heaviest_ranch_pig_weight() const;
    void _submit_ranch_butcher(const std::string& animal_type, const std::string& variant = {});
    void _use_arrival_feed();
    // One card of the feed picker, one offer row and one meat card of the butcher page.
    void _add_ranch_feed_card(engine::Control& page, std::string_view crop_id, engine::Rect2 rect);
    void _add_ranch_butcher_offer(engine::Control& page, int index, engine::Rect2 rect);
    void _add_ranch_butcher_meat(engine::Control& page, std::string_view meat_id, engine::Rect2 rect);

    StyleHelpers& styles() { return styles_; }

private:
    Main& main_;
    engine::TextureCache& textures_;
    StyleHelpers styles_;
};

}  // namespace orvane
