/*
 * Turns presses on farm plots, seed tiles and seed rows into wallet calls, and builds the overlay
 * page on which a seed is chosen. Nothing about the farm is cached here: each screen is drawn from
 * the wallet's current values, and a successful gift action clears the overlay and builds the
 * picker again instead of patching its controls. The plot index travels from the plot press
 * through the picker into the button callbacks, so the choice lands on the plot that opened the
 * page. Actions ask the wallet first, and play their sound and save only once it has accepted.
 */
#include "scripts/main/seed_picker.hpp"

#include <cstdio>
#include <utility>

#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/main/farm_page.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/page_kit.hpp"
#include "scripts/main/display_format.hpp"
#include "scripts/main/style_helpers.hpp"
#include "scripts/satchel_theme.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

constexpr std::string_view GIFT_SET = "green_route";
constexpr std::string_view ORNAMENT_PATH = "assets/ui/pickers/ornament.png";

// Picker geometry: the gift box under the title plate, the list below it (or below the title
// without the box) down to the scroll hint, which sits above the page's return button.
constexpr Rect2 GIFT_RECT{36, 136, 648, 250};
// The list is centred on x = 360 (56 + 608 / 2), as the gift box is (36 + 648 / 2). The box ends
// at y = 136 + 250 = 386, which leaves 12 before LIST_TOP_WITH_GIFT, so a taller box needs that
// value moved too.
constexpr float LIST_LEFT = 56;
constexpr float LIST_WIDTH = 608;
constexpr float LIST_TOP_WITH_GIFT = 398;
constexpr float LIST_TOP_PLAIN = 140;
constexpr float LIST_BOTTOM = 1090;
constexpr float ROW_HEIGHT = 118;
constexpr int ROW_GAP = 10;
constexpr float HINT_Y = 1100;
// These fit the hint label drawn between them, which spans x = 206 to 514: the left ornament ends
// at 134 + 72 = 206 and the right one starts at 514. Changing the label's width means moving both.
constexpr float ORNAMENT_XS[2] = {134, 514};
constexpr Vec2 ORNAMENT_SIZE{72, 40};

// Shared by the page, the gift box and the buttons. The parent owns the label, and the returned
// pointer is only for further styling. Mouse input is ignored because some of these labels lie
// over tiles and rows that must receive the press themselves.
engine::Label* centred_label(engine::Node& parent, std::string text, int font_size, Rect2 rect, std::string name) {
    auto label = StyleHelpers::_satchel_label(std::move(text), font_size);
    label->set_name(std::move(name));
    label->set_h_align(engine::HAlign::Center);
    label->set_v_align(engine::VAlign::Center);
    label->set_rect(rect);
    return ignore_mouse(parent.add_child(std::move(label)));
}

}  // namespace

// Both arguments are kept as references, so the main screen and the farm page must outlive this
// object.
SeedPicker::SeedPicker(Main& main, FarmPage& page) : main_(main), page_(page) {}

// --- Plots -------------------------------------------------------------------------------------

void SeedPicker::_on_plot_pressed(std::int64_t plot_index) {
    CultivationState* wallet = main_.cultivation.get();
    // The index is checked while still signed, before the cast to size_t; a negative value cast
    // first would become a huge index.
    if (!wallet || plot_index < 0 || plot_index >= static_cast<std::int64_t>(wallet->plots.size())) return;
    const PlotRecord plot = wallet->plots[static_cast<std::size_t>(plot_index)];
    // The order matters: an empty plot has no crop to harvest or look up, so it is sorted out
    // before the mature test and before CultivationDB::crop() below.
    if (plot.empty()) {
        _show_seed_picker(plot_index);
        return;
    }
    if (plot.mature()) {
        const std::optional<HarvestResult> result = wallet->harvest(plot_index);
        // A refused harvest ends here, leaving the hint as it was and skipping sound, save and
        // redraw.
        if (!result) return;
        page_._set_farm_hint(formatted("收获 %s ×%lld，已放入物品背包。", result->name.c_str(),
                                       static_cast<long long>(result->amount)));
        main_._play_sfx("farm_harvest");
        main_._save_progress();
        page_._refresh_farm_scene();
        return;
    }
    const CropRecord& crop = CultivationDB::crop(plot.crop_id);
    // The std::string temporaries supply the null-terminated text that %s needs, and they live
    // until the whole call has finished.
    page_._set_farm_hint(formatted("%s还需成长 %s；离线期间按一半速度计算。", std::string(crop.name).c_str(),
                                   CultivationDB::format_duration(plot.remaining).c_str()));
}

