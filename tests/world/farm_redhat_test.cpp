// The farm red-hat headless: her walks stepped frame by frame with scripted choices, the stops
// and resumes around the farm page, the dialogue bar and its gift pickers pressed through the
// real pick path, the rest departure to its saved end, and the idle sprite's breathing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/polygon.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/style_box.hpp"
#include "scripts/beaver_idle_sprite.hpp"
#include "scripts/cultivation_db.hpp"
#include "scripts/main/farm_page.hpp"
#include "scripts/main/farm_redhat.hpp"
#include "scripts/ranch_db.hpp"
#include "tests/world/farm_redhat_stage.hpp"

namespace world_test {
namespace {

using engine::Vec2;
using orvane::FarmRedhat;

using FarmRedhatTest = FarmRedhatStage;

// --- Build ---------------------------------------------------------------------------------------

TEST_F(FarmRedhatTest, BuildsTheButtonWithItsSpriteHatAndStatus) {
    stage();
    // stage() has already built the button and called refresh(), so the checks below read her as
    // she stands before the first frame: at home and still "inactive".
    engine::Button* b = button();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->position(), Vec2(8, 900));
    EXPECT_EQ(b->size(), Vec2(132, 154));
    EXPECT_EQ(b->focus_mode(), engine::FocusMode::None);
    for (const char* state : {"normal", "hover", "pressed", "disabled", "focus"}) {
        // The cast gives null both for a missing override and for a style of another kind, so each
        // of the five states must carry its own empty box.
        EXPECT_NE(dynamic_cast<engine::StyleBoxEmpty*>(b->style_override(state).get()), nullptr) << state;
    }
    EXPECT_EQ(b->meta_text("behavior_state"), "inactive");
    // The fallback 99 differs from the expected -1, so a button that never set this meta fails the
    // check. The "x" fallback does the same for the empty departure direction, which would
    // otherwise look like an unset one.
    EXPECT_EQ(b->meta_int("target_plot_index", 99), -1);
    EXPECT_EQ(b->meta_text("departure_direction", "x"), "");
    EXPECT_TRUE(b->meta_bool("wanders_randomly"));
    EXPECT_TRUE(b->meta_bool("waters_planted_plots"));

    orvane::BeaverIdleSprite* s = sprite();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->parent(), b);
    // 66 is half the button's 132 px width, so the sprite is centred across it. The hat further
    // down uses the same x.
    EXPECT_EQ(s->position(), Vec2(66, 62));
    EXPECT_EQ(s->scale(), Vec2(1.25f, 1.25f));
    EXPECT_EQ(s->texture_filter(), engine::TextureFilter::Nearest);
    EXPECT_EQ(s->meta_text("walk_sheet"), FarmRedhat::REDHAT_WALK_PATH);
    EXPECT_EQ(s->meta_text("water_sheet"), FarmRedhat::REDHAT_WATER_PATH);
    EXPECT_EQ(s->animation(), "idle");
    EXPECT_TRUE(s->is_playing());

    // Each animation's sheet, row, frame count and rate; checked on its last frame.
    struct Row {
        const char* name;
        std::string_view sheet;
        int row, frames;
        double fps;
    };
    const Row rows[] = {
        {"idle", FarmRedhat::REDHAT_WALK_PATH, 0, 1, 1},
        {"walk_down", FarmRedhat::REDHAT_WALK_PATH, 0, 4, 7},
        {"walk_left", FarmRedhat::REDHAT_WALK_PATH, 1, 4, 7},
        {"walk_up", FarmRedhat::REDHAT_WALK_PATH, 2, 4, 7},
        {"walk_right", FarmRedhat::REDHAT_WALK_PATH, 3, 4, 7},
        {"water_down", FarmRedhat::REDHAT_WATER_PATH, 0, 8, 8},
        {"water_left", FarmRedhat::REDHAT_WATER_PATH, 1, 8, 8},
        {"water_up", FarmRedhat::REDHAT_WATER_PATH, 2, 8, 8},
        {"water_right", FarmRedhat::REDHAT_WATER_PATH, 3, 8, 8},
    };
    // The loop below only looks up the names it knows. Comparing the counts first makes an extra,
    // unlisted animation fail as well.
    EXPECT_EQ(s->sprite_frames()->animation_names().size(), std::size(rows));
    for (const Row& row : rows) {
        const engine::SpriteAnimation* a = s->sprite_frames()->animation(row.name);
        ASSERT_NE(a, nullptr) << row.name;
        ASSERT_EQ(int(a->frames.size()), row.frames) << row.name;
        EXPECT_DOUBLE_EQ(a->fps, row.fps) << row.name;
        EXPECT_TRUE(a->loop) << row.name;
        const engine::TextureRegion& last = a->frames.back();
        // Cells are 96 by 80 px, with frames running along x and directions down y. For
        // water_right that puts the last frame at x = 96 × 7 = 672 and y = 80 × 3 = 240.
        EXPECT_EQ(last.region, engine::Rect2(96.0f * float(row.frames - 1), 80.0f * float(row.row), 96, 80)) << row.name;
        EXPECT_EQ(last.texture, harness->textures().load(row.sheet)) << row.name;
    }

