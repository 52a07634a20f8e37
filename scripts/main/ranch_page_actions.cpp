// The ranch's four actions: the feed picker (one produce into the trough, and the arrival
// guide's free starter feed), the quick feed, the live ranch backpack and the butcher. The
// rules belong to the wallet; this side shows them, enables the controls, plays the sounds,
// tells the player and saves each accepted change.
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "engine/ui/box_container.hpp"
#include "engine/ui/grid_container.hpp"
#include "engine/ui/panel_container.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/page_kit.hpp"
#include "scripts/main/ranch_page.hpp"
#include "scripts/main/display_format.hpp"
#include "scripts/ranch_db.hpp"
#include "scripts/satchel_theme.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

const Color FEED_NOTICE = Color::hex("#bde98e");
const Color ARRIVAL_NOTICE = Color::hex("#d9ebbd");
const Color BUTCHER_NOTICE = Color::hex("#ffd98a");
const Color REWARD_INK = Color::hex("#ffd36a");
const Color MUTED = Color::hex("#c4b991");
const Color EMPTY_COUNT = Color::hex("#aaa28d");
const Color GREYED = Color::rgb(0.65f, 0.65f, 0.65f, 0.7f);

// Upper bound for one press of the quick feed button, whose caption spells out the same 10.
constexpr std::int64_t QUICK_FEED_LIMIT = 10;
// From this stock on a feed card puts the count on a second line: 999 stays beside the crop's
// name, 1000 moves below it, because the text field is only 198 px wide.
constexpr std::int64_t TWO_LINE_STOCK = 1000;

// Feed picker geometry: the starter pack under the title plate, the trough's status, then two
// columns of four cards above the page's return button (y 1156).
constexpr Rect2 ARRIVAL_PACK_RECT{150, 136, 420, 76};
// The pack ends at 136 + 76 = 212, which leaves a gap of 10 before the status box.
constexpr float STATUS_TOP_WITH_PACK = 222;
constexpr float STATUS_TOP_PLAIN = 140;
constexpr float STATUS_HEIGHT = 104;
constexpr float CARD_LEFT = 44;
// Four rows take 4 * 188 + 3 * 10 = 782. With the pack shown they start at 340 and end at 1122,
// above the return button at 1156; a fifth row would run over it.
constexpr Vec2 CARD_SIZE{308, 188};
constexpr Vec2 CARD_GAP{16, 10};

// Backpack geometry: the two lines under the title plate, the grid of eleven pockets below.
constexpr Rect2 BACKPACK_HEADING_RECT{40, 134, 640, 44};
constexpr Rect2 BACKPACK_NOTE_RECT{40, 178, 640, 30};
constexpr Rect2 BACKPACK_GRID_RECT{46, 222, 628, 930};
// Three columns need 3 * 192 + 2 * 14 = 604 of the grid's 628 px, and four rows need 4 * 210 + 3 *
// 12 = 876 of its 930. Twelve pockets therefore fit, while a thirteenth would open a fifth row
// beyond the rectangle.
constexpr Vec2 POCKET_MIN{192, 210};

// Butcher geometry: the line under the title, six offer rows, the meat heading and two rows of
// three meat cards above the page's return button (y 1176).
constexpr Rect2 BUTCHER_LINE_RECT{100, 122, 520, 70};
// Six rows of 100 with five gaps of 6 end at 198 + 630 = 828, just above the meat heading at 830.
// Another offer needs the lower half of the page moved.
constexpr float OFFER_TOP = 198;
constexpr Vec2 OFFER_SIZE{640, 100};
constexpr float OFFER_GAP = 6;
constexpr Rect2 MEAT_HEADING_RECT{240, 830, 240, 44};
// Two rows end at 878 + 134 + 10 + 134 = 1156, which leaves 20 px to the return button.
constexpr float MEAT_TOP = 878;
constexpr Vec2 MEAT_SIZE{200, 134};
constexpr Vec2 MEAT_GAP{20, 10};

// The butcher's offers, top to bottom; "" takes an animal of any variant.
struct ButcherOffer {
    std::string_view type;
    std::string_view variant;
    std::string_view name;
    // Item id of the meat; it selects the name in RanchDB and the stock in ranch_inventory.
    std::string_view meat;
};
// Drives both halves of the page: the offer rows and, in the same order, the meat cards.
constexpr std::array<ButcherOffer, 6> BUTCHER_OFFERS = {{
    {"chicken", "white", "白鸡", "white_chicken_meat"},
    {"chicken", "black", "黑鸡", "black_chicken_meat"},
    {"chicken", "golden", "黄鸡", "golden_chicken_meat"},
    {"cow", "", "奶牛", "beef"},
    {"pig", "", "猪", "pork"},
    {"sheep", "", "绵羊", "mutton"},
}};
// Index of the pig row in BUTCHER_OFFERS. The pig is recognised by this position and not by its
// type, so moving rows means updating it.
constexpr std::size_t PIG_OFFER = 4;

