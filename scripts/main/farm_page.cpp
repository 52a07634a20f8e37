/*
 * Builds the farm page once and afterwards keeps it current by freeing its plot and pet buttons
 * and making them again from the cultivation and equipment state. A rebuild asked for while a
 * press is held on one of those buttons is only noted, and the page control's per-frame check runs
 * it when the press has ended. The order of building is also the drawing order, from water and
 * island up to the red-hat. One cloud picture is reused in a cycle of pass, gap and next pass,
 * which goes on only while the farm is the active scene. Presses are handed to Main, the seed
 * picker or the red-hat, and their results show up through the next refresh.
 */
#include "scripts/main/farm_page.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/render/pixel_image.hpp"
#include "engine/scene/draw_context.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/panel_container.hpp"
#include "engine/ui/style_box.hpp"
#include "engine/ui/style_box_flat.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/equipment_db.hpp"
#include "scripts/main/farm_redhat.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/page_kit.hpp"
#include "scripts/main/seed_picker.hpp"
#include "scripts/main/world_backdrop.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;


const Color WATER_LIGHT = Color::hex("#8fc8c0");
const Color WATER_DEEP = Color::hex("#77b6b4");
constexpr int WATER_TINT_STEPS = 24;  // baked strips between the two tints
constexpr double WATER_PULSE_SECONDS = 2.2;
const Color CREAM = Color::hex("#fff1c8");
const Color GROWING_INK = Color::hex("#dce5cf");
const Color GROWING_BOX = Color::hex("#24454af2");
const Color MATURE_BOX = Color::hex("#355b36f2");
const Color BOX_BORDER = Color::hex("#112f31");

// Plot grid: 4 columns of 126 x 142 buttons, 8 px apart across and 4 px down, from (91, 176).
constexpr Vec2 GRID_ORIGIN{91, 176};
// Across, 4 x 126 + 3 x 8 = 528 px, so the grid runs from x 91 to 619. Down, rows are 146 px apart
// and five of them end at 176 + 5 x 146 - 4 = 902, the value PET_TOP relies on.
constexpr Vec2 PLOT_SIZE{126, 142};
constexpr int GRID_COLUMNS = 4;
constexpr int GRID_GAP_X = 8;
constexpr int GRID_GAP_Y = 4;
// Overlaps the last plot row, which ends at y 902. The panel itself ignores the mouse, so only the
// button inside it takes touches.
constexpr Rect2 PET_AREA{100, 858, 520, 150};
constexpr float PET_SIZE = 112;
// The pet button stands under the plot grid's last row (it ends at y 902), not across it, so
// plots 17 and 18 keep every touch on them.
constexpr float PET_TOP = 902;

// Rocks in the water around the island: top-left corner and first frame.
struct RockSpot {
    Vec2 position;
    int start_frame;
};
// The three rocks share one sheet; different first frames keep them from showing the same picture
// at the same moment.
constexpr RockSpot ROCKS[3] = {{{-6, 300}, 0}, {{638, 612}, 4}, {{630, 1186}, 8}};

std::shared_ptr<engine::StyleBoxFlat> status_box(Color fill) {
    auto box = std::make_shared<engine::StyleBoxFlat>(fill);
    box->set_border_width_all(2);
    box->set_border_color(BOX_BORDER);
    box->set_corner_radius_all(4);
    return box;
}

// The page control: clips what it holds, takes every touch on it, and gives the page its
// per-frame check of a waiting refresh.
class FarmSceneControl final : public engine::Control {
public:
    // Processing has to be switched on for process() to be called. Without it, a refresh put off
    // by a held press would wait until something else asked for one.
    explicit FarmSceneControl(FarmPage& page) : engine::Control("ConstructionScene"), page_(page) {
        set_process(true);
    }
    void process(double) override { page_._process_page(); }

private:
    // Only a reference, used every frame, so the FarmPage has to outlive this control.
    FarmPage& page_;
};

}  // namespace