    engine::Node* h = hat();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->position(), Vec2(66, 29));
    EXPECT_EQ(h->scale(), Vec2(0.72f, 0.72f));
    // Listed in child order, since the loop matches each colour to the hat's child by index.
    // Reordering the pieces in the build means reordering this list.
    const char* colours[] = {"#6f1820", "#e43b3f", "#6f1820", "#ff5550", "#ff5550"};
    ASSERT_EQ(h->child_count(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        auto* piece = dynamic_cast<engine::Polygon*>(h->child(i));
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->color(), engine::Color::hex(colours[i])) << i;
        // A piece without triangles would have no area to fill, so an outline that cannot be cut
        // into triangles is caught here rather than by eye.
        EXPECT_FALSE(piece->triangles().empty()) << i;
    }
    auto* status = node<engine::Label>("FarmRedhatStatus");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), "成长加速30%");
}

TEST_F(FarmRedhatTest, ShowsOnlyWhileWateringWithAHeart) {
    stage();
    struct Case {
        bool watering;
        std::int64_t loyalty;
        bool shown;
    };
    // Both conditions are needed: watering with no heart hides her, and so does a full enough
    // heart count without watering. One heart is the lowest count that shows her.
    const Case cases[] = {{true, 3, true}, {true, 1, true}, {true, 0, false}, {false, 3, false}};
    for (const Case& c : cases) {
        main->beaver_state->watering_active = c.watering;
        main->beaver_state->beavers["redhat"].loyalty = c.loyalty;
        // The state is written straight into the model here, so refresh() has to run before the
        // button's visibility can follow it.
        redhat()->refresh();
        EXPECT_EQ(button()->is_visible(), c.shown) << c.watering << " " << c.loyalty;
    }
}

// --- Behaviour -----------------------------------------------------------------------------------

// Every row of the life cycle in order: waking, a watering walk, watering, a stroll, idling,
// and the choice boundary at 0.7.
TEST_F(FarmRedhatTest, WalksWatersAndIdlesThroughItsStates) {
    stage();
    plant(2);
    plant(7);
    plant(11);
    // The list is in rising plot order, and the integer draw is a position in it, not a plot
    // number. Drawing 2 here therefore means plot 11.
    EXPECT_EQ(redhat()->_planted_farm_plot_indices(), (std::vector<int>{2, 7, 11}));

    // The first frame that finds it able to work wakes it: idle with its hat for 0.35 s.
    harness->step(1);
    EXPECT_EQ(state(), "idle");
    EXPECT_TRUE(hat()->is_visible());
    EXPECT_TRUE(sprite()->breathing());
    // Both draws are queued before the 0.35 s wait runs out, because the choice takes them on the
    // frame the wait ends.
    redhat_rng->queue_real(0.69);  // below 0.7: a plot
    redhat_rng->queue_int(2);      // the third planted plot, 11
    harness->step_seconds(0.30);
    EXPECT_EQ(state(), "idle");
    // 0.30 s have passed, so the extra 0.1 s spans the 0.35 s mark and leaves a few frames of
    // slack for rounding.
    ASSERT_TRUE(step_until([&] { return state() == "walking"; }, 0.1));
    EXPECT_EQ(button()->meta_int("target_plot_index"), 11);
    EXPECT_EQ(sprite()->animation(), "walk_right");  // (8, 900) to (552, 458): mostly right
    EXPECT_FALSE(sprite()->breathing());
    // Empty queues show that choosing a plot takes exactly one real and one integer. A leftover
    // value would slip into the next draw and shift every scripted choice after it.
    EXPECT_EQ(redhat_rng->reals_left(), 0u);
    EXPECT_EQ(redhat_rng->ints_left(), 0u);

    // The length of the wait is drawn on arrival, so it must be in the queue while she is still
    // walking.
    redhat_rng->queue_real(0.5);  // the watering wait: 2.2 + 1.2 × 0.5
    // The way is about 701 px, which would take 4.7 s at 150 px a second. The walk is capped at
    // 3.4 s, so a limit of 4.0 s is enough.
    ASSERT_TRUE(step_until([&] { return state() != "walking"; }, 4.0));
    EXPECT_EQ(state(), "watering");
    // She waters from the right side of a plot, so the animation faces left whichever way she
    // came. Here she walked right to get there.
    EXPECT_EQ(sprite()->animation(), "water_left");
    EXPECT_EQ(button()->meta_int("watering_plot_index"), 11);
    // Plot 11 is column 3 of row 2: x = 150 + 134 × 3 = 552 and y = 166 + 146 × 2 = 458.
    EXPECT_NEAR(button()->position().x, 552, 0.01);
    EXPECT_NEAR(button()->position().y, 458, 0.01);
    // The wait counts down from 2.8, and a frame or so of it may be gone when the loop sees the
    // new state, hence the tolerance of two frames.
    EXPECT_NEAR(redhat()->farm_redhat_wait, 2.8, 1.0 / 30.0);

    // At 0.7 it strolls: x then y from the next two reals.
    redhat_rng->queue_real(0.7);
    redhat_rng->queue_real(0.5);  // x = 24 + 540 × 0.5 = 294
    redhat_rng->queue_real(0.25);  // y = 260 + 560 × 0.25 = 400
    // 2.7 s stays just short of the 2.8 s wait, so she must still be watering. The 0.2 s allowed
    // next then covers the end of it.
    harness->step_seconds(2.7);
    EXPECT_EQ(state(), "watering");
    ASSERT_TRUE(step_until([&] { return state() == "walking"; }, 0.2));
    // A stroll has no plot, so the target goes back to -1 and does not keep the 11 of the walk
    // before.
    EXPECT_EQ(button()->meta_int("target_plot_index"), -1);
    EXPECT_EQ(sprite()->animation(), "walk_left");  // (552, 458) to (294, 400)

    // Queued during the stroll, because the idle wait is drawn on arrival just as the watering
    // wait is.
    redhat_rng->queue_real(0.25);  // the idle wait: 1.0 + 1.6 × 0.25 = 1.4
    ASSERT_TRUE(step_until([&] { return state() != "walking"; }, 4.0));
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(sprite()->animation(), "idle");
    EXPECT_TRUE(sprite()->breathing());
    EXPECT_TRUE(hat()->is_visible());
    EXPECT_NEAR(button()->position().x, 294, 0.01);
    EXPECT_NEAR(button()->position().y, 400, 0.01);
    EXPECT_NEAR(redhat()->farm_redhat_wait, 1.4, 1.0 / 30.0);
    EXPECT_EQ(button()->meta_int("watering_plot_index"), 11);  // the last plot it watered
}

