// Easings, tweens, timers and deferred calls on the tree's virtual time.
#include "engine/scene/tween.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/easing.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/timer.hpp"

namespace {

using namespace engine;

// Advances a tree's virtual time by chosen amounts and checks what easings, tweens, timers and
// deferred calls have done by then. The easing tests call the curve function directly, while the
// others step the tree and read node properties or logs filled by callbacks. Steps added to a
// tween run one after another unless made parallel, and time left over from one step carries into
// the next. Many frame lengths are binary fractions, which keeps the sums exact.
constexpr double STEP = 1.0 / 60;

TEST(Easing, CurvesAtChosenPoints) {
    struct Row {
        Trans trans;
        Ease ease;
        double t;
        double want;
    };
    // The expected values are worked out from the curve formulas. Expo in at 0.5 is 2 to the power
    // -5, or 1/32; cubic in-out at 0.75 is 1 - 4 × 0.25³ = 0.9375. Expo in at 0 is listed because
    // the bare formula gives 1/1024 there, not 0. The bounce row at 1 / 2.75 sits where the first
    // arc touches 1.
    const Row rows[] = {
        {Trans::Linear, Ease::In, 0.25, 0.25},
        {Trans::Quad, Ease::In, 0.5, 0.25},
        {Trans::Quad, Ease::Out, 0.5, 0.75},
        {Trans::Quad, Ease::InOut, 0.25, 0.125},
        {Trans::Cubic, Ease::In, 0.5, 0.125},
        {Trans::Cubic, Ease::Out, 0.5, 0.875},
        {Trans::Cubic, Ease::InOut, 0.75, 0.9375},
        {Trans::Sine, Ease::InOut, 0.5, 0.5},
        {Trans::Sine, Ease::In, 1.0 / 3, 1 - std::cos(3.14159265358979 / 6)},
        {Trans::Sine, Ease::Out, 1.0 / 3, 0.5},
        {Trans::Expo, Ease::In, 0.5, 1.0 / 32},
        {Trans::Expo, Ease::Out, 0.5, 1 - 1.0 / 32},
        {Trans::Expo, Ease::In, 0.0, 0.0},
        {Trans::Back, Ease::In, 0.5, 0.25 * (2.70158 * 0.5 - 1.70158)},
        {Trans::Bounce, Ease::Out, 1 / 2.75, 1.0},
        {Trans::Bounce, Ease::Out, 0.5, 7.5625 * (0.5 - 1.5 / 2.75) * (0.5 - 1.5 / 2.75) + 0.75},
        {Trans::Bounce, Ease::In, 0.5, 1 - (7.5625 * (0.5 - 1.5 / 2.75) * (0.5 - 1.5 / 2.75) + 0.75)},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(ease(row.trans, row.ease, row.t), row.want, 1e-9)
            << "trans " << int(row.trans) << " ease " << int(row.ease) << " at " << row.t;
}

TEST(Easing, EveryCurveMeetsBothEndsAndBackOvershoots) {
    for (Trans trans : {Trans::Linear, Trans::Sine, Trans::Quad, Trans::Cubic, Trans::Expo, Trans::Back, Trans::Bounce})
        for (Ease mode : {Ease::In, Ease::Out, Ease::InOut}) {
            // The start has a loose tolerance, but the end is compared exactly, so a finished step
            // lands on its target and not just near it.
            EXPECT_NEAR(ease(trans, mode, 0), 0, 1e-3) << int(trans) << "/" << int(mode);
            EXPECT_EQ(ease(trans, mode, 1), 1) << int(trans) << "/" << int(mode);
            EXPECT_EQ(ease(trans, mode, 2), 1) << "clamped";
        }
    // Back out is about 1.10 at 0.6 and back in about -0.08 at 0.3, so results outside 0 to 1 must
    // not be clamped; only the input is.
    EXPECT_GT(ease(Trans::Back, Ease::Out, 0.6), 1.0);
    EXPECT_LT(ease(Trans::Back, Ease::In, 0.3), 0.0);
}

// A tree with one node to animate.
struct TweenFixture : ::testing::Test {
    // Declared before node, whose initializer uses it; members are initialized in declaration
    // order.
    SceneTree tree;
    Node* node = tree.root().make_child<Node>("Mover");
    void run(double seconds, double step = STEP) {
        // The small margin keeps rounding in the summed t from adding a frame: 0.35 s at 1/60 s is
        // 21 frames. When step does not divide seconds, the last frame runs past the end.
        for (double t = 0; t < seconds - 1e-9; t += step) tree.frame(step);
    }
};

TEST_F(TweenFixture, PropertyStepsReachTheirValuesAtChosenTimes) {
    node->set_position({100, 200});
    // The timeline in seconds: position 0 to 1, x alone 1 to 1.5, scale 1.5 to 2.5 with its first
    // half as delay, rotation and alpha 2.5 to 2.75, modulate 2.75 to 3.25.
    TweenRef tw = tree.create_tween(*node);
    tw->position(*node, {200, 400}, 1.0);
    tw->position_x(*node, 0, 0.5).eased(Trans::Quad, Ease::In);
    tw->scale(*node, {2, 4}, 0.5).delay(0.5);
    tw->rotation(*node, 1.0f, 0.25).set_trans(Trans::Linear);
    tw->parallel().alpha(*node, 0.0f, 0.25);
    // The alpha step has left the node transparent by the time this starts, so from() supplies the
    // start color instead of the node's current one.
    tw->modulate(*node, Color::rgb(0, 0.5f, 1, 1), 0.5).from(Color::rgb(1, 1, 1, 1));
    tree.frame(0.5);
    EXPECT_FLOAT_EQ(node->position().x, 150);
    EXPECT_FLOAT_EQ(node->position().y, 300);
    tree.frame(0.5);
    EXPECT_EQ(node->position(), Vec2(200, 400));
    tree.frame(0.25);  // quad in at 0.5: a quarter of the way from 200 to 0
    EXPECT_FLOAT_EQ(node->position().x, 150);
    EXPECT_FLOAT_EQ(node->position().y, 400) << "one axis only";
    tree.frame(0.25);
    EXPECT_FLOAT_EQ(node->position().x, 0);
    tree.frame(0.5);
    EXPECT_EQ(node->scale(), Vec2(1, 1)) << "still in its delay";
    tree.frame(0.25);
    EXPECT_FLOAT_EQ(node->scale().x, 1.5f);
    EXPECT_FLOAT_EQ(node->scale().y, 2.5f);
    tree.frame(0.25);
    tree.frame(0.125);
    EXPECT_FLOAT_EQ(node->rotation(), 0.5f);
    EXPECT_FLOAT_EQ(node->modulate().a, 0.5f) << "alpha runs beside rotation";
    // Finishes rotation and alpha and goes 0.25 s into modulate, half of its 0.5 s, so red is
    // halfway from 1 to 0.
    tree.frame(0.125 + 0.25);
    EXPECT_FLOAT_EQ(node->modulate().r, 0.5f) << "modulate from its own start value";
    EXPECT_TRUE(tw->is_running());
    tree.frame(0.25);
    EXPECT_EQ(node->modulate(), Color::rgb(0, 0.5f, 1, 1));
    EXPECT_TRUE(tw->has_ended());
    EXPECT_EQ(tree.running_tweens(), 0u);
}

TEST_F(TweenFixture, ValuesDoNotDependOnTheFrameStep) {
    // Ten chained steps of 0.07 s, stepped at 1/60 s and in one 0.5 s frame: same end point.
    for (double step : {STEP, 0.5, 1.3}) {
        Node* mover = tree.root().make_child<Node>();
        TweenRef tw = tree.create_tween(*mover);
        // 0.07 s is 4.2 frames at 1/60 s, so steps end inside frames. If the remainder were lost,
        // 21 frames would reach only a little past 40 instead of 50.
        for (int i = 1; i <= 10; ++i) tw->position_x(*mover, float(i * 10), 0.07);
        std::vector<float> seen;
        tw->callback([&] { seen.push_back(mover->position().x); });
        run(0.35, step);
        // With the larger steps the first frame already runs past 0.35 s, so there is no halfway
        // point to check.
        if (step < 0.35) {
            EXPECT_NEAR(mover->position().x, 50, 1e-3) << "step " << step;
        }
        run(1.5, step);
        // The callback closes the chain and sees the final value, even when one 1.3 s frame covers
        // all ten steps.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_FLOAT_EQ(seen[0], 100);
    }
}

TEST_F(TweenFixture, CallbacksMethodsWaitsAndLoops) {
    std::vector<std::string> log;
    std::vector<double> progress;
    TweenRef tw = tree.create_tween(*node);
    // One lap is 0.2 s of method plus 0.3 s of wait, with callbacks taking no time, so two laps
    // end at 1.0 s.
    tw->set_loops(2);
    tw->callback([&] { log.push_back("start"); });
    tw->method([&](double p) { progress.push_back(p); }, 0.2);
    tw->wait(0.3);
    tw->callback([&] { log.push_back("end"); });
    int completed = 0;
    tw->completed.connect([&] { ++completed; });
    tree.frame(0.1);
    ASSERT_EQ(log, (std::vector<std::string>{"start"}));
    EXPECT_DOUBLE_EQ(progress.back(), 0.5);
    tree.frame(0.1);
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    tree.frame(0.29);
    EXPECT_EQ(log.size(), 1u) << "the wait holds the last callback";
    // Brings the total to 0.55 s: the first lap ends at 0.5 and the remaining 0.05 s goes into the
    // second, a quarter of the 0.2 s method step.
    tree.frame(0.01 + 0.05);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "end", "start"})) << "the second loop starts at once";
    EXPECT_DOUBLE_EQ(progress.back(), 0.25);
    EXPECT_EQ(tw->loops_done(), 1);
    tree.frame(1.0);
    EXPECT_EQ(log.size(), 4u);
    // The signal marks the end of the whole tween, not of a lap.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(tw->has_ended());
}