// Each entry gives the picture, its drawn size, its height on the page and the seconds one
// crossing takes. The passes follow the table's order, and its length has to match the modulo in
// _on_farm_cloud_pass_finished.
const FarmCloudPass FarmPage::FARM_CLOUD_SPECS[4] = {
    {"assets/farming/environment/clouds.png", {190, 84}, 90, 25.0},
    {"assets/farming/environment/clouds_02.png", {240, 107}, 122, 29.0},
    {"assets/farming/environment/clouds_05.png", {190, 84}, 104, 23.0},
    {"assets/farming/environment/clouds_06.png", {230, 102}, 146, 31.0},
};

// Both helpers receive *this while the page is still being constructed, so their constructors may
// keep the reference but must not use the page yet.
FarmPage::FarmPage(Main& main, engine::TextureCache& textures)
    : redhat(std::make_unique<FarmRedhat>(main, *this)),
      seed_picker(std::make_unique<SeedPicker>(main, *this)),
      main_(main),
      textures_(textures),
      styles_(textures) {}
// Defined here because the unique_ptr members need the full FarmRedhat and SeedPicker types to
// delete them, and both headers are included above.
FarmPage::~FarmPage() = default;

// --- Tree --------------------------------------------------------------------------------------

void FarmPage::_build_farm_scene() {
    // A second call does nothing. Without a cultivation state built_ stays false, so a later call
    // can still build the page.
    if (built_ || !main_.cultivation) return;
    auto* page = main_.add_child(std::make_unique<FarmSceneControl>(*this));
    // The page sits one view width to the right of the origin, beside the first screen and not
    // over it.
    page->set_rect(Rect2(Main::VIEW_WIDTH, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));
    page->set_clip_contents(true);
    page->set_mouse_filter(engine::MouseFilter::Stop);
    // Set before the cloud is built, since _build_farm_cloud finds its parent through this
    // reference.
    main_.farm_screen = page;

    _build_water_and_island(*page);

    auto* grid = page->add_child(std::make_unique<engine::GridContainer>(GRID_COLUMNS, "FarmPlotGrid"));
    grid->set_columns(GRID_COLUMNS);
    grid->set_separation(GRID_GAP_X, GRID_GAP_Y);
    grid->set_position(GRID_ORIGIN);
    ignore_mouse(grid);
    // The grid stays empty here; the refresh at the end of the build fills it.
    farm_plot_grid = grid;

    auto* pets = page->add_child(std::make_unique<engine::Control>("FarmPetPanel"));
    pets->set_rect(PET_AREA);
    farm_pet_panel = ignore_mouse(pets);

    // Added after the plots and before the header and the bottom buttons, so a cloud passes over
    // the former and beneath the latter.
    _build_farm_cloud();
    _build_header(*page);
    _build_bottom(*page);
    // The red-hat is built last, so she is drawn above everything and takes touches first.
    redhat->build(*page);

    // Has to be true before the refresh below, which returns at once on a page that isn't built.
    built_ = true;
    _set_farm_hint(std::string(INITIAL_HINT));
    _refresh_farm_scene();
}