TEST_F(FarmRedhatTest, DirectionFollowsTheLargerComponentTiesGoVertical) {
    struct Case {
        Vec2 delta;
        const char* direction;
    };
    // A sideways walk needs the x part to be strictly larger in size, so (10, -9) goes right while
    // (5, 5) goes down. A zero delta counts as down, which is why a walk to the spot she already
    // stands on plays walk_down.
    const Case cases[] = {
        {{10, 0}, "right"}, {{-10, 0}, "left"}, {{0, 10}, "down"},  {{0, -10}, "up"},  {{10, -9}, "right"},
        {{-3, 9}, "down"},  {{5, 5}, "down"},   {{-5, -5}, "up"},   {{0, 0}, "down"},  {{-0.5f, 0}, "left"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FarmRedhat::_farm_redhat_direction(c.delta), c.direction) << c.delta.x << "," << c.delta.y;
    }
}

// Strolls (nothing planted, so no 70 % draw) stepped frame by frame from home: the walk's
// animation, its length in time and a linear path.
TEST_F(FarmRedhatTest, StrollsTakeTheirDistanceAtOneHundredFiftyPixelsASecondWithinBounds) {
    stage();
    struct Walk {
        Vec2 target;
        const char* animation;
        double seconds;
    };
    // Each walk starts where the last one ended, so the order of the rows matters. The time is
    // distance / 150, held between 0.32 and 3.4 s: 300 px give 2.0 s, 40 px would give 0.27 s and
    // are raised to 0.32, and from (260, 560) to (300, 600) is 56.6 px, or 0.377 s.
    const Walk walks[] = {
        {{560, 820}, "walk_right", 3.4},   // 561.7 px: capped
        {{260, 820}, "walk_left", 2.0},    // 300 px
        {{260, 520}, "walk_up", 2.0},      // 300 px
        {{260, 560}, "walk_down", 0.32},   // 40 px: the shortest walk
        {{300, 600}, "walk_down", 0.377},  // a tie goes vertical
    };
    harness->step(1);
    ASSERT_EQ(state(), "idle");
    for (const Walk& w : walks) {
        SCOPED_TRACE(w.animation);
        // Turns the stroll formula round to get the draw that lands on the target. For x = 560
        // that is (560 - 24) / 540, about 0.993, and she then computes 560 again.
        redhat_rng->queue_real((w.target.x - 24.0) / 540.0);
        redhat_rng->queue_real((w.target.y - 260.0) / 560.0);
        // With nothing planted a stroll takes exactly three reals, in this order: x, y, then the
        // wait on arrival. All three are queued at once, since no other draw comes between them.
        redhat_rng->queue_real(0.0);  // the idle wait after it: 1.0 s
        ASSERT_TRUE(step_until([&] { return state() == "walking"; }, 3.0));
        const Vec2 from = button()->position();
        const double started = harness->tree().time();
        EXPECT_EQ(sprite()->animation(), w.animation);
        harness->step_seconds(w.seconds / 2.0);
        // The share of the walk is taken from the tree's own clock, because half of 0.377 s is not
        // a whole number of frames and the stepped time can differ from the time asked for.
        const double t = (harness->tree().time() - started) / w.seconds;
        const Vec2 expected = from + (w.target - from) * float(t);
        // She covers at most about 2.7 px in a frame, so 3 px allows for one frame between the
        // walk's start and the moment it was noticed. An eased path would be much further off on
        // the long walks.
        EXPECT_NEAR(button()->position().x, expected.x, 3.0);
        EXPECT_NEAR(button()->position().y, expected.y, 3.0);
        ASSERT_TRUE(step_until([&] { return state() != "walking"; }, 4.0));
        EXPECT_NEAR(harness->tree().time() - started, w.seconds, 2.0 / 60.0);
        EXPECT_EQ(state(), "idle");
        EXPECT_NEAR(button()->position().x, w.target.x, 0.01);
        EXPECT_NEAR(button()->position().y, w.target.y, 0.01);
    }
}

TEST_F(FarmRedhatTest, WithNoPlantedPlotItOnlyStrolls) {
    stage();
    std::vector<std::string> states;
    // 40 s of play at 60 frames a second, with no draws scripted, so the bounds are checked on
    // places the test did not pick.
    for (int frame = 0; frame < 60 * 40; ++frame) {
        harness->step(1);
        // Only changes are recorded, so the counts after the loop are visits to a state and not
        // frames spent in it.
        if (states.empty() || states.back() != state()) states.push_back(state());
        ASSERT_EQ(button()->meta_int("target_plot_index"), -1);
        // The first idle is at home, (8, 900), which lies outside the stroll bounds. The list
        // reads idle, walking, idle when the first stroll has ended, so positions count from the
        // third entry on.
        if (state() != "idle" || states.size() < 3) continue;
        const Vec2 p = button()->position();  // where a stroll ended
        // The bounds are the two ends of the stroll formula: 24 + 540 = 564 across and 260 + 560 =
        // 820 down.
        ASSERT_TRUE(p.x >= 24 && p.x <= 564 && p.y >= 260 && p.y <= 820) << p.x << "," << p.y;
    }
    EXPECT_EQ(std::count(states.begin(), states.end(), "watering"), 0);
    // The slowest round is a 3.4 s walk and a 2.6 s wait, 6 s in all, so 40 s hold more than five
    // walks whatever is drawn.
    EXPECT_GE(std::count(states.begin(), states.end(), "walking"), 5);
}

