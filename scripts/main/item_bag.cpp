/*
 * Builds the two-tab bag page from the wallet and the equipped pet, opens a pet's detail panel,
 * and scales two pet images so that they seem to breathe. The bag's widgets are not updated in
 * place: a tab press or a feeding notes the list's offset, changes the state, clears the overlay
 * and defers a new build. The open tab is kept in main_.inventory_tab, which is also the key for
 * the noted offset, so the offset has to be taken before the tab changes and before the list is
 * cleared. The breathing shares nothing with the bag and depends only on its own elapsed time.
 */
#include "scripts/main/item_bag.hpp"

#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "engine/scene/scene_tree.hpp"
#include "engine/scene/task.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/panel_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/equipment_db.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/display_format.hpp"
#include "scripts/main/farm_page.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/page_kit.hpp"
#include "scripts/main/style_helpers.hpp"
#include "scripts/satchel_theme.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Rect2;

// One full turn in radians: elapsed time over period, times this, is the phase handed to
// breathe().
constexpr double TAU = 6.283185307179586;
const Color MUTED = Color::hex("#c4b991");
const Color PREFERENCE = Color::hex("#e3c98b");
const Color DETAIL_SHADE = Color::rgb(0.01f, 0.02f, 0.025f, 0.56f);
const Color DETAIL_FRAME_TINT = Color::hex("#244b47f7");

// Where the bag's pieces stand on the 720 x 1280 satchel page.
constexpr Rect2 SEED_TAB_RECT{40, 140, 312, 76};
// The second tab starts 16 px after the first ends (40 + 312 + 16 = 368) and ends at 680, the
// right edge of the list below.
constexpr Rect2 PRODUCE_TAB_RECT{368, 140, 312, 76};
constexpr Rect2 SEED_LINE_RECT{40, 226, 640, 44};
// Shares its top, 226, with the seed line: a page has one or the other, depending on the tab.
constexpr Rect2 PET_SUMMARY_RECT{40, 226, 640, 136};
// Both lists end here, so their height follows from their top: 1184 - 280 = 904 for seeds, 1184 -
// 374 = 810 for produce.
constexpr float LIST_BOTTOM = 1184.0f;
constexpr float SEED_LIST_TOP = 280.0f;
// Clears the pet summary, which ends at 226 + 136 = 362. A taller summary needs this moved down as
// well.
constexpr float PRODUCE_LIST_TOP = 374.0f;
constexpr float SEED_ROW_HEIGHT = 152.0f;
constexpr float PRODUCE_ROW_HEIGHT = 138.0f;

// A left-aligned satchel line of a list row, named so tests and the screenshot mode find it.
engine::Label* row_line(engine::Node& parent, std::string text, int size, Color color, const char* name,
                        bool wrap = false) {
    // The parent takes ownership; the returned pointer is only for further settings. The line
    // expands to the column's width, which gives a wrapping text a width to break at.
    auto label = StyleHelpers::_satchel_label(std::move(text), size, color);
    label->set_name(name);
    label->set_wrap(wrap);
    label->set_h_size_flags(engine::SIZE_EXPAND_FILL);
    return parent.add_child(std::move(label));
}

// The pet's item type, the default type for an item without one.
std::string pet_type_of(const EquipmentItem& item) {
    // The fallback gives the lookups by type a usable key. The bag also calls this when no pet is
    // equipped, but then uses the result nowhere.
    const std::string_view type = EquipmentDB::text_field(item, "pet_type");
    return std::string(type.empty() ? EquipmentDB::DEFAULT_PET_TYPE : type);
}

// Waits one frame (the new list is laid out by then) and scrolls it to the remembered offset.
// Bound to the list, so a list freed in between is never touched.
engine::Task restore_after_frame(engine::SceneTree& tree, engine::NodeRef<engine::ScrollContainer> scroll,
                                 int offset) {
    co_await tree.next_frame();
    if (engine::ScrollContainer* list = scroll.get()) list->set_scroll_vertical(offset);
}

