// The battle page's detail modals, headless: the openers' refusals, a reel icon's damage table
// by level and scope, a monster's mechanic lines, an equipped charm's note and recipe, and the
// shared close that empties the overlay layer at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle_screen_fixture.hpp"
#include "engine/ui/animated_sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "scripts/content_db.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/detail_modals.hpp"

namespace battle_screen_test {
namespace {

using orvane::DetailModals;

// The first stage whose line-up holds `id`, and its slot there.
std::pair<int, std::size_t> stage_holding(const std::string& id) {
    // Stage numbers start at 1 and STAGE_COUNT is itself a stage, so the bound is inclusive. The
    // earliest match wins, both across stages and within a line-up that holds the id twice.
    for (int number = 1; number <= orvane::ContentDB::STAGE_COUNT; ++number) {
        const auto& ids = orvane::ContentDB::stage_monster_ids(number);
        for (std::size_t slot = 0; slot < ids.size(); ++slot) {
            if (ids[slot] == id) return {number, slot};
        }
    }
    // ADD_FAILURE marks the test failed but doesn't leave the function, so a fallback pair is
    // still returned and the caller runs on with stage 1, slot 0.
    ADD_FAILURE() << "no stage holds " << id;
    return {1, 0};
}

// Shared lookups for the modal tests. The helpers that reach through main are used only after
// boot(); the test of the static mechanic lines needs neither.
class DetailModal : public BattleScreen {
protected:
    std::size_t overlay_children() const { return main->overlay_layer->child_count(); }
    // A missing label comes back as a marker holding its name, so a failed EXPECT_EQ tells which
    // node was absent and no null pointer is read.
    std::string text_of(const std::string& name) {
        auto* label = node<engine::Label>(name);
        return label ? label->text() : "<missing " + name + ">";
    }
    // Rows are numbered by how many times the icon shows, from 1. Each row names its label "Line",
    // so the label has to be searched for beneath its own row and not from the page.
    std::string row_text(int count) {
        auto* row = node<engine::Control>("IconDamageRow" + std::to_string(count));
        auto* line = row ? row->find<engine::Label>("Line") : nullptr;
        return line ? line->text() : "<missing row>";
    }
    // The model at the first stage holding `id`; the monster's slot.
    std::size_t start_at(const std::string& id) {
        const auto [number, slot] = stage_holding(id);
        main->model->start_stage(number);
        // The stage was changed on the model directly, so the page has to be redrawn before a test
        // presses any of its cards.
        main->_refresh_all();
        return slot;
    }
};

// --- Refusals ---------------------------------------------------------------------------------

TEST_F(DetailModal, OpenersRefuseWhileBusyOverAnOverlayOrOffTheList) {
    using Open = std::function<void(orvane::Main&, std::int64_t)>;
    // Gives the four openers one signature so that a single loop can drive them. The rules opener
    // takes no index and ignores the argument, which is why its list of bad indices is empty.
    struct Opener {
        const char* name;
        Open open;
        std::vector<std::int64_t> bad_indices;  // with one charm held and three reels
    };
    const Opener openers[] = {
        {"rules", [](orvane::Main& m, std::int64_t) { m._show_rules(); }, {}},
        {"icon damage", [](orvane::Main& m, std::int64_t i) { m._show_icon_damage(int(i)); }, {-1, 3}},
        {"monster", [](orvane::Main& m, std::int64_t i) { m._show_monster_detail(i); }, {-1, 99}},
        {"charm", [](orvane::Main& m, std::int64_t i) { m._show_charm_detail(i); }, {-1, 1}},
    };
    boot();
    // With a single charm, index 0 is valid and index 1 is the first past the end.
    main->model->charms = {"ember_jar"};
    main->_refresh_all();
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.name);
        struct Refusal {
            const char* name;
            bool busy;
            bool overlay;
            std::int64_t index;
        };
        // Both of these rows use index 0, which the successful open further down shows to be
        // valid, so the refusal can only come from the flag or the overlay. The bad-index rows
        // leave both off for the same reason. The rules opener gets two refusals, the others four.
        std::vector<Refusal> refusals = {{"busy", true, false, 0}, {"over an overlay", false, true, 0}};
        for (std::int64_t index : opener.bad_indices) refusals.push_back({"bad index", false, false, index});
        for (const Refusal& refusal : refusals) {
            SCOPED_TRACE(std::string(refusal.name) + " " + std::to_string(refusal.index));
            main->busy = refusal.busy;
            if (refusal.overlay) main->overlay_layer->add_child(std::make_unique<engine::Control>("OtherModal"));
            const std::size_t children = overlay_children();
            const std::size_t confirms = count_of("ui_confirm");
            opener.open(*main, refusal.index);
            EXPECT_EQ(overlay_children(), children);
            EXPECT_EQ(count_of("ui_confirm"), confirms);
            // Both obstacles are removed after each row; a leftover flag or child would make the
            // next refusal pass for the wrong reason.
            main->busy = false;
            main->_clear_overlay(false);
        }
        // The same opener with nothing in its way opens, with its sound.
        const std::size_t confirms = count_of("ui_confirm");
        opener.open(*main, 0);
        EXPECT_EQ(overlay_children(), 1u);
        EXPECT_EQ(count_of("ui_confirm"), confirms + 1);
        EXPECT_EQ(main->overlay_layer->mouse_filter(), engine::MouseFilter::Stop);
        // Empties the layer again, because the next opener would otherwise be refused over this
        // modal.
        main->_clear_overlay(false);
    }
}