TEST_F(FarmRedhatTest, APlotHarvestedOnTheWayGivesIdleOnArrival) {
    stage();
    plant(0);
    harness->step(1);
    redhat_rng->queue_real(0.1);
    redhat_rng->queue_int(0);
    ASSERT_TRUE(step_until([&] { return state() == "walking"; }, 1.0));
    EXPECT_EQ(button()->meta_int("target_plot_index"), 0);
    // The walk from home to plot 0 is long enough to hit the 3.4 s cap, so after one second she is
    // still on her way when the crop goes.
    harness->step_seconds(1.0);
    main->cultivation->plots[0] = {};
    // The single real is taken as the idle wait. Arrival looks at the plot again instead of
    // trusting the choice made at the start, and finding it empty she idles there.
    redhat_rng->queue_real(0.0);
    ASSERT_TRUE(step_until([&] { return state() != "walking"; }, 4.0));
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(sprite()->animation(), "idle");
    // Still -1, since this meta is set only when watering begins and not when a plot is chosen.
    // The earlier test shows the other side of it: it keeps the last plot watered.
    EXPECT_EQ(button()->meta_int("watering_plot_index"), -1);
    EXPECT_EQ(button()->position(), FarmRedhat::_farm_redhat_plot_position(0));
}

TEST_F(FarmRedhatTest, ChoosingThePlotItStandsAtIsAShortWalkDownThenWatering) {
    stage();
    plant(6);
    const Vec2 spot = FarmRedhat::_farm_redhat_plot_position(6);
    EXPECT_EQ(spot, Vec2(150 + 134 * 2, 166 + 146 * 1));
    // Moved before the first frame, while she is inactive and no walk is running that could
    // overwrite the position.
    button()->set_position(spot);
    harness->step(1);
    redhat_rng->queue_real(0.0);
    // Plot 6 is the only planted one, so it sits at position 0 of the planted list.
    redhat_rng->queue_int(0);
    ASSERT_TRUE(step_until([&] { return state() == "walking"; }, 1.0));
    const double started = harness->tree().time();
    EXPECT_EQ(sprite()->animation(), "walk_down");
    redhat_rng->queue_real(0.0);
    ASSERT_TRUE(step_until([&] { return state() != "walking"; }, 1.0));
    // The distance is zero, but the shortest walk of 0.32 s still applies. So the watering state
    // is always reached through a walk, even on the spot.
    EXPECT_NEAR(harness->tree().time() - started, 0.32, 2.0 / 60.0);
    EXPECT_EQ(state(), "watering");
    EXPECT_EQ(sprite()->animation(), "water_left");
    EXPECT_NEAR(redhat()->farm_redhat_wait, 2.2, 1.0 / 30.0);
}

TEST_F(FarmRedhatTest, LeavingTheFarmMidWalkStopsItWhereItIsAndComingBackIdlesFirst) {
    stage();
    harness->step(1);
    redhat_rng->queue_real(0.0);
    redhat_rng->queue_real(0.0);  // towards (24, 260)
    ASSERT_TRUE(step_until([&] { return state() == "walking"; }, 1.0));
    // This walk is also capped at 3.4 s, so after one second she is a little under a third of the
    // way, near (13, 712).
    harness->step_seconds(1.0);

    // Only the scene name changes and no refresh() is called: she has to notice by herself on the
    // next frame.
    main->active_scene = "battle";
    harness->step(1);
    const Vec2 stopped = button()->position();
    EXPECT_EQ(state(), "inactive");
    EXPECT_EQ(button()->meta_int("target_plot_index"), -1);
    EXPECT_FALSE(hat()->is_visible());
    EXPECT_EQ(sprite()->animation(), "idle");
    // The walk's tween must be gone and not merely ignored, or it would go on moving the button
    // during the three seconds below.
    EXPECT_EQ(redhat()->farm_redhat_tween, nullptr);
    harness->step_seconds(3.0);
    EXPECT_EQ(button()->position(), stopped);
    EXPECT_EQ(state(), "inactive");
    EXPECT_GT(stopped.y, 260.0f);
    EXPECT_LT(stopped.y, 900.0f);

    main->active_scene = "farm";
    harness->step(1);
    EXPECT_EQ(state(), "idle");
    EXPECT_TRUE(hat()->is_visible());
    // Just under 1, so the target is the far corner of the stroll area to within rounding, without
    // feeding in a draw of exactly 1.
    redhat_rng->queue_real(1.0 - 1e-9);
    redhat_rng->queue_real(1.0 - 1e-9);  // towards (564, 820)
    // Coming back starts the same 0.35 s wait as the first waking, so at 0.3 s she has not moved
    // yet.
    harness->step_seconds(0.3);
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(button()->position(), stopped);
    ASSERT_TRUE(step_until([&] { return state() == "walking"; }, 0.1));
    // It carries on from where it stopped, near the left edge: the walk heads right from there.
    EXPECT_EQ(sprite()->animation(), "walk_right");
    // The walk ran from x = 8 to x = 24 and was cut short, so x must still be below 24. Being put
    // back at home or on the old target would show in these checks.
    EXPECT_LT(stopped.x, 24.0f);
    EXPECT_NEAR(button()->position().x, stopped.x, 4.0);
}

