// The equipment screen's backpack view: the header, the loadout pockets, the set summary, the
// auto buttons, the slot filter and the item list.
#include "scripts/main/equipment_screen.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/scene/scene_tree.hpp"
#include "engine/scene/task.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/panel_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/display_format.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/style_helpers.hpp"
#include "scripts/satchel_theme.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Rect2;

const Color LIGHT_GREEN = Color::hex("#b8f0a0");
constexpr std::string_view CORE_ICON = "assets/ui/meta/inverse_time_core.png";
// The list's view in screen coordinates. Its height is also the window that _update_visible_rows
// tests against: 590 shows just under six rows of 100.
constexpr Rect2 LIST_RECT{40, 560, 640, 590};
// Taken out of ROW_HEIGHT when a row is placed, so a button is 92 tall while rows still start
// every 100.
constexpr float ROW_GAP = 8.0f;
constexpr float MENU_WIDTH = 230.0f;
constexpr float MENU_OPTION_HEIGHT = 54.0f;

// A label that never takes touches, so the button under it gets them.
engine::Label* add_text(engine::Node& parent, std::string text, int size, Color color, Rect2 rect,
                        engine::HAlign align = engine::HAlign::Left) {
    auto label = StyleHelpers::_satchel_label(std::move(text), size, color);
    label->set_h_align(align);
    label->set_v_align(engine::VAlign::Center);
    label->set_mouse_filter(engine::MouseFilter::Ignore);
    engine::Label* placed = parent.add_child(std::move(label));
    placed->set_rect(rect);
    return placed;
}

// The icon ignores touches so that a button holding it gets them; a caller that wants a tooltip on
// the icon has to set the mouse filter again afterwards.
engine::TextureRect* add_icon(engine::Node& parent, engine::TextureCache& textures, std::string_view path,
                              Rect2 rect, const char* name = "Icon") {
    auto* icon = parent.add_child(std::make_unique<engine::TextureRect>(engine::TextureRegion(textures.load(path)), name));
    icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    icon->set_texture_filter(engine::TextureFilter::Nearest);
    icon->set_mouse_filter(engine::MouseFilter::Ignore);
    icon->set_rect(rect);
    return icon;
}

// Waits one frame (the new view is laid out by then) and restores the list's offset.
engine::Task restore_after_frame(EquipmentScreen& screen, engine::SceneTree& tree) {
    co_await tree.next_frame();
    screen._restore_equipment_scroll();
}

}  // namespace

EquipmentScreen::EquipmentScreen(Main& main) : main_(main) {}

bool EquipmentScreen::_taps_blocked() const { return main_._backpack_click_is_blocked(); }

void EquipmentScreen::_style(engine::Button& button, std::string_view kind, int design_size) {
    satchel_theme::apply(main_.battle_page->styles().textures(), button, StyleHelpers::_display_font_size(design_size),
                         kind);
}

engine::Control* EquipmentScreen::_open_view(const char* name, float shade_alpha) {
    // Both the layer and the shade stop touches, so the page underneath does not react while the
    // view is open.
    main_.overlay_layer->set_mouse_filter(engine::MouseFilter::Stop);
    auto* shade = main_.overlay_layer->add_child(
        std::make_unique<engine::ColorRect>(Color(0.01f, 0.012f, 0.01f, shade_alpha), name));
    shade->set_rect(Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));
    shade->set_mouse_filter(engine::MouseFilter::Stop);
    // Kept because the filter menu is later added to this root, above the rest of the view.
    view_ = shade;
    return shade;
}

void EquipmentScreen::_reopen_equipment_deferred(int fusion_count) {
    if (!main_.tree()) return;
    // _show_equipment refuses to open while an overlay is still there, so the call waits until the
    // cleared one has gone. The count is captured by value because this function has returned by
    // then.
    main_.tree()->call_deferred(main_, [this, fusion_count] { _show_equipment(fusion_count); });
}

