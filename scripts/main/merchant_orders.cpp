/*
 * Shows the merchant's page on the shared overlay and sells produce against the day's orders. The
 * page is a snapshot: coins, held produce and the state of each button are read once while it is
 * built. A sale therefore does not edit the labels but closes the page and builds it again in a
 * deferred call. The day key remembered at opening ties the row numbers to the list they came
 * from, and a press is checked against it before anything is sold. Balance, produce and orders all
 * stay in the cultivation state.
 */
#include "scripts/main/merchant_orders.hpp"

#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/scene_tree.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/main/display_format.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/world_backdrop.hpp"
#include "scripts/main/page_kit.hpp"
#include "scripts/main/style_helpers.hpp"
#include "scripts/satchel_theme.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Rect2;

constexpr std::string_view BACKGROUND = "assets/ui/merchant/background.png";
// A rectangle in the pixels of the portrait sheet, not a place on the page.
constexpr Rect2 PORTRAIT_CELL{0, 160, 80, 80};
constexpr std::string_view ITEM_SEPARATOR = " + ";

const Color SHADE = Color::hex("#100b07");
const Color REWARD_GOLD = Color::hex("#ffd36a");
const Color NOTE_INK = Color::hex("#fff1c8");

// Where everything stands on the 720 x 1280 page (design font sizes, drawn 5 px larger).
constexpr Rect2 TITLE_PLATE{48, 40, 400, 84};
constexpr Rect2 COIN_PLATE{468, 48, 204, 68};
constexpr Rect2 COIN_ICON_RECT{488, 64, 36, 36};
constexpr Rect2 COIN_COUNT_RECT{532, 48, 130, 68};
constexpr Rect2 NOTE_RECT{40, 136, 640, 76};
constexpr float SUMMARY_LEFT = 40, SUMMARY_TOP = 224;
// Four slots of 148 with three gaps of 16 make 640, the width of the note and of the order rows.
// Two rows end at 224 + 248 = 472, just above the orders at 486; a third would run into them.
constexpr float SLOT_WIDTH = 148, SLOT_HEIGHT = 116, SLOT_GAP = 16;
constexpr int SLOTS_PER_ROW = 4;
constexpr float SLOT_ICON = 62;
constexpr float ORDERS_LEFT = 40, ORDERS_TOP = 486, ORDER_WIDTH = 640, ORDER_GAP = 12;
constexpr float PORTRAIT_SIZE = 112, PORTRAIT_LEFT = 20;
// The text column sits between its neighbours: the portrait ends at 20 + 112 = 132, and the text
// runs from 146 to 450, 12 short of the button at 462. Widening one of them means moving the
// others.
constexpr float TEXT_LEFT = 146, TEXT_WIDTH = 304;
constexpr Rect2 SUBMIT_RECT{462, 52, 158, 72};  // inside the row
constexpr Rect2 RETURN_RECT{160, 1126, 400, 88};

constexpr int TITLE_FONT = 38;
constexpr int NOTE_FONT = 18;
constexpr int COUNT_FONT = 21;
constexpr int COINS_FONT = 24;
constexpr int ORDER_TITLE_FONT = 24;
constexpr int NEEDS_FONT = 18;
constexpr int REWARD_FONT = 20;
constexpr int SUBMIT_FONT = 24;
constexpr int RETURN_FONT = 28;
constexpr int NEEDS_LINE_SPACING = 4;

constexpr int bumped(int font_size) { return StyleHelpers::_display_font_size(font_size); }

// The items of a needs text, in order ("胡萝卜 ×5 + 土豆 ×4" -> two items).
std::vector<std::string> needs_items(const std::string& needs) {
    // Splits on the exact separator with its spaces. The result has at least one entry: a text
    // with no separator comes back whole, and an empty one gives a single empty item.
    std::vector<std::string> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = needs.find(ITEM_SEPARATOR, start);
        items.push_back(needs.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + ITEM_SEPARATOR.size();
    }
    return items;
}

// A satchel label placed in `parent` and made exactly as tall as its lines at `width`.
engine::Label* stacked_line(engine::Node& parent, const std::string& text, int font_size, Color color,
                            const char* name, float width) {
    auto label = StyleHelpers::_satchel_label(text, font_size, color);
    label->set_name(name);
    // Added to the parent before its height is asked for, because the measuring depends on the
    // fonts it gets from the tree. The parent owns the label; the pointer returned is only for
    // placing it.
    engine::Label* placed = parent.add_child(std::move(label));
    placed->set_size({width, placed->minimum_size().y});
    return placed;
}

}  // namespace