void FarmPage::_build_water_and_island(engine::Control& page) {
    // The pulsing tint is baked: one strip per step between the two tints, picked by the tween.
    std::vector<Color> tints;
    // Dividing by 23 and not by 24 makes both ends exact: step 0 is WATER_LIGHT and step 23 is
    // WATER_DEEP, with each channel blended evenly between.
    for (int step = 0; step < WATER_TINT_STEPS; ++step) {
        const float t = static_cast<float>(step) / static_cast<float>(WATER_TINT_STEPS - 1);
        tints.push_back(Color(WATER_LIGHT.r + (WATER_DEEP.r - WATER_LIGHT.r) * t,
                              WATER_LIGHT.g + (WATER_DEEP.g - WATER_LIGHT.g) * t,
                              WATER_LIGHT.b + (WATER_DEEP.b - WATER_LIGHT.b) * t));
    }
    auto* water = page.add_child(std::make_unique<TiledWater>(textures_, WATER_PATH, "FarmWater", tints));
    water->set_rect(Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));
    ignore_mouse(water);
    water_ = water;
    // Without a scene tree there is no tween, and the water stays still.
    if (engine::SceneTree* tree = main_.tree()) {
        // #8fc8c0 to #77b6b4 in 2.2 s and back, sine eased, for ever.
        engine::NodeRef<TiledWater> ref(water);
        // Turns a tween position into a strip index from 0 to 23; 0.5 gives 11.5, which rounds to
        // 12. The node reference is checked on each call because the water may have been freed.
        auto depth = [ref](double t) {
            if (TiledWater* w = ref.get())
                w->set_tint_step(static_cast<int>(std::lround(std::clamp(t, 0.0, 1.0) * (WATER_TINT_STEPS - 1))));
        };
        water_tween_ = tree->create_tween(*water);
        water_tween_->set_loops(0);
        water_tween_->method(depth, WATER_PULSE_SECONDS).eased(engine::Trans::Sine, engine::Ease::InOut);
        // The way back runs the same function on 1 - t, so a loop ends on the strip where it began
        // and the repeat shows no jump.
        water_tween_->method([depth](double t) { depth(1.0 - t); }, WATER_PULSE_SECONDS)
            .eased(engine::Trans::Sine, engine::Ease::InOut);
    }

    // The island spans the plots and the pet area with a margin of water-worn edge around them.
    ignore_mouse(page.add_child(
        std::make_unique<IslandGrass>(textures_, GRASS_TILES_PATH, Rect2(0, 0, 192, 192), Rect2(60, 150, 600, 880),
                                      "ConstructionGrass")));

    // The rocks are decoration: with no page kit the page is built without them.
    if (main_.page_kit) {
        for (int i = 0; i < 3; ++i) {
            auto rock = main_.page_kit->_animated_sheet_sprite(ROCKS_PATH, {64, 64}, 16, 7.0, ROCKS[i].start_frame);
            rock->set_name("FarmWaterRock" + std::to_string(i));
            rock->set_texture_filter(engine::TextureFilter::Nearest);
            // With centring off, the position is the top-left corner, as the ROCKS table gives it.
            rock->set_centered(false);
            rock->set_position(ROCKS[i].position);
            rock->set_scale({1.35f, 1.35f});
            page.add_child(std::move(rock));
        }
    }
}

void FarmPage::_build_header(engine::Control& page) {
    Main& m = main_;
    // One row, so the sky under it stays open for the clouds.
    const WorldHeader header =
        build_world_header(page, styles_, textures_, {"Farm", "← 战斗", "据点建设", 118, 34, 70, 8}, m.cultivation->coins);
    header.back->pressed.connect(m, [&m] { m._return_to_battle(); });
    m.farm_coin_label = header.coins;
    engine::HBox* row = header.row;

    auto* bag = row->add_child(std::make_unique<engine::Button>("物品", "FarmItemButton"));
    styles_._style_button(*bag, Color::white(), Color::white(), 16);
    bag->set_custom_minimum_size({92, 56});
    bag->pressed.connect(m, [&m] { m._show_item_bag(); });
    // The caption is only a first value; each refresh sets it by whether the ranch is open. The
    // button works in both states, unlike the arrow below, which shows only once the ranch is
    // open.
    auto* ranch = row->add_child(std::make_unique<engine::Button>("开放牧场", "FarmRanchButton"));
    styles_._style_button(*ranch, Color::hex("#a8c98a"), Color::white(), 16);
    ranch->set_custom_minimum_size({136, 56});
    ranch->pressed.connect(m, [&m] { m._on_third_scene_pressed(); });
    third_scene_button = ranch;
}