TEST_F(FarmRedhatTest, LosingItsLastHeartStopsItWithinAFrameAndHidesAtTheNextRefresh) {
    stage();
    harness->step(1);
    ASSERT_EQ(state(), "idle");
    orvane::BeaverEntry& entry = main->beaver_state->beavers["redhat"];
    entry.loyalty = 1;
    // One millisecond short of the working time that costs a heart, so the very next frame takes
    // the last one.
    entry.work_seconds = orvane::BeaverDB::WORK_LOYALTY_SECONDS - 0.001;
    // Two frames, so the test does not depend on whether the model or the red-hat is updated first
    // within a frame.
    harness->step(2);
    EXPECT_FALSE(main->beaver_state->watering_active);
    EXPECT_EQ(state(), "inactive");
    // Her behaviour stops by itself, but visibility is worked out in refresh(), so the test calls
    // it before looking at the button.
    redhat()->refresh();
    EXPECT_FALSE(button()->is_visible());
}

// --- Dialogue bar ---------------------------------------------------------------------------------

TEST_F(FarmRedhatTest, PressingOpensTheDialogueBarSilentlyAndContinueClosesIt) {
    stage();
    main->beaver_state->beavers["redhat"].loyalty = 3;
    ASSERT_TRUE(harness->press("FarmRedhatHelper"));
    auto* bar = node<engine::Control>("FarmRedhatDialog");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->meta_bool("dialogue_bar"));
    EXPECT_TRUE(main->overlay_open());
    // stage() emptied the list of played sounds, so anything in it now would come from this press.
    EXPECT_TRUE(backend->plays.empty());
    EXPECT_EQ(node<engine::Label>("FarmRedhatDialogTitle")->text(), "红帽子狸 · 草地浇水");
    EXPECT_EQ(node<engine::Label>("FarmRedhatDialogStatus")->text(),
              "作物成长速度 +30%\n忠心 3 / 5\n" + main->beaver_state->work_status("redhat"));
    auto* actions = node<engine::Control>("FarmRedhatDialogueActions");
    ASSERT_NE(actions, nullptr);
    std::vector<std::string> texts;
    // The cast is unchecked, so it relies on the row holding nothing but buttons. Adding a label
    // or spacer to the row means changing this line.
    for (const auto& child : actions->children()) texts.push_back(static_cast<engine::Button*>(child.get())->text());
    EXPECT_EQ(texts, (std::vector<std::string>{"金币", "蔬菜", "牧场产物", "休息", "继续"}));
    EXPECT_EQ(node<engine::Button>("FarmRedhatGiftProduce")->tooltip_text(), "选择一种蔬菜，赠送 1 个");
    EXPECT_EQ(node<engine::Button>("FarmRedhatGiftRanch")->tooltip_text(), "选择一种牧场产物，赠送 1 个");
    EXPECT_EQ(node<engine::Button>("FarmRedhatRest")->tooltip_text(), "回河狸之家休息");
    EXPECT_EQ(node<engine::Button>("FarmRedhatContinue")->tooltip_text(), "继续浇水");

    // She keeps working under the bar.
    harness->step_seconds(0.5);
    // The 0.35 s wait after waking ends within these 0.5 s, so an open bar holds up neither the
    // wait nor the next choice.
    EXPECT_EQ(state(), "walking");

    ASSERT_TRUE(harness->press("FarmRedhatContinue"));
    harness->step(1);
    EXPECT_FALSE(main->overlay_open());
    // Opening was silent, so the one confirm sound belongs to the continue button.
    EXPECT_EQ(count_of("ui_confirm"), 1u);
}

TEST_F(FarmRedhatTest, TheBarDoesNotOpenWithoutWateringOrOverAnotherOverlay) {
    stage();
    main->beaver_state->watering_active = false;
    // Called directly and not through the button, so it is the function's own check on watering
    // that is tested.
    redhat()->_show_farm_redhat_dialog();
    EXPECT_FALSE(main->overlay_open());

    main->beaver_state->watering_active = true;
    // Any child of the overlay layer counts as an open overlay, so a bare control is enough to
    // stand for another dialogue.
    main->overlay_layer->add_child(std::make_unique<engine::Control>("OtherDialog"));
    redhat()->_show_farm_redhat_dialog();
    EXPECT_EQ(node("FarmRedhatDialog"), nullptr);
}

