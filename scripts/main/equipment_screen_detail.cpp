// The equipment screen's item detail (stats, set or pet ability, fusion cost, the equip, lock
// and fuse buttons) and the actions behind its buttons and the backpack's auto buttons.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/scene/scene_tree.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/panel_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/equipment_screen.hpp"
#include "scripts/main/display_format.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/style_helpers.hpp"
#include "scripts/satchel_theme.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Rect2;

// In the detail view green marks reached set bonuses and DIM those not yet reached; the lighter
// green, orange and red colour the toasts.
const Color GREEN = Color::hex("#9be07a");
const Color LIGHT_GREEN = Color::hex("#b8f0a0");
const Color DIM = Color::hex("#9a9280");
const Color ORANGE = Color::hex("#ffaa55");
const Color RED = Color::hex("#ff6b5e");

// Linear search of the stat table. A stat it doesn't list comes back as its own id, so a line
// still has text; in that case the view points into the caller's string, which has to outlive it.
std::string_view stat_name(std::string_view stat) {
    for (const auto& [id, name] : EquipmentDB::SET_STAT_NAMES) {
        if (id == stat) return name;
    }
    return stat;
}

// A row of equal action buttons.
engine::Button* add_action(engine::HBox& row, std::string text, const char* name) {
    // The row owns the button and the raw pointer only borrows it. Three buttons of 160 with two
    // gaps of 14 take 508 px, which fits the 528 px column.
    auto* button = row.add_child(std::make_unique<engine::Button>(std::move(text), name));
    button->set_custom_minimum_size({160, 84});
    return button;
}

}  // namespace