// Stretches and squashes the image about the middle of its bottom edge, so the feet stay in place.
// Width and height move in opposite directions: at sine 1 the scale is 0.988 by 1.026, at sine -1
// it is 1.012 by 0.974. The pivot is set on each call because it depends on the image's current
// size.
void breathe(engine::Control& image, double phase) {
    const float b = float(std::sin(phase));
    image.set_pivot({image.size().x * 0.5f, image.size().y});
    image.set_scale({1.0f - 0.012f * b, 1.0f + 0.026f * b});
}

}  // namespace

ItemBag::ItemBag(Main& main) : main_(main) {}

// Builds the page from top to bottom: tabs, then the seed line or pet summary, then one row per
// crop. It also runs as a deferred call after a tab switch or a feeding, so it tests the state
// afresh instead of relying on what its caller saw.
void ItemBag::_show_item_bag() {
    if (main_.busy) return;
    if (!main_.page_kit || !main_.cultivation || !main_.equipment) return;
    // Only the two tabs exist; anything else reads as the seed tab.
    if (main_.inventory_tab != "produce") main_.inventory_tab = "seed";
    const std::string tab = main_.inventory_tab;
    const bool produce_tab = tab == "produce";
    PageKit& kit = *main_.page_kit;
    engine::Control* page =
        kit._inventory_satchel("物品背包", "ItemBackpack", produce_tab ? "每次喂养消耗1份产物" : "拖动查看全部种子");
    if (!page) return;
    engine::TextureCache& textures = kit.textures();
    Main& m = main_;

    // The tabs: the current one olive, the other brown.
    const std::pair<const char*, const char*> tabs[] = {{"seed", "种子"}, {"produce", "产物"}};
    for (const auto& [id, text] : tabs) {
        auto* button =
            page->add_child(std::make_unique<engine::Button>(text, std::string("InventoryTab_") + id));
        satchel_theme::apply(textures, *button, StyleHelpers::_display_font_size(29),
                             tab == id ? "button_olive" : "button_brown");
        // The id is a plain character pointer here; without the string_view the comparison would
        // be between addresses, not text.
        button->set_rect(std::string_view(id) == "seed" ? SEED_TAB_RECT : PRODUCE_TAB_RECT);
        // The handler needs a string of its own, since it runs long after this loop has ended.
        const std::string tab_id = id;
        button->pressed.connect(m, [this, tab_id] { _select_inventory_tab(tab_id); });
    }

    const std::string pet_id = main_._equipped_pet_id();
    const EquipmentItem& pet_item = main_.equipment->item_by_id(pet_id);
    // An equipped id alone is not enough: the item must also be known, which its own non-empty
    // "id" field shows.
    const bool has_pet = !pet_id.empty() && !EquipmentDB::text_field(pet_item, "id").empty();
    const std::string pet_type = pet_type_of(pet_item);
    CultivationState& wallet = *main_.cultivation;
    // The 1 is a filler for the case without a pet; the level is shown and used only when has_pet
    // is true.
    const std::int64_t pet_level = has_pet ? wallet.pet_level(pet_id) : 1;
    const bool pet_full = has_pet && pet_level >= CultivationDB::PET_MAX_LEVEL;

    // Starts as the seed tab's value; the produce branch below lowers it to make room for the
    // taller summary.
    float list_top = SEED_LIST_TOP;
    if (!produce_tab) {
        auto line = StyleHelpers::_satchel_label("种子可在农场种植", 23);
        line->set_name("InventorySeedLine");
        line->set_h_align(engine::HAlign::Center);
        line->set_v_align(engine::VAlign::Center);
        page->add_child(std::move(line))->set_rect(SEED_LINE_RECT);
    } else {
        list_top = PRODUCE_LIST_TOP;
        std::unique_ptr<engine::PanelContainer> pocket = kit._inventory_pocket();
        pocket->set_name("InventoryPetSummary");
        engine::PanelContainer* summary = page->add_child(std::move(pocket));
        summary->set_rect(PET_SUMMARY_RECT);
        auto* row = summary->add_child(std::make_unique<engine::HBox>("PetSummaryRow"));
        row->set_separation(14);
        if (has_pet) {
            std::unique_ptr<engine::TextureRect> icon =
                kit._inventory_icon(EquipmentDB::item_icon_path(pet_item), {86, 88});
            icon->set_name("InventoryPetIcon");
            icon->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
            row->add_child(std::move(icon));
        }
        auto* lines = row->add_child(std::make_unique<engine::VBox>("PetSummaryLines"));
        lines->set_alignment(engine::BoxAlignment::Center);
        lines->set_separation(4);
        lines->set_h_size_flags(engine::SIZE_EXPAND_FILL);
        // Both branches give their two lines the same names, so a lookup by name works with or
        // without a pet.
        if (!has_pet) {
            StyleHelpers::_equipment_detail_line(*lines, "未装备宠物", 23)->set_name("InventoryPetName");
            StyleHelpers::_equipment_detail_line(*lines, "产物可以保留，装备宠物后喂养", 16)
                ->set_name("InventoryPetProgress");
        } else {
            const std::string name(EquipmentDB::text_field(pet_item, "name"));
            StyleHelpers::_equipment_detail_line(*lines, format_text_int("%s · LV%lld", name, pet_level), 23)
                ->set_name("InventoryPetName");
            // The XP needed for the next level is asked for only below the top level; a full pet
            // gets a fixed text instead.
            const std::string progress =
                pet_full ? std::string("经验已满")
                         : format_int_pair("经验 %lld/%lld", wallet.pet_xp(pet_id),
                                       CultivationDB::pet_xp_required(pet_level));
            const PetDef& def = EquipmentDB::pet_definition(pet_type);
            const std::string crop_name(CultivationDB::crop(def.preferred_crop).name);
            StyleHelpers::_equipment_detail_line(*lines, progress + " · 偏好：" + crop_name, 15, MUTED)
                ->set_name("InventoryPetProgress");
        }
    }

    // The list of every crop, empty ones too.
    auto* scroll = page->add_child(std::make_unique<engine::ScrollContainer>("ItemBagScroll"));
    scroll->set_rect(Rect2(40, list_top, 640, LIST_BOTTOM - list_top));
    // Pass, here and on the rows, lets a drag that begins on a row reach the list; the text column
    // ignores the pointer altogether.
    scroll->set_mouse_filter(engine::MouseFilter::Pass);
    main_._enable_direct_drag_scroll(*scroll);
    auto* rows = scroll->add_child(std::make_unique<engine::VBox>("InventoryRows"));
    rows->set_separation(8);
    rows->set_mouse_filter(engine::MouseFilter::Pass);
    const float row_height = produce_tab ? PRODUCE_ROW_HEIGHT : SEED_ROW_HEIGHT;
    for (std::string_view crop_view : CultivationDB::CROP_IDS) {
        const std::string crop_id(crop_view);
        const CropRecord& crop = CultivationDB::crop(crop_id);
        std::unique_ptr<engine::PanelContainer> pocket = kit._inventory_pocket();
        pocket->set_name("InventoryRow_" + crop_id);
        // A minimum, not a fixed height: a name that wraps may make the row taller. The 0 leaves
        // the width to the layout.
        pocket->set_custom_minimum_size({0, row_height});
        pocket->set_mouse_filter(engine::MouseFilter::Pass);
        engine::PanelContainer* row_pocket = rows->add_child(std::move(pocket));
        auto* row = row_pocket->add_child(std::make_unique<engine::HBox>("InventoryRowBox"));
        row->set_separation(14);
        row->set_mouse_filter(engine::MouseFilter::Pass);

        std::unique_ptr<engine::TextureRect> icon =
            kit._inventory_icon(CultivationDB::texture_path(crop_id, produce_tab ? "produce" : "seed"), {88, 88});
        icon->set_name("InventoryRowIcon");
        icon->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
        row->add_child(std::move(icon));

        auto* text = row->add_child(std::make_unique<engine::VBox>("InventoryRowText"));
        text->set_alignment(engine::BoxAlignment::Center);
        text->set_separation(4);
        text->set_h_size_flags(engine::SIZE_EXPAND_FILL);
        text->set_mouse_filter(engine::MouseFilter::Ignore);

        if (!produce_tab) {
            row_line(*text, std::string(crop.seed_name), 29, satchel_theme::INK, "InventoryRowName", true);
            row_line(*text, "成熟：" + CultivationDB::format_duration(crop.grow_seconds), 16, MUTED,
                     "InventoryRowDetail");
            auto count = StyleHelpers::_satchel_label(format_int("×%lld", wallet.seeds[crop_id]), 30);
            count->set_name("InventoryRowCount");
            count->set_h_align(engine::HAlign::Right);
            count->set_v_align(engine::VAlign::Center);
            // The least width keeps short counts in one right-aligned column; a longer number can
            // still widen it.
            count->set_custom_minimum_size({96, 0});
            count->set_v_size_flags(engine::SIZE_FILL);
            row->add_child(std::move(count));
            // A seed row is complete at this point; everything below belongs to produce rows only.
            continue;
        }

        const std::int64_t stock = wallet.produce[crop_id];
        row_line(*text, format_text_int("%s ×%lld", std::string(crop.name), stock), 25, satchel_theme::INK,
                 "InventoryRowName", true);
        // With a pet the figure depends on its type and the crop; without one it is the crop's own
        // base value.
        const std::int64_t xp = has_pet ? CultivationDB::pet_feed_xp(pet_type, crop_id) : crop.feed_xp;
        row_line(*text, format_int("经验 +%lld", xp), 16, MUTED, "InventoryRowDetail");
        // The extra line appears only for a crop this pet type prefers. The doubled percent sign
        // prints one, so a bonus of 20 ends in "+20%".
        if (has_pet && CultivationDB::pet_prefers_crop(pet_type, crop_id)) {
            const int bonus = EquipmentDB::pet_definition(pet_type).preferred_bonus_pct;
            row_line(*text, format_int("偏好 +%lld%%", bonus), 13, PREFERENCE, "InventoryRowPreference");
        }
        auto* feed = row->add_child(std::make_unique<engine::Button>("喂养 ×1", "Feed_" + crop_id));
        feed->set_custom_minimum_size({156, 70});
        satchel_theme::apply(textures, *feed, StyleHelpers::_display_font_size(17));
        feed->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
        // The button stays visible but cannot be pressed without a pet, without stock or at the
        // top level. A crop with stock 0 therefore keeps its row and shows a disabled button.
        feed->set_disabled(!has_pet || stock <= 0 || pet_full);
        feed->pressed.connect(m, [this, crop_id] { _feed_pet(crop_id); });
    }
    // Comes last because the scroll range depends on the rows just added.
    _restore_item_bag_scroll(*scroll, tab);
}