TEST_F(FarmRedhatTest, GiftButtonsFollowTheWalletAndTheHearts) {
    stage();
    struct Case {
        std::int64_t coins, loyalty, carrots, milk;
        bool coin, produce, ranch;
        bool options[4];  // 5, 10, 20, 50 coins
    };
    // 4 coins are below the smallest gift of 5, 12 pay for 5 and 10 only, and 50 pay for all four.
    // In the last row everything is in stock but the hearts are full, which alone turns every gift
    // off.
    const Case cases[] = {
        {4, 3, 0, 0, false, false, false, {false, false, false, false}},
        {12, 3, 1, 0, true, true, false, {true, true, false, false}},
        {50, 4, 0, 2, true, false, true, {true, true, true, true}},
        {50, 5, 3, 2, false, false, false, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins * 100 + c.loyalty);
        main->cultivation->coins = c.coins;
        main->cultivation->produce["carrot"] = c.carrots;
        main->cultivation->ranch_inventory["milk"] = c.milk;
        main->beaver_state->beavers["redhat"].loyalty = c.loyalty;
        // The picker of the previous row is still open, and the bar does not open over another
        // overlay, so the layer is emptied first.
        main->_clear_overlay(false);
        redhat()->_show_farm_redhat_dialog();
        EXPECT_EQ(!node<engine::Button>("FarmRedhatGiftCoins")->is_disabled(), c.coin);
        EXPECT_EQ(!node<engine::Button>("FarmRedhatGiftProduce")->is_disabled(), c.produce);
        EXPECT_EQ(!node<engine::Button>("FarmRedhatGiftRanch")->is_disabled(), c.ranch);
        // Resting and continuing are not gifts, so they stay enabled in every row, empty wallet
        // and full hearts included.
        EXPECT_FALSE(node<engine::Button>("FarmRedhatRest")->is_disabled());
        EXPECT_FALSE(node<engine::Button>("FarmRedhatContinue")->is_disabled());

        redhat()->_show_farm_coin_picker();
        EXPECT_EQ(node<engine::Label>("FarmCoinGiftPickerHint")->text(),
                  "选择赠送金额 · 当前金币 " + std::to_string(c.coins));
        for (int i = 0; i < 4; ++i) {
            const std::int64_t amount = orvane::BeaverDB::COIN_GIFT_AMOUNTS[std::size_t(i)];
            auto* option = node<engine::Button>("FarmCoinGift_" + std::to_string(amount));
            ASSERT_NE(option, nullptr);
            EXPECT_EQ(option->text(), std::to_string(amount) + "金币");
            EXPECT_EQ(option->meta_int("coin_amount"), amount);
            EXPECT_EQ(!option->is_disabled(), c.options[i]) << amount;
        }
        redhat()->_show_farm_reward_picker("produce");
        // A card needs both stock and room for another heart. Corn is not stocked by any row, so
        // its card is there but disabled throughout.
        EXPECT_EQ(!node<engine::Button>("FarmRewardItem_carrot")->is_disabled(), c.carrots > 0 && c.loyalty < 5);
        EXPECT_TRUE(node<engine::Button>("FarmRewardItem_corn")->is_disabled());
    }
}

TEST_F(FarmRedhatTest, ACoinGiftIsTakenSavedAndToasted) {
    stage(true);
    main->cultivation->coins = 12;
    main->beaver_state->beavers["redhat"].loyalty = 3;
    // Only a rise over this value is checked later, so the test does not depend on how much
    // loyalty 10 coins are worth.
    const double progress = main->beaver_state->loyalty_progress("redhat");
    ASSERT_TRUE(harness->press("FarmRedhatHelper"));
    ASSERT_TRUE(harness->press("FarmRedhatGiftCoins"));
    harness->step(1);
    ASSERT_NE(node("FarmCoinGiftPicker"), nullptr);
    EXPECT_EQ(node("FarmRedhatDialog"), nullptr);
    EXPECT_EQ(count_of("ui_confirm"), 1u);

    // 12 coins do not cover 20. The result of the press is left unchecked on purpose: what counts
    // is that the picker stays and the coins do not change.
    harness->press("FarmCoinGift_20");  // disabled: nothing happens
    harness->step(1);
    EXPECT_NE(node("FarmCoinGiftPicker"), nullptr);
    EXPECT_EQ(main->cultivation->coins, 12);
    // Read just before the gift, so the check for exactly one more write covers the gift alone.
    const std::int64_t saves = main->save_write_count();
    ASSERT_TRUE(harness->press("FarmCoinGift_10"));
    harness->step(1);
    EXPECT_EQ(main->cultivation->coins, 2);
    EXPECT_GT(main->beaver_state->loyalty_progress("redhat"), progress);
    EXPECT_FALSE(main->overlay_open());
    EXPECT_EQ(main->save_write_count(), saves + 1);
    EXPECT_EQ(main->toast->text(), "红帽子狸收下了礼物");
    // One sound for opening the picker and one for the gift. The press on the disabled option
    // added none.
    EXPECT_EQ(count_of("ui_confirm"), 2u);
}

TEST_F(FarmRedhatTest, RewardPickersListEveryIdInTableOrderAndGiveOne) {
    stage(true);
    main->cultivation->produce["potato"] = 3;
    main->cultivation->ranch_inventory["wool"] = 1;
    struct Case {
        const char* kind;
        const char* title;
        std::vector<std::string> ids;
        std::string given;
    };
    std::vector<std::string> crops(orvane::CultivationDB::CROP_IDS.begin(), orvane::CultivationDB::CROP_IDS.end());
    std::vector<std::string> items(orvane::RanchDB::ITEM_IDS.begin(), orvane::RanchDB::ITEM_IDS.end());
    const Case cases[] = {{"produce", "选择蔬菜", crops, "potato"}, {"ranch", "选择牧场产物", items, "wool"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        redhat()->_show_farm_reward_picker(c.kind);
        auto* picker = node<engine::Control>("FarmRewardInventoryPicker");
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->meta_text("reward_kind"), c.kind);
        EXPECT_EQ(node<engine::Label>("FarmRewardInventoryPickerTitle")->text(), c.title);
        auto* scroll = node<engine::ScrollContainer>("FarmRewardScroll");
        ASSERT_NE(scroll, nullptr);
        EXPECT_TRUE(scroll->meta_bool("direct_drag_scroll"));
        std::vector<std::string> listed;
        // Searching inside the scroll area leaves out the picker's back button, so the list holds
        // item cards only.
        for (engine::Button* card : scroll->find_all<engine::Button>()) listed.push_back(card->name());
        std::vector<std::string> expected;
        for (const auto& id : c.ids) expected.push_back("FarmRewardItem_" + id);
        // Ids with nothing in stock are expected too: a card is listed for every id in the table,
        // in the table's order.
        EXPECT_EQ(listed, expected);

        auto* card = node<engine::Button>("FarmRewardItem_" + c.given);
        // The kind is a C string, so it is wrapped in a string_view to compare the text. A plain
        // == would compare pointers.
        const std::string name(std::string_view(c.kind) == "produce" ? orvane::CultivationDB::crop(c.given).name
                                                                     : orvane::RanchDB::item(c.given).name);
        const std::int64_t before = card->meta_int("inventory_count");
        EXPECT_EQ(card->text(), name + "\n拥有 ×" + std::to_string(before) + " · 赠送 1 个");
        harness->step(1);  // lay the list out before pressing
        const std::int64_t saves = main->save_write_count();
        ASSERT_TRUE(harness->press("FarmRewardItem_" + c.given));
        harness->step(1);
        // Both stores have the same type, so the choice yields a reference to the real one and the
        // count below is read from the model and not from a copy.
        auto& stock = std::string_view(c.kind) == "produce" ? main->cultivation->produce : main->cultivation->ranch_inventory;
        EXPECT_EQ(stock[c.given], before - 1);
        EXPECT_FALSE(main->overlay_open());
        EXPECT_EQ(main->save_write_count(), saves + 1);
        EXPECT_EQ(main->toast->text(), "红帽子狸收下了礼物");
    }
}

