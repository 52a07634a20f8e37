// The ranch merchant's shop: four animal cards over the merchant's background, each bought for
// coins one at a time; a bought animal goes straight into the pen. The page shows the wallet as
// it was when it opened: a purchase closes it, a refusal leaves it as it is.
#include <cstdio>

#include "engine/render/pixel_image.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/page_kit.hpp"
#include "scripts/main/ranch_page.hpp"
#include "scripts/ranch_db.hpp"
#include "scripts/satchel_theme.hpp"

namespace orvane {

namespace {

using engine::Color;
using engine::Rect2;
using engine::Vec2;

const Color REFUSED = Color::hex("#ffb87a");
const Color BOUGHT = Color::hex("#ffe18a");

// The shop's own notes; names and prices come from the ranch table.
struct ShopNote {
    // Both views point at string literals, so they stay valid for the whole run and copying an
    // entry copies no text.
    std::string_view type;
    std::string_view note;
};
// Entries are found by type, not by position, so their order need not follow
// RanchDB::ANIMAL_TYPES, but each key must be spelled exactly as it is there. The times and
// weights are plain text: nothing computes them, so a change to the ranch rules has to be repeated
// here by hand.
constexpr ShopNote SHOP_NOTES[4] = {
    {"chick", "10分钟后随机\n长成三种鸡"},
    {"cow", "有饲料时\n8分钟产1份牛奶"},
    {"pig", "50kg起\n最高300kg"},
    {"sheep", "有饲料时\n6分钟产1份羊毛"},
};

std::string_view shop_note(std::string_view type) {
    for (const ShopNote& entry : SHOP_NOTES)
        if (entry.type == type) return entry.note;
    // An animal without an entry gets an empty note; its card is still built and can still be
    // bought.
    return {};
}

// Cards: two columns of 300 x 450 from (44, 214), 32 px apart across and 20 down.
constexpr Vec2 CARD_ORIGIN{44, 214};
constexpr Vec2 CARD_SIZE{300, 450};
// The second column starts at x = 44 + 300 + 32 = 376 and the second row at y = 214 + 450 + 20 =
// 684.
constexpr Vec2 CARD_GAP{32, 20};

}  // namespace

void RanchPage::_show_ranch_merchant() {
    Main& m = main_;
    if (!m.page_kit || !m.cultivation) return;
    PageKit& kit = *m.page_kit;
    engine::Control* page = kit._ranch_shop_page("RanchMerchantShop", "牧场商人", "merchant_background");
    if (!page) return;
    const CultivationState& wallet = *m.cultivation;

    // The two lines sit on a board of their own: the background's sky behind them is pale.
    kit._merchant_backing(*page, Rect2(150, 122, 420, 80), "RanchShopLeadBacking");
    engine::Label* lead = kit._merchant_copy(*page, "购买动物后放入围栏", Rect2(150, 126, 420, 36), 19,
                                             "RanchShopLead");
    lead->set_h_align(engine::HAlign::Center);
    lead->set_v_align(engine::VAlign::Center);
    // Two 20-digit counts, the caption and the closing zero come to under 64 bytes, so the text is
    // never cut.
    char capacity[64];
    std::snprintf(capacity, sizeof capacity, "当前动物 %zu / %zu", wallet.ranch_animals.size(), RanchDB::MAX_ANIMALS);
    engine::Label* count = kit._merchant_copy(*page, capacity, Rect2(150, 160, 420, 36), 19, "RanchShopCapacity");
    count->set_h_align(engine::HAlign::Center);
    count->set_v_align(engine::VAlign::Center);

    // Compared with >= so that a pen already above the limit also counts as full; this one flag
    // then disables every buy button.
    const bool full = wallet.ranch_animals.size() >= RanchDB::MAX_ANIMALS;
    for (std::size_t i = 0; i < RanchDB::ANIMAL_TYPES.size(); ++i) {
        const std::string type(RanchDB::ANIMAL_TYPES[i]);
        const AnimalDefinition& definition = RanchDB::animal(type);
        // Cards fill row by row: the remainder picks the column and integer division the row.
        // Index 2 gives column 0, row 1, so (44, 684); index 3 gives (376, 684).
        const Vec2 at(CARD_ORIGIN.x + float(i % 2) * (CARD_SIZE.x + CARD_GAP.x),
                      CARD_ORIGIN.y + float(i / 2) * (CARD_SIZE.y + CARD_GAP.y));
        auto* card = page->add_child(std::make_unique<engine::Control>("RanchProduct_" + type));
        card->set_rect(Rect2(at, CARD_SIZE));
        card->set_mouse_filter(engine::MouseFilter::Pass);
        kit._merchant_backing(*card, Rect2(0, 0, CARD_SIZE.x, CARD_SIZE.y), "ProductBacking");

        // Rects from here on are relative to the card, not the page.
        _ranch_shop_animal(*card, type, "", Rect2(50, 28, 200, 180));
        engine::Label* name =
            kit._merchant_copy(*card, std::string(definition.name), Rect2(20, 214, 260, 44), 25, "ProductName");
        name->set_h_align(engine::HAlign::Center);
        name->set_v_align(engine::VAlign::Center);
        engine::Label* note =
            kit._merchant_copy(*card, std::string(shop_note(type)), Rect2(20, 262, 260, 80), 17, "ProductNote");
        note->set_h_align(engine::HAlign::Center);
        note->set_v_align(engine::VAlign::Center);

        char price[48];
        std::snprintf(price, sizeof price, "%lld金币购买", static_cast<long long>(definition.price));
        auto* buy = card->add_child(std::make_unique<engine::Button>(price, "RanchBuy_" + type));
        satchel_theme::apply(kit.textures(), *buy, StyleHelpers::_display_font_size(19));
        buy->set_rect(Rect2(30, 354, 240, 68));
        // Having exactly the price is enough: at a price of 50, 50 coins enable the button and 49
        // do not.
        buy->set_disabled(full || wallet.coins < definition.price);
        // The type is captured by value because the handler runs long after this loop's string is
        // gone.
        buy->pressed.connect(*buy, [this, type] { _buy_ranch_animal(type); });
    }
}

void RanchPage::_ranch_shop_animal(engine::Control& parent, std::string_view type, std::string_view variant,
                                   Rect2 rect) {
    const engine::TextureRegion frame = _ranch_animal_preview_texture(type, variant);
    auto picture = std::make_unique<engine::TextureRect>(engine::TextureCache::trimmed(frame), "RanchShopAnimal");
    picture->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    picture->set_texture_filter(engine::TextureFilter::Nearest);
    picture->set_mouse_filter(engine::MouseFilter::Ignore);
    // The parent takes ownership on add_child, so the rect is set through the pointer it returns;
    // `picture` is empty after the move.
    parent.add_child(std::move(picture))->set_rect(rect);
}

void RanchPage::_buy_ranch_animal(const std::string& type) {
    Main& m = main_;
    if (!m.cultivation) return;
    // The wallet decides again here, whatever state the button was drawn in. An empty result
    // carries no reason, which is why the notice below names both possible causes.
    const std::optional<RanchAnimal> bought = m.cultivation->buy_ranch_animal(type);
    if (!bought) {
        _show_ranch_notice("金币不足或牧场已满", REFUSED);
        return;
    }
    m._play_sfx("ranch_buy");
    m._save_progress();
    m._clear_overlay(true);
    _refresh_ranch_scene();
    // The name is read from the returned animal, a local copy. `type` refers to the string held by
    // the button's handler, and that button may already have gone with the overlay.
    _show_ranch_notice("已购入" + std::string(RanchDB::animal(bought->type).name), BOUGHT);
}

}  // namespace orvane