// Switches the tab by rebuilding the page. Leaving the seed tab at offset 300 stores 300 under
// "seed", sets the tab to "produce", and the new page then takes the offset stored for "produce".
void ItemBag::_select_inventory_tab(const std::string& tab_id) {
    if (main_._backpack_click_is_blocked()) return;
    // Refusing other ids keeps inventory_tab to the two values the page can draw. The tab already
    // open is not refused: pressing it rebuilds the page at the same offset.
    if (tab_id != "seed" && tab_id != "produce") return;
    // Must precede the next two lines: the offset is filed under the tab still current, and the
    // list has to exist to be read.
    _remember_item_bag_scroll();
    main_.inventory_tab = tab_id;
    main_._clear_overlay(true);
    // The press comes from a button on the page being cleared, so the new page waits until that
    // event is over. Without a tree the bag simply stays closed.
    if (engine::SceneTree* tree = main_.tree()) tree->call_deferred(main_, [this] { _show_item_bag(); });
}

// Feeds the equipped pet with one crop's produce, then saves, refreshes the views that show the
// pet and rebuilds the bag with the new counts. Each early return leaves the bag open as it is.
void ItemBag::_feed_pet(const std::string& crop_id) {
    if (main_._backpack_click_is_blocked()) return;
    if (!main_.cultivation || !main_.equipment) return;
    // Taken before the outcome is known, which does no harm: if the feeding is refused, the stored
    // offset is just the one on screen.
    _remember_item_bag_scroll();
    const std::string pet_id = main_._equipped_pet_id();
    if (pet_id.empty()) return;
    const std::string pet_type = pet_type_of(main_.equipment->item_by_id(pet_id));
    // The wallet decides whether the feeding happens. On false nothing is saved, refreshed or
    // closed.
    if (!main_.cultivation->feed_pet(pet_id, crop_id, pet_type)) return;
    // Saved straight after the wallet changed, ahead of the redraws.
    main_._save_progress();
    main_._refresh_pet_companion();
    if (main_.active_scene == "farm") main_._refresh_farm_scene();
    main_._clear_overlay(true);
    if (engine::SceneTree* tree = main_.tree()) tree->call_deferred(main_, [this] { _show_item_bag(); });
}