// A shown whole number: halves away from zero, as the texts promise (printf rounds to even).
long long shown(double value) { return std::isfinite(value) ? std::llround(value) : 0; }

// An id the wallet has no entry for counts as 0, so callers need no check of their own.
std::int64_t count_in(const CountMap& counts, std::string_view id) {
    const auto found = counts.find(id);
    return found == counts.end() ? 0 : found->second;
}

// Same rule for produce: a missing crop reads as 0, which leaves its card shown with the button
// disabled.
std::int64_t produce_of(const CultivationState& wallet, std::string_view crop_id) {
    const auto found = wallet.produce.find(std::string(crop_id));
    return found == wallet.produce.end() ? 0 : found->second;
}

// Hands the label back so a call can be chained onto it. Ignoring the mouse keeps plain text from
// catching presses meant for what lies under it.
engine::Label* centred(engine::Label* label) {
    label->set_h_align(engine::HAlign::Center);
    label->set_v_align(engine::VAlign::Center);
    label->set_mouse_filter(engine::MouseFilter::Ignore);
    return label;
}

// A pocket's count and picture as the wallet holds them now. The wallet's `changed` can come
// every frame, so only what differs is written (no relayout of an unchanged pocket).
void show_item_count(engine::Node& pocket, std::int64_t count) {
    // Looks the label up by the name _show_ranch_backpack gave it; a pocket without it is skipped.
    if (auto* label = pocket.find<engine::Label>("RanchCount")) {
        const std::string text = formatted("×%lld", static_cast<long long>(count));
        if (label->text() != text) label->set_text(text);
        const Color ink = count > 0 ? satchel_theme::INK : EMPTY_COUNT;
        if (!(label->theme_color("font_color") == ink)) label->set_font_color(ink);
    }
    if (auto* icon = pocket.find<engine::Control>("RanchItemIcon")) {
        // An empty pocket keeps its place and is only dimmed, so the items don't shift as stock
        // comes and goes.
        const Color tint = count > 0 ? Color::white() : GREYED;
        if (!(icon->modulate() == tint)) icon->set_modulate(tint);
    }
}

}  // namespace

// --- Feed picker -------------------------------------------------------------------------------

void RanchPage::_show_ranch_feed_picker() {
    if (!main_.page_kit || !main_.cultivation) return;
    PageKit& kit = *main_.page_kit;
    engine::Control* page = kit._picker_page("RanchFeedPicker", "投放动物食物", "feed_background", "返回牧场");
    // The sound below plays only once a page was really made.
    if (!page) return;
    main_._play_sfx("ranch_open");
    const CultivationState& wallet = *main_.cultivation;

    // The pack is offered only while the arrival record exists and still holds it. Without it the
    // status box moves up from 222 to 140 and the cards follow.
    const bool pack = wallet.arrival && wallet.arrival->feed_pack;
    if (pack) {
        auto* button = page->add_child(std::make_unique<engine::Button>("使用启程饲料 · 免费 +8", "ArrivalFeedPack"));
        // The +8 in the caption is a literal; the amount added is decided by the wallet's
        // use_arrival_feed.
        satchel_theme::apply(textures_, *button, StyleHelpers::_display_font_size(22), "button_olive");
        button->set_rect(ARRIVAL_PACK_RECT);
        button->pressed.connect(*button, [this] { _use_arrival_feed(); });
    }

    const float status_top = pack ? STATUS_TOP_WITH_PACK : STATUS_TOP_PLAIN;
    // As wide as both card columns with their gap, 2 * 308 + 16 = 632, so the box lines up with
    // the cards.
    const Rect2 status_rect(CARD_LEFT, status_top, 2 * CARD_SIZE.x + CARD_GAP.x, STATUS_HEIGHT);
    kit._merchant_backing(*page, status_rect, "FeedStatusBacking");
    const long long units = shown_feed_units(wallet.ranch_feed_units);
    centred(kit._merchant_copy(*page, formatted("木槽现有饲料 %lld\n不同菜品可转化为不同份量。", units), status_rect,
                               22, "FeedStatus"));

    // 222 + 104 + 14 = 340 with the pack, 140 + 104 + 14 = 258 without it.
    const float cards_top = status_top + STATUS_HEIGHT + 14;
    for (std::size_t i = 0; i < CultivationDB::CROP_IDS.size(); ++i) {
        // Fills row by row: i = 5 gives column 1 and row 2, so x = 44 + 324 = 368 and y =
        // cards_top + 396.
        const float column = float(i % 2), row = float(i / 2);
        _add_ranch_feed_card(*page, CultivationDB::CROP_IDS[i],
                             Rect2(CARD_LEFT + column * (CARD_SIZE.x + CARD_GAP.x),
                                   cards_top + row * (CARD_SIZE.y + CARD_GAP.y), CARD_SIZE.x, CARD_SIZE.y));
    }
}