MerchantOrders::MerchantOrders(Main& main) : main_(main) {}

// Fills lines greedily and breaks only between items, so a name stays with its count. If "A + B"
// fits and "A + B + C" does not, the result is "A + B", a line break, then "C"; the separator at
// the break is dropped. The measuring is passed in, so the rule does not depend on a label.
std::string MerchantOrders::break_needs(const std::string& needs,
                                        const std::function<float(std::string_view)>& measure, float max_width) {
    std::string text, line;
    for (const std::string& item : needs_items(needs)) {
        if (!line.empty()) {
            const std::string longer = line + std::string(ITEM_SEPARATOR) + item;
            if (measure(longer) <= max_width) {
                line = longer;
                continue;
            }
            text += line + "\n";
        }
        // A new line starts with the item, however wide it is alone.
        line = item;
    }
    return text + line;
}

void MerchantOrders::_show_merchant_orders() {
    // Opens only over an empty overlay. A caller that wants to rebuild the page has to clear it
    // first, or this returns without a sound or a change.
    if (!main_.overlay_layer || main_.overlay_open() || !main_.page_kit || !main_.cultivation) return;
    CultivationState& wallet = *main_.cultivation;
    // The day is brought up to date before anything is read, so the orders and the key stored
    // below belong together. _complete_merchant_order compares against this key.
    wallet.ensure_daily();
    shown_daily_key = wallet.daily_key;
    main_._play_sfx("merchant_open");

    PageKit& kit = *main_.page_kit;
    StyleHelpers& styles = kit.styles();
    engine::TextureCache& textures = kit.textures();
    Main& m = main_;

    // The layer lets clicks through while it is empty, so it is switched on for as long as the
    // page is up. _clear_overlay switches it back.
    main_.overlay_layer->set_mouse_filter(engine::MouseFilter::Stop);
    auto* shade = main_.overlay_layer->add_child(std::make_unique<engine::ColorRect>(SHADE, "MerchantShade"));
    shade->set_rect(Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));
    shade->set_mouse_filter(engine::MouseFilter::Stop);
    auto* page = shade->add_child(std::make_unique<engine::Control>("MerchantOrders"));
    page->set_rect(Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));
    page->set_mouse_filter(engine::MouseFilter::Pass);
    auto* background = page->add_child(
        std::make_unique<engine::TextureRect>(engine::TextureRegion(textures.load(BACKGROUND)), "MerchantBackground"));
    background->set_stretch_mode(engine::StretchMode::Scale);
    background->set_texture_filter(engine::TextureFilter::Nearest);
    background->set_mouse_filter(engine::MouseFilter::Ignore);
    background->set_rect(Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));

    // The nameplate, and the coins on an empty plate beside it.
    styles._satchel_plate(*page, "据点商人", TITLE_PLATE, TITLE_FONT);
    styles._satchel_plate(*page, "", COIN_PLATE, COINS_FONT)->set_name("MerchantCoinBox");
    std::unique_ptr<engine::TextureRect> coin = kit._inventory_icon(Main::COIN_ICON_PATH, COIN_ICON_RECT.size);
    coin->set_name("MerchantCoinIcon");
    page->add_child(std::move(coin))->set_rect(COIN_ICON_RECT);
    kit._merchant_copy(*page, std::to_string(wallet.coins), COIN_COUNT_RECT, COINS_FONT, "MerchantCoins")
        ->set_v_align(engine::VAlign::Center);

    engine::Label* note =
        kit._merchant_copy(*page, "每日 05:00 更换订单\n提交指定产物即可结算金币。", NOTE_RECT, NOTE_FONT, "MerchantNote",
                           NOTE_INK);
    note->set_h_align(engine::HAlign::Center);
    note->set_v_align(engine::VAlign::Center);
    note->set_line_spacing(4);

    // What is held of every crop, four slots a row.
    auto* summary = page->add_child(std::make_unique<engine::Control>("MerchantProduceSummary"));
    summary->set_mouse_filter(engine::MouseFilter::Ignore);
    // Rounds up to whole rows: 8 crops give (8 + 3) / 4 = 2 rows, and 9 would give 3.
    const int rows = int((CultivationDB::CROP_IDS.size() + SLOTS_PER_ROW - 1) / SLOTS_PER_ROW);
    summary->set_rect(Rect2(SUMMARY_LEFT, SUMMARY_TOP, SLOTS_PER_ROW * SLOT_WIDTH + (SLOTS_PER_ROW - 1) * SLOT_GAP,
                            float(rows) * SLOT_HEIGHT + float(rows - 1) * SLOT_GAP));
    int position = 0;
    for (std::string_view crop_view : CultivationDB::CROP_IDS) {
        const std::string crop_id(crop_view);
        // The position counts across and then down. The sixth crop has position 5, so it stands in
        // column 1 of row 1, at x 164 and y 132 inside the summary.
        const float x = float(position % SLOTS_PER_ROW) * (SLOT_WIDTH + SLOT_GAP);
        const float y = float(position / SLOTS_PER_ROW) * (SLOT_HEIGHT + SLOT_GAP);
        ++position;
        engine::Control* slot =
            kit._merchant_backing(*summary, Rect2(x, y, SLOT_WIDTH, SLOT_HEIGHT), "MerchantProduceBacking_" + crop_id);
        std::unique_ptr<engine::TextureRect> icon =
            kit._inventory_icon(CultivationDB::texture_path(crop_id, "produce"), {SLOT_ICON, SLOT_ICON});
        icon->set_name("MerchantProduceIcon_" + crop_id);
        // Centred by its width: (148 - 62) / 2 leaves 43 on each side. The count below starts at
        // 74 and is 36 high, which leaves 6 under it.
        slot->add_child(std::move(icon))->set_rect(Rect2((SLOT_WIDTH - SLOT_ICON) * 0.5f, 12, SLOT_ICON, SLOT_ICON));
        const auto held = wallet.produce.find(crop_id);
        // A crop the player never held has no entry in the map and is shown as ×0, so the lookup
        // adds nothing to the wallet.
        engine::Label* count =
            kit._merchant_copy(*slot, format_int("×%lld", held == wallet.produce.end() ? 0 : held->second),
                               Rect2(0, 12 + SLOT_ICON, SLOT_WIDTH, SLOT_HEIGHT - 18 - SLOT_ICON), COUNT_FONT,
                               "MerchantProduceCount_" + crop_id);
        count->set_h_align(engine::HAlign::Center);
        count->set_v_align(engine::VAlign::Center);
    }

    // The day's orders, in their shuffled order. A copy: the rows read them as they are now.
    const std::vector<MerchantOrder> orders = wallet.merchant_orders;
    for (std::size_t i = 0; i < orders.size(); ++i) {
        const MerchantOrder& order = orders[i];
        // The index is the order's place in the wallet's list, and it is all that the button
        // passes on. It is valid only as long as that list is the one shown.
        const auto index = static_cast<std::int64_t>(i);
        const std::string suffix = std::to_string(i);
        auto* row = page->add_child(std::make_unique<engine::Control>("MerchantOrder_" + suffix));
        row->set_mouse_filter(engine::MouseFilter::Pass);
        row->set_rect(Rect2(ORDERS_LEFT, ORDERS_TOP + float(i) * (ORDER_ROW_HEIGHT + ORDER_GAP), ORDER_WIDTH,
                            ORDER_ROW_HEIGHT));
        kit._merchant_backing(*row, Rect2(0, 0, ORDER_WIDTH, ORDER_ROW_HEIGHT), "MerchantOrderBacking");

        // The merchant's portrait: the sheet's cell cut to its drawn pixels, kept square.
        auto* portrait = row->add_child(std::make_unique<engine::TextureRect>(
            engine::TextureCache::trimmed(engine::TextureRegion(textures.load(MERCHANT_SHEET), PORTRAIT_CELL)),
            "MerchantOrderPortrait"));
        portrait->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
        portrait->set_texture_filter(engine::TextureFilter::Nearest);
        portrait->set_mouse_filter(engine::MouseFilter::Ignore);
        portrait->set_rect(Rect2(PORTRAIT_LEFT, (ORDER_ROW_HEIGHT - PORTRAIT_SIZE) * 0.5f, PORTRAIT_SIZE, PORTRAIT_SIZE));

        // Title, needs and reward, each as tall as its lines, stacked and centred in the row.
        // The needs are measured in their own label, which needs the tree's fonts: it is placed
        // first and given its broken text after.
        engine::Label* title = stacked_line(*row, order.name, ORDER_TITLE_FONT, satchel_theme::INK,
                                            "MerchantOrderTitle", TEXT_WIDTH);
        engine::Label* needs =
            stacked_line(*row, "", NEEDS_FONT, satchel_theme::INK, "MerchantOrderNeeds", TEXT_WIDTH);
        needs->set_line_spacing(NEEDS_LINE_SPACING);
        // The text can only be broken once the label is in the tree, and the height set before was
        // for an empty text, so the size is taken again right after.
        needs->set_text(break_needs(CultivationDB::merchant_order_text(order.items),
                                    [needs](std::string_view text) { return needs->measure_text_width(text); }));
        needs->set_size({TEXT_WIDTH, needs->minimum_size().y});
        engine::Label* reward = stacked_line(*row, format_int("售价  %lld 金币", order.coins), REWARD_FONT,
                                             REWARD_GOLD, "MerchantOrderReward", TEXT_WIDTH);
        // What remains of the row's height after three texts and two gaps is halved. With texts
        // totalling 90 and gaps of 6, a row of 150 would start its title at (150 - 102) / 2 = 24.
        // A needs text on more lines moves the title up.
        float y = (ORDER_ROW_HEIGHT - (title->size().y + needs->size().y + reward->size().y + 2 * ORDER_TEXT_GAP)) * 0.5f;
        for (engine::Label* line : {title, needs, reward}) {
            line->set_position({TEXT_LEFT, y});
            y += line->size().y + ORDER_TEXT_GAP;
        }

        auto* submit = row->add_child(
            std::make_unique<engine::Button>(order.completed ? "已完成" : "售卖", "MerchantSubmit_" + suffix));
        satchel_theme::apply(textures, *submit, bumped(SUBMIT_FONT), "button_olive");
        submit->set_rect(SUBMIT_RECT);
        // Settled when the page is built. An order that has been sold, or one whose goods are not
        // at hand, cannot be pressed; the rebuild after a sale tests the rest again with the
        // produce that is left.
        submit->set_disabled(order.completed || !wallet.can_complete_merchant_order(index));
        // The index is captured by value because the loop variable is gone by the time the button
        // is pressed.
        submit->pressed.connect(m, [this, index] { _complete_merchant_order(index); });
    }

    auto* back = page->add_child(std::make_unique<engine::Button>("返回建设", "MerchantReturn"));
    satchel_theme::apply(textures, *back, bumped(RETURN_FONT), "button_brown");
    back->set_rect(RETURN_RECT);
    kit._picker_button_padding(*back);
    back->pressed.connect(m, [&m] { m._clear_overlay(true); });
}