void FarmPage::_build_bottom(engine::Control& page) {
    Main& m = main_;
    // Starts empty and gets its text from _set_farm_hint. Wrapping and the 62 px height leave room
    // for the extra line shown when no pet is equipped.
    auto hint = StyleHelpers::_label("", 16, CREAM);
    hint->set_name("FarmBottomHints");
    hint->set_h_align(engine::HAlign::Center);
    hint->set_v_align(engine::VAlign::Center);
    hint->set_wrap(true);
    hint->set_line_spacing(4);
    hint->set_rect(Rect2(16, 1036, 576, 62));
    farm_hint = ignore_mouse(page.add_child(std::move(hint)));

    // The travelling merchant stands at the island's lower right corner; only its picture shows.
    auto* merchant = page.add_child(std::make_unique<engine::Button>("", "FarmMerchant"));
    clear_button_box(*merchant);
    merchant->set_tooltip_text("查看商人订单");
    merchant->set_rect(Rect2(588, 900, 128, 136));
    merchant->pressed.connect(m, [&m] { m._show_merchant_orders(); });
    if (m.page_kit) {
        auto sprite = m.page_kit->_npc_sheet_sprite(MERCHANT_SHEET, {80, 80}, 2, 10, 8.0);
        sprite->set_name("FarmMerchantAnimation");
        sprite->set_texture_filter(engine::TextureFilter::Nearest);
        sprite->set_centered(true);
        // The centre of the 128 x 136 button. Scaled by 1.7, the 80 px frame becomes 136 px: it
        // fills the height and stands out 4 px on either side.
        sprite->set_position({64, 68});
        sprite->set_scale({1.7f, 1.7f});
        merchant->add_child(std::move(sprite));
    }

    auto* plant = page.add_child(std::make_unique<engine::Button>("一键种菜", "PlantAllButton"));
    styles_._style_commission_button(*plant, 20);
    plant->set_tooltip_text("优先补种产物库存少的品种；计入田里预计收成。");
    plant->set_rect(Rect2(40, 1102, 310, 64));
    plant->pressed.connect(m, [this] { seed_picker->_plant_all_crops(); });

    auto* harvest = page.add_child(std::make_unique<engine::Button>("一键收菜", "HarvestAllButton"));
    styles_._style_button(*harvest, Color::hex("#b5d68c"), Color::white(), 20);
    harvest->set_rect(Rect2(370, 1102, 310, 64));
    harvest->pressed.connect(m, [this] { seed_picker->_harvest_all_crops(); });

    auto* arrow = page.add_child(std::make_unique<engine::Button>("→", "FarmRanchArrow"));
    styles_._style_button(*arrow, Color::white(), Color::white(), 24);
    arrow->set_tooltip_text("前往牧场");
    arrow->set_rect(Rect2(634, 520, 80, 80));
    arrow->pressed.connect(m, [&m] { m._go_to_third_scene(); });
    farm_ranch_arrow = arrow;

    auto* supply = page.add_child(std::make_unique<engine::Button>("", "FarmSupplyWorkshop"));
    styles_._style_button(*supply, Color::hex("#e0c27a"), Color::white(), 18);
    supply->set_rect(Rect2(160, 1180, 400, 60));
    supply->pressed.connect(m, [&m] { m._open_purification("supply"); });
    // Hidden and without text until a refresh finds the purification at stage 2 or later.
    supply->hide();
    farm_supply_button = supply;
}

// One 64 px cell of the sheet that also holds the island's grass; the island takes the 192 x 192
// block at the origin, and this cell starts at that block's far corner.
engine::TextureRegion FarmPage::_plot_grass() {
    return styles_._atlas_texture(GRASS_TILES_PATH, Rect2(192, 192, 64, 64));
}