TEST_F(FarmRedhatTest, AGiftTheModelRefusesLeavesThePickerOpen) {
    stage(true);
    redhat()->_show_farm_reward_picker("produce");
    backend->plays.clear();
    const std::int64_t saves = main->save_write_count();
    // Goes straight to the handler, since the card for an item with no stock is disabled. A
    // refused gift must leave no trace: no save, no sound, and the picker still open for another
    // choice.
    redhat()->_reward_farm_redhat("produce", "beet");  // none in the wallet
    EXPECT_NE(node("FarmRewardInventoryPicker"), nullptr);
    EXPECT_EQ(main->save_write_count(), saves);
    EXPECT_TRUE(backend->plays.empty());
}

TEST_F(FarmRedhatTest, ReturnToDialogueBringsTheBarBack) {
    stage();
    // Enough coins and one carrot, so that both gift buttons are enabled and can be pressed.
    main->cultivation->coins = 20;
    main->cultivation->produce["carrot"] = 1;
    const char* backs[][2] = {{"FarmRedhatGiftCoins", "FarmCoinGiftBack"}, {"FarmRedhatGiftProduce", "FarmRewardBack"}};
    for (const auto& pair : backs) {
        SCOPED_TRACE(pair[1]);
        ASSERT_TRUE(harness->press("FarmRedhatHelper"));
        ASSERT_TRUE(harness->press(pair[0]));
        harness->step(1);
        ASSERT_TRUE(harness->press(pair[1]));
        harness->step(1);
        EXPECT_NE(node("FarmRedhatDialog"), nullptr);
        EXPECT_EQ(node("FarmCoinGiftPicker"), nullptr);
        EXPECT_EQ(node("FarmRewardInventoryPicker"), nullptr);
        // Exactly one child means the picker was really taken out of the layer, not left hidden
        // beneath the bar.
        EXPECT_EQ(main->overlay_layer->child_count(), 1u);
        // The bar has to go before the next round, which opens it again by pressing the red-hat
        // herself.
        main->_clear_overlay(false);
        harness->step(1);
    }
}

TEST_F(FarmRedhatTest, APressThatEndsADragOfTheListGivesNothing) {
    stage();
    main->cultivation->produce["carrot"] = 2;
    redhat()->_show_farm_reward_picker("produce");
    // Frames are stepped first so the list is laid out. Before that the card's rectangle could not
    // be relied on for the drag's start and end.
    harness->step(2);
    auto* card = node<engine::Button>("FarmRewardItem_carrot");
    const engine::Rect2 r = card->global_rect();
    const Vec2 centre = r.position + r.size * 0.5f;
    harness->drag(centre, centre + Vec2(0, -30));
    harness->step(1);
    EXPECT_EQ(main->cultivation->produce["carrot"], 2);
    EXPECT_NE(node("FarmRewardInventoryPicker"), nullptr);

    harness->step_seconds(0.3);  // the block runs out
    // The card and its rectangle are looked up again, because the drag may have scrolled the list
    // and moved the card from under the old centre.
    harness->tap(node<engine::Button>("FarmRewardItem_carrot")->global_rect().center());
    harness->step(1);
    EXPECT_EQ(main->cultivation->produce["carrot"], 1);
}

// --- Rest ----------------------------------------------------------------------------------------