// --- The picker --------------------------------------------------------------------------------

void SeedPicker::_show_seed_picker(std::int64_t plot_index) {
    if (!main_.page_kit || !main_.cultivation) return;
    PageKit& kit = *main_.page_kit;
    engine::Control* page = kit._picker_page("SeedPicker", "选择种子", "seed_background", "取消");
    // Without a page nothing is attached and no sound plays.
    if (!page) return;
    page->set_meta("plot_index", plot_index);
    main_._play_sfx("farm_seed_picker");

    const bool gift = main_._codex_has_set(GIFT_SET);
    if (gift) _build_gift_box(*page, plot_index);

    const float top = gift ? LIST_TOP_WITH_GIFT : LIST_TOP_PLAIN;
    auto* scroll = page->add_child(std::make_unique<engine::ScrollContainer>("SeedPickerScroll"));
    // The bottom edge stays at 1090 in both layouts, only the top moves: the list is 1090 - 398 =
    // 692 high under the gift box and 1090 - 140 = 950 without it. At 118 per row and 10 between
    // rows, five rows take 630, so with the box a sixth is cut off at the edge.
    scroll->set_rect(Rect2(LIST_LEFT, top, LIST_WIDTH, LIST_BOTTOM - top));
    main_._enable_direct_drag_scroll(*scroll);
    auto* rows = scroll->add_child(std::make_unique<engine::VBox>("SeedPickerRows"));
    rows->set_separation(ROW_GAP);
    // Only the width is fixed; the height of 0 leaves the rows to determine how tall the scrolled
    // content is.
    rows->set_custom_minimum_size({LIST_WIDTH, 0});
    for (std::string_view crop_id : CultivationDB::CROP_IDS) rows->add_child(_make_seed_row(plot_index, crop_id));

    centred_label(*page, "拖动查看全部种子", 23, Rect2(206, HINT_Y, 308, 44), "SeedScrollHint");
    for (float x : ORNAMENT_XS) {
        auto ornament =
            std::make_unique<engine::TextureRect>(engine::TextureRegion(kit.textures().load(ORNAMENT_PATH)),
                                                  "SeedOrnament_" + std::to_string(static_cast<int>(x)));
        ornament->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
        ornament->set_texture_filter(engine::TextureFilter::Nearest);
        ornament->set_rect(Rect2(x, HINT_Y + 2, ORNAMENT_SIZE.x, ORNAMENT_SIZE.y));
        // Mirrors an ornament that starts right of the view's middle, so one picture serves both
        // sides.
        ornament->set_flip_h(x > Main::VIEW_WIDTH / 2);
        ignore_mouse(page->add_child(std::move(ornament)));
    }
}