// Reads the sort keys once per item into entries, sorts those and hands back the item pointers.
// They are pointers, not copies, so use them before the item list changes.
std::vector<const EquipmentItem*> EquipmentScreen::filtered_sorted_items() const {
    struct Entry {
        const EquipmentItem* item;
        bool equipped;
        int rarity;
        std::int64_t score;
    };
    std::vector<Entry> entries;
    const EquipmentInventory& inventory = *main_.equipment;
    const bool all = equipment_filter == "all";
    for (const EquipmentItem& item : inventory.items()) {
        if (!all && EquipmentDB::text_field(item, "slot") != equipment_filter) continue;
        entries.push_back({&item, inventory.is_equipped(EquipmentDB::text_field(item, "id")),
                           EquipmentDB::rarity_index(EquipmentDB::text_field(item, "rarity")),
                           EquipmentDB::item_score(item)});
    }
    // A worn item of rarity index 1 comes before an unworn one of index 3. Among unworn items,
    // index 3 with score 10 comes before index 2 with score 90, since score decides only within
    // one rarity.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.equipped != b.equipped) return a.equipped;
        if (a.rarity != b.rarity) return a.rarity > b.rarity;
        return a.score > b.score;
    });
    std::vector<const EquipmentItem*> out;
    out.reserve(entries.size());
    for (const Entry& entry : entries) out.push_back(entry.item);
    return out;
}