TEST_F(FarmRedhatTest, RestWalksItOffTheLeftEdgeAndEndsWateringSaved) {
    stage(true);
    main->beaver_state->beavers["redhat"].loyalty = 5;  // full hearts: resting still works
    // Wakes her first, so the rest is tested as a break from normal work and not from the inactive
    // state.
    harness->step(1);
    button()->set_position({300, 700});
    ASSERT_TRUE(harness->press("FarmRedhatHelper"));
    ASSERT_TRUE(harness->press("FarmRedhatRest"));
    EXPECT_FALSE(main->overlay_open());
    EXPECT_EQ(count_of("ui_confirm"), 1u);
    EXPECT_TRUE(redhat()->farm_redhat_departure_running);
    EXPECT_TRUE(button()->is_disabled());
    EXPECT_EQ(button()->meta_text("departure_direction"), "left_down");
    EXPECT_EQ(state(), "leaving_for_rest");
    EXPECT_EQ(sprite()->animation(), "walk_left");
    EXPECT_TRUE(hat()->is_visible());
    // Taken right after the press, since the departure starts at once: its length and the position
    // halfway are both measured from here.
    const double started = harness->tree().time();

    // The player leaves the farm: the walk still runs to its end.
    main->active_scene = "battle";
    // If this were not ignored, the walk would start over from the current place and miss the 0.95
    // s checked below.
    redhat()->_rest_farm_redhat();  // a second rest is ignored
    harness->step_seconds(0.475);
    const double t = (harness->tree().time() - started) / 0.95;
    // Quadratic easing in: a quarter of the way at half time.
    EXPECT_NEAR(button()->position().x, 300 + (-180 - 300) * t * t, 6.0);
    // The exit aims 260 px below the start and at x = -180. At half time t × t is 0.25, so she
    // should be near x = 300 - 480 × 0.25 = 180 and y = 700 + 65 = 765.
    EXPECT_NEAR(button()->position().y, 700 + 260 * t * t, 4.0);
    // The fade belongs to the later part of the walk: she is still opaque at half time and partly
    // faded at about 0.83 s.
    EXPECT_FLOAT_EQ(button()->modulate().a, 1.0f);
    harness->press("FarmRedhatHelper");  // disabled while it leaves
    EXPECT_EQ(node("FarmRedhatDialog"), nullptr);
    harness->step_seconds(0.35);
    EXPECT_LT(button()->modulate().a, 1.0f);
    EXPECT_GT(button()->modulate().a, 0.0f);

    // The save comes when the walk ends, not when rest is pressed, so the count is read while she
    // is still leaving.
    const std::int64_t saves = main->save_write_count();
    ASSERT_TRUE(step_until([&] { return !redhat()->farm_redhat_departure_running; }, 0.5));
    EXPECT_NEAR(harness->tree().time() - started, 0.95, 2.0 / 60.0);
    EXPECT_FALSE(main->beaver_state->watering_active);
    EXPECT_FALSE(button()->is_visible());
    // The end also undoes what the exit changed: place, opacity, the disabled flag and the
    // direction. Otherwise she would come back to work off screen, transparent or deaf to presses.
    EXPECT_EQ(button()->position(), FarmRedhat::FARM_REDHAT_HOME);
    EXPECT_FLOAT_EQ(button()->modulate().a, 1.0f);
    EXPECT_FALSE(button()->is_disabled());
    EXPECT_EQ(button()->meta_text("departure_direction", "x"), "");
    EXPECT_EQ(state(), "inactive");
    EXPECT_FALSE(hat()->is_visible());
    EXPECT_EQ(sprite()->animation(), "idle");
    EXPECT_EQ(main->save_write_count(), saves + 1);
    EXPECT_EQ(main->toast->text(), "红帽子狸回河狸之家休息了");
    // Reads the file back from disk, so the check covers what was really written and not just the
    // model in memory.
    std::ifstream file(main->save_path());
    std::stringstream text;
    text << file.rdbuf();
    const engine::Record saved = engine::Record::parse(text.str(), nullptr, false);
    EXPECT_EQ(saved["beavers"]["watering_active"], false);
}

TEST_F(FarmRedhatTest, TheRestExitDropsAtMostToTheBottom) {
    stage();
    button()->set_position({400, 1000});
    redhat()->_rest_farm_redhat();
    // Stops just before the end at 0.95 s, because the button jumps back home when the departure
    // is over.
    harness->step_seconds(0.9);
    // From y = 1000 the usual drop would aim at 1260, so the target is held at 1100. At 0.9 s the
    // easing is at about 0.9, which gives y near 1090; without the limit it would be past 1230.
    EXPECT_LE(button()->position().y, 1100.0f);
    EXPECT_GT(button()->position().y, 1050.0f);
    EXPECT_LT(button()->position().x, 0.0f);
}

// --- Idle sprite --------------------------------------------------------------------------------

TEST_F(FarmRedhatTest, TheIdleSpriteBreathesExactlyWhileIdle) {
    auto frames = std::make_shared<engine::SpriteFrames>();
    // The animations have names but no frames, which is enough here because breathing depends only
    // on the name of the current one.
    for (const char* name : {"idle", "walk_left", "water_left"}) frames->add_animation(name);
    orvane::BeaverIdleSprite sprite;
    ASSERT_NE(sprite.material(), nullptr);
    ASSERT_NE(sprite.material()->effect(), nullptr);
    EXPECT_STREQ(sprite.material()->effect()->name(), "beaver_idle");
    EXPECT_FALSE(sprite.breathing());
    sprite.set_sprite_frames(frames);
    struct Step {
        const char* animation;
        bool play;  // play() or set_animation()
        bool breathing;
    };
    // Covers both ways of changing the animation, since the flag has to follow set_animation() as
    // well as play(). Repeating a name, as in the last two steps, must not flip it.
    const Step steps[] = {{"idle", true, true},         {"walk_left", true, false}, {"idle", false, true},
                          {"water_left", false, false}, {"water_left", true, false}, {"idle", true, true},
                          {"idle", true, true}};
    for (const Step& s : steps) {
        if (s.play) sprite.play(s.animation);
        else sprite.set_animation(s.animation);
        EXPECT_EQ(sprite.breathing(), s.breathing) << s.animation;
        // The material holds its own copy of the flag for the effect to read. The fallback is the
        // opposite of the expected value, so a parameter that was never set fails.
        EXPECT_EQ(sprite.material()->param_bool("breathing", !s.breathing), s.breathing) << s.animation;
    }
}

}  // namespace
}  // namespace world_test
