// The red-hat's walk from her town place to the farm: the page takes no press meanwhile, she
// ends off the right edge and watering starts; a refused end leaves her at home; a walk begun
// during her arrival starts from her home, not from where the arrival had got to.
#include <cmath>

#include "tests/town_station/town_dialog_support.hpp"

namespace town_station_test {
namespace {

using orvane::BeaverTownView;

class TownWalk : public TownDialogScreen {
protected:
    // The home built and the red-hat home, the town shown.
    void red_hat_at_home() {
        boot_world(true);
        build_home();
        unlock("redhat");
        show_town();
    }
    engine::Button& red_hat() { return *town().beaver_buttons.at("redhat"); }
    bool started_watering_walk() {
        talk_to("redhat");
        return tap("浇水");
    }
};

const engine::Vec2 FARM_EXIT{744, 455};  // (720 + 24, max(120, 735 - 280))

TEST_F(TownWalk, WalksOffAndStartsWatering) {
    red_hat_at_home();
    ASSERT_TRUE(started_watering_walk());
    ASSERT_TRUE(town().redhat_departure_running);
    EXPECT_FALSE(modal_open());
    EXPECT_TRUE(red_hat().is_disabled());
    EXPECT_EQ(red_hat().meta_text("departure_direction"), "right_up");
    auto* sprite = red_hat().find<engine::AnimatedSprite>("BeaverAnimation");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->animation(), "walk_right");
    const auto sounds = backend->plays.size();

    // Nothing on the page can be pressed while she walks.
    const auto talks_before = talks();
    for (const char* name : {"TownBeaver_libao", "TownBeaver_dali", "BeaverHome", "TownBattleArrow"}) {
        SCOPED_TRACE(name);
        harness->press(name);
        harness->step(1);
        EXPECT_FALSE(modal_open());
        EXPECT_EQ(talks(), talks_before);
        EXPECT_EQ(main->active_scene, "town");
    }
    EXPECT_TRUE(town().redhat_departure_running);

    // Mid-walk: slow start (quadratic ease-in), not yet faded.
    engine::Vec2 seen_at_end;
    float alpha_at_end = 1;
    const auto saves = main->save_write_count();
    ASSERT_TRUE(step_until([&] {
        if (town().redhat_departure_running) {
            seen_at_end = red_hat().position();
            alpha_at_end = red_hat().modulate().a;
        }
        return !town().redhat_departure_running;
    }, 2.0));
    EXPECT_NEAR(seen_at_end.x, FARM_EXIT.x, 40.0f);
    EXPECT_LT(alpha_at_end, 0.3f);
    EXPECT_TRUE(beavers().watering_active);
    EXPECT_GT(main->save_write_count(), saves);
    EXPECT_FALSE(red_hat().is_visible_in_tree());
    EXPECT_EQ(red_hat().position(), BeaverTownView::REDHAT_HOME);
    EXPECT_FLOAT_EQ(red_hat().modulate().a, 1.0f);
    EXPECT_FALSE(red_hat().is_disabled());
    EXPECT_EQ(red_hat().meta_text("departure_direction"), "");
    EXPECT_EQ(sprite->animation(), "idle");
    EXPECT_EQ(backend->plays.size(), sounds);