// --- A reel icon's damage table -------------------------------------------------------------------

TEST_F(DetailModal, IconDamageRowsFollowTheLevelAndTheScope) {
    struct Case {
        const char* icon;
        std::int64_t level;
        const char* title;
        const char* level_line;
        std::vector<std::string> rows;  // empty: only the scope is checked
        const char* scope;
        float art_scale;
    };
    // Each level above the first adds 100%: blade at LV2 doubles 10, 35 and 80 to 20, 70 and 160,
    // and vortex at LV3 shows +200%. The time rows come to 3 damage a hit, so 3, 10 and 21 hits
    // give 9, 30 and 63.
    const Case cases[] = {
        {"blade", 1, "裂刃伤害计算", "LV1 · 当前伤害加成 +0%",
         {"转轮出现1个裂刃：单体攻击1次，总伤害 10", "转轮出现2个裂刃：单体攻击3次，总伤害 35",
          "转轮出现3个裂刃：单体攻击4次，总伤害 80"},
         "单体", 1.36f},
        {"blade", 2, "裂刃伤害计算", "LV2 · 当前伤害加成 +100%",
         {"转轮出现1个裂刃：单体攻击1次，总伤害 20", "转轮出现2个裂刃：单体攻击3次，总伤害 70",
          "转轮出现3个裂刃：单体攻击4次，总伤害 160"},
         "单体", 1.36f},
        {"time", 1, "时针伤害计算", "LV1 · 当前伤害加成 +0%",
         {"转轮出现1个时针：单体攻击3次，总伤害 9", "转轮出现2个时针：单体攻击10次，总伤害 30",
          "转轮出现3个时针：单体攻击21次，总伤害 63"},
         "单体", 0.97f},
        {"fire", 1, "炽焰伤害计算", "LV1 · 当前伤害加成 +0%", {}, "全体", 1.2f},
        {"vortex", 3, "涡流伤害计算", "LV3 · 当前伤害加成 +200%", {}, "全体", 0.79f},
    };
    boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.icon) + " LV" + std::to_string(c.level));
        // The icon under test sits in the middle reel between two frost icons, so a modal that
        // read the wrong reel would show another title.
        main->model->reel_result = {"frost", c.icon, "frost"};
        // Levels stay in the model from one case to the next, so each case sets its own; the
        // second blade case overwrites the first.
        main->model->icon_levels[c.icon] = c.level;
        main->_refresh_all();
        ASSERT_TRUE(harness->press("ReelCard1"));
        ASSERT_EQ(overlay_children(), 1u);
        EXPECT_EQ(text_of("RulesTitle"), c.title);
        EXPECT_EQ(text_of("IconDamageLevel"), c.level_line);
        for (int count = 1; count <= 3; ++count) {
            SCOPED_TRACE(count);
            const std::string row = row_text(count);
            if (!c.rows.empty()) {
                EXPECT_EQ(row, c.rows[std::size_t(count - 1)]);
            }
            // Runs for every row, including cases without full row texts. The full-width colon
            // ties the match to the start of the attack clause, as in "：单体攻击".
            EXPECT_NE(row.find(std::string("：") + c.scope + "攻击"), std::string::npos) << row;
        }
        auto* art = node<engine::AnimatedSprite>("Animation");
        ASSERT_TRUE(art);
        EXPECT_TRUE(art->is_playing());
        EXPECT_FLOAT_EQ(art->scale().x, c.art_scale);
        // A single still frame could also report that it is playing, so the frame count is checked
        // as well.
        EXPECT_GT(art->frame_count(), 1);
        ASSERT_TRUE(harness->press("RulesClose"));
        EXPECT_EQ(overlay_children(), 0u);
    }
}

