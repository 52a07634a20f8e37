// The battle model's handlers on the root screen: what a death books (materials, daily kills,
// equipment and seed drops, the save), the record unlocks of boss clears, and what a stage
// start clears, counts and queues.
#include <gtest/gtest.h>

#include "battle_screen_fixture.hpp"
#include "scripts/main/battle_page.hpp"
#include "scripts/main/spin_playback.hpp"

namespace battle_screen_test {
namespace {

// The helpers read through main, so they report on the screen booted last; a count taken before
// another boot says nothing about the new one.
class RunHandlers : public BattleScreen {
protected:
    // The data folder is what sets this apart from a plain boot(): the tests below compare
    // save_write_count, and each call makes a folder of its own.
    orvane::Main& boot_saving() { return boot({}, make_data_dir()); }
    // A counter with no entry yet reads as 0, so a before and after comparison works for the first
    // event too.
    std::int64_t daily(const std::string& counter) const {
        const auto& counters = main->cultivation->daily_counters;
        const auto found = counters.find(counter);
        return found == counters.end() ? 0 : found->second;
    }
    std::int64_t material(const std::string& id) const {
        const auto& stock = main->purification->materials;
        const auto found = stock.find(id);
        return found == stock.end() ? 0 : found->second;
    }
};

TEST_F(RunHandlers, ADeathBooksItsDropsByStationBossAndAction) {
    struct Case {
        bool station_open, boss, action;
        std::int64_t parts, cores;
    };
    // The rows cover all eight combinations of the three flags. Materials come only with the
    // station open and no action running: 1 part for an ordinary monster, 3 parts and 1 core for a
    // boss.
    const Case cases[] = {
        {false, false, false, 0, 0}, {false, true, false, 0, 0}, {true, false, false, 1, 0},
        {true, true, false, 3, 1},   {true, true, true, 0, 0},   {false, false, true, 0, 0},
        {false, true, true, 0, 0},   {true, false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "station " << c.station_open << " boss " << c.boss << " action " << c.action);
        // Each row boots again because the material checks compare totals, not differences; stock
        // kept from an earlier row would add to them.
        orvane::Main& m = boot_saving();
        m.cultivation->fourth_scene_unlocked = c.station_open;
        m.purification->action_active = c.action;
        // The event below names target 0, so the boss flag has to be on monster 0 before the event
        // is handled.
        m.model->monsters[0]["boss"] = c.boss;
        const std::size_t items_before = m.equipment->items().size();
        const std::int64_t saves_before = m.save_write_count();
        const std::int64_t kills_before = daily("monster_kills");

        engine::Record death = {{"type", "death"}, {"target", 0}};
        // The handler takes the record itself and adds its drops to it as new keys. That is why
        // death is a named variable and why its size is checked: 2 means only type and target are
        // left in it.
        m._on_model_event(death);

        EXPECT_EQ(material("parts"), c.parts);
        EXPECT_EQ(material("cores"), c.cores);
        if (c.action) {
            EXPECT_EQ(death.size(), 2u) << "an action's kill drops nothing";
            EXPECT_EQ(daily("monster_kills"), kills_before);
            EXPECT_TRUE(m.pending_equipment_drops.empty());
            EXPECT_EQ(m.save_write_count(), saves_before);
            continue;
        }
        // With the station closed the key is absent altogether, rather than present with 0 parts.
        EXPECT_EQ(engine::has_key(death, "purification_drop"), c.station_open);
        if (c.station_open) {
            EXPECT_EQ(engine::get_int(engine::get_object(death, "purification_drop"), "parts"), c.parts);
        }
        EXPECT_EQ(daily("monster_kills"), kills_before + 1);
        EXPECT_EQ(m.equipment->items().size(), items_before + 1);
        // Fatal on purpose, since the next lines index element 0 of the list.
        ASSERT_EQ(m.pending_equipment_drops.size(), 1u);
        EXPECT_EQ(engine::get_object(death, "equipment_drop"), m.pending_equipment_drops[0]);
        ASSERT_EQ(m.pending_seed_drops.size(), 1u);
        EXPECT_EQ(engine::get_object(death, "seed_drop"), m.pending_seed_drops[0]);
        // The amount may be either 1 or 2, so the test accepts both instead of fixing one.
        const std::int64_t amount = engine::get_int(m.pending_seed_drops[0], "amount");
        EXPECT_TRUE(amount == 1 || amount == 2);
        EXPECT_GT(m.save_write_count(), saves_before);
    }
}

TEST_F(RunHandlers, TwoDeathsKeepTheirOrderAndOwnCopiesOthersAreIgnored) {
    orvane::Main& m = boot_saving();
    // Tries stages from 1 upwards and stops at the first with two monsters, so targets 0 and 1
    // both exist. If the current stage already has two, no stage is started.
    for (int number = 1; number <= 60 && m.model->monsters.size() < 2; ++number) m.model->start_stage(number);
    ASSERT_GE(m.model->monsters.size(), 2u);
    engine::Record first = {{"type", "death"}, {"target", 0}};
    engine::Record second = {{"type", "death"}, {"target", 1}};
    engine::Record outside = {{"type", "death"}, {"target", 9}};
    engine::Record damage = {{"type", "damage"}, {"target", 0}, {"amount", 5}};
    // The two ignored events are sent between the deaths: had either queued a drop, the list would
    // hold more than two entries and the second death's drop would not be at index 1.
    m._on_model_event(first);
    m._on_model_event(outside);
    m._on_model_event(damage);
    m._on_model_event(second);
    EXPECT_EQ(outside.size(), 2u);
    EXPECT_EQ(damage.size(), 3u);
    ASSERT_EQ(m.pending_equipment_drops.size(), 2u);
    EXPECT_EQ(engine::get_object(first, "equipment_drop"), m.pending_equipment_drops[0]);
    EXPECT_EQ(engine::get_object(second, "equipment_drop"), m.pending_equipment_drops[1]);
    // Different ids show that two items were made, not one item queued twice.
    EXPECT_NE(engine::get_text(m.pending_equipment_drops[0], "id"), engine::get_text(m.pending_equipment_drops[1], "id"));
    // The event holds a copy: changing the pending list leaves it alone.
    m.pending_equipment_drops[0]["name"] = "changed";
    EXPECT_NE(engine::get_text(engine::get_object(first, "equipment_drop"), "name"), "changed");
}

TEST_F(RunHandlers, BossClearsUnlockRecordsOnceAndSave) {
    orvane::Main& m = boot_saving();
    struct Step {
        std::int64_t stage;
        bool action;
        std::int64_t records;
        bool saved;
    };
    // The steps share one screen, so their order matters. The second clear of 5 finds its record
    // already unlocked, and 60 during an action leaves the count at 1. The same clear outside the
    // action then raises it from 1 to 12 in one go, so the count follows the stage and not the
    // number of clears.
    const Step steps[] = {{5, false, 1, true}, {5, false, 1, false}, {7, false, 1, false},
                          {60, true, 1, false}, {60, false, 12, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.stage);
        m.purification->action_active = step.action;
        // Reset for every step, or the flag left by the previous clear would satisfy the check.
        m.stage_clear_audio_pending = false;
        const std::int64_t saves = m.save_write_count();
        m._on_stage_cleared(step.stage);
        EXPECT_TRUE(m.stage_clear_audio_pending) << "the clear sound plays even in an action";
        EXPECT_EQ(m.unlocked_records_count, step.records);
        EXPECT_EQ(m.save_write_count() > saves, step.saved);
    }
}

TEST_F(RunHandlers, AStageStartHidesTheTotalCountsQueuesAndToastsTheBossBonusLater) {
    orvane::Main& m = boot_saving();
    ASSERT_TRUE(m.spin_playback);
    // Puts a total on the label first, so that the hiding checked below is a real change.
    m.spin_playback->_show_total_damage(40);
    ASSERT_TRUE(m.battle_page->total_damage_label->is_visible());
    const std::int64_t reached = daily("stages_reached");

    m.model->last_codex_boss_bonus = true;
    // Emptied so that any text seen afterwards was set by the stage start.
    m.toast->set_text("");
    m._on_stage_started(10);
    EXPECT_FALSE(m.battle_page->total_damage_label->is_visible());
    EXPECT_EQ(m.battle_page->total_damage_label->text(), "");
    EXPECT_EQ(daily("stages_reached"), reached + 1);
    EXPECT_GE(daily("highest_stage"), 10);
    EXPECT_EQ(m.pending_codex_stage, 10);
    EXPECT_TRUE(m.pending_codex_stage_announce);
    EXPECT_EQ(m.toast->text(), "") << "the boss bonus waits for the step to finish";
    harness->step(1);
    EXPECT_EQ(m.toast->text(), "档案能力 · 首领战获得 1 格共鸣");

    // In an action only the total is cleared.
    m.spin_playback->_show_total_damage(40);
    // Stage 2 differs from the queued 10, so an action's start that was queued would show in
    // pending_codex_stage.
    m.purification->action_active = true;
    m._on_stage_started(2);
    EXPECT_FALSE(m.battle_page->total_damage_label->is_visible());
    EXPECT_EQ(daily("stages_reached"), reached + 1);
    EXPECT_EQ(m.pending_codex_stage, 10);
}

TEST_F(RunHandlers, ARestartCountsAStageReachedAndQueuesStageOne) {
    orvane::Main& m = boot_saving();
    m.model->start_stage(4);
    // Read after the jump to stage 4, so the difference below counts the restart alone. The
    // restart goes back to stage 1, yet highest_stage must stay at 4 or more.
    const std::int64_t reached = daily("stages_reached");
    m.model->start_new_run(m.equipment->combat_snapshot(), 0);
    EXPECT_EQ(daily("stages_reached"), reached + 1);
    EXPECT_GE(daily("highest_stage"), 4);
    EXPECT_EQ(m.pending_codex_stage, 1);
}

TEST_F(RunHandlers, AStartUpStageJumpBeforeThePagesIsHandled) {
    // The stage comes from a start argument, so it is set during boot. An empty queue together
    // with codex_visible_stage at 12 shows that the stage was passed on and not lost.
    orvane::Main& m = boot({"stage=12"});
    EXPECT_EQ(m.model->stage_number, 12);
    EXPECT_EQ(m.pending_codex_stage, 0) << "the first refresh consumed the queued stage";
    EXPECT_EQ(m.codex_visible_stage, 12);
}

}  // namespace
}  // namespace battle_screen_test
