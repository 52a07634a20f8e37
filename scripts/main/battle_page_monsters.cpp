// The battle page's monster cards: target mark, breathing picture, name, life bar and text,
// the one-line ability and the shield.
#include <cstdio>
#include <iostream>

#include "engine/core/record.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/tween.hpp"
#include "scripts/content_db.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/display_format.hpp"
#include "scripts/main/main.hpp"

namespace orvane {

namespace {

using engine::Color;

// A missing key reads as 0, so a monster record need only carry the abilities it has. The rules
// below treat absent and zero alike.
std::int64_t whole(const MonsterRecord& mob, std::string_view key) { return engine::get_int(mob, key, 0); }
bool above_zero(const MonsterRecord& mob, std::string_view key) { return whole(mob, key) > 0; }
// Accepts a flag stored either as a bool or as a number. Unlike above_zero, a negative number also
// counts as set here.
bool is_set(const MonsterRecord& mob, std::string_view key) {
    return engine::get_bool(mob, key, false) || whole(mob, key) != 0;
}

// Zero or less gives an empty string, which blanks the shield label without removing it from the
// card.
std::string shield_text(std::int64_t shield) { return shield > 0 ? format_int("◇ 护盾 %lld", shield) : std::string(); }

}  // namespace

// The order of the tests is the priority: a monster with several abilities shows just the first
// that matches. With residual_left 2 and damage_cap 50, the card reads "残响 ×2" and the cap goes
// unmentioned. Moving a rule therefore changes what existing monsters display.
std::string monster_ability_text(const MonsterRecord& mob, std::int64_t spin_count, bool sewer_watch) {
    if (above_zero(mob, "residual_left")) return format_int("残响 ×%lld", whole(mob, "residual_left"));
    if (above_zero(mob, "cost_aura")) return format_int("转动成本 +%lld", whole(mob, "cost_aura"));
    // The base periodic_cycle must be above zero even in phase two: a monster with base cycle 0
    // and phase_periodic_cycle 3 skips this block altogether. Without the codex set, the monster
    // can still reach the vaguer periodic line further down.
    if (above_zero(mob, "periodic_cycle") && sewer_watch) {
        std::int64_t cycle = whole(mob, "periodic_cycle");
        if (engine::get_bool(mob, "phase_two", false) && engine::has_key(mob, "phase_periodic_cycle")) {
            cycle = whole(mob, "phase_periodic_cycle");
        }
        if (cycle > 0) {  // a cycle of 0 or less charges nothing: the later rules decide
            // Clamping a negative count keeps the remainder between 0 and cycle - 1, so the spins
            // left stay between 1 and cycle.
            const std::int64_t count = spin_count < 0 ? 0 : spin_count;
            // With cycle 4, a count of 0 leaves 4, a count of 3 leaves 1 (shown as "下轮"), and a
            // count of 4 starts over at 4. The result is never 0.
            const std::int64_t left = cycle - count % cycle;
            const std::string when = left == 1 ? std::string("下轮") : format_int("%lld 轮后", left);
            char text[160];
            std::snprintf(text, sizeof text, "预警 · %s +%lld", when.c_str(),
                          static_cast<long long>(whole(mob, "periodic_cost")));
            return text;
        }
    }
    if (above_zero(mob, "damage_cap")) return "吞时 · 单段上限";
    if (above_zero(mob, "ally_reduce")) return "菌幕 · 保护同伴";
    if (above_zero(mob, "refresh_shield")) return "刷新护盾";
    if (above_zero(mob, "ally_shield")) return "为同伴充能护盾";
    if (above_zero(mob, "block_first")) return "甲壳 · 抵挡伤害";
    if (above_zero(mob, "heal_others")) return "每轮治疗同伴";
    // hatch only switches the rule on; the number shown comes from hatch_left, which reads 0 when
    // absent.
    if (above_zero(mob, "hatch")) return format_int("孵化倒计时 %lld", whole(mob, "hatch_left"));
    if (is_set(mob, "warm_nest")) return "暖巢 · 加速孵化";
    if (is_set(mob, "intercept")) return "拦截单体攻击";
    if (is_set(mob, "swallow_overflow")) return "吞下溢出伤害";
    if (above_zero(mob, "block_every")) return format_int("每第 %lld 段免疫", whole(mob, "block_every"));
    if (above_zero(mob, "aoe_reduce")) return format_int("范围减伤 %lld%%", whole(mob, "aoe_reduce"));
    if (above_zero(mob, "single_reduce")) return format_int("单体减伤 %lld%%", whole(mob, "single_reduce"));
    // Reached by a periodic monster when the codex set is incomplete, or when its phase-two cycle
    // is 0 or less, provided that no rule in between matched.
    if (above_zero(mob, "periodic_cycle")) return "周期性提高转动成本";
    if (is_set(mob, "link_reduce")) return "同步场 · 双方减伤";
    if (above_zero(mob, "heal_on_death")) return format_int("掉落血包 +%lld", whole(mob, "heal_on_death"));
    return "无被动";
}

// The id is checked against the table before its row is read. An unknown id and a row with neither
// texture nor asset both give "", which sends the card to the fallback picture. An asset of
// "fungus/29.png" becomes "assets/monsters/fungus/29.png".
std::string monster_texture_path(std::string_view monster_id) {
    if (monster_id.empty() || !ContentDB::has_monster(monster_id)) return {};
    const engine::Record& row = ContentDB::monster_row(monster_id);
    const std::string texture = engine::get_text(row, "texture");
    if (!texture.empty()) return texture;
    const std::string asset = engine::get_text(row, "asset");
    return asset.empty() ? std::string() : "assets/monsters/" + asset;
}

// The text is worked out when the card is built, so a countdown moves on only with the next
// _refresh_monsters.
std::string BattlePage::_ability_text(const MonsterRecord& mob) const {
    return monster_ability_text(mob, main_.model->stage_spin_count, main_._codex_has_set("sewer_watch"));
}

// Rebuilds the whole row from the model. Position i in monster_cards must match position i in
// model.monsters, because the shield methods and the press handler address monsters by that index.
void BattlePage::_refresh_monsters() {
    if (!monster_row) return;
    monster_row->free_children();
    monster_cards.clear();
    Main& m = main_;
    const BattleModel& model = *m.model;
    for (std::size_t i = 0; i < model.monsters.size(); ++i) {
        const MonsterRecord& mob = model.monsters[i];
        const auto index = std::int64_t(i);
        if (!engine::get_bool(mob, "alive", true)) {
            auto* placeholder = monster_row->add_child(std::make_unique<engine::Control>("DefeatedMonster"));
            placeholder->set_mouse_filter(engine::MouseFilter::Ignore);
            placeholder->hide();
            monster_cards.push_back(placeholder);
            continue;
        }
        auto* card = monster_row->add_child(std::make_unique<engine::Button>("", "MonsterCard"));
        for (const char* state : {"normal", "hover", "pressed", "disabled", "focus"}) {
            card->set_style(state, std::make_shared<engine::StyleBoxEmpty>());
        }
        card->set_focus_mode(engine::FocusMode::None);
        card->set_custom_minimum_size({CARD_WIDTH, CARD_HEIGHT});
        auto* content = card->add_child(std::make_unique<engine::VBox>("Content"));
        // The content box and everything in it ignore the mouse, so that a press lands on the card
        // button and not on a label or picture above it.
        content->set_mouse_filter(engine::MouseFilter::Ignore);
        content->set_anchors_and_offsets_preset(engine::LayoutPreset::FullRect);
        content->set_separation(2);

        // The label is added even when its text is empty and keeps a minimum height of 20, so the
        // pictures line up whether or not a card is the target.
        auto mark = StyleHelpers::_label(index == model.selected_target ? std::string(TARGET_MARK) : std::string(), 12,
                                         Color::hex("#ffe36e"));
        mark->set_name("TargetMark");
        mark->set_h_align(engine::HAlign::Center);
        mark->set_custom_minimum_size({0, 20});
        mark->set_mouse_filter(engine::MouseFilter::Ignore);
        content->add_child(std::move(mark));

        std::string path = monster_texture_path(engine::get_text(mob, "id"));
        engine::TextureRef picture = path.empty() ? nullptr : textures_.try_load(path);
        // Catches both an empty path and a file that did not load. The counter rises at each
        // rebuild of the row, so one monster lacking a picture is counted again on every refresh.
        if (!picture) {
            const std::string id = engine::get_text(mob, "id");
            std::cerr << "[OrvaneMini] Monster texture failed to load: " << path << " (" << (id.empty() ? "unknown" : id)
                      << ")\n";
            ++monster_texture_failures;
            picture = textures_.load(MONSTER_FALLBACK_TEXTURE);
        }
        auto* image = content->add_child(std::make_unique<engine::TextureRect>(engine::TextureRegion(picture), "MonsterImage"));
        image->set_stretch_mode(engine::StretchMode::KeepAspectCentered);
        image->set_texture_filter(engine::TextureFilter::Nearest);
        image->set_custom_minimum_size({0, 142});
        image->set_mouse_filter(engine::MouseFilter::Ignore);
        // The size is known only after layout, hence the pivot follows each resize. An image of
        // 196 by 142 gets the pivot (98, 142), the middle of its bottom edge, so the breathing
        // scales up from the feet.
        image->resized.connect(*image, [image] { image->set_pivot({image->size().x * 0.5f, image->size().y}); });
        _start_monster_breath(*image, index);

        auto name = StyleHelpers::_label(engine::get_text(mob, "name"), 14, Color::hex("#fff1c8"));
        name->set_name("Name");
        name->set_h_align(engine::HAlign::Center);
        name->set_mouse_filter(engine::MouseFilter::Ignore);
        content->add_child(std::move(name));

        const std::int64_t hp = engine::get_int(mob, "hp"), max_hp = engine::get_int(mob, "max_hp");
        auto* bar = content->add_child(std::make_unique<engine::ProgressBar>("HPBar"));
        bar->set_show_percentage(false);
        bar->set_custom_minimum_size({0, 12});
        bar->set_background_style(styles_._monster_bar_style("assets/ui/pixel/monster_bar_round_fill.png",
                                                             Color::hex("#332b31"), Color::white()));
        bar->set_fill_style(styles_._monster_bar_style("assets/ui/pixel/monster_bar_round_fill.png", Color::white(),
                                                       Color::white()));
        // The maximum is held at 1 or more so that the bar keeps a usable range when max_hp is 0
        // or absent. The text below still prints the raw values.
        bar->set_max_value(double(std::max<std::int64_t>(1, max_hp)));
        bar->set_value(double(hp));
        bar->set_mouse_filter(engine::MouseFilter::Ignore);

        char hp_text[64];
        std::snprintf(hp_text, sizeof hp_text, "%lld/%lld", static_cast<long long>(hp), static_cast<long long>(max_hp));
        auto hp_label = StyleHelpers::_label(hp_text, 12, Color::white());
        hp_label->set_name("HPText");
        hp_label->set_h_align(engine::HAlign::Center);
        hp_label->set_mouse_filter(engine::MouseFilter::Ignore);
        content->add_child(std::move(hp_label));

        const std::string ability = _ability_text(mob);
        // "无被动" must match the last return of monster_ability_text exactly; if one is reworded
        // alone, the card starts to print it instead of staying blank.
        auto ability_label = StyleHelpers::_label(ability == "无被动" ? std::string() : ability, 11, Color::hex("#9fe3d2"));
        ability_label->set_name("AbilityText");
        ability_label->set_h_align(engine::HAlign::Center);
        ability_label->set_mouse_filter(engine::MouseFilter::Ignore);
        content->add_child(std::move(ability_label));

        const std::int64_t shield = std::max<std::int64_t>(0, engine::get_int(mob, "shield"));
        auto shield_label = StyleHelpers::_label(shield_text(shield), 12, Color::hex("#8fd3ff"));
        shield_label->set_name("ShieldText");
        shield_label->set_h_align(engine::HAlign::Center);
        shield_label->set_mouse_filter(engine::MouseFilter::Ignore);
        content->add_child(std::move(shield_label));

        // These hold what the card displays, apart from the model. _consume_monster_shield_display
        // subtracts from display_shield, so it must start equal to the label's number.
        card->set_meta("display_hp", double(hp));
        card->set_meta("display_shield", shield);
        // The handler captures the index and not the card, since a press rebuilds the row and
        // discards the card it came from.
        card->pressed.connect(m, [this, index] { _on_monster_pressed(index); });
        monster_cards.push_back(card);
    }
}

void BattlePage::_start_monster_breath(engine::TextureRect& image, std::int64_t index) {
    if (!main_.tree()) return;
    engine::NodeRef<engine::TextureRect> ref(&image);
    // Gives 0.92, 1.03 and 1.14 seconds for indexes 0, 1 and 2, then 0.92 again for 3, so
    // neighbouring monsters drift out of step.
    const double d = 0.92 + double(index % 3) * 0.11;
    // The row may be rebuilt before the deferred call runs. It therefore holds a NodeRef and
    // checks again that the picture and the tree still exist before creating the tween.
    main_.tree()->call_deferred(image, [this, ref, d] {
        engine::TextureRect* picture = ref.get();
        if (!picture || picture->is_queued_for_deletion() || !main_.tree()) return;
        auto tween = main_.tree()->create_tween(*picture);
        tween->set_loops(0);
        // First slightly wider and flatter, then narrower and taller. Each half lasts d, so a full
        // breath at index 0 takes 1.84 seconds.
        tween->scale(*picture, {1.018f, 0.975f}, d).eased(engine::Trans::Sine, engine::Ease::InOut);
        tween->scale(*picture, {0.985f, 1.025f}, d).eased(engine::Trans::Sine, engine::Ease::InOut);
    });
}

// Changes the label and the stored number but not the model; the next _refresh_monsters overwrites
// both with the model's shield. A defeated monster's node has no "Content/ShieldText", so the call
// ends there without effect.
void BattlePage::_set_monster_shield_display(std::int64_t target, std::int64_t value) {
    if (target < 0 || std::size_t(target) >= monster_cards.size()) return;
    engine::Control* card = monster_cards[std::size_t(target)].get();
    if (!card) return;
    auto* text = card->get<engine::Label>("Content/ShieldText");
    if (!text) return;
    const std::int64_t shown = std::max<std::int64_t>(0, value);
    card->set_meta("display_shield", shown);
    text->set_text(shield_text(shown));
}

// Takes a hit off the shield as displayed. With 5 shown and an amount of 8, the result of -3 is
// clamped to 0 and the label goes blank. Amounts of 0 or less are ignored, so a negative one
// cannot raise the shield.
void BattlePage::_consume_monster_shield_display(std::int64_t target, std::int64_t amount) {
    if (target < 0 || std::size_t(target) >= monster_cards.size() || amount <= 0) return;
    engine::Control* card = monster_cards[std::size_t(target)].get();
    if (!card) return;
    _set_monster_shield_display(target, card->meta_int("display_shield", 0) - amount);
}

// Presses are dropped while the game is busy or an overlay is open. The target is selected before
// the refresh, so that the rebuilt cards carry the mark in its new place when the detail opens.
void BattlePage::_on_monster_pressed(std::int64_t index) {
    Main& m = main_;
    if (m.busy || m.overlay_open()) return;
    m.model->select_target(index);
    _refresh_monsters();
    m._show_monster_detail(index);
}

}  // namespace orvane