// Sells one order and shows the result. The order of steps matters: the day check comes before the
// sale, the save after it, and the rebuild last, since it reads the new balance.
void MerchantOrders::_complete_merchant_order(std::int64_t index) {
    if (!main_.cultivation) return;
    CultivationState& wallet = *main_.cultivation;
    // The wallet rolls the day over before it sells: after 05:00 the index names one of the
    // new orders, not the one on the row that was pressed. Sell nothing and show the new day.
    wallet.ensure_daily();
    if (wallet.daily_key != shown_daily_key) {
        _reopen_after_frame();
        return;
    }
    const std::optional<MerchantOrder> sold = wallet.complete_merchant_order(index);
    // The wallet has the last word even though the button was enabled. When it declines, there is
    // no sound and no save, and the page stays as it is.
    if (!sold) return;
    main_._play_sfx("merchant_sell");
    main_._set_farm_hint(format_int("订单完成：获得 %lld 金币。", sold->coins));
    main_._save_progress();
    // The farm lies under the overlay and shows coins or produce of its own, so it is refreshed
    // along with the sale instead of waiting for the page to close.
    main_._refresh_farm_scene();
    _reopen_after_frame();
}

void MerchantOrders::_reopen_after_frame() {
    // Closing first is required, since _show_merchant_orders returns at once while the overlay is
    // open.
    main_._clear_overlay(true);
    // Building the new page is deferred, so it does not happen inside the press of a button on the
    // old one. With no tree the page simply stays closed.
    if (engine::SceneTree* tree = main_.tree()) tree->call_deferred(main_, [this] { _show_merchant_orders(); });
}

}  // namespace orvane
