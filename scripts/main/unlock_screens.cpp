/*
 * Builds the two gate dialogs from Main's cultivation state and carries out their payment. A gate
 * that is already open leads straight on; otherwise a dialog is built from the amounts held at
 * that moment, with its confirm button enabled by the state's own can_unlock check. Confirm asks
 * the same state object to unlock, and only if that succeeds does the code save, clear the overlay
 * and move on. The ranch dialog is assembled here node by node on the overlay layer, while the
 * station dialog fills a modal opened by the page kit.
 */
#include "scripts/main/unlock_screens.hpp"

#include <cstdio>
#include <memory>
#include <utility>

#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/page_kit.hpp"
#include "scripts/main/style_helpers.hpp"
#include "scripts/ranch_db.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;


const Color GATE_SHADE = Color::rgb(0.01f, 0.02f, 0.025f, 0.8f);
const Color GATE_PANEL_TINT = Color::hex("#244b47f7");
const Color TITLE_INK = Color::hex("#fff1c8");
const Color HINT_INK = Color::hex("#dce5cf");
// A cost line reads green when that part of the cost is held, amber when it is not.
const Color COST_MET = Color::hex("#8fe0aa");
const Color COST_SHORT = Color::hex("#e7bd89");
const Color CONFIRM_FILL = Color::hex("#788c51");

// The ranch gate's panel, centred in the view; its column is centred inside it.
constexpr Rect2 THIRD_PANEL_RECT{60, 410, 600, 460};
// The station gate's modal, centred in the view.
constexpr Vec2 FOURTH_PANEL_POSITION{70, 410};
// In the 720 by 1280 view this leaves 70 pixels on each side and 410 above and below, so a change
// of size needs a matching change of position.
constexpr Vec2 FOURTH_PANEL_SIZE{580, 460};

// Which of the two ranch hints is shown depends on the state's arrival field.
constexpr std::string_view HINT_WITH_GUIDE = "开放后赠送成年白鸡和启程饲料。";
constexpr std::string_view HINT_WITHOUT_GUIDE = "提交产物和金币，永久开放牧场：";
constexpr std::string_view FOURTH_HINT = "不限定鸡颜色，不要求肉类。\n开放后，工程材料可分批提交。";

// Joins name, held and needed amount, so 30 coins of 100 read "金币  30 / 100". Text that would
// overrun the buffer is cut, never written past its end.
std::string cost_text(std::string_view name, std::int64_t have, std::int64_t need) {
    char buffer[160];
    // A string_view need not end in a zero byte, so its length is passed along with the pointer.
    std::snprintf(buffer, sizeof buffer, "%.*s  %lld / %lld", static_cast<int>(name.size()), name.data(),
                  static_cast<long long>(have), static_cast<long long>(need));
    return buffer;
}

// Holding exactly the needed amount counts as met: 100 of 100 is green, 99 of 100 is amber.
Color cost_color(std::int64_t have, std::int64_t need) { return have >= need ? COST_MET : COST_SHORT; }

// An id with no entry counts as zero. The lookup uses find, so asking about a crop never adds an
// entry to the counts.
std::int64_t held(const CropCounts& counts, std::string_view id) {
    auto found = counts.find(id);
    return found == counts.end() ? 0 : found->second;
}

}  // namespace

// Only a reference is kept, so Main has to outlive this object.
UnlockScreens::UnlockScreens(Main& main) : main_(main) {}

// --- The ranch gate ----------------------------------------------------------------------------

void UnlockScreens::_on_third_scene_pressed() {
    if (!main_.cultivation) return;
    // An open ranch is entered at once; the dialog is only for a gate still to be paid for.
    if (main_.cultivation->third_scene_unlocked) main_._go_to_third_scene();
    else _show_third_scene_unlock();
}