TEST_F(TweenFixture, EndlessLoopOfNoTimeDoesNotHangTheFrame) {
    int calls = 0;
    TweenRef tw = tree.create_tween();
    // Zero means no limit on laps. As a lap here takes no time, leftover time could never run out,
    // so a frame has to stop after one.
    tw->set_loops(0);
    tw->callback([&] { ++calls; });
    tree.frame(STEP);
    tree.frame(STEP);
    EXPECT_EQ(calls, 2) << "one lap a frame";
    EXPECT_TRUE(tw->is_running());
}

TEST_F(TweenFixture, PauseResumesWhereItStoppedAndKillEndsWithoutCompleting) {
    TweenRef tw = tree.create_tween(*node);
    tw->position_x(*node, 100, 1.0);
    bool completed = false;
    tw->completed.connect([&] { completed = true; });
    tree.frame(0.25);
    tw->pause();
    EXPECT_FALSE(tw->is_running());
    // Time passing during the pause is not owed later: x stays at 25, and the next 0.25 s brings
    // it to 50.
    tree.frame(5.0);
    EXPECT_FLOAT_EQ(node->position().x, 25);
    tw->play();
    tree.frame(0.25);
    EXPECT_FLOAT_EQ(node->position().x, 50);
    tw->kill();
    tree.frame(1.0);
    EXPECT_FLOAT_EQ(node->position().x, 50);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tw->is_running());
}