// Builds the whole view from the current state instead of updating an open one, so the lock and
// fuse actions call it again to show their result. While taps are blocked, or a part of Main it
// needs is absent, it returns and changes nothing.
void EquipmentScreen::_show_equipment_detail(const std::string& item_id) {
    if (_taps_blocked() || !main_.equipment || !main_.cultivation || !main_.battle_page || !main_.overlay_layer) return;
    // Read before _clear_overlay, while the list may still be there. With no list open, the
    // earlier remembered position stays as it was.
    if (engine::ScrollContainer* open_list = list_.get()) equipment_scroll_memory = open_list->scroll_vertical();
    EquipmentInventory& inventory = *main_.equipment;
    const EquipmentItem& item = inventory.item_by_id(item_id);
    // An empty id means the item wasn't found. The test comes before the overlay is cleared, so a
    // failed lookup leaves the open view in place.
    if (engine::get_text(item, "id").empty()) return;
    main_._clear_overlay(false);
    main_._play_sfx("ui_confirm");

    StyleHelpers& styles = main_.battle_page->styles();
    engine::TextureCache& textures = styles.textures();
    // Copies, because the fuse button's handler captures slot, rarity and pet type and runs long
    // after this call has returned.
    const std::string slot = engine::get_text(item, "slot");
    const std::string rarity = engine::get_text(item, "rarity");
    const std::string pet_type = engine::get_text(item, "pet_type");
    const bool is_pet = slot == EquipmentDB::PET_SLOT;
    const bool is_red = rarity == "red";
    const Color tint = rarity_tint(rarity);

    engine::Control* shade = _open_view("EquipmentDetail", 0.82f);
    auto* panel = shade->add_child(std::make_unique<engine::Panel>("EquipmentDetailPanel"));
    panel->set_panel_style(satchel_theme::style(textures, "backpack_panel"));
    panel->set_texture_filter(engine::TextureFilter::Nearest);
    panel->set_mouse_filter(engine::MouseFilter::Stop);
    panel->set_rect(Rect2(36, 70, 648, 1140));
    auto* column = panel->add_child(std::make_unique<engine::VBox>("EquipmentDetailColumn"));
    column->set_separation(8);
    column->set_alignment(engine::BoxAlignment::Center);
    column->set_mouse_filter(engine::MouseFilter::Pass);
    // Placed relative to the panel: 60 + 528 + 60 = 648 across and 70 + 1000 + 70 = 1140 down, so
    // the column has equal margins on opposite sides.
    column->set_rect(Rect2(60, 70, 528, 1000));

    // 1-3. Rarity and slot, name, icon.
    StyleHelpers::_equipment_detail_line(*column, std::string(EquipmentDB::rarity_name(rarity)) + " · " +
                                                      std::string(EquipmentDB::slot_name(slot)), 16, tint)
        ->set_name("EquipmentDetailKind");
    StyleHelpers::_equipment_detail_line(*column, engine::get_text(item, "name"), 26, tint)
        ->set_name("EquipmentDetailName");
    auto* icon = column->add_child(std::make_unique<engine::TextureRect>(
        engine::TextureRegion(textures.load(EquipmentDB::item_icon_path(item))), "EquipmentDetailIcon"));
    icon->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    icon->set_texture_filter(engine::TextureFilter::Nearest);
    icon->set_mouse_filter(engine::MouseFilter::Ignore);
    icon->set_custom_minimum_size({0, 104});

    // 4. Stats.
    StyleHelpers::_equipment_detail_line(*column, "装备属性", 16);
    StyleHelpers::_equipment_detail_line(*column, EquipmentDB::main_text(item), 15)->set_name("EquipmentDetailMain");
    // A special affix gets a diamond and the rarity's tint; the others get a dot and plain ink.
    for (const EquipmentAffix& affix : engine::get_list(item, "affixes")) {
        const bool special = engine::get_bool(affix, "special");
        StyleHelpers::_equipment_detail_line(*column, (special ? "◆ " : "· ") + EquipmentDB::affix_text(affix), 14,
                                             special ? tint : satchel_theme::INK);
    }

    // 5. The set's thresholds or the pet's ability, in a stitched frame.
    auto* frame = column->add_child(std::make_unique<engine::PanelContainer>("EquipmentDetailAbility"));
    auto stitched = std::make_shared<engine::StyleBoxTexture>(
        engine::TextureRegion(textures.load(StyleHelpers::STITCHED_FRAME)));
    // The border slices are 18 px wide and the content starts at 22 px, so the text keeps 4 px
    // clear of the stitching.
    stitched->set_texture_margin_all(18);
    stitched->set_content_margin_all(22);
    stitched->set_tint(StyleHelpers::STITCHED_TINT);
    frame->set_panel_style(stitched);
    frame->set_texture_filter(engine::TextureFilter::Nearest);
    frame->set_mouse_filter(engine::MouseFilter::Ignore);
    auto* ability = frame->add_child(std::make_unique<engine::VBox>("Lines"));
    ability->set_separation(6);
    if (is_pet) {
        // The level belongs to the cultivation state and is looked up by item id; it isn't part of
        // the item record. That is why a fusion has to hand it over to the new id.
        const std::int64_t level = main_.cultivation->pet_level(engine::get_text(item, "id"));
        StyleHelpers::_equipment_detail_line(*ability, format_int("宠物能力 · LV%lld", level), 15, GREEN);
        StyleHelpers::_equipment_detail_line(*ability, CultivationDB::pet_preference_text(pet_type), 14);
        StyleHelpers::_equipment_detail_line(*ability, CultivationDB::pet_chase_text(pet_type, level), 14);
    } else {
        const std::string set_id = engine::get_text(item, "set_id");
        // The count is taken from the worn pieces alone. Opening an item that isn't worn doesn't
        // raise the number shown before the /5.
        const std::vector<EquipmentItem> worn = inventory.equipped_set_pieces(set_id);
        const std::int64_t count = std::int64_t(worn.size());
        StyleHelpers::_equipment_detail_line(
            *ability, "套装效果 · " + EquipmentDB::armor_set_name(set_id) + format_int(" %lld/5", count), 15, GREEN);
        const std::vector<SetBonusEntry> active = EquipmentDB::set_bonus_entries(set_id, worn);
        // An id missing from SET_IDS gives an index equal to that list's length. The cap of 4 in
        // the loop header then bounds the lookup in SET_DEFS.
        const int set_index = std::max(0, int(std::find(EquipmentDB::SET_IDS.begin(), EquipmentDB::SET_IDS.end(), set_id) -
                                              EquipmentDB::SET_IDS.begin()));
        for (const SetBonusRule& rule : EquipmentDB::SET_DEFS[std::size_t(std::min(set_index, 4))].bonuses) {
            // Rules and active entries are paired by piece count. With 3 pieces worn, a 2-piece
            // rule that has an active entry is printed in green with the entry's text, while a
            // 4-piece rule is dim and names only its stat.
            auto reached = std::find_if(active.begin(), active.end(),
                                        [&rule](const SetBonusEntry& entry) { return entry.pieces == rule.pieces; });
            if (count >= rule.pieces && reached != active.end()) {
                StyleHelpers::_equipment_detail_line(
                    *ability, format_int("%lld件 · ", rule.pieces) + EquipmentDB::set_bonus_text(*reached), 14, GREEN);
            } else {
                StyleHelpers::_equipment_detail_line(
                    *ability, format_int("%lld件 · ", rule.pieces) + std::string(stat_name(rule.stat)) + " · 未激活", 14,
                    DIM);
            }
        }
    }

    // 6-7. The cost line and the note.
    const int coin_cost = EquipmentDB::fusion_coin_cost(rarity);
    const int core_cost = EquipmentDB::fusion_core_cost(rarity);
    // This text stays for red items, which can't be fused further. For other rarities it is
    // replaced by the cost, and a cost of zero is left out of the line.
    std::string cost = "已达最高品质";
    if (!is_red) {
        cost = "升阶消耗：5件同类装备";
        if (coin_cost > 0) cost += format_int(" · 金币%lld", coin_cost);
        if (core_cost > 0) cost += format_int(" · 晶核%lld", core_cost);
    }
    StyleHelpers::_equipment_detail_line(*column, cost, 14)->set_name("EquipmentDetailCost");
    StyleHelpers::_equipment_detail_line(*column, is_pet ? "下局战斗生效 · 同种升阶保留最高等级" : "下局战斗生效", 13);

    // 8. Equip, lock, fuse.
    auto* actions = column->add_child(std::make_unique<engine::HBox>("EquipmentDetailActions"));
    actions->set_alignment(engine::BoxAlignment::Center);
    actions->set_separation(14);
    actions->set_mouse_filter(engine::MouseFilter::Pass);
    const bool equipped = inventory.is_equipped(item_id);
    engine::Button* equip = add_action(*actions, equipped ? "已装备" : "装备", "EquipmentEquip");
    _style(*equip, "button_olive", 16);
    equip->set_disabled(equipped);
    engine::Button* lock = add_action(*actions, engine::get_bool(item, "locked") ? "解锁" : "锁定", "EquipmentLock");
    _style(*lock, "button_brown", 16);
    // Capped at 5 for the label, so 12 candidates read 5/5. The 5 here, in the cost line and in
    // the button's test has to agree with FUSION_INPUTS, which _fuse_equipment checks.
    const std::int64_t candidates =
        std::min<std::int64_t>(5, std::int64_t(inventory.fusion_candidates(slot, rarity, pet_type).size()));
    engine::Button* fuse = add_action(*actions, is_red ? "已满阶" : format_int("升阶\n%lld/5", candidates), "EquipmentFuse");
    _style(*fuse, "button_brown", 14);
    // Any one of these is enough to disable the button. _fuse_equipment tests candidates, coins
    // and cores again before it changes anything.
    fuse->set_disabled(is_red || candidates < 5 || main_.cultivation->coins < coin_cost ||
                       inventory.inverse_time_cores() < core_cost);
    Main& m = main_;
    // The id is captured by value since the reference parameter may be gone by the time of the
    // press. Blocked taps are tested at the press as well, because the state can change while the
    // view is open.
    equip->pressed.connect(m, [this, item_id] {
        if (!_taps_blocked()) _equip_item(item_id);
    });
    lock->pressed.connect(m, [this, item_id] {
        if (!_taps_blocked()) _toggle_equipment_lock(item_id);
    });
    // Only the kind is passed, not the id of the item on show. The inventory chooses the inputs,
    // so the shown item need not be one of them.
    fuse->pressed.connect(m, [this, slot, rarity, pet_type] {
        if (!_taps_blocked()) _fuse_equipment(slot, rarity, pet_type);
    });

    // 9. Back.
    auto* back = column->add_child(std::make_unique<engine::Button>("返回", "EquipmentDetailBack"));
    _style(*back, "button_olive", 16);
    back->set_custom_minimum_size({220, 68});
    back->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    back->pressed.connect(m, [this] {
        if (!_taps_blocked()) _return_to_equipment();
    });
}