    // The page takes presses again.
    talk_to("libao");
    EXPECT_TRUE(modal_open());
}

TEST_F(TownWalk, PathAndTiming) {
    red_hat_at_home();
    ASSERT_TRUE(started_watering_walk());
    // The tween starts on the next frame; sample along its 0.95 s.
    const double start = harness->tree().time();
    engine::Vec2 at_half;
    float alpha_at_half = 0;
    ASSERT_TRUE(step_until([&] { return harness->tree().time() - start >= 0.5; }, 1.0));
    at_half = red_hat().position();
    alpha_at_half = red_hat().modulate().a;
    // Quadratic ease-in: about a quarter of the way after half the time.
    const engine::Vec2 home = BeaverTownView::REDHAT_HOME;
    const float share = (at_half.x - home.x) / (FARM_EXIT.x - home.x);
    EXPECT_GT(share, 0.15f);
    EXPECT_LT(share, 0.40f);
    EXPECT_NEAR((at_half.y - home.y) / (FARM_EXIT.y - home.y), share, 0.01f);
    EXPECT_FLOAT_EQ(alpha_at_half, 1.0f);
}

TEST_F(TownWalk, RefusedEndLeavesHerAtHome) {
    red_hat_at_home();
    ASSERT_TRUE(started_watering_walk());
    dispatch_red_hat();  // the station took her meanwhile
    ASSERT_TRUE(step_until([&] { return !town().redhat_departure_running; }, 2.0));
    EXPECT_FALSE(beavers().watering_active);
    EXPECT_TRUE(red_hat().is_visible_in_tree());
    EXPECT_FALSE(red_hat().is_disabled());
    EXPECT_EQ(red_hat().position(), BeaverTownView::REDHAT_HOME);
    EXPECT_FLOAT_EQ(red_hat().modulate().a, 1.0f);
    // The layer lets presses through again.
    talk_to("libao");
    EXPECT_TRUE(modal_open());
}

TEST_F(TownWalk, RefusalsStartNoWalk) {
    red_hat_at_home();
    beavers().set_watering_active(true);
    town()._toggle_watering();
    EXPECT_FALSE(town().redhat_departure_running);
    beavers().set_watering_active(false);
    set_hearts("redhat", 0);
    town()._toggle_watering();
    EXPECT_FALSE(town().redhat_departure_running);
    set_hearts("redhat", 3);
    dispatch_red_hat();
    town()._toggle_watering();
    EXPECT_FALSE(town().redhat_departure_running);
}

// Sent off while her arrival still flies in from the left, she used to be left stranded where
// the arrival had got to; the walk must start from her home and end with watering on.
TEST_F(TownWalk, SentOffDuringHerArrival) {
    boot_world(true);
    build_home();
    set_hearts("libao", orvane::BeaverDB::MAX_LOYALTY);
    show_town();
    talk_to("libao");
    ASSERT_TRUE(tap("邀请红帽子狸"));
    harness->step_seconds(0.2);  // the arrival is under way
    ASSERT_NE(red_hat().position(), BeaverTownView::REDHAT_HOME);

    town()._show_beaver_modal("redhat", "x", false);
    harness->step(1);
    ASSERT_TRUE(tap("浇水"));
    ASSERT_TRUE(town().redhat_departure_running);
    EXPECT_EQ(red_hat().scale(), engine::Vec2(1, 1));

    // Sampled right after the start: she leaves from home, on the way to the exit.
    harness->step(2);
    const engine::Vec2 early = red_hat().position();
    EXPECT_NEAR(early.x, BeaverTownView::REDHAT_HOME.x, 6.0f);
    EXPECT_NEAR(early.y, BeaverTownView::REDHAT_HOME.y, 6.0f);
    ASSERT_TRUE(step_until([&] { return !town().redhat_departure_running; }, 2.0));
    harness->step_seconds(1.0);  // nothing of the arrival is left to move her
    EXPECT_TRUE(beavers().watering_active);
    EXPECT_EQ(red_hat().position(), BeaverTownView::REDHAT_HOME);
    EXPECT_EQ(red_hat().scale(), engine::Vec2(1, 1));
    EXPECT_FLOAT_EQ(red_hat().modulate().a, 1.0f);
}

// Libao working the station's farm changes the beavers' model, and so refreshes the page, every
// frame: her button must stay disabled for the whole walk all the same.
TEST_F(TownWalk, StaysDisabledWhileAnotherBeaverWorksForTheStation) {
    red_hat_at_home();
    orvane::PurificationState& station_state = *main->purification;
    station_state.stage = orvane::PurificationState::WORKER_STAGE;
    station_state.farm_worker = "libao";
    station_state.sync_dispatch_workers(beavers());
    ASSERT_TRUE(started_watering_walk());
    for (int frame = 0; frame < 30 && town().redhat_departure_running; ++frame) {
        harness->step(1);
        EXPECT_TRUE(red_hat().is_disabled()) << "frame " << frame;
    }
}

}  // namespace
}  // namespace town_station_test