// Expects the caller to have checked page_kit and cultivation, since both are dereferenced here
// unchecked.
void SeedPicker::_build_gift_box(engine::Control& page, std::int64_t plot_index) {
    PageKit& kit = *main_.page_kit;
    CultivationState& wallet = *main_.cultivation;
    const std::vector<std::string> offer = wallet.current_codex_seed_offer();
    // Both flags are read after the offer is fetched, so any change that call makes to them shows
    // in the box.
    const bool claimed = wallet.codex_seed_offer_claimed;
    const bool refreshed = wallet.codex_seed_offer_refreshed;

    auto* box = page.add_child(std::make_unique<engine::Control>("CodexSeedOffer"));
    box->set_rect(GIFT_RECT);
    ignore_mouse(box);
    kit._merchant_backing(*box, Rect2(0, 0, GIFT_RECT.size.x, GIFT_RECT.size.y), "GiftBacking");
    centred_label(*box, "档案能力 · 今日种子礼盒", 27, Rect2(0, 12, GIFT_RECT.size.x, 40), "CodexSeedOfferTitle");

    constexpr float tile_w = 140, tile_h = 128, tile_gap = 12, tiles_left = 28, tiles_top = 58;
    for (std::size_t i = 0; i < offer.size(); ++i) {
        const std::string crop_id = offer[i];
        auto* tile = box->add_child(std::make_unique<engine::Button>("", "CodexSeedChoice_" + crop_id));
        kit._picker_tile(*tile);
        // Tiles step by 140 + 12 = 152, giving x = 28, 180 and 332. The row has room for three: a
        // fourth would start at 484 and run under the refresh button, which is placed at 28 + 3 *
        // 152 + 4 = 488 however many tiles there are.
        tile->set_rect(Rect2(tiles_left + static_cast<float>(i) * (tile_w + tile_gap), tiles_top, tile_w, tile_h));
        tile->set_disabled(claimed);
        auto icon = kit._inventory_icon(CultivationDB::texture_path(crop_id, "seed"), {62, 62});
        icon->set_name("CodexSeedChoiceIcon");
        tile->add_child(std::move(icon))->set_rect(Rect2((tile_w - 62) / 2, 14, 62, 62));
        engine::Label* name = centred_label(*tile, std::string(CultivationDB::crop(crop_id).name), 22,
                                            Rect2(0, 80, tile_w, 36), "CodexSeedChoiceName");
        if (claimed) name->set_modulate(Color(1, 1, 1, 0.55f));
        tile->pressed.connect(*tile, [this, plot_index, crop_id] { _claim_codex_seed(plot_index, crop_id); });
    }

    auto* refresh = box->add_child(
        std::make_unique<engine::Button>(refreshed ? "已刷新" : "免费刷新", "CodexSeedRefresh"));
    satchel_theme::apply(kit.textures(), *refresh, 22, "button_olive");
    refresh->set_rect(Rect2(tiles_left + 3 * (tile_w + tile_gap) + 4, tiles_top + 20, 156, 88));
    // A claim closes both the tiles and the refresh, while a used refresh closes only this button
    // and leaves the tiles open.
    refresh->set_disabled(refreshed || claimed);
    refresh->pressed.connect(*refresh, [this, plot_index] { _refresh_codex_seed_offer(plot_index); });

    centred_label(*box, claimed ? "今日种子已领取。" : "点击一种领取1枚 · 刷新机会每日05:00重置。", 18,
                  Rect2(0, tiles_top + tile_h + 10, GIFT_RECT.size.x, 40), "CodexSeedOfferLine");
}

std::unique_ptr<engine::Button> SeedPicker::_make_seed_row(std::int64_t plot_index, std::string_view crop_id) {
    PageKit& kit = *main_.page_kit;
    const CropRecord& crop = CultivationDB::crop(crop_id);
    const std::string id(crop_id);
    const auto held = main_.cultivation->seeds.find(crop_id);
    // A crop missing from the seed map counts as 0. Using find() keeps drawing a row from
    // inserting an empty entry into the wallet.
    const std::int64_t count = held == main_.cultivation->seeds.end() ? 0 : held->second;

    auto row = std::make_unique<engine::Button>("", "PlantSeed_" + id);
    kit._picker_tile(*row);
    row->set_custom_minimum_size({LIST_WIDTH, ROW_HEIGHT});
    // A count of zero blocks the press here, and the wallet's own answer in _plant_seed() still
    // decides.
    row->set_disabled(count <= 0);

    auto icon = kit._inventory_icon(CultivationDB::texture_path(crop_id, "seed"), {88, 88});
    icon->set_name("PlantSeedIcon");
    row->add_child(std::move(icon))->set_rect(Rect2(20, 15, 88, 88));
    auto name = StyleHelpers::_satchel_label(std::string(crop.seed_name), 28);
    name->set_name("PlantSeedName");
    name->set_rect(Rect2(126, 12, 330, 48));
    ignore_mouse(row->add_child(std::move(name)));
    auto grow = StyleHelpers::_satchel_label("成熟 " + CultivationDB::format_duration(crop.grow_seconds), 23);
    grow->set_name("PlantSeedGrowTime");
    grow->set_rect(Rect2(126, 62, 330, 40));
    ignore_mouse(row->add_child(std::move(grow)));
    centred_label(*row, formatted("×%lld", static_cast<long long>(count)), 30,
                  Rect2(LIST_WIDTH - 140, 0, 120, ROW_HEIGHT), "PlantSeedCount");

    // A crop without seeds keeps its row, greyed out.
    if (count <= 0) {
        // Runs after the last child is added, since a child added later would stay at full
        // strength. The row's own modulate is left alone; only its contents go to half opacity.
        for (const auto& child : row->children())
            if (auto* control = dynamic_cast<engine::Control*>(child.get())) control->set_modulate(Color(1, 1, 1, 0.5f));
    }
    row->pressed.connect(*row, [this, plot_index, id] { _plant_seed(plot_index, id); });
    return row;
}