// Makes a button for the plot's present state and leaves it to the caller to add it to the grid.
// The index has to be within plots, as it isn't checked here.
std::unique_ptr<engine::Button> FarmPage::_make_plot_button(std::int64_t index) {
    const PlotRecord& plot = main_.cultivation->plots[static_cast<std::size_t>(index)];
    auto button = std::make_unique<engine::Button>("", "FarmPlot" + std::to_string(index));
    clear_button_box(*button);
    button->set_custom_minimum_size(PLOT_SIZE);
    button->set_meta("plot_index", index);

    auto* grass = button->add_child(std::make_unique<engine::TextureRect>(_plot_grass(), "FarmPlotGrass"));
    grass->set_stretch_mode(engine::StretchMode::Scale);
    grass->set_texture_filter(engine::TextureFilter::Nearest);
    // Centred across the button, 11 + 104 + 11 = 126. The status box starts at y 104 and fills the
    // remaining 38 px of the height.
    grass->set_rect(Rect2(11, 0, 104, 104));
    ignore_mouse(grass);
    // An empty plot is just grass. It is still a full button, so it can be pressed like the
    // others.
    if (plot.empty()) return button;

    const bool mature = plot.mature();
    // There are two pictures only: the sprout stands for the whole growing time, until the plot is
    // mature.
    const std::string stage = mature ? "mature" : "sprout";
    auto* crop = button->add_child(std::make_unique<engine::TextureRect>(
        engine::TextureRegion(textures_.load(CultivationDB::texture_path(plot.crop_id, stage))), "FarmCropIcon"));
    crop->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    crop->set_texture_filter(engine::TextureFilter::Nearest);
    // The carrot's sprout picture leans left in its frame; it sits 7 px further right.
    const float shift = (!mature && plot.crop_id == "carrot") ? 7.0f : 0.0f;
    crop->set_rect(Rect2(22 + shift, 11, 82, 82));
    crop->set_meta("crop_id", plot.crop_id);
    crop->set_meta("crop_stage", stage);
    ignore_mouse(crop);

    auto* box = button->add_child(std::make_unique<engine::PanelContainer>("FarmPlotStatusBackground"));
    box->set_panel_style(status_box(mature ? MATURE_BOX : GROWING_BOX));
    box->set_rect(Rect2(3, 104, 120, 38));
    ignore_mouse(box);
    // The remaining time is the value at the moment of building; the page shows a newer one when a
    // refresh makes the button again.
    auto status = StyleHelpers::_label(mature ? "可收获" : CultivationDB::format_duration(plot.remaining), 14,
                                       mature ? CREAM : GROWING_INK);
    status->set_name("FarmPlotStatus");
    status->set_h_align(engine::HAlign::Center);
    status->set_v_align(engine::VAlign::Center);
    ignore_mouse(box->add_child(std::move(status)));
    return button;
}

// --- Refresh -----------------------------------------------------------------------------------

bool FarmPage::_press_held_on_rebuilt_controls() const {
    const engine::SceneTree* tree = main_.tree();
    // The node that holds the current press, or null when nothing is pressed or there is no tree.
    const engine::Node* held = tree ? tree->pointer_capture() : nullptr;
    if (!held) return false;
    const engine::Control* grid = farm_plot_grid.get();
    const engine::Control* pets = farm_pet_panel.get();
    // Only these two subtrees are freed by a refresh, so a press on the header or the bottom
    // buttons doesn't hold one up.
    return (grid && grid->is_ancestor_of(held)) || (pets && pets->is_ancestor_of(held));
}

void FarmPage::_process_page() {
    // The flag is tested first, so a frame with no refresh waiting costs almost nothing.
    if (refresh_due_ && !_press_held_on_rebuilt_controls()) _refresh_farm_scene();
}