// Builds the whole view from the inventory as it stands now. Nothing here updates it later, so a
// change to items, loadout or filter shows only after the overlay is cleared and the view is built
// again.
void EquipmentScreen::_show_equipment(int fusion_count) {
    // The pointer checks must come before the dereferences below. The confirm sound follows the
    // guard, so a refused opening stays silent.
    if (main_.busy || main_.overlay_open() || !main_.overlay_layer || !main_.battle_page || !main_.equipment ||
        !main_.cultivation)
        return;
    main_._play_sfx("ui_confirm");
    StyleHelpers& styles = main_.battle_page->styles();
    engine::TextureCache& textures = styles.textures();
    EquipmentInventory& inventory = *main_.equipment;

    engine::Control* screen = _open_view("EquipmentScreen", 0.94f);
    auto* background = screen->add_child(std::make_unique<engine::Panel>("EquipmentBackground"));
    background->set_panel_style(satchel_theme::style(textures, "backpack_panel"));
    background->set_texture_filter(engine::TextureFilter::Nearest);
    background->set_mouse_filter(engine::MouseFilter::Ignore);
    background->set_rect(Rect2(16, 36, 688, 1208));

    // 1. Header.
    add_text(*screen, "装备背包", 24, satchel_theme::INK, Rect2(48, 60, 200, 60));
    add_text(*screen, format_int("%lld 件", std::int64_t(inventory.items().size())), 16, satchel_theme::INK,
             Rect2(230, 60, 110, 60))
        ->set_name("EquipmentCount");
    engine::TextureRect* core_icon = add_icon(*screen, textures, CORE_ICON, Rect2(344, 68, 44, 44), "EquipmentCoreIcon");
    core_icon->set_tooltip_text("逆时晶核");
    // Undoes the Ignore set by add_icon, so the pointer can reach the icon and bring up its
    // tooltip.
    core_icon->set_mouse_filter(engine::MouseFilter::Pass);
    add_text(*screen, format_int("%lld", inventory.inverse_time_cores()), 16, satchel_theme::INK, Rect2(394, 60, 80, 60))
        ->set_name("EquipmentCores");
    auto* back = screen->add_child(std::make_unique<engine::Button>("返回", "EquipmentBack"));
    _style(*back, "nameplate", 16);
    back->set_rect(Rect2(540, 58, 140, 64));
    Main& m = main_;
    // Capturing the reference m binds to the Main object itself, not to the local name, so the
    // handler stays valid after this function returns.
    back->pressed.connect(m, [&m] { m._clear_overlay(); });

    // 2. The loadout.
    styles._satchel_plate(*screen, "穿戴中", Rect2(48, 136, 180, 46), StyleHelpers::_display_font_size(16));
    styles._satchel_frame(*screen, Rect2(36, 186, 648, 150));
    for (std::size_t i = 0; i < EquipmentDB::SLOTS.size(); ++i) {
        // Pockets are 96 wide and start every 102, which leaves a gap of 6: the first is at x 56,
        // the second at 158, the third at 260.
        _make_loadout_button(*screen, EquipmentDB::SLOTS[i], Rect2(56 + float(i) * 102, 200, 96, 122));
    }

    // 3. The set summary: armour only.
    std::vector<std::string> sets;
    for (std::string_view set_id : EquipmentDB::SET_IDS) {
        const std::size_t worn = inventory.equipped_set_pieces(set_id).size();
        // Sets without a worn piece are left out, so two worn pieces of a single set give one
        // entry ending in "2/5" and nothing else.
        if (worn == 0) continue;
        sets.push_back(EquipmentDB::armor_set_name(set_id) + format_int(" %lld/5", std::int64_t(worn)));
    }
    std::string summary;
    // The separator goes before each entry except the first, so the line neither starts nor ends
    // with one.
    for (std::size_t i = 0; i < sets.size(); ++i) summary += (i ? " · " : "") + sets[i];
    if (summary.empty()) summary = "尚未穿戴";
    add_text(*screen, summary, 14, satchel_theme::INK, Rect2(48, 342, 624, 40), engine::HAlign::Center)
        ->set_name("EquipmentSetSummary");

    // 4. The auto buttons.
    auto* auto_equip = screen->add_child(std::make_unique<engine::Button>("一键装备", "EquipmentAutoEquip"));
    _style(*auto_equip, "button_olive", 16);
    auto_equip->set_rect(Rect2(48, 388, 304, 64));
    auto_equip->set_tooltip_text("优先稀有度，再凑套装；下局战斗生效。");
    // Decided once while building; the button state changes only when the view is rebuilt.
    auto_equip->set_disabled(inventory.items().empty());
    // The block is asked for at the moment of the tap, not when the button is built, because it
    // can change while the view is open.
    auto_equip->pressed.connect(m, [this] {
        if (!_taps_blocked()) _auto_equip_items();
    });
    auto* auto_fuse = screen->add_child(std::make_unique<engine::Button>("一键升阶", "EquipmentAutoFuse"));
    _style(*auto_fuse, "button_brown", 16);
    auto_fuse->set_rect(Rect2(368, 388, 304, 64));
    auto_fuse->set_tooltip_text("白、绿、蓝装备自动五合一；保留已穿戴和锁定装备。");
    auto_fuse->set_disabled(!inventory.can_auto_fuse_low());
    auto_fuse->pressed.connect(m, [this] {
        if (!_taps_blocked()) _auto_fuse_equipment();
    });

    // 5. The fusion line or a divider.
    if (fusion_count > 0) {
        add_text(*screen, format_int("完成 %lld 次装备升阶", fusion_count), 14, LIGHT_GREEN, Rect2(48, 458, 624, 36),
                 engine::HAlign::Center)
            ->set_name("EquipmentFusionLine");
    } else {
        styles._satchel_divider(*screen, 474);
    }

    // 6. The backpack plate and the filter button.
    styles._satchel_plate(*screen, "背包", Rect2(48, 502, 150, 46), StyleHelpers::_display_font_size(16));
    auto* filter = screen->add_child(std::make_unique<engine::Button>(_equipment_filter_name(), "EquipmentFilter"));
    _style(*filter, "nameplate", 14);
    filter->set_rect(Rect2(462, 496, 210, 58));
    // Must follow set_rect, because the arrow's place is worked out from the button's current
    // size.
    _add_equipment_filter_arrow(*filter);
    filter->pressed.connect(m, [this] { _toggle_equipment_filter_menu(); });
    filter_button_ = filter;

    // 7. The item list, rows at fixed positions so that hiding the rows out of view moves none.
    auto* list = screen->add_child(std::make_unique<engine::ScrollContainer>("EquipmentList"));
    list->set_rect(LIST_RECT);
    main_._enable_direct_drag_scroll(*list);
    list_ = list;
    auto* content = list->add_child(std::make_unique<engine::Control>("EquipmentListContent"));
    content->set_mouse_filter(engine::MouseFilter::Pass);
    // Drops the references to the rows of an earlier view, so that index i in rows_ again matches
    // the row at i times ROW_HEIGHT.
    rows_.clear();
    const std::vector<const EquipmentItem*> shown = filtered_sorted_items();
    // The rows are placed by hand, so the content has to state its own height for the list to
    // scroll: 7 items give 700, which is 110 more than the view. An empty backpack gives 0.
    content->set_custom_minimum_size({LIST_RECT.size.x, float(shown.size()) * ROW_HEIGHT});
    rows_.reserve(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        engine::Button* row = _make_equipment_list_button(
            *content, *shown[i], Rect2(0, float(i) * ROW_HEIGHT, LIST_RECT.size.x, ROW_HEIGHT - ROW_GAP));
        // Rows are stored in display order without gaps; _update_visible_rows derives each row's
        // position from its index alone.
        rows_.emplace_back(row);
    }
    if (shown.empty()) {
        add_text(*content, "暂无装备 · 去战斗获取", 16, satchel_theme::INK, Rect2(0, 40, LIST_RECT.size.x, 60),
                 engine::HAlign::Center)
            ->set_name("EquipmentEmpty");
    }
    list->scrolled.connect(*list, [this] { _update_visible_rows(); });
    // No scroll has happened yet, so this first call hides the rows below the view; later calls
    // come from the scrolled signal.
    _update_visible_rows();

    // 8. Footer.
    add_text(*screen, "点击装备查看详情", 13, satchel_theme::INK, Rect2(48, 1164, 624, 40), engine::HAlign::Center);

    // The scroll offset is restored a frame later, once the content has its size. By then the list
    // may be gone, which _restore_equipment_scroll checks for.
    if (engine::SceneTree* tree = main_.tree()) tree->start(*list, restore_after_frame(*this, *tree));
}