// Finds the list by its node name, so it works without a stored pointer. When no such list is
// open, the earlier offset is kept.
void ItemBag::_remember_item_bag_scroll() {
    if (!main_.overlay_layer) return;
    auto* scroll = main_.overlay_layer->find<engine::ScrollContainer>("ItemBagScroll");
    if (!scroll) return;
    item_bag_scroll_memory[main_.inventory_tab] = scroll->scroll_vertical();
}

// Hands the scrolling to a task that waits a frame, since the list cannot take an offset before
// its rows are laid out. Without a tree no task can run and the list keeps its initial position.
void ItemBag::_restore_item_bag_scroll(engine::ScrollContainer& scroll, const std::string& tab_id) {
    engine::SceneTree* tree = main_.tree();
    if (!tree) return;
    const auto found = item_bag_scroll_memory.find(tab_id);
    // Uses find instead of indexing, so a tab with no entry reads as offset 0 and adds nothing to
    // the map.
    const int offset = found == item_bag_scroll_memory.end() ? 0 : found->second;
    tree->start(scroll, restore_after_frame(*tree, engine::NodeRef<engine::ScrollContainer>(&scroll), offset));
}

// Opens a panel over the page for the pet with this id, which need not be the equipped one: level
// and XP are read by id. It does nothing while another overlay is open.
void ItemBag::_show_farm_pet_detail(const std::string& pet_id) {
    if (!main_.overlay_layer || main_.overlay_open() || !main_.page_kit || !main_.equipment || !main_.cultivation)
        return;
    const EquipmentItem& item = main_.equipment->item_by_id(pet_id);
    // Only a pet has a detail: an unknown id, or a piece of armour, opens nothing.
    if (pet_id.empty() || EquipmentDB::text_field(item, "id").empty() ||
        EquipmentDB::text_field(item, "slot") != EquipmentDB::PET_SLOT)
        return;
    // Played after all the checks, so a refused call stays silent.
    main_._play_sfx("ui_confirm");
    PageKit& kit = *main_.page_kit;
    StyleHelpers& styles = kit.styles();
    const std::string pet_type = pet_type_of(item);
    const PetDef& def = EquipmentDB::pet_definition(pet_type);
    const std::int64_t level = main_.cultivation->pet_level(pet_id);

    // The layer and the full-view shade both stop the pointer, which keeps presses from reaching
    // the page beneath.
    main_.overlay_layer->set_mouse_filter(engine::MouseFilter::Stop);
    auto* shade = main_.overlay_layer->add_child(std::make_unique<engine::ColorRect>(DETAIL_SHADE, "FarmPetShade"));
    shade->set_rect(Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));
    shade->set_mouse_filter(engine::MouseFilter::Stop);
    auto* panel = shade->add_child(std::make_unique<engine::PanelContainer>("FarmPetDetail"));
    std::shared_ptr<engine::StyleBoxTexture> frame = styles._pixel_panel_style(DETAIL_FRAME_TINT, 28);
    frame->set_content_margin(engine::SIDE_LEFT, 28);
    frame->set_content_margin(engine::SIDE_RIGHT, 28);
    frame->set_content_margin(engine::SIDE_TOP, 24);
    frame->set_content_margin(engine::SIDE_BOTTOM, 24);
    panel->set_panel_style(std::move(frame));
    // Centred sideways by calculation: in a view 720 wide the left edge is at 150. The side
    // margins of 28 leave 364 px for content.
    panel->set_rect(Rect2((Main::VIEW_WIDTH - 420.0f) * 0.5f, 460, 420, 455));

    auto* column = panel->add_child(std::make_unique<engine::VBox>("FarmPetDetailColumn"));
    column->set_alignment(engine::BoxAlignment::Center);
    column->set_separation(8);
    // Adds one centred line to the column at each call, so the order of the calls, with the icon
    // between the first and second, is the order on screen.
    auto line = [column](std::string text, int size, Color color, const char* name, bool wrap = false) {
        auto label = StyleHelpers::_label(std::move(text), size, color);
        label->set_name(name);
        label->set_h_align(engine::HAlign::Center);
        label->set_wrap(wrap);
        column->add_child(std::move(label));
    };
    const Rgb rarity = EquipmentDB::rarity_color(EquipmentDB::text_field(item, "rarity"));
    // The name here comes from the pet type's definition, while the bag's summary shows the item's
    // own "name" field.
    line(format_text_int("%s  LV%lld", std::string(def.name), level), 23, Color::rgba8(rarity.r, rarity.g, rarity.b),
         "FarmPetDetailTitle");
    auto* icon = column->add_child(std::make_unique<engine::TextureRect>(
        engine::TextureRegion(kit.textures().load(EquipmentDB::item_icon_path(item))), "FarmPetDetailIcon"));
    icon->set_custom_minimum_size({118, 118});
    icon->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    icon->set_texture_filter(engine::TextureFilter::Nearest);
    icon->set_mouse_filter(engine::MouseFilter::Ignore);
    // As in the bag, the requirement for a next level is looked up only when there is one.
    const std::string growth =
        level >= CultivationDB::PET_MAX_LEVEL
            ? std::string("已达到最高等级")
            : format_int_pair("成长 %lld / %lld", main_.cultivation->pet_xp(pet_id), CultivationDB::pet_xp_required(level));
    line(growth, 14, Color::hex("#b9dbcc"), "FarmPetDetailGrowth");
    line(CultivationDB::pet_preference_text(pet_type), 14, Color::hex("#ffe18a"), "FarmPetDetailPreference");
    line(CultivationDB::pet_chase_text(pet_type, level), 14, Color::hex("#d4dfb4"), "FarmPetDetailChase");
    // The only line that wraps: the ability is running text and may be wider than the panel.
    line(std::string(def.ability), 13, Color::hex("#a9c8bd"), "FarmPetDetailAbility", true);

    auto* back = column->add_child(std::make_unique<engine::Button>("返回建设", "FarmPetDetailReturn"));
    back->set_custom_minimum_size({180, 52});
    back->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    styles._style_button(*back, Color::white(), Color::white(), 15);
    Main& m = main_;
    // The handler needs only Main, which m refers to directly, so it uses neither this object nor
    // any widget of the panel.
    back->pressed.connect(m, [&m] { m._clear_overlay(); });
}

