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

    // --- Ground outputs (ranch_page_outputs.cpp) ----------------------------------------------
    void _refresh_ranch_ground_outputs();
    void _on_ranch_output_generated(const std::string& output_id, const std::string& item_id, std::int64_t amount,
                                    const std::string& animal_id);
    void _collect_ranch_ground_output(const std::string& output_id);

    // Output id -> its button, in the order they were placed.
    std::vector<std::pair<std::string, engine::NodeRef<engine::Button>>> ranch_ground_output_nodes;

    // --- The animal merchant (ranch_page_shop.cpp) --------------------------------------------
    void _show_ranch_merchant();
    void _buy_ranch_animal(const std::string& type);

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

    StyleHelpers& styles() { return styles_; }

private:
    Main& main_;
    engine::TextureCache& textures_;
    StyleHelpers styles_;
};

}  // namespace orvane