void RanchPage::_add_ranch_feed_card(engine::Control& page, std::string_view crop_id, Rect2 rect) {
    // Dereferenced without a check, as is the wallet below: _show_ranch_feed_picker has tested
    // both before it adds cards.
    PageKit& kit = *main_.page_kit;
    const std::string id(crop_id);
    const std::int64_t stock = produce_of(*main_.cultivation, crop_id);
    // An owned copy, because %s needs a terminated string and a view doesn't promise one.
    const std::string name(CultivationDB::crop(crop_id).name);

    auto* card = page.add_child(std::make_unique<engine::Control>("FeedCard_" + id));
    card->set_rect(rect);
    card->set_mouse_filter(engine::MouseFilter::Pass);
    kit._merchant_backing(*card, Rect2(0, 0, rect.size.x, rect.size.y), "FeedBacking");

    std::unique_ptr<engine::TextureRect> icon = kit._inventory_icon(CultivationDB::texture_path(crop_id, "produce"),
                                                                    {64, 64});
    icon->set_name("FeedIcon");
    card->add_child(std::move(icon))->set_rect(Rect2(22, 22, 64, 64));
    const std::string stock_text = stock < TWO_LINE_STOCK
                                       ? formatted("%s ×%lld", name.c_str(), static_cast<long long>(stock))
                                       : formatted("%s\n×%lld", name.c_str(), static_cast<long long>(stock));
    engine::Label* label = kit._merchant_copy(*card, stock_text, Rect2(96, 12, rect.size.x - 110, 84), 23, "FeedStock");
    label->set_v_align(engine::VAlign::Center);
    label->set_mouse_filter(engine::MouseFilter::Ignore);

    auto* submit = card->add_child(std::make_unique<engine::Button>(
        formatted("投放1个 · +%lld饲料", shown(RanchDB::feed_units(crop_id))), "FeedSubmit_" + id));
    // The caption shows the gain rounded to a whole number; the notice after feeding rounds the
    // amount the wallet returned.
    satchel_theme::apply(textures_, *submit, StyleHelpers::_display_font_size(17), "button_olive");
    kit._picker_button_padding(*submit);
    submit->set_rect(Rect2(18, 98, rect.size.x - 36, 78));
    // Stock is read once, when the card is made. Feeding closes the picker, so the next opening
    // shows the new count.
    submit->set_disabled(stock <= 0);
    submit->pressed.connect(*submit, [this, id] { _add_ranch_feed(id); });
}

void RanchPage::_add_ranch_feed(const std::string& crop_id) {
    if (!main_.cultivation) return;
    const double units = main_.cultivation->add_ranch_feed(crop_id, 1);
    // Written as a negated comparison so that NaN stops here too. A refused feed leaves the picker
    // open, with no sound, save or notice.
    if (!(units > 0.0)) return;
    main_._play_sfx("ranch_feed");
    // Saved straight after the wallet accepted the change, before any of the display is touched.
    main_._save_progress();
    // The picker closes before the notice appears, since the notice is a child of the ranch page
    // and not of the overlay.
    main_._clear_overlay(true);
    _refresh_ranch_scene();
    _show_ranch_notice(formatted("%s已放入木槽，饲料 +%lld", std::string(CultivationDB::crop(crop_id).name).c_str(),
                                 shown(units)),
                       FEED_NOTICE);
}