// An empty id means that nothing is worn in the slot. Such a pocket is disabled, gets no press
// handler and shows a faded placeholder with the slot's name in plain ink instead of a rarity
// colour.
engine::Button* EquipmentScreen::_make_loadout_button(engine::Control& parent, std::string_view slot, Rect2 rect) {
    engine::TextureCache& textures = main_.battle_page->styles().textures();
    const EquipmentItem& item = main_.equipment->equipped_item(slot);
    const std::string item_id = engine::get_text(item, "id");
    const bool filled = !item_id.empty();

    auto* pocket = parent.add_child(std::make_unique<engine::Button>("", "EquipmentLoadout_" + std::string(slot)));
    _style(*pocket, "pocket", 12);
    pocket->set_rect(rect);
    // A worn item shows its own icon. An empty pet pocket needs a pet type to pick an icon, so it
    // takes the default one; the other empty pockets need only the slot.
    const std::string icon = filled ? EquipmentDB::item_icon_path(item)
                                    : slot == EquipmentDB::PET_SLOT
                                          ? EquipmentDB::icon_path(slot, EquipmentDB::DEFAULT_PET_TYPE)
                                          : EquipmentDB::icon_path(slot);
    engine::TextureRect* art = add_icon(*pocket, textures, icon, Rect2(16, 12, rect.size.x - 32, 64));
    if (!filled) art->set_modulate(Color(1, 1, 1, 0.25f));
    const Color color = filled ? rarity_tint(engine::get_text(item, "rarity")) : satchel_theme::INK;
    add_text(*pocket, std::string(EquipmentDB::slot_name(slot)), 12, color, Rect2(0, 78, rect.size.x, 34), engine::HAlign::Center)
        ->set_name("SlotName");
    pocket->set_disabled(!filled);
    if (filled) {
        // The id is captured by value, so the handler does not depend on the item reference, which
        // could go stale while the view is open.
        pocket->pressed.connect(*pocket, [this, item_id] { _show_equipment_detail(item_id); });
    }
    return pocket;
}

