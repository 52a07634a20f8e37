// The farm page "ConstructionScene" ("据点建设"), one view-width right of the battle page: the
// wallet's 20 plots with crops and countdowns on a grass island in rippling water, the pet, the
// merchant, the red-hat while she waters, plant-all and harvest-all, the ways to the ranch and
// the supply workshop, one hint line for the last farm action, and drifting clouds while shown.
//
// The page never changes a model: its controls call commands (seed picker, item bag, red-hat,
// navigation), and those refresh it. Plot buttons and the pet button are rebuilt on every
// refresh; a refresh that arrives while a press is held on them waits for the release.
//
// Files: farm_page.cpp (tree, refresh, hint, clouds). FarmRedhat and SeedPicker are its parts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/texture_cache.hpp"
#include "engine/scene/node_ref.hpp"
#include "engine/scene/tween.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/grid_container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/main/style_helpers.hpp"

namespace orvane {

class Main;
class FarmRedhat;
class SeedPicker;

struct FarmCloudPass {
    std::string_view path;
    engine::Vec2 size;
    float y;
    double seconds;  // crossing time
};

class FarmPage {
public:
    static constexpr std::string_view INITIAL_HINT = "点击空地选择种子；在线全速成长，离线以一半速度成长。";
    static constexpr std::string_view NO_PET_LINE = "未穿戴宠物 · 可在装备背包选择";
    static const FarmCloudPass FARM_CLOUD_SPECS[4];
    static constexpr double FARM_CLOUD_GAP_SECONDS = 1.2;

    FarmPage(Main& main, engine::TextureCache& textures);
    ~FarmPage();

    // Builds the page once at (720, 0) under the root screen, sets the hint and refreshes.
    void _build_farm_scene();
    void _refresh_farm_scene();
    void _set_farm_hint(const std::string& action_text);
    void _set_farm_clouds_visible(bool value);
    void _build_farm_cloud();
    void _start_farm_cloud_pass();
    void _on_farm_cloud_pass_finished();
    void _on_farm_cloud_gap_finished();

    // True once the page is built (a refresh before that does nothing).
    bool built() const { return built_; }
    // A once-a-second refresh that waits for a press held on a plot or the pet to end.
    bool refresh_due() const { return refresh_due_; }
    // Each frame: runs a refresh that waited for a press once the press has ended.
    void _process_page();

    // The page's nodes other code finds again (the page itself is Main::farm_screen).
    engine::NodeRef<engine::GridContainer> farm_plot_grid;
    engine::NodeRef<engine::Control> farm_pet_panel;
    engine::NodeRef<engine::Label> farm_hint;
    engine::NodeRef<engine::Button> third_scene_button, farm_ranch_arrow, farm_supply_button;
    engine::NodeRef<engine::TextureRect> farm_cloud;
    engine::TweenRef farm_cloud_tween;
    int farm_cloud_index = 0;

    std::unique_ptr<FarmRedhat> redhat;
    std::unique_ptr<SeedPicker> seed_picker;

    StyleHelpers& styles() { return styles_; }

private:
    void _build_water_and_island(engine::Control& page);
    void _build_header(engine::Control& page);
    void _build_bottom(engine::Control& page);
    std::unique_ptr<engine::Button> _make_plot_button(std::int64_t index);
    void _refresh_pet();
    // Whether the press being held started on a control that the refresh rebuilds.
    bool _press_held_on_rebuilt_controls() const;
    engine::TextureRegion _plot_grass();

    Main& main_;
    engine::TextureCache& textures_;
    StyleHelpers styles_;
    engine::NodeRef<engine::Control> water_;
    engine::TweenRef water_tween_;
    bool built_ = false;
    bool refresh_due_ = false;
};

}  // namespace orvane