// --- Gift box ----------------------------------------------------------------------------------

void SeedPicker::_refresh_codex_seed_offer(std::int64_t plot_index) {
    if (main_._backpack_click_is_blocked() || !main_.cultivation) return;
    // A refusal leaves the open picker standing. Only an accepted refresh goes on to rebuild it,
    // which is how the new tiles and the disabled button come to be shown.
    if (!main_.cultivation->refresh_codex_seed_offer()) return;
    main_._play_sfx("codex_discovery", 1.08);
    main_._save_progress();
    main_._clear_overlay(false);
    _show_seed_picker(plot_index);
}

void SeedPicker::_claim_codex_seed(std::int64_t plot_index, const std::string& crop_id) {
    if (main_._backpack_click_is_blocked() || !main_.cultivation) return;
    if (!main_.cultivation->claim_codex_seed(crop_id)) return;
    main_._play_sfx("daily_reward");
    main_._save_progress();
    main_._clear_overlay(false);
    page_._set_farm_hint(formatted("档案礼盒：获得%s ×1。", std::string(CultivationDB::crop(crop_id).seed_name).c_str()));
    page_._refresh_farm_scene();
    // Reopened for the same plot, so the list counts are read again with the gift included and the
    // player can go straight on to planting.
    _show_seed_picker(plot_index);
}

// --- Planting and harvest ----------------------------------------------------------------------

void SeedPicker::_plant_seed(std::int64_t plot_index, const std::string& crop_id) {
    if (main_._backpack_click_is_blocked() || !main_.cultivation) return;
    // If the wallet refuses, the picker stays open for another choice. On success it closes and,
    // unlike after a gift claim, is not opened again, because the plot is now taken.
    if (!main_.cultivation->plant(plot_index, crop_id)) return;
    main_._play_sfx("farm_plant");
    main_._clear_overlay();
    page_._set_farm_hint(formatted("已种下%s，保持游戏开启即可成长。", std::string(CultivationDB::crop(crop_id).name).c_str()));
    main_._save_progress();
    page_._refresh_farm_scene();
}

void SeedPicker::_plant_all_crops() {
    // Unlike the picker's own actions, this one starts from the farm page, so it does nothing
    // while the game is busy or an overlay is open.
    if (main_.busy || main_.overlay_open() || !main_.cultivation) return;
    const std::vector<PlantingEntry> planted = main_.cultivation->plant_all();
    if (planted.empty()) {
        page_._set_farm_hint("没有可播种的空地或种子。");
        return;
    }
    main_._play_sfx("farm_plant");
    main_._save_progress();
    page_._refresh_farm_scene();
    page_._set_farm_hint(
        formatted("已播种 %lld 块空地，优先补充库存少的作物。", static_cast<long long>(planted.size())));
}

void SeedPicker::_harvest_all_crops() {
    if (!main_.cultivation) return;
    const std::vector<HarvestResult> results = main_.cultivation->harvest_all();
    if (results.empty()) {
        page_._set_farm_hint("目前没有成熟作物。");
        return;
    }
    long long total = 0;
    // Amounts are summed over all harvested plots, while the plot count is the number of results:
    // two results of 3 and 5 are reported as 2 plots and 8 items.
    for (const HarvestResult& result : results) total += result.amount;
    main_._play_sfx("harvest_all");
    page_._set_farm_hint(formatted("一键收获 %lld 块田地，共 %lld 份产物。", static_cast<long long>(results.size()), total));
    main_._save_progress();
    page_._refresh_farm_scene();
}

}  // namespace orvane