TEST_F(TweenFixture, BoundTweenDiesWithItsNodeAndMissingTargetsAreSkipped) {
    Node* other = tree.root().make_child<Node>("Other");
    TweenRef bound = tree.create_tween(*node);
    bound->position_x(*node, 100, 1.0);
    // Not bound to a node, though its step targets one that will be freed. The step is passed
    // over, and the callback behind it must still run.
    TweenRef loose = tree.create_tween();
    loose->position_x(*other, 100, 0.5);
    bool after = false;
    loose->callback([&] { after = true; });
    tree.frame(0.25);
    node->queue_free();
    other->queue_free();
    tree.frame(0.25);
    tree.frame(0.25);
    EXPECT_TRUE(bound->has_ended()) << "bound to a freed node";
    EXPECT_TRUE(after) << "an unbound tween goes on past a freed target";
}

TEST_F(TweenFixture, SequentialGroupsAndSetParallel) {
    Node* a = tree.root().make_child<Node>();
    Node* b = tree.root().make_child<Node>();
    TweenRef tw = tree.create_tween();
    tw->set_parallel();
    tw->position_x(*a, 10, 1.0);
    tw->position_x(*b, 10, 0.5);
    // chain() opens a new group while parallel mode stays on, so the step added after it joins
    // that group.
    tw->chain().position_y(*a, 10, 1.0);
    tw->position_y(*b, 10, 1.0);
    tree.frame(0.5);
    EXPECT_FLOAT_EQ(a->position().x, 5);
    EXPECT_FLOAT_EQ(b->position().x, 10);
    // The total is 1.5 s. The second group waits for the 1.0 s step rather than the 0.5 s one, so
    // it is half done and both y values are 5.
    tree.frame(1.0);
    EXPECT_FLOAT_EQ(a->position().y, 5) << "the chained group starts after the longest step";
    EXPECT_FLOAT_EQ(b->position().y, 5) << "and its second step runs beside the first";
}

