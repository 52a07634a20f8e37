// Coroutine tasks: waits, tweens, signals, child tasks, frames, and tasks bound to nodes.
#include "engine/scene/task.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_tree.hpp"

namespace {

using namespace engine;

// Runs coroutines on a SceneTree whose clock moves only when a test calls frame(), so the frame on
// which a task resumes can be counted exactly. The coroutines write to logs, counters and flags
// owned by the test body, which reads them back between frames. start() runs a task at once up to
// its first suspension; later progress comes from frames, or from a signal emitted by the test.
constexpr double STEP = 1.0 / 60;

Task child_sequence(SceneTree& tree, std::vector<std::string>& log) {
    log.push_back("child begins");
    co_await tree.wait(0.2);
    log.push_back("child ends");
}

// The coroutine frame holds these parameters as references, so the caller's objects must outlive
// the task. Its eight log entries mark the points between awaits.
Task full_sequence(SceneTree& tree, Node& node, std::vector<std::string>& log, Signal<int>& go) {
    log.push_back("begins");
    co_await tree.wait(0.5);
    log.push_back("waited");
    TweenRef tw = tree.create_tween(node);
    tw->position_x(node, 100, 0.25);
    co_await tw->finished();
    log.push_back("tweened");
    co_await child_sequence(tree, log);
    // The emitted int is dropped here; the wait matters only as a suspension point.
    co_await go;
    log.push_back("signalled");
    co_await tree.next_frame();
    log.push_back("next frame");
    co_await tree.frame_drawn;
    log.push_back("drawn");
}

TEST(Task, AwaitsTimerTweenChildSignalAndFrames) {
    SceneTree tree;
    Node* node = tree.root().make_child<Node>();
    Signal<int> go;
    std::vector<std::string> log;
    TaskHandle handle = tree.start(full_sequence(tree, *node, log, go));
    EXPECT_EQ(log, (std::vector<std::string>{"begins"})) << "runs at once up to its first await";
    // 0.5 s at 1/60 s is 30 frames, so after 29 the task must still be in its first wait.
    for (int i = 0; i < 29; ++i) tree.frame(STEP);
    EXPECT_EQ(log.size(), 1u);
    tree.frame(STEP);
    EXPECT_EQ(log.back(), "waited");
    // The 0.25 s tween takes 15 frames. "tweened" and "child begins" are logged in the same
    // resume, so the last entry is already the child's.
    for (int i = 0; i < 15; ++i) tree.frame(STEP);
    EXPECT_EQ(log.back(), "child begins") << "resumed in the tween stage the tween ended";
    EXPECT_FLOAT_EQ(node->position().x, 100);
    for (int i = 0; i < 12; ++i) tree.frame(STEP);
    EXPECT_EQ(log.back(), "child ends");
    tree.frame(STEP);
    go.emit_values(3);
    EXPECT_EQ(log.back(), "signalled") << "resumed inside the emit";
    // By now the task waits for the next frame, so a second emit finds nothing of it to resume.
    go.emit_values(4);
    EXPECT_EQ(log.back(), "signalled") << "once";
    tree.frame(STEP);
    EXPECT_EQ(log.back(), "drawn") << "the next frame, then its draw notice";
    EXPECT_EQ(log.size(), 8u);
    EXPECT_FALSE(handle.is_running());
    EXPECT_EQ(tree.running_tasks(), 0u);
}

Task ends_at_once(int& count) {
    ++count;
    co_return;
}

// Recurses to depth 0, where the one real wait sits. A level logs its depth after its child has
// ended, so depth 3 gives 0, 1, 2, 3.
Task nested_wait(SceneTree& tree, int depth, std::vector<int>& ended) {
    if (depth > 0) co_await nested_wait(tree, depth - 1, ended);
    else co_await tree.wait(0.1);
    ended.push_back(depth);
}

Task many_children(SceneTree& tree, int& count, std::vector<int>& ended, bool& done) {
    // Children that end at once: the parent goes on without suspending, however many there are.
    for (int i = 0; i < 200000; ++i) co_await ends_at_once(count);
    co_await nested_wait(tree, 3, ended);
    done = true;
}

TEST(Task, ChildrenEndingAtOnceOrLaterHandBackToTheirParents) {
    SceneTree tree;
    int count = 0;
    std::vector<int> ended;
    bool done = false;
    tree.start(many_children(tree, count, ended, done));
    EXPECT_EQ(count, 200000) << "all ran within the start, without growing the stack";
    EXPECT_TRUE(ended.empty());
    EXPECT_FALSE(done);
    // The 0.1 s wait needs six frames; the seventh is slack. The unwinding through four levels and
    // the outer parent takes no frame per level that would exceed it.
    for (int i = 0; i < 7; ++i) tree.frame(STEP);
    EXPECT_EQ(ended, (std::vector<int>{0, 1, 2, 3})) << "the innermost ends first, each parent after it";
    EXPECT_TRUE(done);
    EXPECT_EQ(tree.running_tasks(), 0u);
}

Task ticks(SceneTree& tree, int count, double each, std::vector<double>& at) {
    for (int i = 0; i < count; ++i) {
        co_await tree.wait(each);
        at.push_back(tree.time());
    }
}

TEST(Task, ChainedWaitsAddUpExactlyAtAnyFrameStep) {
    // The steps run from much shorter than one 0.078 s wait to longer than all 15 together, so a
    // single frame may have to finish several waits.
    for (double step : {STEP, 0.05, 0.3, 2.0}) {
        SceneTree tree;
        std::vector<double> at;
        bool done = false;
        // The captures live in the lambda object, not in the coroutine frame, so the lambda is
        // kept in a named local that outlasts the resumes.
        auto sequence = [&]() -> Task {
            co_await ticks(tree, 15, 0.078, at);
            done = true;
        };
        tree.start(sequence());
        double t = 0;
        // The 5 s limit ends the loop if the task never finishes. At 1/60 s, 1.17 s is reached on
        // frame 71; rounding each wait up to whole frames would take 15 × 5 = 75 and fail the
        // upper bound below.
        while (!done && t < 5) {
            tree.frame(step);
            t += step;
        }
        ASSERT_TRUE(done) << "step " << step;
        ASSERT_EQ(at.size(), 15u);
        // Finished in the first frame that reaches 15 × 0.078 = 1.17 s: no drift per wait.
        EXPECT_GE(tree.time() + 1e-9, 1.17) << "step " << step;
        EXPECT_LT(tree.time() - step, 1.17 - 1e-9) << "step " << step;
    }
}

Task guarded(SceneTree& tree, bool& resumed, bool& destroyed) {
    // Lives in the coroutine frame, so its destructor reports the frame's end, whether the body
    // finished or was destroyed while suspended. The separate resumed flag tells the two apart.
    struct Flag {
        bool& out;
        ~Flag() { out = true; }
    } flag{destroyed};
    co_await tree.wait(1.0);
    resumed = true;
}

TEST(Task, TaskBoundToAFreedNodeIsDestroyedNeverResumed) {
    SceneTree tree;
    Node* owner = tree.root().make_child<Node>("Owner");
    bool resumed = false;
    bool destroyed = false;
    TaskHandle handle = tree.start(*owner, guarded(tree, resumed, destroyed));
    tree.frame(0.5);
    owner->queue_free();
    tree.frame(0.5);  // the wait comes due in the same frame the node goes
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(destroyed) << "its frame was destroyed";
    EXPECT_FALSE(handle.is_running());
    tree.frame(1.0);
    EXPECT_FALSE(resumed);
}

TEST(Task, CancelledAndSignalOwnerGoneTasksNeverResume) {
    SceneTree tree;
    bool resumed = false;
    bool destroyed = false;
    TaskHandle handle = tree.start(guarded(tree, resumed, destroyed));
    handle.cancel();
    // Two seconds is well past the 1 s wait, so a task still registered would have resumed here.
    tree.frame(2.0);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(destroyed);

    // A task waiting on a signal whose node is freed: the tree's destruction ends it cleanly.
    Node* emitter = tree.root().make_child<Node>();
    bool after = false;
    auto waits_on_node = [&]() -> Task {
        co_await emitter->visibility_changed;
        after = true;
    };
    // The task is bound to the same node whose signal it awaits, so freeing that node takes away
    // both its owner and what it waits for.
    tree.start(*emitter, waits_on_node());
    emitter->queue_free();
    tree.frame(STEP);
    EXPECT_EQ(tree.running_tasks(), 0u);
    EXPECT_FALSE(after);
}

TEST(Task, WaitOfZeroLastsOneFrameAndAnEndedTweenIsReadyAtOnce) {
    SceneTree tree;
    int laps = 0;
    // Has no exit, so it relies on wait(0) suspending: a wait that was ready at once would keep
    // start() from returning.
    auto spin = [&]() -> Task {
        for (;;) {
            co_await tree.wait(0);
            ++laps;
        }
    };
    tree.start(spin());
    tree.frame(STEP);
    tree.frame(STEP);
    EXPECT_EQ(laps, 2);

    TweenRef ended = tree.create_tween();
    // Killed before anything awaits it, so finished() has no later end to wait for and must let
    // the task pass within start().
    ended->kill();
    bool passed = false;
    auto awaits_ended = [&]() -> Task {
        co_await ended->finished();
        passed = true;
    };
    tree.start(awaits_ended());
    EXPECT_TRUE(passed);
}

}  // namespace
