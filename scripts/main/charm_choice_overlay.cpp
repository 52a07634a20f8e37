/*
 * Lets the player take one of the charms the battle model offers, in one step or two. Pressing an
 * offer hands its index to the model at once, unless the slots are full and the offer is no
 * evolution. In that case the index waits in pending_charm_choice while a second panel asks which
 * held charm to replace, or whether to discard the new one. Both routes end alike: the overlay is
 * cleared, the model applies the choice, and the whole page is refreshed.
 */
#include "scripts/main/charm_choice_overlay.hpp"

#include <memory>
#include <string>
#include <utility>

#include "engine/scene/scene_tree.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/center_container.hpp"
#include "engine/ui/color_rect.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel_container.hpp"
#include "scripts/content_db.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/main.hpp"
#include "scripts/main/overlay_panel.hpp"

namespace orvane {

namespace {

using engine::Color;

const Color CREAM = Color::hex("#fff1c8");
const Color YELLOW = Color::hex("#ffe36e");
const Color MUTED_BLUE = Color::hex("#8fb0c8");
const Color PALE = Color::hex("#d0d6b3");
// The discard button: a dark plum over the teal base, set apart from the slot cards.
const Color DISCARD_FILL = Color(1.45f, 0.42f, 0.62f);
constexpr float PANEL_WIDTH = 620.0f;
constexpr float TEXT_WIDTH = 540.0f;
// The two heights fall on either side of the 150 at which a charm button adds its description and
// recipe: offers show them, the slot cards do not.
constexpr int FULL_CARD_HEIGHT = 175;
constexpr int COMPACT_CARD_HEIGHT = 105;

// Rejects negative indexes, including the -1 that marks no pending choice, and every index when
// the list is empty.
bool index_in(std::int64_t index, std::size_t size) { return index >= 0 && std::size_t(index) < size; }

}  // namespace

CharmChoiceOverlay::CharmChoiceOverlay(Main& main) : main_(main) {}

// Returns while another overlay is open, so it never stacks a second panel on top.
void CharmChoiceOverlay::_show_charm_choice() {
    Main& m = main_;
    if (!m.model || !m.battle_page || !m.overlay_layer || m.overlay_open()) return;
    const std::vector<CharmRecord>& choices = m.model->charm_choices;
    bool evolution = false;
    // A single evolved offer is enough to switch the title and subtitle for the whole panel, even
    // if the other offers are ordinary.
    for (const CharmRecord& charm : choices) evolution = evolution || charm.tier == "evolved";

    engine::VBox& column = open_overlay_panel(m, "CharmChoiceOverlay", {PANEL_WIDTH, 14});
    add_overlay_text(column, "CharmChoiceTitle", evolution ? "选择挂件或合成" : "选择一个挂件", 26, CREAM);
    add_overlay_text(column, "CharmChoiceSubtitle",
             evolution ? "配方已完成 · 合成会消耗两件原料" : "收集固定搭配 · 下次 Boss 可合成强化", 15,
             evolution ? YELLOW : MUTED_BLUE, TEXT_WIDTH);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        auto card = m.battle_page->_make_charm_reward_button(choices[i], {}, FULL_CARD_HEIGHT);
        card->set_name("CharmChoice" + std::to_string(i));
        const auto index = std::int64_t(i);
        // Only the position is captured; _choose_charm checks it against the model's list as it
        // stands at the press.
        card->pressed.connect(m, [this, index] { _choose_charm(index); });
        column.add_child(std::move(card));
    }

    // After the current input event, so that the tutorial finds the cards laid out by name.
    if (engine::SceneTree* tree = m.tree()) {
        tree->call_deferred(m, [&m] { m._maybe_show_tutorial(); });
    } else {
        m._maybe_show_tutorial();
    }
}

void CharmChoiceOverlay::_choose_charm(std::int64_t index) {
    Main& m = main_;
    if (!m.model || !index_in(index, m.model->charm_choices.size())) return;
    // An evolution skips the slot question even with MAX_CHARMS held, as it uses up two held
    // charms. Any other offer then needs a slot to go into.
    if (m.model->charms.size() >= BattleModel::MAX_CHARMS && !m.model->choice_is_evolution(index)) {
        pending_charm_choice = index;
        _show_replace_choice();
        return;
    }
    // The overlay has to go before the refresh, because _show_charm_choice does nothing while one
    // is open.
    m._clear_overlay();
    // A refused evolution leaves the choice open; the refresh shows it again.
    m.model->choose_charm(index);
    m._refresh_all();
}

// Replaces the choice panel, so it clears the overlay instead of returning when one is open. The
// checks come first: a bad pending index leaves the current panel standing.
void CharmChoiceOverlay::_show_replace_choice() {
    Main& m = main_;
    if (!m.model || !m.battle_page || !m.overlay_layer) return;
    if (!index_in(pending_charm_choice, m.model->charm_choices.size())) return;
    m._clear_overlay();
    const CharmRecord& waiting = m.model->charm_choices[std::size_t(pending_charm_choice)];

    engine::VBox& column = open_overlay_panel(m, "CharmReplaceOverlay", {PANEL_WIDTH, 14});
    add_overlay_text(column, "CharmReplaceTitle", "挂件槽已满", 26, CREAM);
    add_overlay_text(column, "CharmReplaceSubtitle", "选择一个槽位替换为「" + waiting.name + "」，或放弃新挂件", 15, PALE,
             TEXT_WIDTH);
    const std::vector<std::string>& held = m.model->charms;
    for (std::size_t i = 0; i < held.size(); ++i) {
        CharmRecord charm = ContentDB::charm_by_id(held[i]);
        // A charm the table no longer holds: its id as the name (the card art falls back to
        // the blade shard), and the slot can still be replaced.
        if (charm.empty()) charm = CharmRecord{held[i], held[i], "base", ""};
        // The caption counts from 1 while the handler passes the index from 0: the card "替换槽位 1"
        // replaces slot 0.
        auto card = m.battle_page->_make_charm_reward_button(charm, "替换槽位 " + std::to_string(i + 1),
                                                             COMPACT_CARD_HEIGHT);
        card->set_name("CharmReplace" + std::to_string(i));
        const auto slot = std::int64_t(i);
        card->pressed.connect(m, [this, slot] { _finish_charm_replace(slot); });
        column.add_child(std::move(card));
    }

    auto* gap = column.make_child<engine::Control>("CharmDiscardGap");
    gap->set_custom_minimum_size({0, 6});
    gap->set_mouse_filter(engine::MouseFilter::Ignore);
    auto* discard = column.make_child<engine::Button>("放弃新挂件", "CharmDiscard");
    m.battle_page->styles()._style_button(*discard, DISCARD_FILL, DISCARD_FILL, 18);
    discard->pressed.connect(m, [this] { _finish_charm_replace(-1); });
}

// slot is a position in the held charms, or -1 from the discard button. Discarding also goes
// through choose_charm, so the model is told of it too.
void CharmChoiceOverlay::_finish_charm_replace(std::int64_t slot) {
    Main& m = main_;
    if (!m.model) return;
    m._clear_overlay();
    m.model->choose_charm(pending_charm_choice, slot);
    // Reset only after the model has read it. From here _show_replace_choice returns early until
    // _choose_charm stores a new index.
    pending_charm_choice = -1;
    m._refresh_all();
}

}  // namespace orvane