void FarmPage::_refresh_farm_scene() {
    if (!built_ || !main_.cultivation) return;
    // Rebuilding the plot or pet button under a held press would lose its release: the refresh
    // waits for the press to end (the page's per-frame check runs it in the release's frame).
    if (_press_held_on_rebuilt_controls()) {
        // However many refreshes are asked for during one press, they leave a single flag and lead
        // to a single rebuild.
        refresh_due_ = true;
        return;
    }
    refresh_due_ = false;
    main_._refresh_coin_displays();

    engine::GridContainer* grid = farm_plot_grid.get();
    // Frees the old plot buttons, so pointers to them from before a refresh must not be kept.
    grid->free_children();
    const auto count = static_cast<std::int64_t>(main_.cultivation->plots.size());
    for (std::int64_t i = 0; i < count; ++i) {
        // Buttons are added in index order, which fixes their cells: index 17 gives 17 / 4 = 4
        // remainder 1, the fifth row and second column.
        auto* plot = grid->add_child(_make_plot_button(i));
        plot->pressed.connect(*plot, [this, i] { seed_picker->_on_plot_pressed(i); });
    }

    const bool ranch_open = main_.cultivation->third_scene_unlocked;
    third_scene_button->set_text(ranch_open ? "牧场 →" : "开放牧场");
    if (engine::Button* supply = farm_supply_button.get()) {
        // A missing purification state counts as not yet reached, and the workshop button stays
        // hidden.
        const bool shown = main_.purification && main_.purification->stage >= 2;
        supply->set_visible(shown);
        if (shown) {
            // The fixed text takes 28 bytes in UTF-8, a 64-bit number at most 20 and the
            // terminator 1, so 49 of the 96 bytes are the most it can need.
            char text[96];
            std::snprintf(text, sizeof text, "补给工坊 · 蔬菜汤 ×%lld",
                          static_cast<long long>(main_.purification->supplies));
            supply->set_text(text);
        }
    }
    farm_ranch_arrow->set_visible(ranch_open);
    farm_ranch_arrow->set_disabled(!ranch_open);
    redhat->refresh();

    _refresh_pet();
    // The stored action text is set again because the equipped pet may have changed, and with it
    // the need for the no-pet line.
    _set_farm_hint(farm_hint->meta_text("action_hint", INITIAL_HINT));
}

void FarmPage::_refresh_pet() {
    engine::Control* panel = farm_pet_panel.get();
    // The old button goes before the pet is looked up, so taking off the pet leaves the panel
    // empty.
    panel->free_children();
    const std::string pet_id = main_._equipped_pet_id();
    if (pet_id.empty()) return;
    auto* button = panel->add_child(std::make_unique<engine::Button>("", "FarmPetButton"));
    clear_button_box(*button);
    button->set_tooltip_text("查看宠物详情");
    // Panel coordinates: x is (520 - 112) / 2 = 204 and y is 902 - 858 = 44. On the page that is x
    // 304 to 416, the stretch where plots 17 and 18 meet.
    button->set_rect(Rect2((PET_AREA.size.x - PET_SIZE) / 2, PET_TOP - PET_AREA.position.y, PET_SIZE, PET_SIZE));
    Main& m = main_;
    button->pressed.connect(*button, [&m, pet_id] { m._show_farm_pet_detail(pet_id); });
    const std::string icon_path = EquipmentDB::item_icon_path(main_.equipment->item_by_id(pet_id));
    auto* icon = button->add_child(
        std::make_unique<engine::TextureRect>(engine::TextureRegion(textures_.load(icon_path)), "FarmPetIcon"));
    icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    icon->set_texture_filter(engine::TextureFilter::Nearest);
    icon->set_rect(Rect2(4, 4, PET_SIZE - 8, PET_SIZE - 8));
    // The breathing scales the icon about its feet.
    icon->set_pivot({(PET_SIZE - 8) / 2, PET_SIZE - 8});
    ignore_mouse(icon);
}