// --- A monster's mechanics -----------------------------------------------------------------------

TEST_F(DetailModal, MonsterLinesListEachMechanicInOrder) {
    using orvane::ContentDB::monster;
    const std::string none = "无特殊机制。按普通伤害规则结算。";
    struct Case {
        const char* name;
        engine::Record mob;
        std::vector<std::string> lines;
    };
    // The records come straight from ContentDB, so no page is booted. The second argument of
    // monster() overrides fields: the last case turns off guard's flag and expects 0 and 0.5 alike
    // to give no line, leaving the fallback text. The echo_boss case pins the order of two lines.
    const Case cases[] = {
        {"timekeeper", monster("timekeeper"), {"周期时耗：每 3 轮使转动额外消耗 2 点生命。"}},
        {"red_fungus", monster("red_fungus"), {none}},
        {"nest: a percentage", monster("nest"), {"保护同伴：使其他怪物受到的伤害降低 25%。"}},
        {"echo_boss: fixed order, base values", monster("echo_boss"),
         {"掉落血包：被击败后，诺伊恢复 25 点生命。", "伤害上限：每段最多受到 20 点伤害。"}},
        {"guard: a flag", monster("guard"), {"拦截：每轮首次替同伴承受一段单体攻击。"}},
        {"unset flag and zero numbers",
         monster("guard", engine::Record{{"intercept", false}, {"cost_aura", 0}, {"heal_on_death", 0.5}}),
         {none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DetailModals::_monster_mechanic_descriptions(c.mob), c.lines);
    }
}

// These lines depend on counters that change during a run, so the records are taken from the model
// after a stage has started.
TEST_F(DetailModal, RunFieldsDecideTheHatchAndResidualLines) {
    boot();
    const std::size_t egg = start_at("egg");
    EXPECT_EQ(DetailModals::_monster_mechanic_descriptions(main->model->monsters[egg]),
              std::vector<std::string>{"孵化：倒计时结束后变为其他怪物，剩余 2 轮。"});

    const std::size_t echo = start_at("echo");
    // A reference into the model's own list, so the write below changes the live record. It is
    // taken after start_at, since starting a stage sets up the monsters anew.
    engine::Record& mob = main->model->monsters[echo];
    EXPECT_EQ(DetailModals::_monster_mechanic_descriptions(mob),
              std::vector<std::string>{"残响：受到致命伤害时保留 1 点生命，可触发 1 次。"});
    // With no triggers left the line disappears and the fallback takes its place, although the
    // monster is still the same one: the remaining count decides, not the id.
    mob["residual_left"] = 0;
    EXPECT_EQ(DetailModals::_monster_mechanic_descriptions(mob),
              std::vector<std::string>{"无特殊机制。按普通伤害规则结算。"});
}

TEST_F(DetailModal, MonsterCardOpensItsStatusAndLines) {
    boot();
    // The returned slot is not used. The checks below read monsters[0] and expect echo_boss's
    // lines, so they rely on it standing first in its stage.
    start_at("echo_boss");
    const engine::Record& mob = main->model->monsters[0];
    ASSERT_TRUE(harness->press("MonsterCard"));
    ASSERT_EQ(overlay_children(), 1u);
    EXPECT_EQ(text_of("RulesTitle"), engine::get_text(mob, "name") + " · 机制");
    // Health is read from the model and not written out, so a change to the stage's numbers
    // doesn't break this check. The separators are full-width spaces.
    EXPECT_EQ(text_of("MonsterDetailStatus"), "当前生命  " + std::to_string(engine::get_int(mob, "hp")) + " / " +
                                                  std::to_string(engine::get_int(mob, "max_hp")) +
                                                  "\u3000·\u3000已设为首目标");
    // The same two lines as in the mechanics table, in the same order, joined by a blank line.
    EXPECT_EQ(text_of("MonsterDetailBody"), "掉落血包：被击败后，诺伊恢复 25 点生命。\n\n伤害上限：每段最多受到 20 点伤害。");
}

// --- An equipped charm ----------------------------------------------------------------------------

TEST_F(DetailModal, CharmNoteCountsCopiesAndNamesTheRecipe) {
    struct Case {
        const char* name;
        std::vector<std::string> charms;
        const char* slot;
        const char* title;
        const char* note;
    };
    // The slot number is the position in charms: CharmSlot1 is the first of two shards, and the
    // count of 2 leaves out ember_jar. The recipe line is the same whether reached from an
    // ingredient or from the finished charm; only the line above it differs.
    const Case cases[] = {
        {"two blade shards", {"ember_jar", "blade_shard", "blade_shard"}, "CharmSlot1", "裂刃片",
         "当前装备 2 个 · 同名挂件效果可以叠加\n合成路径：裂刃片 + 双响簧 → 风暴刃芯"},
        {"an evolved charm", {"storm_blade_core"}, "CharmSlot0", "风暴刃芯",
         "已合成强化挂件\n合成路径：裂刃片 + 双响簧 → 风暴刃芯"},
    };
    boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        main->model->charms = c.charms;
        main->_refresh_all();
        ASSERT_TRUE(harness->press(c.slot));
        ASSERT_EQ(overlay_children(), 1u);
        EXPECT_EQ(text_of("RulesTitle"), c.title);
        EXPECT_EQ(text_of("CharmDetailSubtitle"), "挂件效果");
        EXPECT_EQ(text_of("CharmDetailNote"), c.note);
        // The modal has to be closed before the next case, as an open overlay would keep the next
        // slot from opening.
        ASSERT_TRUE(harness->press("RulesClose"));
    }
}