void RanchPage::_quick_add_ranch_feed() {
    // The button belongs to the ranch page itself, so a press while a dialog is open is ignored.
    // This also means no overlay has to be closed afterwards.
    if (main_.overlay_open() || !main_.cultivation) return;
    const FeedBatchResult batch = main_.cultivation->add_ranch_feed_batch(QUICK_FEED_LIMIT);
    if (!(batch.units > 0.0)) return;
    // Adds up what the wallet reports as taken, because the batch limit is only a maximum: 4
    // carrots and 3 onions consumed are announced as 7, not 10.
    long long count = 0;
    for (const auto& [crop, taken] : batch.consumed) count += taken;
    main_._play_sfx("ranch_feed");
    main_._save_progress();
    _refresh_ranch_scene();
    _show_ranch_notice(formatted("已投放%lld个蔬菜，饲料 +%lld", count, shown(batch.units)), FEED_NOTICE);
}

void RanchPage::_use_arrival_feed() {
    // The wallet's answer decides: if use_arrival_feed refuses, nothing is played, saved or
    // closed.
    if (!main_.cultivation || !main_.cultivation->use_arrival_feed()) return;
    main_._play_sfx("ranch_feed");
    main_._save_progress();
    main_._clear_overlay(true);
    _refresh_ranch_scene();
    // The two minutes are fixed wording and are not calculated from the animals or the feed.
    _show_ranch_notice("启程饲料已添好，约 2 分钟后收第一枚蛋。", ARRIVAL_NOTICE);
}

// --- Backpack ----------------------------------------------------------------------------------

void RanchPage::_show_ranch_backpack() {
    if (!main_.page_kit || !main_.cultivation) return;
    PageKit& kit = *main_.page_kit;
    // Builds the frame only; the pockets below are made once per opening, and
    // _refresh_ranch_backpack_counts later rewrites counts and tints in place.
    engine::Control* page = kit._inventory_satchel("牧场背包", "RanchBackpack", "物资数量实时更新");
    if (!page) return;
    main_._play_sfx("ui_confirm");

    auto heading = StyleHelpers::_satchel_label("牧场产物与肉类", 24);
    heading->set_name("RanchBackpackHeading");
    centred(page->add_child(std::move(heading)))->set_rect(BACKPACK_HEADING_RECT);
    auto note = StyleHelpers::_satchel_label("拾取产物或提交动物后存入", 16, MUTED);
    note->set_name("RanchBackpackNote");
    centred(page->add_child(std::move(note)))->set_rect(BACKPACK_NOTE_RECT);

    // The refresh searches for this name, so it has to stay the same in both methods.
    auto* grid = page->add_child(std::make_unique<engine::GridContainer>(3, "RanchInventoryGrid"));
    grid->set_separation(14, 12);
    grid->set_rect(BACKPACK_GRID_RECT);
    grid->set_mouse_filter(engine::MouseFilter::Ignore);
    for (std::string_view item_view : RanchDB::ITEM_IDS) {
        const std::string item_id(item_view);
        std::unique_ptr<engine::PanelContainer> made = kit._inventory_pocket();
        // The id in the name is the link back to the item: the refresh rebuilds the same string to
        // find the pocket.
        made->set_name("RanchInventory_" + item_id);
        made->set_custom_minimum_size(POCKET_MIN);
        made->set_h_size_flags(engine::SIZE_EXPAND_FILL);
        made->set_mouse_filter(engine::MouseFilter::Ignore);
        engine::PanelContainer* pocket = grid->add_child(std::move(made));
        auto* column = pocket->add_child(std::make_unique<engine::VBox>("RanchItemColumn"));
        column->set_alignment(engine::BoxAlignment::Center);
        column->set_separation(3);
        column->set_mouse_filter(engine::MouseFilter::Ignore);
        std::unique_ptr<engine::TextureRect> icon = kit._inventory_icon(RanchDB::item_icon_path(item_id), {94, 94});
        icon->set_name("RanchItemIcon");
        icon->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
        column->add_child(std::move(icon));
        StyleHelpers::_equipment_detail_line(*column, std::string(RanchDB::item(item_id).name), 23)
            ->set_name("RanchItemName");
        // Created empty on purpose. show_item_count below writes the first text and tint, so
        // opening and live updates share one rule.
        StyleHelpers::_equipment_detail_line(*column, "", 24)->set_name("RanchCount");
        show_item_count(*pocket, count_in(main_.cultivation->ranch_inventory, item_id));
    }
}

