// Timers on the tree's virtual time. A Timer node fires `timeout` after `wait_time` seconds,
// once or repeatedly; it runs while it is in a tree, visible or not (a page that is hidden
// keeps its timers going), and may start by itself when it enters one. A repeating timer keeps
// its phase: each deadline is the previous one plus the wait, and a frame longer than the wait
// fires it once. A SceneTimer is the tree's one-shot (tree.create_timer), for code without a
// node of its own; prefer `co_await tree.wait(s)` inside tasks.
#pragma once

#include <memory>

#include "engine/core/signal.hpp"
#include "engine/scene/node.hpp"

namespace engine {

class Timer : public Node {
public:
    explicit Timer(std::string name = {});
    const char* type_name() const override { return "Timer"; }

    void set_wait_time(double seconds);
    double wait_time() const { return wait_time_; }
    void set_one_shot(bool one_shot) { one_shot_ = one_shot; }
    bool is_one_shot() const { return one_shot_; }
    // Starts when the timer enters a tree.
    void set_autostart(bool on) { autostart_ = on; }
    bool autostart() const { return autostart_; }

    // Starts (or restarts) with `seconds`, or the wait time when not given. Outside a tree it
    // starts counting when it enters one.
    void start(double seconds = -1);
    void stop();
    bool is_stopped() const { return !running_; }
    double time_left() const;

    Signal<> timeout;

    // Called by the tree's timer stage.
    void tick(double now);

protected:
    void entered_tree() override;
    void exiting_tree() override;

private:
    double wait_time_ = 1.0;
    bool one_shot_ = false;
    bool autostart_ = false;
    bool running_ = false;
    double deadline_ = 0;  // tree time, while running in a tree
    double left_ = 0;      // seconds to go, while running outside a tree
    bool listed_ = false;  // registered with a tree's timer stage
    friend class SceneTree;
};

class SceneTimer {
public:
    SceneTimer(double now, double seconds) : deadline_(now + (seconds > 0 ? seconds : 0)) {}
    Signal<> timeout;
    double time_left(double now) const { return deadline_ > now ? deadline_ - now : 0; }
    void cancel() { done_ = true; }
    bool is_done() const { return done_; }
    // Called by the tree's timer stage; true when it fired or was cancelled.
    bool tick(double now);

private:
    double deadline_;
    bool done_ = false;
};

}  // namespace engine