TEST(Timer, OneShotRepeatingAutostartAndHidden) {
    SceneTree tree;
    Node* page = tree.root().make_child<Node>("Page");
    page->hide();
    auto repeating = std::make_unique<Timer>("Tick");
    repeating->set_wait_time(0.25);
    repeating->set_autostart(true);
    int ticks = 0;
    // Connected before the timer enters the tree, because entering is what starts it.
    repeating->timeout.connect([&] { ++ticks; });
    Timer* timer = page->add_child(std::move(repeating));
    EXPECT_FALSE(timer->is_stopped()) << "autostarted on entering";
    Timer* once = page->make_child<Timer>("Once");
    once->set_one_shot(true);
    int onces = 0;
    once->timeout.connect([&] { ++onces; });
    once->start(0.1);
    for (int i = 0; i < 60; ++i) tree.frame(STEP);
    EXPECT_EQ(ticks, 4) << "runs while its page is hidden";
    EXPECT_EQ(onces, 1);
    EXPECT_TRUE(once->is_stopped());
    // Four periods of 0.25 s pass in this frame but give one tick. The next is due a full 0.25 s
    // later, since the frame ends on a period boundary.
    tree.frame(1.0);
    EXPECT_EQ(ticks, 5) << "a long frame fires once and keeps the phase";
    EXPECT_NEAR(timer->time_left(), 0.25, 1e-9);
    timer->stop();
    tree.frame(1.0);
    EXPECT_EQ(ticks, 5);

    auto shot = tree.create_timer(0.5);
    int shots = 0;
    shot->timeout.connect([&] { ++shots; });
    // Stops just short of 0.5 s, the next frame reaches it, and the long one after that shows it
    // does not repeat.
    tree.frame(0.49);
    EXPECT_EQ(shots, 0);
    tree.frame(0.01);
    tree.frame(1.0);
    EXPECT_EQ(shots, 1);
}

TEST(DeferredCalls, RunAfterTheFramesWorkInTheOrderQueued) {
    SceneTree tree;
    std::vector<std::string> log;
    Node* node = tree.root().make_child<Node>();
    TweenRef tw = tree.create_tween();
    // Runs in the tween stage, before the deferred queue, so its call lands behind those the test
    // has already queued below.
    tw->callback([&] {
        log.push_back("tween");
        tree.call_deferred([&] { log.push_back("from tween"); });
    });
    tree.call_deferred([&] {
        log.push_back("first");
        // Queued while the queue is being worked through: it goes to the back and still runs in
        // this frame.
        tree.call_deferred([&] { log.push_back("queued meanwhile"); });
    });
    tree.call_deferred(*node, [&] { log.push_back("bound, skipped"); });
    tree.call_deferred([&] { log.push_back("second"); });
    // The bound call is already queued when its node is marked for freeing, and it is dropped
    // without holding up those behind it.
    node->queue_free();
    tree.frame(STEP);
    EXPECT_EQ(log, (std::vector<std::string>{"tween", "first", "second", "from tween", "queued meanwhile"}));
}

}  // namespace