// --- Closing ----------------------------------------------------------------------------------

TEST_F(DetailModal, SilentClearEmptiesTheLayerAtOnceForTheNextTapOrModal) {
    boot();
    ASSERT_TRUE(harness->press("BattleRules"));
    ASSERT_EQ(overlay_children(), 1u);
    EXPECT_EQ(text_of("RulesTitle"), "基本规则");
    EXPECT_FALSE(harness->press("ReelCard0"));  // the shade lies over the reels

    // Taken after the rules modal has opened, so its own opening sound is already counted and any
    // rise would come from the clear.
    const std::size_t confirms = count_of("ui_confirm");
    main->_clear_overlay(false);
    EXPECT_EQ(overlay_children(), 0u);
    EXPECT_FALSE(main->overlay_open());
    EXPECT_EQ(main->overlay_layer->mouse_filter(), engine::MouseFilter::Ignore);
    // One step gives any late sound the chance to show up before the count is compared.
    harness->step(1);
    EXPECT_EQ(count_of("ui_confirm"), confirms);

    // Taps reach the page again at once.
    ASSERT_TRUE(harness->press("ReelCard0"));
    ASSERT_EQ(overlay_children(), 1u);
    EXPECT_EQ(text_of("RulesTitle"), std::string(orvane::ContentDB::icon_name(main->model->reel_result[0])) + "伤害计算");

    // Cleared and reopened in one step: the new modal is the layer's only child.
    main->_clear_overlay(false);
    // Openers refuse while an overlay is up, so this succeeds only if the clear took effect at
    // once, with no step in between.
    main->_show_rules();
    ASSERT_EQ(overlay_children(), 1u);
    EXPECT_EQ(main->overlay_layer->child(0)->find<engine::Label>("RulesTitle")->text(), "基本规则");
    // A step later the new modal must still be there, so nothing left over from the clear may
    // remove it.
    harness->step(1);
    ASSERT_EQ(overlay_children(), 1u);

    // "知道了" closes with its sound.
    const std::size_t before_close = count_of("ui_confirm");
    ASSERT_TRUE(harness->press("RulesClose"));
    EXPECT_EQ(overlay_children(), 0u);
    EXPECT_EQ(count_of("ui_confirm"), before_close + 1);
}

}  // namespace
}  // namespace battle_screen_test
