// Timer nodes and the tree's one-shots.
#include "engine/scene/timer.hpp"

#include <cmath>

#include "engine/scene/scene_tree.hpp"

namespace engine {

namespace {
// Slack for rounding in summed frame times: a deadline a hair above the clock fires this frame
// instead of one frame late.
constexpr double TIME_EPSILON = 1e-9;
constexpr double MIN_WAIT = 0.001;  // a repeating timer of 0 would fire without end
}  // namespace

Timer::Timer(std::string name) : Node(std::move(name)) {}

void Timer::set_wait_time(double seconds) {
    wait_time_ = std::isfinite(seconds) && seconds > MIN_WAIT ? seconds : MIN_WAIT;
}

void Timer::start(double seconds) {
    // A given time also becomes the wait of later laps; zero or less keeps the current one.
    if (seconds > 0) set_wait_time(seconds);
    running_ = true;
    left_ = wait_time_;
    if (SceneTree* t = tree()) {
        deadline_ = t->time() + wait_time_;
        t->register_timer(*this);
    }
}

void Timer::stop() { running_ = false; }

double Timer::time_left() const {
    if (!running_) return 0;
    if (const SceneTree* t = tree()) return deadline_ > t->time() ? deadline_ - t->time() : 0;
    return left_;
}

void Timer::entered_tree() {
    if (running_) deadline_ = tree()->time() + left_;
    else if (autostart_) start();
    if (running_) tree()->register_timer(*this);
}

void Timer::exiting_tree() {
    // Needs tree() still set, since time_left() then works from the tree clock; entered_tree()
    // turns the rest into a new deadline.
    if (running_) left_ = time_left();
}

void Timer::tick(double now) {
    if (!running_ || now + TIME_EPSILON < deadline_) return;
    if (one_shot_) {
        running_ = false;
    } else {
        // With a wait of 1, a deadline of 3 and now at 5.5, the deadline moves to 6 and timeout
        // fires once.
        deadline_ += wait_time_;
        while (deadline_ <= now + TIME_EPSILON) deadline_ += wait_time_;  // missed laps are skipped
    }
    // The state is settled before the emit, so a listener may call start() or stop().
    timeout.emit();
}

bool SceneTimer::tick(double now) {
    if (done_) return true;
    if (now + TIME_EPSILON < deadline_) return false;
    done_ = true;
    timeout.emit();
    return true;
}

}  // namespace engine