void FarmPage::_set_farm_hint(const std::string& action_text) {
    engine::Label* hint = farm_hint.get();
    if (!hint) return;
    // The action text is kept apart from the text on show. If a refresh read back the label
    // itself, the no-pet line would be added once more each time.
    hint->set_meta("action_hint", action_text);
    if (main_._equipped_pet_id().empty()) {
        hint->set_text(std::string(NO_PET_LINE) + "\n" + action_text);
    } else {
        hint->set_text(action_text);
    }
}

// --- Clouds ------------------------------------------------------------------------------------

void FarmPage::_build_farm_cloud() {
    engine::Control* page = main_.farm_screen.get();
    // Needs the page control and makes one cloud only. It starts hidden and without a texture;
    // each pass supplies both picture and size.
    if (!page || farm_cloud) return;
    auto* cloud = page->add_child(std::make_unique<engine::TextureRect>(engine::TextureRegion(), "ConstructionCloud"));
    cloud->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    cloud->set_texture_filter(engine::TextureFilter::Nearest);
    cloud->hide();
    farm_cloud = ignore_mouse(cloud);
}

void FarmPage::_start_farm_cloud_pass() {
    engine::TextureRect* cloud = farm_cloud.get();
    engine::SceneTree* tree = main_.tree();
    // Passes run only on the active farm scene, so active_scene has to be "farm" before a pass is
    // asked for.
    if (!cloud || !tree || main_.active_scene != "farm") return;
    // Stops an earlier tween first, otherwise two of them would move the same cloud.
    if (farm_cloud_tween) farm_cloud_tween->kill();
    const FarmCloudPass& cloud_kind = FARM_CLOUD_SPECS[farm_cloud_index];
    cloud->set_texture(engine::TextureRegion(textures_.load(cloud_kind.path)));
    cloud->set_size(cloud_kind.size);
    // Starts 2 px beyond the left edge: a 190 px wide cloud begins at x -192. It ends 2 px beyond
    // the right edge, so it neither appears nor vanishes in view.
    cloud->set_position({-cloud_kind.size.x - 2, cloud_kind.y});
    cloud->show();
    farm_cloud_tween = tree->create_tween(*cloud);
    farm_cloud_tween->position_x(*cloud, Main::VIEW_WIDTH + 2, cloud_kind.seconds).set_trans(engine::Trans::Linear);
    farm_cloud_tween->completed.connect(*cloud, [this] { _on_farm_cloud_pass_finished(); });
}

void FarmPage::_on_farm_cloud_pass_finished() {
    farm_cloud_tween.reset();
    engine::TextureRect* cloud = farm_cloud.get();
    if (cloud) cloud->hide();
    // Moves on before the scene test, so the next start takes the next picture even if the farm
    // has been left meanwhile. After index 3 it returns to 0.
    farm_cloud_index = (farm_cloud_index + 1) % 4;
    engine::SceneTree* tree = main_.tree();
    // Leaving the farm breaks the chain here. _set_farm_clouds_visible(true) starts it again.
    if (!cloud || !tree || main_.active_scene != "farm") return;
    farm_cloud_tween = tree->create_tween(*cloud);
    // This tween moves nothing; it only times the pause before the next pass.
    farm_cloud_tween->wait(FARM_CLOUD_GAP_SECONDS);
    farm_cloud_tween->completed.connect(*cloud, [this] { _on_farm_cloud_gap_finished(); });
}

void FarmPage::_on_farm_cloud_gap_finished() {
    farm_cloud_tween.reset();
    _start_farm_cloud_pass();
}

// Either value first stops the running pass or gap and hides the cloud. With true a new pass then
// begins at the left edge with the current picture, so calling it during a pass starts that pass
// over.
void FarmPage::_set_farm_clouds_visible(bool value) {
    engine::TextureRect* cloud = farm_cloud.get();
    if (!cloud) return;
    if (farm_cloud_tween) farm_cloud_tween->kill();
    farm_cloud_tween.reset();
    cloud->hide();
    if (value) _start_farm_cloud_pass();
}

}  // namespace orvane