// The overlay is cleared first, then the list is asked for through the deferred call, so the
// detail is gone before the list is built again.
void EquipmentScreen::_return_to_equipment() {
    main_._clear_overlay();
    _reopen_equipment_deferred();
}

// The change may have swapped the pet, which both the companion and the farm page show. The farm
// is rebuilt only when it is the active scene.
void EquipmentScreen::_refresh_after_loadout_change() {
    main_._refresh_pet_companion();
    if (main_.active_scene == "farm") main_._refresh_farm_scene();
}

// --- Actions ---------------------------------------------------------------------------------

void EquipmentScreen::_equip_item(const std::string& item_id) {
    // A refused equip ends here: nothing is saved and the detail stays open.
    if (!main_.equipment || !main_.equipment->equip(item_id)) return;
    main_._save_progress();
    _refresh_after_loadout_change();
    _return_to_equipment();
}

void EquipmentScreen::_auto_equip_items() {
    if (!main_.equipment) return;
    // The result is the number of items changed. At zero the backpack stays open with just a
    // toast, and neither a save nor a refresh runs.
    const int changed = main_.equipment->auto_equip();
    if (changed == 0) {
        main_._show_toast("当前已按稀有度和套装优先装备。", LIGHT_GREEN);
        return;
    }
    main_._save_progress();
    _refresh_after_loadout_change();
    _return_to_equipment();
    main_._show_toast(format_int("已一键装备 %lld 件，下局战斗生效。", changed), LIGHT_GREEN);
}