// The name and rarity labels take the rarity's colour, while the marks stay in plain ink. As in
// the loadout, the press handler keeps a copy of the id and not the item.
engine::Button* EquipmentScreen::_make_equipment_list_button(engine::Control& parent, const EquipmentItem& item,
                                                             Rect2 rect) {
    engine::TextureCache& textures = main_.battle_page->styles().textures();
    const std::string item_id = engine::get_text(item, "id");
    const std::string rarity = engine::get_text(item, "rarity");
    const Color color = rarity_tint(rarity);

    auto* row = parent.add_child(std::make_unique<engine::Button>("", "EquipmentRow_" + item_id));
    _style(*row, "button_brown", 12);
    row->set_rect(rect);
    // With a row 92 tall the icon box is 72 by 72, leaving 10 above and below.
    add_icon(*row, textures, EquipmentDB::item_icon_path(item), Rect2(22, 10, 72, rect.size.y - 20));
    add_text(*row, engine::get_text(item, "name"), 16, color, Rect2(108, 8, 360, 40))->set_name("Name");
    add_text(*row, std::string(EquipmentDB::rarity_name(rarity)), 12, color, Rect2(108, 46, 360, 36))
        ->set_name("Rarity");
    std::string marks;
    if (main_.equipment->is_equipped(item_id)) marks = "已穿戴";
    // A worn and locked item gets both marks on two lines; the line break is added only when the
    // first mark is there.
    if (engine::get_bool(item, "locked")) marks += marks.empty() ? "已锁定" : "\n已锁定";
    if (!marks.empty()) {
        add_text(*row, marks, 12, satchel_theme::INK, Rect2(rect.size.x - 150, 6, 126, rect.size.y - 12),
                 engine::HAlign::Right)
            ->set_name("Marks");
    }
    row->pressed.connect(*row, [this, item_id] { _show_equipment_detail(item_id); });
    return row;
}

// Only toggles visibility and leaves positions and the content height alone, so the scroll range
// stays the same. It does nothing when the list is gone.
void EquipmentScreen::_update_visible_rows() {
    engine::ScrollContainer* list = list_.get();
    if (!list) return;
    const float top = float(list->scroll_vertical());
    const float bottom = top + LIST_RECT.size.y;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        engine::Control* row = rows_[i].get();
        if (!row) continue;
        const float y = float(i) * ROW_HEIGHT;
        // Both comparisons are strict, so a row that merely touches an edge is hidden. At offset
        // 250 the window is 250 to 840: row 1 ends at 200 and is hidden, rows 2 to 8 show, and row
        // 9 starts at 900 and is hidden.
        row->set_visible(y + ROW_HEIGHT > top && y < bottom);
    }
}