void RanchPage::_refresh_ranch_backpack_counts() {
    engine::Control* layer = main_.overlay_layer.get();
    // Leaves early while no overlay is there, and below when the open overlay isn't the backpack,
    // so it can be called whenever the wallet changes.
    if (!layer || !main_.cultivation) return;
    // The grid sits in its shade: search the whole overlay.
    auto* grid = layer->find<engine::Control>("RanchInventoryGrid");
    if (!grid) return;
    for (std::string_view item_id : RanchDB::ITEM_IDS) {
        // Pockets are direct children of the grid. An item without a pocket is passed over, so
        // this never adds one.
        engine::Node* pocket = grid->find_child("RanchInventory_" + std::string(item_id), false);
        if (pocket) show_item_count(*pocket, count_in(main_.cultivation->ranch_inventory, item_id));
    }
}

// --- Butcher -----------------------------------------------------------------------------------

double RanchPage::_heaviest_ranch_pig_weight() const {
    // The start weight is the floor of the search: with no pig, or only lighter ones, the offer
    // shows the payout for that weight.
    double heaviest = RanchDB::PIG_START_WEIGHT;
    if (!main_.cultivation) return heaviest;
    for (const RanchAnimal& animal : main_.cultivation->ranch_animals)
        if (animal.type == "pig" && animal.weight > heaviest) heaviest = animal.weight;  // NaN never wins
    return heaviest;
}

void RanchPage::_show_ranch_butcher() {
    if (!main_.page_kit || !main_.cultivation) return;
    PageKit& kit = *main_.page_kit;
    engine::Control* page = kit._ranch_shop_page("RanchButcherTasks", "牧场屠夫", "butcher_background");
    if (!page) return;
    // The page's light wall would swallow the ink: the two texts sit on backings.
    kit._merchant_backing(*page, BUTCHER_LINE_RECT, "ButcherLineBacking");
    // Both this line and the meat heading are drawn after their backing at the same rectangle, so
    // the text lies on top.
    centred(kit._merchant_copy(*page, "提交成年动物换取肉类和金币\n猪越重，报酬越高。", BUTCHER_LINE_RECT, 19,
                               "ButcherLine"));

    for (std::size_t i = 0; i < BUTCHER_OFFERS.size(); ++i)
        _add_ranch_butcher_offer(*page, int(i),
                                 Rect2(40, OFFER_TOP + float(i) * (OFFER_SIZE.y + OFFER_GAP), OFFER_SIZE.x,
                                       OFFER_SIZE.y));

    kit._merchant_backing(*page, MEAT_HEADING_RECT, "ButcherInventoryHeadingBacking");
    centred(kit._merchant_copy(*page, "肉类背包", MEAT_HEADING_RECT, 24, "ButcherInventoryHeading"));
    // Reuses the offer table in two rows of three: i = 4 gives column 1 and row 1, so x = 40 + 220
    // = 260 and y = 878 + 144 = 1022.
    for (std::size_t i = 0; i < BUTCHER_OFFERS.size(); ++i) {
        const float column = float(i % 3), row = float(i / 3);
        _add_ranch_butcher_meat(*page, BUTCHER_OFFERS[i].meat,
                                Rect2(40 + column * (MEAT_SIZE.x + MEAT_GAP.x), MEAT_TOP + row * (MEAT_SIZE.y + MEAT_GAP.y),
                                      MEAT_SIZE.x, MEAT_SIZE.y));
    }
}