void EquipmentScreen::_toggle_equipment_lock(const std::string& item_id) {
    if (!main_.equipment) return;
    main_.equipment->toggle_lock(item_id);
    main_._save_progress();
    // Rebuilding the detail makes the lock button read its caption from the new state.
    _show_equipment_detail(item_id);
}

// The order protects the player's stock: candidates, coins and cores are checked first, then the
// fusion runs, and payment is taken only once it has given a result. The save comes last, so it
// holds the new item, the payment and the inherited pet level together.
void EquipmentScreen::_fuse_equipment(const std::string& slot, const std::string& rarity, const std::string& pet_type) {
    if (!main_.equipment || !main_.cultivation) return;
    EquipmentInventory& inventory = *main_.equipment;
    CultivationState& wallet = *main_.cultivation;
    const int coin_cost = EquipmentDB::fusion_coin_cost(rarity);
    const int core_cost = EquipmentDB::fusion_core_cost(rarity);
    if (inventory.fusion_candidates(slot, rarity, pet_type).size() < EquipmentInventory::FUSION_INPUTS) return;
    if (wallet.coins < coin_cost) {
        // Shows the shortfall, not the price: at a cost of 500 with 320 coins in hand it asks for
        // 180 more.
        main_._show_toast(format_int("金币不足，还需要 %lld 金币", coin_cost - wallet.coins), ORANGE);
        return;
    }
    if (inventory.inverse_time_cores() < core_cost) {
        main_._show_toast("逆时晶核不足；首次清偿时间债务可获得", RED);
        return;
    }
    const EquipmentItem result = inventory.fuse(slot, rarity, pet_type);
    const std::string result_id = engine::get_text(result, "id");
    // No id means that no item was made, so the call ends before coins or cores are spent.
    if (result_id.empty()) return;
    if (coin_cost > 0) wallet.spend_coins(coin_cost);
    if (core_cost > 0) inventory.spend_inverse_time_cores(core_cost);
    // Has to follow fuse(), which settles the inputs that last_fused_from() reports and the id
    // that receives their level.
    if (slot == EquipmentDB::PET_SLOT) wallet.inherit_pet_fusion(inventory.last_fused_from(), result_id);
    main_._save_progress();
    // Opens the new item, as the one on show before may have been used up.
    _show_equipment_detail(result_id);
}

void EquipmentScreen::_auto_fuse_equipment() {
    // Without a possible low fusion nothing is saved or closed. Otherwise the number of fusions
    // goes along to the reopened list.
    if (!main_.equipment || !main_.equipment->can_auto_fuse_low()) return;
    const int fusions = main_.equipment->auto_fuse_low();
    main_._save_progress();
    main_._clear_overlay();
    _reopen_equipment_deferred(fusions);
}

}  // namespace orvane
