/*
 * Shows one-time tutorial cards over the battle page and records which ones the player has
 * confirmed. _maybe_show_tutorial is the gate: it checks the state of the root screen, picks the
 * step that is due and finds the control it points at, then _show_tutorial builds the shade,
 * pointer and card in the root's tutorial layer. The children of that layer are the record of
 * whether a card is up, and its mouse filter decides whether the game below gets touches.
 * Confirming stores the step, saves and clears the layer. A step whose target is not ready is left
 * unseen, so a later call can try again.
 */
#include "scripts/main/tutorial.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/scene/scene_tree.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/margin_container.hpp"
#include "engine/ui/panel_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/main.hpp"

namespace orvane {

namespace {

using engine::Color;

const Color SHADE = Color(0.01f, 0.02f, 0.035f, Tutorial::SHADE_ALPHA);
const Color PANEL_TINT = Color(0.32f, 0.38f, 0.42f);
const Color YELLOW = Color::hex("#ffe36e");
const Color CREAM = Color::hex("#fff1c8");

}  // namespace

// The numbers carry meaning: 1 to 5 are matched directly against the stage number, 6 is the
// resonance step, and the same values are stored as seen. Changing one would shift when a card
// appears and which stored entries apply to it. The last field is the monster's "id" and is used
// by MonsterCard steps alone.
const std::array<TutorialStep, 6> Tutorial::STEPS = {{
    {1, "生命驱动", "每次转动消耗生命，按钮会提前显示消耗数。\n本轮获得血包可以从 0 点救回。",
     TutorialTarget::SpinButton, ""},
    {2, "先选血包目标", "点击药囊菌切换首目标。\n击败它恢复 8 点生命。", TutorialTarget::MonsterCard,
     "medicine_fungus"},
    {3, "利用伤害溢出", "单体伤害超过当前目标生命时，\n多出的伤害会继续攻击右侧怪物。",
     TutorialTarget::MonsterCard, "crawler_fungus"},
    {4, "先处理加费敌人", "孢子菌存活时，转动消耗数 +1。\n按钮已经显示增加后的消耗数。",
     TutorialTarget::MonsterCard, "spore_fungus"},
    {5, "选择挂件路线", "每个 Boss 后三选一，固定的 A+B 会合成强化。\n挂件最多装备 5 件。",
     TutorialTarget::CharmChoice, ""},
    {6, "共鸣选择已开放",
     "已自动勾选裂刃；每次转动都会包含所选图案。\n三到五格依次强化专属连锁，攒满后触发最终爆发。",
     TutorialTarget::ResonanceStrip, ""},
}};

// Searches by the number field, not by array position, and returns null for a number outside the
// table.
const TutorialStep* Tutorial::step(int number) {
    for (const TutorialStep& entry : STEPS) {
        if (entry.number == number) return &entry;
    }
    return nullptr;
}

Tutorial::Tutorial(Main& main) : main_(main) {}

// No separate flag is kept: a layer with children means a card is up, so nothing else should be
// put in that layer. A missing layer counts as no card.
bool Tutorial::card_shown() const { return main_.tutorial_layer && main_.tutorial_layer->child_count() > 0; }

bool Tutorial::seen(int step) const {
    const auto& steps = main_.tutorial_seen_steps;
    return std::find(steps.begin(), steps.end(), std::int64_t(step)) != steps.end();
}

// Meant to be called again and again: each failed check just returns and marks nothing, so the
// step stays due.
void Tutorial::_maybe_show_tutorial() {
    Main& m = main_;
    // The model and the battle page are dereferenced further down without another check, here and
    // in _stage_target.
    if (!m.persistence_enabled || !m.tutorial_layer || !m.model || !m.battle_page) return;
    if (card_shown() || m.active_scene != "battle" || m.busy) return;
    if (m.purification && m.purification->action_active) return;

    // Resonance goes first, and while it is due no stage step is tried: the stage step follows
    // at a later refresh, once this one is confirmed.
    if (!seen(6) && m.model->resonance_points() >= BattleModel::RESONANCE_TUNE_POINTS) {
        engine::Control* strip = m.battle_page->resonance_strip.get();
        // Returns without trying a stage step even when the strip cannot be shown yet, which keeps
        // the resonance card ahead of it.
        if (m.overlay_open() || !strip || !strip->is_visible_in_tree()) return;
        _show_tutorial(6, *strip);
        return;
    }

    const std::int64_t stage = m.model->stage_number;
    // Stages outside 1 to 5 have no step of their own; stage 3, for instance, leads to step 3. The
    // range is checked before the cast, so narrowing to int cannot lose anything.
    if (stage < 1 || stage > 5 || seen(int(stage))) return;
    const TutorialStep* due = step(int(stage));
    engine::Control* target = due ? _stage_target(*due) : nullptr;
    if (!target || !target->is_visible_in_tree()) return;
    _show_tutorial(due->number, *target);
}

// Returns null whenever the target cannot be pointed at yet, which the caller treats as "not now".
// The order of the monsters and of their cards must match, since the index found in one is used in
// the other.
engine::Control* Tutorial::_stage_target(const TutorialStep& step) const {
    Main& m = main_;
    switch (step.target) {
        case TutorialTarget::SpinButton:
            return m.overlay_open() ? nullptr : m.battle_page->spin_button.get();
        case TutorialTarget::MonsterCard: {
            if (m.overlay_open()) return nullptr;
            const auto& monsters = m.model->monsters;
            const auto& cards = m.battle_page->monster_cards;
            for (std::size_t i = 0; i < monsters.size(); ++i) {
                // The first monster with the id wins, so with two of a kind the pointer goes to
                // the earlier one.
                if (engine::get_text(monsters[i], "id") != step.monster_id) continue;
                // Card i is monster i's (a hidden placeholder when it is dead).
                return i < cards.size() ? cards[i].get() : nullptr;
            }
            return nullptr;
        }
        case TutorialTarget::CharmChoice:
            // The reverse of the other targets: the choice lives in the overlay, so this step
            // needs the overlay open.
            if (!m.model->awaiting_charm || !m.overlay_open()) return nullptr;
            return m.overlay_layer->find<engine::Control>("CharmChoice0");
        case TutorialTarget::ResonanceStrip:
            return nullptr;  // chosen ahead of the stage steps
    }
    return nullptr;
}

// Clears, lays out, measures, builds and then animates, in that order. The target's rectangle is
// read once, so the pointer does not follow a target that moves later.
void Tutorial::_show_tutorial(int step_number, engine::Control& target) {
    Main& m = main_;
    const TutorialStep* shown = step(step_number);
    if (!shown || !m.tutorial_layer || !m.battle_page) return;
    // Removes any earlier card and stops its pointer tween, so two cards never share the layer.
    _clear_card();
    engine::SceneTree* tree = m.tree();
    // The check runs before the frame's layout and right after the cards were rebuilt: lay out
    // now so that the target's rectangle is where it will be drawn.
    if (tree) tree->update_layout();
    const engine::Rect2 area = target.global_rect();
    const engine::Vec2 centre = area.center();

    engine::Control& layer = *m.tutorial_layer;
    // From here the layer holds back touches meant for the battle; _clear_card sets it back to
    // Ignore.
    layer.set_mouse_filter(engine::MouseFilter::Stop);

    auto* shade = layer.add_child(std::make_unique<engine::ColorRect>(SHADE, "TutorialShade"));
    shade->set_rect(engine::Rect2(0, 0, Main::VIEW_WIDTH, Main::VIEW_HEIGHT));

    auto pointer_image =
        std::make_unique<engine::TextureRect>(engine::TextureRegion(m.battle_page->styles().textures().load(TUTORIAL_POINTER_PATH)),
                                              "TutorialPointer");
    auto* pointer = layer.add_child(std::move(pointer_image));
    pointer->set_stretch_mode(engine::StretchMode::Scale);
    pointer->set_texture_filter(engine::TextureFilter::Nearest);
    pointer->set_mouse_filter(engine::MouseFilter::Ignore);
    // The clamp keeps the pointer in its allowed band for targets near the top or bottom. The
    // result is kept because the bobbing below starts from it and returns to it.
    const float pointer_y = std::clamp(area.position.y - POINTER_LIFT, POINTER_MIN_Y, POINTER_MAX_Y);
    pointer->set_rect(engine::Rect2(std::clamp(centre.x - POINTER_WIDTH * 0.5f, POINTER_MIN_X, POINTER_MAX_X),
                                    pointer_y, POINTER_WIDTH, POINTER_HEIGHT));

    // The card sits in the other half of the view from its target.
    auto* card = layer.add_child(std::make_unique<engine::PanelContainer>("TutorialPanel"));
    // The builder returns a fresh box, so these wider margins affect this card alone; 26 / 26
    // replaces its uneven 10 / 18 and lets the column sit in the true middle.
    auto style = m.battle_page->styles()._pixel_panel_style(PANEL_TINT);
    style->set_content_margin(engine::SIDE_LEFT, 18);
    style->set_content_margin(engine::SIDE_RIGHT, 18);
    style->set_content_margin(engine::SIDE_TOP, 26);
    style->set_content_margin(engine::SIDE_BOTTOM, 26);
    card->set_panel_style(style);
    card->set_rect(engine::Rect2(CARD_X, centre.y < LOWER_AREA_Y ? CARD_LOW_Y : CARD_HIGH_Y, CARD_WIDTH, CARD_HEIGHT));
    auto* column = card->add_child(std::make_unique<engine::VBox>("TutorialColumn"));
    column->set_alignment(engine::BoxAlignment::Center);
    column->set_separation(22);

    auto title = StyleHelpers::_label(std::string(shown->title), 26, YELLOW);
    title->set_name("TutorialTitle");
    title->set_h_align(engine::HAlign::Center);
    column->add_child(std::move(title));

    auto* margin = column->add_child(std::make_unique<engine::MarginContainer>("TutorialBodyMargin"));
    margin->set_margins(BODY_SIDE_MARGIN, 0, BODY_SIDE_MARGIN, 0);
    auto body = StyleHelpers::_label(std::string(shown->body), 17, CREAM);
    body->set_name("TutorialBody");
    body->set_h_align(engine::HAlign::Center);
    body->set_line_spacing(10);
    margin->add_child(std::move(body));

    auto confirm = std::make_unique<engine::Button>("知道了", "TutorialConfirm");
    m.battle_page->styles()._style_button(*confirm, Color::white(), Color::white(), 20);
    confirm->set_custom_minimum_size({240, 64});
    confirm->set_h_size_flags(engine::SIZE_SHRINK_CENTER);
    // The step number is captured by value, so the button confirms the step it was built for even
    // if the stage has changed since.
    confirm->pressed.connect(m, [this, step_number] { _dismiss_tutorial(step_number); });
    column->add_child(std::move(confirm));

    m._play_sfx("tutorial_ping");

    // Without a tree there are no tweens: the card stays at full size and opacity, and the pointer
    // stands still.
    if (!tree) return;
    // The card grows about its centre with a slight overshoot while it fades in.
    card->set_pivot({CARD_WIDTH * 0.5f, CARD_HEIGHT * 0.5f});
    // The small, transparent start is set below the tree check on purpose; set earlier, a card
    // without tweens would stay invisible.
    card->set_scale({CARD_START_SCALE, CARD_START_SCALE});
    card->set_modulate(Color(1, 1, 1, 0));
    auto grow = tree->create_tween(*card);
    grow->scale(*card, {1.0f, 1.0f}, CARD_GROW_SECONDS).eased(engine::Trans::Back, engine::Ease::Out);
    grow->parallel();
    grow->alpha(*card, 1.0f, CARD_FADE_SECONDS).set_trans(engine::Trans::Linear);

    // Held in a member, unlike the grow tween, so that it can be killed when the card goes. The
    // two moves go up by POINTER_BOB and back to pointer_y, so each round ends where it began.
    tutorial_tween = tree->create_tween(*pointer);
    tutorial_tween->set_loops(0);
    tutorial_tween->position_y(*pointer, pointer_y - POINTER_BOB, POINTER_BOB_SECONDS)
        .eased(engine::Trans::Sine, engine::Ease::InOut);
    tutorial_tween->position_y(*pointer, pointer_y, POINTER_BOB_SECONDS).eased(engine::Trans::Sine, engine::Ease::InOut);
}

// This is where a step becomes seen. A card removed through _clear_card alone stays unseen and may
// appear again.
void Tutorial::_dismiss_tutorial(int step_number) {
    Main& m = main_;
    if (tutorial_tween) tutorial_tween->kill();
    tutorial_tween.reset();
    // The check keeps the list free of duplicates. The entry is added before the save, so the
    // saved progress includes it.
    if (!seen(step_number)) m.tutorial_seen_steps.push_back(step_number);
    m._save_progress();
    m._play_sfx("ui_confirm");
    _clear_card();
}

// The tween is killed before the children are freed, because it moves the pointer that is one of
// them. It is dropped even when there is no layer. Calling this with no card up is harmless.
void Tutorial::_clear_card() {
    if (tutorial_tween) tutorial_tween->kill();
    tutorial_tween.reset();
    if (!main_.tutorial_layer) return;
    main_.tutorial_layer->free_children();
    main_.tutorial_layer->set_mouse_filter(engine::MouseFilter::Ignore);
}

}  // namespace orvane
