// The level-up overlay and the charm choice, headless: the model is staged directly and the
// page's full refresh opens the due overlay; decisions go through the real pick path.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle_screen_fixture.hpp"
#include "engine/core/record.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/style_box_texture.hpp"
#include "engine/ui/texture_rect.hpp"
#include "scripts/content_db.hpp"
#include "scripts/dialog_theme.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/charm_choice_overlay.hpp"
#include "scripts/main/level_up_overlay.hpp"

namespace battle_screen_test {
namespace {

using orvane::BattleModel;
using orvane::CharmRecord;
namespace ContentDB = orvane::ContentDB;

// The texts of every label below `node`, in tree order.
std::vector<std::string> label_texts(const engine::Node& node) {
    std::vector<std::string> texts;
    node.for_each<engine::Label>([&](engine::Label& label) { texts.push_back(label.text()); });
    return texts;
}

// The ids of the first base charms of the table, skipping `except`.
std::vector<std::string> base_ids(std::size_t count, const std::vector<std::string>& except = {}) {
    // Takes charms in table order and stops at count, or earlier if the table runs out. The order
    // is fixed, so a shorter result is a prefix of a longer one: base_ids(6).back() is a charm
    // that base_ids(5) does not hold, which is how the tests pick a new offer.
    std::vector<std::string> ids;
    for (const CharmRecord& charm : ContentDB::base_charms()) {
        if (ids.size() == count) break;
        bool skipped = false;
        for (const std::string& id : except) skipped = skipped || id == charm.id;
        if (!skipped) ids.push_back(charm.id);
    }
    return ids;
}

// There is no SetUp: each test boots its own screen, and the table tests boot once per row.
// Staging writes the model's fields directly and leaves it to the refresh to notice what is due,
// so no battle has to be played to reach a decision.
class Decisions : public BattleScreen {
protected:
    // Level-ups pending at the given icon levels (the others at 1), opened by the refresh.
    void stage_level_ups(std::int64_t pending, const std::map<std::string, std::int64_t>& levels = {}) {
        // Puts every icon back to 1 before the listed ones are raised, so the levels in a test's
        // table are the complete state.
        for (auto& [icon, level] : main->model->icon_levels) level = 1;
        for (const auto& [icon, level] : levels) main->model->icon_levels[icon] = level;
        main->model->pending_level_ups = pending;
        // Opens the overlay as the page would. If something else is already on the overlay layer,
        // or nothing is pending, it stays closed.
        main->_refresh_all();
    }
    // The charm choice after the boss of stage 5, holding `held` and offering `offers`.
    void stage_charm_choice(const std::vector<std::string>& held, const std::vector<std::string>& offers) {
        BattleModel& model = *main->model;
        // The stage has to be known beforehand, as the tests check that a finished choice moves
        // the run on to stage 6.
        model.stage_number = 5;
        model.charms = held;
        model.awaiting_charm = true;
        model.charm_choices.clear();
        // The model holds carried charms as ids but the offered ones as full records, hence the
        // lookup for each offer.
        for (const std::string& id : offers) model.charm_choices.push_back(ContentDB::charm_by_id(id));
        main->_refresh_all();
    }
    std::string text_of(std::string_view name) {
        // A missing label is reported without ending the test, and the empty text returned then
        // fails the comparison too.
        auto* label = node<engine::Label>(name);
        EXPECT_TRUE(label) << name;
        return label ? label->text() : std::string();
    }
    // The texts of a preview row: two cells, then current value, arrow, next value.
    std::vector<std::string> row(std::string_view name) {
        engine::Node* found = node(name);
        EXPECT_TRUE(found) << name;
        return found ? label_texts(*found) : std::vector<std::string>{};
    }
    // The name and level line under an icon button's image.
    std::string caption(std::string_view icon) {
        auto* button = node<engine::Button>("UpgradeChoice_" + std::string(icon));
        auto* label = button ? button->get<engine::Label>("Content/Caption") : nullptr;
        EXPECT_TRUE(label) << icon;
        return label ? label->text() : std::string();
    }
    // Whether the icon button wears the selected card.
    bool selected(std::string_view icon) {
        // Also false when the button does not exist, so a check that an icon is not selected says
        // nothing about the button being there.
        auto* button = node<engine::Button>("UpgradeChoice_" + std::string(icon));
        if (!button) return false;
        auto* style = dynamic_cast<engine::StyleBoxTexture*>(button->style_override("normal").get());
        // Compares loaded textures and not paths, so it relies on load() giving the same texture
        // for the same path each time.
        return style && style->texture().texture == harness->textures().load(orvane::dialog_theme::CARD_SELECTED);
    }
};

// The two subclasses add nothing. They let the level-up and the charm tests share the helpers and
// still report as separate suites.
class LevelUp : public Decisions {};
class CharmChoice : public Decisions {};

// --- Level-up ----------------------------------------------------------------------------------

TEST_F(LevelUp, CountsPendingLevelUpsAndReopensOnTheRaisedIcon) {
    orvane::Main& m = boot();
    // Needed for the subtitle only, which names the level reached; the number of choices comes
    // from pending_level_ups.
    m.model->player_level = 3;
    stage_level_ups(2);
    ASSERT_TRUE(node("LevelUpDialog"));
    // While the dialog is up the layer takes the taps, so none can reach the battle page beneath
    // it.
    EXPECT_EQ(m.overlay_layer->mouse_filter(), engine::MouseFilter::Stop);
    // The second line counts the level-ups still waiting. It is there with two pending and gone
    // with the last one, as the check after the confirmation shows.
    EXPECT_EQ(text_of("LevelUpSubtitle"), "诺伊升至 LV3 · 选择一个转轮图案强化\n（还有 2 次）");
    EXPECT_EQ(count_of("ui_confirm"), 0u) << "opening plays no sound";
    EXPECT_TRUE(selected("blade"));
    // Spinning is barred until the pending level-ups have been spent.
    EXPECT_FALSE(m.model->can_spin());

    // Choosing an icon only moves the selection and the preview. The model's level rises on the
    // confirmation below.
    ASSERT_TRUE(harness->press("UpgradeChoice_fire"));
    EXPECT_EQ(m.pending_upgrade_icon, "fire");
    EXPECT_EQ(count_of("ui_confirm"), 1u);
    EXPECT_TRUE(selected("fire"));
    EXPECT_FALSE(selected("blade"));
    EXPECT_EQ(node<engine::Button>("UpgradeConfirm")->text(), "确认强化「炽焰」");

    ASSERT_TRUE(harness->press("UpgradeConfirm"));
    // The refresh that opens the next level-up is deferred, so it needs a step to run.
    harness->step(1);
    EXPECT_EQ(m.model->icon_level("fire"), 2);
    EXPECT_EQ(m.model->pending_level_ups, 1);
    ASSERT_TRUE(node("LevelUpDialog")) << "the refresh opens the next level-up";
    EXPECT_EQ(text_of("LevelUpSubtitle"), "诺伊升至 LV3 · 选择一个转轮图案强化");
    // The choice is remembered across the reopening, so the same icon can be raised again without
    // picking it anew. Its preview now starts from the new level, 2 to 3.
    EXPECT_EQ(m.pending_upgrade_icon, "fire");
    EXPECT_TRUE(selected("fire"));
    EXPECT_EQ(text_of("UpgradeHeading"), "炽焰  LV2 → LV3");
    EXPECT_EQ(caption("fire"), "炽焰\nLV2");
}

TEST_F(LevelUp, ConfirmationRefreshesAfterTheInputEventAndNeedsAPendingLevelUp) {
    orvane::Main& m = boot();
    stage_level_ups(2);
    // Called directly and not by a press, so the state between the closing and the deferred
    // refresh can be looked at before any step runs. Blade is raised because it is the selection
    // on opening.
    m.level_up_overlay->_confirm_icon_upgrade();
    EXPECT_EQ(m.model->icon_level("blade"), 2);
    EXPECT_FALSE(m.overlay_open()) << "closed at once; the refresh is still to come";
    // The layer lets input through again as soon as the overlay is closed, without waiting for the
    // refresh.
    EXPECT_EQ(m.overlay_layer->mouse_filter(), engine::MouseFilter::Ignore);
    EXPECT_EQ(count_of("ui_confirm"), 1u);
    harness->step(1);
    EXPECT_TRUE(node("LevelUpDialog"));

    // The last one spent, the page returns to play.
    ASSERT_TRUE(harness->press("UpgradeConfirm"));
    harness->step(1);
    // Two level-ups were staged and both went to blade, 1 to 3. With none left the page may spin
    // again.
    EXPECT_EQ(m.model->icon_level("blade"), 3);
    EXPECT_FALSE(m.overlay_open());
    EXPECT_TRUE(m.model->can_spin());

    // With none pending a confirmation changes nothing; a closed preview builds nothing.
    const std::size_t sounds = count_of("ui_confirm");
    m.level_up_overlay->_confirm_icon_upgrade();
    m.level_up_overlay->_refresh_upgrade_preview();
    harness->step(1);
    EXPECT_EQ(m.model->icon_level("blade"), 3);
    EXPECT_EQ(count_of("ui_confirm"), sounds);
    EXPECT_FALSE(m.overlay_open());
}

TEST_F(LevelUp, OpeningIsRefusedWithoutALevelUpOrOverAnotherOverlay) {
    struct Case {
        const char* name;
        std::int64_t pending;
        bool other_overlay;
    };
    // The first two rows have nothing to spend, and a count below zero is treated like zero. The
    // last row has a level-up due but finds the layer occupied.
    const Case cases[] = {{"none pending", 0, false}, {"negative", -1, false}, {"over a modal", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orvane::Main& m = boot();
        if (c.other_overlay) m.overlay_layer->add_child(std::make_unique<engine::Control>("Modal"));
        stage_level_ups(c.pending);
        // Staging has already tried to open the dialog through the refresh. This asks for it
        // directly as well, so both ways in have to refuse.
        m._show_level_up();
        EXPECT_FALSE(node("LevelUpDialog"));
        // The count shows that the refused opening left nothing behind on the layer and that the
        // other overlay is still in place.
        EXPECT_EQ(m.overlay_layer->child_count(), c.other_overlay ? 1u : 0u);
    }
}

TEST_F(LevelUp, OpensOnTheRememberedIconUnlessItCannotRise) {
    struct Case {
        const char* remembered;
        std::map<std::string, std::int64_t> levels;
        const char* opens_on;
    };
    // At 6 an icon cannot rise. The first row keeps time, since blade being full does not concern
    // it. In the second the remembered fire is full and so is blade, so the search moves on to
    // frost. An unknown name falls back to the first icon that can rise, which is blade.
    const Case cases[] = {
        {"time", {{"blade", 6}}, "time"},
        {"fire", {{"blade", 6}, {"fire", 6}}, "frost"},
        {"bogus", {}, "blade"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remembered);
        orvane::Main& m = boot();
        m.pending_upgrade_icon = c.remembered;
        stage_level_ups(1, c.levels);
        EXPECT_EQ(m.pending_upgrade_icon, c.opens_on);
        EXPECT_TRUE(selected(c.opens_on));
        for (std::string_view icon : ContentDB::ICONS) {
            const std::string id(icon);
            // A full icon keeps its button, but the button is disabled and its caption reads MAX
            // instead of the level.
            const bool maxed = m.model->icon_level(icon) >= BattleModel::ICON_MAX_LEVEL;
            auto* button = node<engine::Button>("UpgradeChoice_" + id);
            ASSERT_TRUE(button) << id;
            EXPECT_EQ(button->is_disabled(), maxed) << id;
            EXPECT_EQ(caption(id),
                      std::string(ContentDB::icon_name(icon)) + "\n" +
                          (maxed ? std::string("MAX") : "LV" + std::to_string(m.model->icon_level(icon))));
        }
    }

    // A maxed icon cannot be chosen, by a tap or otherwise, and no sound plays.
    orvane::Main& m = boot();
    stage_level_ups(1, {{"blade", 6}});
    // The result is not asserted, since the button is disabled. What counts is that the selection
    // stays where it was.
    harness->press("UpgradeChoice_blade");
    // Goes past the button to the handler, which has to turn down a full icon and an unknown name
    // by itself.
    m.level_up_overlay->_select_upgrade_icon("blade");
    m.level_up_overlay->_select_upgrade_icon("bogus");
    // With blade full the dialog opened on fire, the next icon that can rise, and the three
    // attempts have not moved it.
    EXPECT_EQ(m.pending_upgrade_icon, "fire");
    EXPECT_EQ(count_of("ui_confirm"), 0u);
}

TEST_F(LevelUp, PreviewTableIsWorkedFromTheModel) {
    struct Case {
        const char* icon;
        std::int64_t level;
        const char* heading;
        const char* confirm;
        std::vector<std::vector<std::string>> rows;
    };
    // The totals in these rows grow in proportion to the level. One 时针 deals 36 at LV4, which is 9
    // a level, and so 45 at LV5; one 炽焰 deals 10 at LV2 and 15 at LV3. The attack count is a
    // single cell, with no value for the next level.
    const Case cases[] = {
        {"time", 4, "时针  LV4 → LV5", "确认强化「时针」",
         {{"1个时针", "单体3次", "36", "→", "45"},
          {"2个时针", "单体10次", "120", "→", "150"},
          {"3个时针", "单体21次", "252", "→", "315"}}},
        {"blade", 1, "裂刃  LV1 → LV2", "确认强化「裂刃」",
         {{"1个裂刃", "单体1次", "10", "→", "20"}, {"2个裂刃", "单体3次", "35", "→", "70"}, {"3个裂刃", "单体4次", "80", "→", "160"}}},
        {"fire", 2, "炽焰  LV2 → LV3", "确认强化「炽焰」",
         {{"1个炽焰", "全体1次", "10", "→", "15"}, {"2个炽焰", "全体3次", "36", "→", "54"}, {"3个炽焰", "全体4次", "70", "→", "105"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        orvane::Main& m = boot();
        stage_level_ups(1, {{c.icon, c.level}});
        // Blade is already selected when the dialog opens, so only the other icons need a tap.
        if (std::string(c.icon) != "blade") {
            ASSERT_TRUE(harness->press("UpgradeChoice_" + std::string(c.icon)));
        }
        EXPECT_EQ(text_of("UpgradeHeading"), c.heading);
        EXPECT_EQ(row("UpgradeHeader"), (std::vector<std::string>{"转轮图案", "攻击次数", "总伤害"}));
        // The table's lines are named from 1, by the number of matching icons, while the expected
        // rows are indexed from 0.
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(row("UpgradeDamage" + std::to_string(n)), c.rows[std::size_t(n - 1)]) << n;
        auto* confirm = node<engine::Button>("UpgradeConfirm");
        ASSERT_TRUE(confirm);
        EXPECT_EQ(confirm->text(), c.confirm);
        EXPECT_EQ(confirm->theme_font_size("font_size"), 18 + orvane::FONT_SIZE_BUMP);
        // The preview works out the next level without raising the icon in the model.
        EXPECT_EQ(m.model->icon_level(c.icon), c.level);
    }
}

TEST_F(LevelUp, PreviewIsReplacedAtOnceNotAtTheFrameEnd) {
    orvane::Main& m = boot();
    stage_level_ups(1);
    engine::NodeRef<engine::Node> before = node("UpgradeDetails");
    ASSERT_TRUE(before);
    m.level_up_overlay->_select_upgrade_icon("vortex");
    // No step has run since the call, so the table was freed directly and not queued for the end
    // of the frame.
    EXPECT_FALSE(before) << "the old table is freed within the call";
    // A single child means the old and the new table never stand in the box together, which would
    // also make lookups by name ambiguous.
    ASSERT_EQ(m.level_up_overlay->upgrade_preview_box->child_count(), 1u);
    EXPECT_EQ(text_of("UpgradeHeading"), "涡流  LV1 → LV2");
    EXPECT_EQ(row("UpgradeDamage3")[1], "全体24次");
}

TEST_F(LevelUp, HealNoteShowsTheHealTheModelGives) {
    struct Case {
        const char* name;
        std::int64_t debt;
        std::int64_t heal_pct;
        std::int64_t solidify;
        bool restored;  // read back into a fresh screen, whose model has not spun yet
        std::int64_t heal;
    };
    const Case cases[] = {
        {"plain", 0, 0, 0, false, 6},
        {"debt 5", 5, 0, 0, false, 3},
        {"heal stat at debt 2, restored", 2, 50, 0, true, 8},
        {"heal stat and solidify, restored", 0, 30, 20, true, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orvane::Main& m = boot();
        m.model->debt_level = c.debt;
        m.model->equipment_snapshot["heal_pct"] = c.heal_pct;
        // Set only when the row asks for it, so the other rows run without the key at all.
        if (c.solidify) m.model->equipment_snapshot["specials"]["heal_solidify"] = c.solidify;
        m.model->pending_level_ups = 1;
        if (c.restored) {
            // The state has to be taken before the next boot, which replaces the screen and its
            // model. The restored rows then show that the heal is worked out from what was saved,
            // debt and equipment included.
            const orvane::RunState saved = m.model->save_state();
            orvane::Main& fresh = boot();
            ASSERT_TRUE(fresh.model->restore_state(saved));
        }
        // Goes through main and not m, because in the restored rows m refers to the screen that
        // the second boot replaced.
        main->_refresh_all();
        EXPECT_EQ(text_of("LevelUpHeal"), "升级已恢复 " + std::to_string(c.heal) + " 点生命");
    }

    // A level-up earned by a spin: the note states the heal that the spin applied.
    orvane::Main& m = boot();
    m.model->debt_level = 3;
    m.model->equipment_snapshot["heal_pct"] = 40;
    // One point short of the next level, with each monster down to 1 hp, so the experience from
    // the kills is certain to raise a level.
    m.model->player_xp = m.model->experience_to_next_level() - 1;
    for (auto& mob : m.model->monsters) mob["hp"] = 1;
    // The three icons are given, so the result does not depend on chance, and fire strikes all the
    // monsters.
    m.model->spin({"fire", "fire", "fire"});
    // Stays at -1 if the spin raises no level_up event, so a missing event cannot be taken for a
    // heal of zero.
    std::int64_t applied = -1;
    for (const auto& event : m.model->events) {
        if (engine::get_text(event, "type") == "level_up") applied = engine::get_int(event, "heal");
    }
    // The fractions are dropped on the way: 6 raised by 40 % is 8.4 and counts as 8, and 76 % of
    // that is 6.08, which gives 6.
    ASSERT_EQ(applied, 6) << "6 raised by 40 % is 8, at debt 3 cut to 76 %";
    m._refresh_all();
    EXPECT_EQ(text_of("LevelUpHeal"), "升级已恢复 6 点生命");
}

// --- Charm choice ------------------------------------------------------------------------------

TEST_F(CharmChoice, TakesTheCardAsTheRowAllows) {
    const CharmRecord evolved = ContentDB::charm_by_id("storm_blade_core");
    const orvane::CharmRecipe recipe = ContentDB::recipe_for_result(evolved.id);
    ASSERT_FALSE(recipe.empty());
    // Leaves out both ingredients, so the hand built below holds each of them exactly once.
    const std::vector<std::string> others = base_ids(5, {recipe.a, recipe.b});
    const std::vector<std::string> four = base_ids(4);
    const std::vector<std::string> five = base_ids(5);
    const std::string offer = base_ids(6).back();
    // The ingredients sit apart, in the second and fourth slots, so the result shows which slot
    // the evolved charm takes and how the others close up.
    const std::vector<std::string> with_recipe = {others[0], recipe.a, others[1], recipe.b, others[2]};

    struct Case {
        const char* name;
        std::vector<std::string> held;
        std::vector<std::string> offers;
        const char* replace_press;  // pressed on the replacement overlay; null: none opens
        std::vector<std::string> after;
    };
    // The tap goes to the first offer in each row; the other two only fill the choice. With four
    // held the charm is appended. With five the replacement overlay decides: CharmReplace2 is the
    // third slot, as names count from 0. An evolution needs no free slot: it takes the first
    // ingredient's place and the second is removed, so five become four.
    const Case cases[] = {
        {"four and a base charm", four, {offer, others[3], others[4]}, nullptr,
         {four[0], four[1], four[2], four[3], offer}},
        {"five, replace slot 3", five, {offer, others[3], others[4]}, "CharmReplace2",
         {five[0], five[1], offer, five[3], five[4]}},
        {"five, give the new one up", five, {offer, others[3], others[4]}, "CharmDiscard", five},
        {"five and an evolution", with_recipe, {evolved.id, others[3], others[4]}, nullptr,
         {others[0], evolved.id, others[1], others[2]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orvane::Main& m = boot();
        stage_charm_choice(c.held, c.offers);
        ASSERT_TRUE(node("CharmChoiceOverlay"));
        EXPECT_EQ(m.overlay_layer->mouse_filter(), engine::MouseFilter::Stop);
        // The overlay changes its title and subtitle when an evolved charm is among the offers.
        const bool evolution = c.offers[0] == evolved.id;
        EXPECT_EQ(text_of("CharmChoiceTitle"), evolution ? "选择挂件或合成" : "选择一个挂件");
        EXPECT_EQ(text_of("CharmChoiceSubtitle"),
                  evolution ? "配方已完成 · 合成会消耗两件原料" : "收集固定搭配 · 下次 Boss 可合成强化");
        for (std::size_t i = 0; i < c.offers.size(); ++i) {
            auto* card = node<engine::Button>("CharmChoice" + std::to_string(i));
            ASSERT_TRUE(card) << i;
            EXPECT_EQ(card->get<engine::Label>("Row/Text/Name")->text(), ContentDB::charm_by_id(c.offers[i]).name);
            EXPECT_EQ(card->minimum_size().y, 175.0f);
        }
        EXPECT_EQ(count_of("ui_confirm"), 0u) << "opening plays no sound";

        ASSERT_TRUE(harness->press("CharmChoice0"));
        if (c.replace_press) {
            ASSERT_TRUE(node("CharmReplaceOverlay"));
            EXPECT_FALSE(node("CharmChoiceOverlay"));
            // Holds the index of the offer being placed while the replacement overlay is up, and
            // -1 when none is waiting.
            EXPECT_EQ(m.charm_choice_overlay->pending_charm_choice, 0);
            EXPECT_EQ(m.model->charms, c.held) << "nothing taken yet";
            EXPECT_EQ(text_of("CharmReplaceTitle"), "挂件槽已满");
            EXPECT_EQ(text_of("CharmReplaceSubtitle"),
                      "选择一个槽位替换为「" + ContentDB::charm_by_id(offer).name + "」，或放弃新挂件");
            for (std::size_t i = 0; i < c.held.size(); ++i) {
                auto* card = node<engine::Button>("CharmReplace" + std::to_string(i));
                ASSERT_TRUE(card) << i;
                // Exactly two labels: the slot, counted from 1 for the player, and the name of the
                // charm that would go.
                EXPECT_EQ(label_texts(*card), (std::vector<std::string>{"替换槽位 " + std::to_string(i + 1),
                                                                         ContentDB::charm_by_id(c.held[i]).name}));
                EXPECT_EQ(card->minimum_size().y, 105.0f);
            }
            ASSERT_TRUE(node<engine::Button>("CharmDiscard"));
            EXPECT_EQ(node<engine::Button>("CharmDiscard")->text(), "放弃新挂件");
            ASSERT_TRUE(harness->press(c.replace_press));
        }
        EXPECT_EQ(m.model->charms, c.after);
        EXPECT_FALSE(m.model->awaiting_charm);
        // The run moves on to the next stage even when the new charm is given up, since that
        // settles the choice too.
        EXPECT_EQ(m.model->stage_number, 6);
        EXPECT_EQ(m.charm_choice_overlay->pending_charm_choice, -1);
        EXPECT_FALSE(m.overlay_open());
        EXPECT_TRUE(m.model->can_spin());
    }
}

TEST_F(CharmChoice, ReplacementCardOfAnUnknownCharmShowsItsIdAndStillWorks) {
    orvane::Main& m = boot();
    std::vector<std::string> held = base_ids(5);
    // An id the charm table does not know, in a slot of its own, so its card has to be built
    // without a record.
    held[3] = "lost_charm";
    const std::string offer = base_ids(6).back();
    stage_charm_choice(held, {offer});
    ASSERT_TRUE(harness->press("CharmChoice0"));
    auto* card = node<engine::Button>("CharmReplace3");
    ASSERT_TRUE(card);
    EXPECT_EQ(card->get<engine::Label>("Row/Text/Name")->text(), "lost_charm");
    // With no record to name an icon, the card falls back on the picture of blade_shard.
    EXPECT_EQ(card->get<engine::TextureRect>("Row/Icon")->texture().texture,
              m.battle_page->_charm_texture("blade_shard"));
    // The replacement goes by slot and not by charm, so an unknown id can still be swapped out.
    ASSERT_TRUE(harness->press("CharmReplace3"));
    held[3] = offer;
    EXPECT_EQ(m.model->charms, held);
}

TEST_F(CharmChoice, WaitsForOtherOverlaysAndComesAfterTheLevelUps) {
    orvane::Main& m = boot();
    m.overlay_layer->add_child(std::make_unique<engine::Control>("Modal"));
    // Holds the first two base charms and offers the next three. The choice is due, but the other
    // overlay keeps it from opening.
    stage_charm_choice(base_ids(2), base_ids(3, base_ids(2)));
    EXPECT_FALSE(node("CharmChoiceOverlay"));

    m._clear_overlay(false);
    // Now both decisions are due on a free layer, and the level-up has to come first.
    m.model->pending_level_ups = 1;
    m._refresh_all();
    EXPECT_TRUE(node("LevelUpDialog"));
    EXPECT_FALSE(node("CharmChoiceOverlay"));
    ASSERT_TRUE(harness->press("UpgradeConfirm"));
    // Lets the deferred refresh run. It finds no level-up left and goes on to the charm choice.
    harness->step(1);
    EXPECT_TRUE(node("CharmChoiceOverlay")) << "the refresh after the last level-up opens the choice";
}

}  // namespace
}  // namespace battle_screen_test
