// A whole run played by touches and mouse clicks alone, through the real pick path: spins from
// stage 4, the boss's level-ups and charm choice, on to stage 6; then at life 1 the loss, the
// end of the run, the restart confirmation and a new run at stage 1.
#include <gtest/gtest.h>

#include "battle_screen_fixture.hpp"
#include "engine/core/rng.hpp"
#include "scripts/main/battle_page.hpp"

namespace battle_screen_test {
namespace {

class WholeRun : public BattleScreen {
protected:
    // A tap of a finger (touch) or a click of the mouse on the named control's centre; false
    // when it is missing, hidden or covered.
    bool tap(const std::string& name, bool finger) {
        harness->tree().update_layout();
        auto* control = node<engine::Control>(name);
        if (!control || !control->is_visible_in_tree()) return false;
        if (!finger) return harness->press(name);
        const engine::Vec2 centre = control->to_global(control->size() * 0.5f);
        engine::InputEvent down = engine::InputEvent::press(centre);
        down.touch = true;
        engine::InputEvent up = engine::InputEvent::release(centre);
        up.touch = true;
        harness->tree().push_input(down);
        harness->step(1);
        harness->tree().push_input(up);
        harness->step(1);
        return true;
    }
    bool open(const std::string& name) { return main->overlay_layer->find_child(name, true) != nullptr; }
    // Settles the frame: the playback to its end and any deferred refresh or reopening.
    void settle() {
        ASSERT_TRUE(step_until([&] { return !main->busy; }));
        harness->step(2);
    }
    // Takes whatever decision the page waits for; false when none is open.
    bool decide(bool finger) {
        if (open("LevelUpDialog")) {
            EXPECT_TRUE(tap("UpgradeConfirm", finger));
            ++level_ups;
        } else if (open("CharmChoice0")) {
            EXPECT_TRUE(tap("CharmChoice0", finger));
            if (open("CharmDiscard")) {
                EXPECT_TRUE(tap("CharmDiscard", finger));
            }
            ++charm_choices;
        } else {
            return false;
        }
        harness->step(2);
        return true;
    }

    int level_ups = 0, charm_choices = 0;
};

TEST_F(WholeRun, FromStageFourToANewRunByTouchAndMouse) {
    orvane::Main& m = boot({"stage=4"});
    m.model->set_rng(std::make_unique<engine::Rng>(20261231));
    m.model->player_hp = 5000;  // enough life to reach stage 6 whatever the rolls
    m._refresh_all();
    harness->step(1);
    ASSERT_EQ(m.model->stage_number, 4);

    bool finger = true;
    for (int spins = 0; m.model->stage_number < 6 && spins < 300; ++spins) {
        while (decide(finger)) finger = !finger;
        if (m.model->stage_number >= 6) break;
        ASSERT_TRUE(tap("SpinButton", finger)) << "spin " << spins;
        finger = !finger;
        settle();
    }
    while (decide(finger)) finger = !finger;
    ASSERT_EQ(m.model->stage_number, 6);
    EXPECT_GE(charm_choices, 1) << "the boss of stage 5 offered its charms";
    EXPECT_GE(level_ups, 1) << "the kills raised the hero at least once";
    EXPECT_GE(m.model->charms.size(), 1u);
    EXPECT_FALSE(m.overlay_open());

    // At life 1 the next spin ends the run.
    m.model->player_hp = 1;
    m._refresh_all();
    harness->step(1);
    for (int spins = 0; !m.model->game_over && spins < 5; ++spins) {
        if (!tap("SpinButton", finger)) break;
        finger = !finger;
        settle();
        while (decide(finger)) finger = !finger;
    }
    ASSERT_TRUE(m.model->game_over);
    ASSERT_TRUE(open("EndRestart")) << "the end of the run opened";
    ASSERT_TRUE(tap("EndRestart", true));
    harness->step(2);
    ASSERT_TRUE(open("RestartConfirm")) << "the confirmation follows the end";
    ASSERT_TRUE(tap("RestartConfirm", false));
    harness->step(2);
    EXPECT_FALSE(m.overlay_open());
    EXPECT_EQ(m.model->stage_number, 1);
    EXPECT_FALSE(m.model->game_over);
    EXPECT_EQ(m.model->spin_count, 0);
    EXPECT_TRUE(m.model->can_spin());
    EXPECT_FALSE(m.battle_page->spin_button->is_disabled());
}

}  // namespace
}  // namespace battle_screen_test