void EquipmentScreen::_restore_equipment_scroll() {
    engine::ScrollContainer* list = list_.get();
    if (!list) return;
    // The memory is 64-bit and the list takes an int, so the value is limited before the cast: a
    // negative one becomes 0, and the upper bound still fits 32 bits.
    list->set_scroll_vertical(int(std::clamp<std::int64_t>(equipment_scroll_memory, 0, 1'000'000'000)));
    // Refreshes the rows directly, so they match the offset without relying on the scrolled
    // signal.
    _update_visible_rows();
}

// --- The slot filter ---------------------------------------------------------------------------

std::string EquipmentScreen::_equipment_filter_name() const {
    // "all" is not a slot id, so it cannot be looked up in the slot names.
    if (equipment_filter == "all") return "全部部位";
    return std::string(EquipmentDB::slot_name(equipment_filter));
}

void EquipmentScreen::_add_equipment_filter_arrow(engine::Button& button) {
    StyleHelpers& styles = main_.battle_page->styles();
    auto* arrow = button.add_child(
        std::make_unique<engine::TextureRect>(engine::TextureRegion(styles._equipment_dropdown_arrow()), "FilterArrow"));
    arrow->set_stretch_mode(engine::StretchMode::Scale);
    arrow->set_texture_filter(engine::TextureFilter::Nearest);
    arrow->set_mouse_filter(engine::MouseFilter::Ignore);
    const engine::Vec2 size = button.size();
    // Places a 22 by 14 arrow near the right edge, centred vertically. For a button of 210 by 58
    // that is x 172 and y 22.
    arrow->set_rect(Rect2(size.x - 38, size.y * 0.5f - 7, 22, 14));
}

// A first tap builds the menu and a second one removes it. The open menu is known only through
// filter_menu_, so that reference has to follow each opening and closing.
void EquipmentScreen::_toggle_equipment_filter_menu() {
    if (engine::Control* open = filter_menu_.get()) {
        open->queue_free();
        // queue_free only schedules the removal, so the reference is cleared at once; otherwise a
        // quick further tap could find the old menu and not open a new one.
        filter_menu_ = nullptr;
        return;
    }
    engine::Button* filter = filter_button_.get();
    engine::Control* screen = view_.get();
    // The menu is placed by the filter button and lives under the view's root, so without either
    // there is nothing to open.
    if (!filter || !screen) return;
    auto* menu = screen->add_child(std::make_unique<engine::PanelContainer>("EquipmentFilterMenu"));
    menu->set_panel_style(satchel_theme::style(main_.battle_page->styles().textures(), "pocket"));
    menu->set_texture_filter(engine::TextureFilter::Nearest);
    menu->set_mouse_filter(engine::MouseFilter::Stop);
    auto* column = menu->add_child(std::make_unique<engine::VBox>("Options"));
    column->set_separation(4);

    // The options are "all" followed by the slots in table order, as ids; the same id is compared
    // with the filter, shown by name and passed on when chosen.
    std::vector<std::string> options{"all"};
    for (std::string_view slot : EquipmentDB::SLOTS) options.emplace_back(slot);
    for (const std::string& option : options) {
        const bool current = option == equipment_filter;
        const std::string name = option == "all" ? std::string("全部部位") : std::string(EquipmentDB::slot_name(option));
        auto* button = column->add_child(std::make_unique<engine::Button>(
            (current ? std::string("◆ ") : std::string("\u3000")) + name, "EquipmentFilterOption_" + option));
        _style(*button, current ? "button_olive" : "button_brown", 13);
        button->set_custom_minimum_size({MENU_WIDTH - 60, MENU_OPTION_HEIGHT});
        // Captured by value, because the options vector is gone once this function returns.
        button->pressed.connect(*button, [this, option] { _select_equipment_filter(option); });
    }
    // Directly under the filter button, shifted left where it would leave the screen.
    const Rect2 anchor = filter->rect();
    const float x = std::min(anchor.position.x, Main::VIEW_WIDTH - MENU_WIDTH - 8);
    // Each option takes its height plus the column's separation of 4, and 40 is left for the
    // panel's border; 7 options give 7 × 58 + 40 = 446. A change to the separation above has to be
    // made here too.
    const float height = float(options.size()) * (MENU_OPTION_HEIGHT + 4) + 40;
    menu->set_rect(Rect2(x, anchor.position.y + anchor.size.y, MENU_WIDTH, height));
    filter_menu_ = menu;
}

void EquipmentScreen::_select_equipment_filter(const std::string& filter) {
    // Copied before the overlay is cleared, because the argument can be the string held by the
    // option button's own handler, which goes away with the overlay.
    equipment_filter = filter;
    // The old offset belongs to a list with other rows, so the newly filtered list starts at the
    // top.
    equipment_scroll_memory = 0;
    filter_menu_ = nullptr;
    main_._clear_overlay();
    // Rebuilding is what applies the filter to the list and the button's text. Choosing the
    // current option again goes the same way and simply returns to the top.
    _reopen_equipment_deferred();
}

}  // namespace orvane