void RanchPage::_add_ranch_butcher_offer(engine::Control& page, int index, Rect2 rect) {
    PageKit& kit = *main_.page_kit;
    // index must be a valid row of BUTCHER_OFFERS; the one caller loops over that table's size.
    const ButcherOffer& offer = BUTCHER_OFFERS[std::size_t(index)];
    const CultivationState& wallet = *main_.cultivation;
    // For cow, pig and sheep the variant is empty, so the count covers the whole type; each
    // chicken row counts one colour.
    const std::int64_t count = wallet.ranch_count(offer.type, offer.variant);

    std::string name(offer.name);
    std::string reward;
    const std::string meat_name(RanchDB::item(offer.meat).name);
    if (std::size_t(index) == PIG_OFFER) {
        // The same figures the wallet pays for the pig it would take.
        const double weight = _heaviest_ranch_pig_weight();
        // The pig is the only offer whose reward is worked out, from its weight. The fixed texts
        // in the other branches repeat wallet amounts by hand and must follow them when those
        // change.
        const PigPayout payout = pig_butcher_payout(weight);
        // The title rounds while the payout uses the exact weight: 62.5 reads as 63 but is paid as
        // 62.5.
        name = formatted("猪 %lldkg", shown(weight));
        reward = formatted("%s ×%lld + 金币 ×%lld", meat_name.c_str(), static_cast<long long>(payout.pork),
                           static_cast<long long>(payout.coins));
    } else if (offer.type == "cow") {
        reward = "牛肉 ×6 + 金币 ×60";
    } else if (offer.type == "sheep") {
        reward = "羊肉 ×4 + 金币 ×48";
    } else {
        // Reached by the three chicken rows; only the name of the meat differs between them.
        reward = formatted("%s ×2 + 金币 ×8", meat_name.c_str());
    }

    auto* card = page.add_child(std::make_unique<engine::Control>(formatted("ButcherOffer_%d", index)));
    card->set_rect(rect);
    card->set_mouse_filter(engine::MouseFilter::Pass);
    kit._merchant_backing(*card, Rect2(0, 0, rect.size.x, rect.size.y), "OfferBacking");
    _ranch_shop_animal(*card, offer.type, offer.variant, Rect2(18, 12, 76, 76));
    engine::Label* title = kit._merchant_copy(
        *card, formatted("%s  可提交 %lld", name.c_str(), static_cast<long long>(count)), Rect2(112, 10, 360, 44), 23,
        "ButcherOfferName");
    title->set_v_align(engine::VAlign::Center);
    engine::Label* pay = kit._merchant_copy(*card, reward, Rect2(112, 52, 360, 38), 20, "ButcherOfferReward", REWARD_INK);
    pay->set_v_align(engine::VAlign::Center);

    auto* submit = card->add_child(std::make_unique<engine::Button>("提交", formatted("ButcherSubmit_%d", index)));
    satchel_theme::apply(textures_, *submit, StyleHelpers::_display_font_size(24), "button_brown");
    // Starts at 640 - 150 = 490, right of the text that ends at 112 + 360 = 472, and leaves a
    // margin of 18 on the card's right.
    submit->set_rect(Rect2(rect.size.x - 150, 18, 132, 64));
    // Only reflects the count at the time of opening; the wallet decides again in
    // _submit_ranch_butcher.
    submit->set_disabled(count <= 0);
    const std::string type(offer.type), variant(offer.variant);
    submit->pressed.connect(*submit, [this, type, variant] { _submit_ranch_butcher(type, variant); });
}

void RanchPage::_add_ranch_butcher_meat(engine::Control& page, std::string_view meat_id, Rect2 rect) {
    PageKit& kit = *main_.page_kit;
    auto* card = page.add_child(std::make_unique<engine::Control>("ButcherInventory_" + std::string(meat_id)));
    card->set_rect(rect);
    card->set_mouse_filter(engine::MouseFilter::Ignore);
    kit._merchant_backing(*card, Rect2(0, 0, rect.size.x, rect.size.y), "InventoryBacking");
    std::unique_ptr<engine::TextureRect> icon = kit._inventory_icon(RanchDB::item_icon_path(meat_id), {54, 54});
    icon->set_name("ButcherMeatIcon");
    // Centred across the card: (200 - 54) / 2 = 73 on each side.
    card->add_child(std::move(icon))->set_rect(Rect2((rect.size.x - 54) / 2, 12, 54, 54));
    centred(kit._merchant_copy(*card, std::string(RanchDB::item(meat_id).name), Rect2(0, 68, rect.size.x, 32), 21,
                               "ButcherMeatName"));
    // Read once per opening. That is enough here because an accepted submission closes the page.
    const std::int64_t count = count_in(main_.cultivation->ranch_inventory, meat_id);
    centred(kit._merchant_copy(*card, formatted("×%lld", static_cast<long long>(count)),
                               Rect2(0, 98, rect.size.x, 28), 19, "ButcherMeatCount"));
}

void RanchPage::_submit_ranch_butcher(const std::string& animal_type, const std::string& variant) {
    if (!main_.cultivation) return;
    const std::optional<ButcherResult> result = main_.cultivation->butcher_ranch_animal(animal_type, variant);
    // No result means the wallet took no animal, so the page stays open and nothing is saved.
    if (!result) return;
    main_._play_sfx("ranch_butcher");
    main_._save_progress();
    main_._clear_overlay(true);
    _refresh_ranch_scene();
    // Reports the amounts the wallet returned, not the offer's text, so the notice matches what
    // was credited even if the two differ.
    _show_ranch_notice(formatted("获得%s ×%lld，金币 ×%lld", std::string(RanchDB::item(result->item_id).name).c_str(),
                                 static_cast<long long>(result->amount), static_cast<long long>(result->coins)),
                       BUTCHER_NOTICE);
}

}  // namespace orvane