// Advances one clock and poses both pets from it. The clock wraps at 3.6 s, exactly two companion
// breaths of 1.8 s and one farm breath, so both sines end a whole turn there and neither image
// jumps. For example, 3.5 s plus a step of 0.2 s becomes 0.1 s.
void ItemBag::_update_pet_breathing(double delta) {
    // An infinite or NaN step would turn the stored time into NaN for good, and a negative one
    // would run it backwards; each counts as no time passed.
    if (!std::isfinite(delta) || delta < 0.0) delta = 0.0;
    pet_breath_elapsed = std::fmod(pet_breath_elapsed + delta, FARM_PET_BREATH_SECONDS);
    // Written as a negation so that NaN, for which every comparison is false, is reset as well as
    // a negative value. The field is public and may be set from outside.
    if (!(pet_breath_elapsed >= 0.0)) pet_breath_elapsed = 0.0;
    if (main_.battle_page) {
        if (engine::TextureRect* companion = main_.battle_page->pet_companion.get())
            breathe(*companion, TAU * pet_breath_elapsed / PET_BREATH_SECONDS);
    }
    if (main_.farm_page) {
        // The icon is looked up by name on each update, so a rebuilt panel is picked up without a
        // pointer to renew.
        if (engine::Control* panel = main_.farm_page->farm_pet_panel.get()) {
            if (auto* icon = panel->find<engine::Control>("FarmPetIcon"))
                breathe(*icon, TAU * pet_breath_elapsed / FARM_PET_BREATH_SECONDS);
        }
    }
}

}  // namespace orvane
