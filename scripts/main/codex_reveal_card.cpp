/*
 * Turns one codex reveal record into a card that flips in over the given layer. The record is
 * first reduced to a Look (texts, accent, tints), so the building code branches on set or entry
 * just for the picture and the pitch. The nodes are laid out at full size, then the card is
 * squeezed and made transparent, and one tween carries it from the flip to the fade. Card and
 * tween go back to the caller, since nothing here frees the card.
 */
#include "scripts/main/codex_reveal_card.hpp"

#include <memory>
#include <string>

#include "engine/scene/scene_tree.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/exploration_codex_db.hpp"
#include "scripts/exploration_codex_theme.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/codex_screen.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/style_helpers.hpp"

namespace orvane {

namespace {

using engine::Color;

constexpr std::string_view SET_PICTURE = "assets/ui/meta/resonance_core.png";
const Color CARD_TINT = Color::hex("#1c4050f5");
const Color SET_ACCENT = Color::hex("#ffe18a");
const Color DEFAULT_ACCENT = Color::hex("#8fe8d2");
const Color SILHOUETTE = Color::hex("#071019");

engine::Label* add_line(engine::Control& card, std::string text, int size, Color color, std::string name,
                        engine::Rect2 rect) {
    auto label = StyleHelpers::_label(std::move(text), size, color);
    label->set_name(std::move(name));
    label->set_h_align(engine::HAlign::Center);
    label->set_v_align(engine::VAlign::Center);
    label->set_mouse_filter(engine::MouseFilter::Ignore);
    label->set_rect(rect);
    return card.add_child(std::move(label));
}

}  // namespace

// Type "set" is looked up in the set table; other types are read as an entry of the record's
// category.
CodexRevealCard::Look CodexRevealCard::look_of(const engine::Record& reveal) {
    Look look;
    const std::string id = engine::get_text(reveal, "id");
    if (engine::get_text(reveal, "type") == "set") {
        const CodexSet set = ExplorationCodexDB::set_by_id(id);
        look.is_set = true;
        look.kicker = "◆ 成套完成 ◆";
        look.title = set.name;
        look.subtitle = "成套能力解锁 · " + set.ability;
        look.accent = SET_ACCENT;
        look.tint_before = SET_ACCENT;
        look.tint_after = SET_ACCENT;
        return look;
    }
    const std::string category = engine::get_text(reveal, "category");
    const CodexEntry entry = ExplorationCodexDB::entry(category, id);
    const std::string_view category_name = ExplorationCodexDB::category_name(category);
    const std::string_view color = ExplorationCodexDB::category_color(category);
    look.kicker = "◆ 发现记录 ◆";
    // An entry whose table name is empty still gets a title: its id.
    look.title = entry.name.empty() ? id : entry.name;
    look.subtitle = std::string(category_name.empty() ? "探索" : category_name) + "档案 · 首次发现";
    look.accent = color.empty() ? DEFAULT_ACCENT : Color::hex(color);
    // The picture arrives as a dark shape and gets its own colours in the tween callback after the
    // flip. A set has the same tint before and after, so that callback changes nothing there.
    look.tint_before = SILHOUETTE;
    look.tint_after = Color::white();
    return look;
}

CodexRevealCard::Shown CodexRevealCard::show(Main& main, engine::Control& layer, const engine::Record& reveal) {
    const Look look = look_of(reveal);

    // 5. The card and its contents, top to bottom.
    auto* card = layer.add_child(std::make_unique<engine::Panel>("CodexRevealCard"));
    // (720 - 460) / 2 = 130 and (1280 - 470) / 2 = 405 put the card in the middle of the view.
    card->set_rect(engine::Rect2((Main::VIEW_WIDTH - WIDTH) / 2, (Main::VIEW_HEIGHT - HEIGHT) / 2, WIDTH, HEIGHT));
    card->set_mouse_filter(engine::MouseFilter::Ignore);
    if (main.battle_page) card->set_panel_style(main.battle_page->styles()._pixel_panel_style(CARD_TINT));

    add_line(*card, look.kicker, 16, look.accent, "Kicker", engine::Rect2(20, 26, WIDTH - 40, 44));
    engine::TextureRegion picture;
    if (look.is_set) {
        if (main.battle_page) picture = engine::TextureRegion(main.battle_page->styles().textures().try_load(SET_PICTURE));
    } else if (main.codex_screen) {
        picture = main.codex_screen->_codex_entry_texture(
            ExplorationCodexDB::entry(engine::get_text(reveal, "category"), engine::get_text(reveal, "id")));
    }
    // Added even when no picture was found, because the tween below refers to this node.
    auto* image = card->add_child(std::make_unique<engine::TextureRect>(picture, "Picture"));
    image->set_rect(engine::Rect2((WIDTH - 200) / 2, 80, 200, 200));
    image->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
    image->set_texture_filter(engine::TextureFilter::Nearest);
    image->set_mouse_filter(engine::MouseFilter::Ignore);
    image->set_self_modulate(look.tint_before);
    add_line(*card, look.title, 24, exploration_codex_theme::INK, "Title", engine::Rect2(20, 296, WIDTH - 40, 52));
    engine::Label* subtitle =
        add_line(*card, look.subtitle, 14, look.accent, "Subtitle", engine::Rect2(30, 356, WIDTH - 60, 80));
    subtitle->set_wrap(true);

    // 6.
    main._play_sfx("codex_discovery", look.is_set ? SET_PITCH : ENTRY_PITCH);

    // 7. Flip in, set the picture, grow and settle, hold, fade out.
    card->set_pivot({WIDTH / 2, HEIGHT / 2});
    // 460 * 0.04 is about 18 units, a card seen almost edge-on. The pivot in the centre makes it
    // open to both sides.
    card->set_scale({START_WIDTH_SCALE, 1.0f});
    card->set_modulate(Color(1, 1, 1, 0));
    Shown shown{card, nullptr};
    engine::SceneTree* tree = main.tree();
    // Without a tree the card stays narrow and transparent, and the null tween tells the caller
    // that no animation will end.
    if (!tree) return shown;
    engine::TweenRef tween = tree->create_tween(*card);
    tween->set_trans(engine::Trans::Back).set_ease(engine::Ease::Out);
    tween->alpha(*card, 1.0f, FADE_IN_SECONDS);
    // Joins the flip to the fade; the later steps follow one by one. The whole takes 0.38 + 0.16 +
    // 0.12 + 1.05 + 0.24 = 1.95 seconds, the 0.1 of the fade lying inside the flip.
    tween->parallel();
    tween->scale(*card, {1.0f, 1.0f}, FLIP_SECONDS);
    // The callback runs later, when the picture may be gone, so it holds a NodeRef and checks it.
    engine::NodeRef<engine::TextureRect> picture_ref = image;
    const Color after = look.tint_after;
    tween->callback([picture_ref, after] {
        if (engine::TextureRect* node = picture_ref.get()) node->set_self_modulate(after);
    });
    tween->scale(*card, {1.04f, 1.04f}, GROW_SECONDS);
    tween->scale(*card, {1.0f, 1.0f}, SETTLE_SECONDS);
    tween->wait(HOLD_SECONDS);
    tween->alpha(*card, 0.0f, FADE_OUT_SECONDS);
    shown.tween = tween;
    return shown;
}

}  // namespace orvane