void UnlockScreens::_show_third_scene_unlock() {
    Main& m = main_;
    // The overlay check keeps a second press from stacking another dialog on the first.
    if (!m.cultivation || !m.page_kit || !m.overlay_layer || m.overlay_open()) return;
    const CultivationState& wallet = *m.cultivation;
    StyleHelpers& styles = m.page_kit->styles();

    // Both the layer and the shade stop the pointer, so the farm behind the dialog takes no
    // presses while it is up.
    m.overlay_layer->set_mouse_filter(engine::MouseFilter::Stop);
    auto* shade = m.overlay_layer->add_child(std::make_unique<engine::ColorRect>(GATE_SHADE, "ThirdSceneUnlockShade"));
    shade->set_rect(Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));
    shade->set_mouse_filter(engine::MouseFilter::Stop);

    // Everything else in the dialog hangs below the shade, which makes the shade the one root of
    // the whole tree.
    auto* panel = shade->add_child(std::make_unique<engine::PanelContainer>("ThirdSceneUnlock"));
    auto frame = styles._pixel_panel_style(GATE_PANEL_TINT, 30);
    // The margin has to be set before the frame is moved into the panel, since the pointer is
    // empty afterwards.
    frame->set_content_margin_all(32);
    panel->set_panel_style(std::move(frame));
    panel->set_rect(THIRD_PANEL_RECT);

    auto* column = panel->add_child(std::make_unique<engine::VBox>("ThirdUnlockColumn"));
    column->set_alignment(engine::BoxAlignment::Center);
    column->set_separation(16);

    auto title = StyleHelpers::_label("修复牧场入口", 27, TITLE_INK);
    title->set_name("ThirdUnlockTitle");
    title->set_h_align(engine::HAlign::Center);
    ignore_mouse(column->add_child(std::move(title)));

    auto hint = StyleHelpers::_label(std::string(wallet.arrival ? HINT_WITH_GUIDE : HINT_WITHOUT_GUIDE), 16, HINT_INK);
    hint->set_name("ThirdUnlockHint");
    hint->set_h_align(engine::HAlign::Center);
    hint->set_wrap(true);
    // Wrapped text needs a width to wrap at. The panel is 600 wide with a margin of 32 on each
    // side, which leaves 536, so 500 fits.
    hint->set_custom_minimum_size({500, 0});
    ignore_mouse(column->add_child(std::move(hint)));

    // Adds one centred cost line to the column. The id goes into the node's name, so each line can
    // be found on its own.
    auto add_line = [column](const std::string& id, std::string_view name, std::int64_t have, std::int64_t need) {
        auto line = StyleHelpers::_label(cost_text(name, have, need), 20, cost_color(have, need));
        line->set_name("ThirdUnlock_" + id);
        line->set_h_align(engine::HAlign::Center);
        ignore_mouse(column->add_child(std::move(line)));
    };
    // Coins come first, then one line for each item of the recipe in its own order; a longer
    // recipe makes a taller column.
    add_line("coin", "金币", wallet.coins, CultivationDB::THIRD_SCENE_COIN_COST);
    for (const RecipeItem& cost : CultivationDB::THIRD_SCENE_COST) {
        add_line(std::string(cost.crop_id), CultivationDB::crop(cost.crop_id).name, held(wallet.produce, cost.crop_id),
                 cost.count);
    }

    auto* buttons = column->add_child(std::make_unique<engine::HBox>("ThirdUnlockButtons"));
    buttons->set_alignment(engine::BoxAlignment::Center);
    buttons->set_separation(16);
    auto* confirm = buttons->add_child(std::make_unique<engine::Button>("提交并激活", "ThirdUnlockConfirm"));
    styles._style_button(*confirm, CONFIRM_FILL, Color::white(), 18);
    confirm->set_custom_minimum_size({220, 60});
    // Checked once, while the dialog is built. The unlock call reports success or failure itself,
    // so a press never relies on this flag alone.
    confirm->set_disabled(!wallet.can_unlock_third_scene());
    // The callback captures this object, which therefore has to live as long as the button can be
    // pressed.
    confirm->pressed.connect(m, [this] { _unlock_third_scene(); });
    auto* back = buttons->add_child(std::make_unique<engine::Button>("返回", "ThirdUnlockBack"));
    styles._style_button(*back, Color::white(), Color::white(), 18);
    back->set_custom_minimum_size({160, 60});
    back->pressed.connect(m, [&m] { m._clear_overlay(); });

    auto* farm = column->add_child(std::make_unique<engine::Button>("去农场准备胡萝卜和土豆", "ThirdUnlockFarm"));
    styles._style_commission_button(*farm, 17);
    // As wide as the row above it: 220 for confirm, 16 between and 160 for back make 396.
    farm->set_custom_minimum_size({396, 60});
    farm->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    // The overlay is cleared first because the page switch does not touch it; the dialog would
    // otherwise stay up over the farm.
    farm->pressed.connect(m, [&m] {
        m._clear_overlay();
        m._set_world_page("farm");
    });
}

void UnlockScreens::_unlock_third_scene() {
    Main& m = main_;
    // A refused unlock ends here: nothing is saved and the dialog stays open.
    if (!m.cultivation || !m.cultivation->unlock_third_scene()) return;
    // Written at once: the price is paid and the ranch is open for good.
    m._save_progress();
    m._clear_overlay();
    m._refresh_farm_scene();
    // The move works only from the farm and with a ranch page that was built. If it does nothing,
    // the unlock is still saved and the gate's next press tries the move again.
    m._go_to_third_scene();
}

// --- The station gate --------------------------------------------------------------------------

void UnlockScreens::_show_fourth_scene_unlock() {
    Main& m = main_;
    if (!m.cultivation) return;
    const CultivationState& wallet = *m.cultivation;
    // This branch also serves the moment just after payment, when _unlock_fourth_scene calls this
    // method again.
    if (wallet.fourth_scene_unlocked) {
        m._open_purification("project");
        return;
    }
    if (!m.page_kit) return;
    engine::VBox* content =
        m.page_kit->_begin_ranch_modal("FourthSceneUnlock", "开放净水工程", FOURTH_PANEL_POSITION, FOURTH_PANEL_SIZE);
    // Without a content box there is nothing to fill, so no part of the dialog is built.
    if (!content) return;
    content->set_separation(16);

    auto* list = content->add_child(std::make_unique<engine::VBox>("FourthUnlockResourceList"));
    list->set_separation(12);
    // The list shrinks to its widest row and is centred as a block, while its rows stay
    // left-aligned. That lines the icons up in one column, which centring each row would not.
    list->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    ignore_mouse(list);
    _add_fourth_unlock_resource_row(*list, "coin", std::string(Main::COIN_ICON_PATH), "金币", wallet.coins,
                                    RanchDB::FOURTH_SCENE_COIN_COST);
    // This gate asks for one resource besides coins, so the cost is a single pair and not a list
    // as for the ranch.
    const auto& [resource_id, need] = RanchDB::FOURTH_SCENE_COST;
    // The held amount is the count over any ranch goods; the milk picture only stands for them.
    _add_fourth_unlock_resource_row(*list, std::string(resource_id), RanchDB::item_icon_path("milk"), "任意牧场产物",
                                    wallet.any_ranch_count(), need);

    auto hint = StyleHelpers::_label(std::string(FOURTH_HINT), 16, HINT_INK);
    hint->set_name("FourthUnlockHint");
    hint->set_h_align(engine::HAlign::Center);
    hint->set_line_spacing(4);
    ignore_mouse(content->add_child(std::move(hint)));

    StyleHelpers& styles = m.page_kit->styles();
    auto* confirm = content->add_child(std::make_unique<engine::Button>("提交并激活", "FourthUnlockConfirm"));
    styles._style_button(*confirm, CONFIRM_FILL, Color::white(), 18);
    confirm->set_custom_minimum_size({240, 60});
    confirm->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    confirm->set_disabled(!wallet.can_unlock_fourth_scene());
    // Confirm leads to _unlock_fourth_scene, which pays and then comes back through this method.
    confirm->pressed.connect(m, [this] { _unlock_fourth_scene(); });

    m.page_kit->_add_ranch_modal_close(*content, "返回牧场");
}

// Adds a row of icon and cost line to the parent. The resource id is part of the row's name only;
// the icon and the line have the same names in every row, so look them up below their row.
void UnlockScreens::_add_fourth_unlock_resource_row(engine::Control& parent, const std::string& resource_id,
                                                    const std::string& icon_path, const std::string& display_name,
                                                    std::int64_t have, std::int64_t need) {
    auto* row = parent.add_child(std::make_unique<engine::HBox>("FourthUnlock_" + resource_id));
    row->set_separation(12);
    ignore_mouse(row);
    // Without a page kit the row still gets its text, only no icon.
    if (main_.page_kit) {
        // The image's used part, so the small item pictures read as clearly as the coin.
        std::unique_ptr<engine::TextureRect> icon = main_.page_kit->_inventory_icon(icon_path, {32, 32});
        icon->set_name("FourthUnlockIcon");
        icon->set_v_size_flags(engine::SIZE_SHRINK_CENTER);
        row->add_child(std::move(icon));
    }
    auto line = StyleHelpers::_label(cost_text(display_name, have, need), 20, cost_color(have, need));
    line->set_name("FourthUnlockLine");
    line->set_h_align(engine::HAlign::Left);
    line->set_v_align(engine::VAlign::Center);
    ignore_mouse(row->add_child(std::move(line)));
}

void UnlockScreens::_unlock_fourth_scene() {
    Main& m = main_;
    // If the unlock is refused, the dialog stays as it is and nothing is written.
    if (!m.cultivation || !m.cultivation->unlock_fourth_scene()) return;
    m._refresh_ranch_scene();
    m._save_progress();
    // The paid dialog has to go before the next call, which opens the purification project over
    // the ranch.
    m._clear_overlay();
    // Relies on the unlock having set fourth_scene_unlocked: the method then takes its first
    // branch and opens the project instead of the gate.
    _show_fourth_scene_unlock();
}

}  // namespace orvane
