// Tween playback: groups of steps, one after another, with the time of a frame carried across
// group and loop ends so that values at a time do not depend on the frame step.
#include "engine/scene/tween.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/node.hpp"

namespace engine {

// --- Steps ---------------------------------------------------------------------------------

TweenStep::TweenStep(Kind kind, double duration, Trans trans, Ease ease)
    : kind_(kind), duration_(duration > 0 && std::isfinite(duration) ? duration : 0), trans_(trans), ease_(ease) {}

TweenStep& TweenStep::from(Vec2 value) {
    from_ = {value.x, value.y, 0, 0};
    has_from_ = true;
    return *this;
}

TweenStep& TweenStep::from(float value) {
    from_ = {value, 0, 0, 0};
    has_from_ = true;
    return *this;
}

TweenStep& TweenStep::from(Color value) {
    from_ = {value.r, value.g, value.b, value.a};
    has_from_ = true;
    return *this;
}

// Packs the node's current value from slot 0 up, in the layout that write() and to_ share; a
// single-axis or alpha step uses slot 0 alone.
TweenStep::Values TweenStep::read(Node& node) const {
    const Vec2 p = node.position();
    const Vec2 s = node.scale();
    const Color m = node.modulate();
    switch (kind_) {
        case Kind::Position: return {p.x, p.y, 0, 0};
        case Kind::PositionX: return {p.x, 0, 0, 0};
        case Kind::PositionY: return {p.y, 0, 0, 0};
        case Kind::Scale: return {s.x, s.y, 0, 0};
        case Kind::Rotation: return {node.rotation(), 0, 0, 0};
        case Kind::Modulate: return {m.r, m.g, m.b, m.a};
        case Kind::Alpha: return {m.a, 0, 0, 0};
        default: return {};
    }
}

void TweenStep::write(Node& node, const Values& v) const {
    switch (kind_) {
        case Kind::Position: node.set_position({v[0], v[1]}); break;
        // The other axis is read at write time, so position_x and position_y steps in one group do
        // not overwrite each other.
        case Kind::PositionX: node.set_position({v[0], node.position().y}); break;
        case Kind::PositionY: node.set_position({node.position().x, v[0]}); break;
        case Kind::Scale: node.set_scale({v[0], v[1]}); break;
        case Kind::Rotation: node.set_rotation(v[0]); break;
        case Kind::Modulate: node.set_modulate(Color::rgb(v[0], v[1], v[2], v[3])); break;
        case Kind::Alpha: {
            Color m = node.modulate();
            m.a = v[0];
            node.set_modulate(m);
            break;
        }
        default: break;
    }
}

void TweenStep::play_to(double group_time) {
    const double local = group_time - delay_;
    // started_ stays false during the delay, so the start value is read when the step begins, not
    // when its group does.
    if (local < 0) return;
    const bool first = !started_;
    started_ = true;
    switch (kind_) {
        case Kind::Wait: return;
        case Kind::Callback:
            // `first` keeps the callback to one run per lap, since advance() may play a step again
            // on later frames until its group ends; reset() arms it for the next lap.
            if (first && callback_) callback_();
            return;
        case Kind::Method: {
            const double t = duration_ > 0 ? std::min(local / duration_, 1.0) : 1.0;
            if (method_) method_(ease(trans_, ease_, t));
            return;
        }
        default: break;
    }
    Node* node = target_.get();
    if (!node) return;  // the target is gone: the step just takes its time
    // Captured once per lap. Without from(), a later lap starts from where the node then stands,
    // so a lone move to x = 100 stands still from its second lap on.
    if (first) start_ = has_from_ ? from_ : read(*node);
    const double t = duration_ > 0 ? std::min(local / duration_, 1.0) : 1.0;
    const double k = ease(trans_, ease_, t);
    Values v{};
    // The last write is the target itself, free of rounding and of the easing's end value. Before
    // that, going from 10 to 20 with k = 0.25 gives 12.5.
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = t >= 1.0 ? to_[i] : float(double(start_[i]) + (double(to_[i]) - double(start_[i])) * k);
    write(*node, v);
}

// --- Building ------------------------------------------------------------------------------

Tween::Tween(double now, const Node* bound) : clock_(now) {
    if (bound) {
        bound_ = bound->lifetime().cell();
        has_bound_ = true;
    }
}

TweenStep& Tween::add(TweenStep::Kind kind, Node* target, double seconds) {
    // Each step has its own allocation, so the reference handed to the caller stays valid while
    // steps_ grows.
    steps_.push_back(std::unique_ptr<TweenStep>(new TweenStep(kind, seconds, trans_, ease_)));
    TweenStep& step = *steps_.back();
    step.target_ = NodeRef<Node>(target);
    // The first step has no group to join, and chain() overrides set_parallel() for one step: with
    // set_parallel() on, the steps a, b, then chain(), c, d get groups 0, 0, 1, 1.
    const bool join = groups_ > 0 && (next_parallel_ || (all_parallel_ && !next_chain_));
    if (!join) ++groups_;
    group_of_.push_back(groups_ - 1);
    next_parallel_ = next_chain_ = false;
    return step;
}

TweenStep& Tween::position(Node& target, Vec2 to, double seconds) {
    TweenStep& step = add(TweenStep::Kind::Position, &target, seconds);
    step.to_ = {to.x, to.y, 0, 0};
    return step;
}

TweenStep& Tween::position_x(Node& target, float to, double seconds) {
    TweenStep& step = add(TweenStep::Kind::PositionX, &target, seconds);
    step.to_ = {to, 0, 0, 0};
    return step;
}

TweenStep& Tween::position_y(Node& target, float to, double seconds) {
    TweenStep& step = add(TweenStep::Kind::PositionY, &target, seconds);
    step.to_ = {to, 0, 0, 0};
    return step;
}

TweenStep& Tween::scale(Node& target, Vec2 to, double seconds) {
    TweenStep& step = add(TweenStep::Kind::Scale, &target, seconds);
    step.to_ = {to.x, to.y, 0, 0};
    return step;
}

TweenStep& Tween::rotation(Node& target, float radians, double seconds) {
    TweenStep& step = add(TweenStep::Kind::Rotation, &target, seconds);
    step.to_ = {radians, 0, 0, 0};
    return step;
}

TweenStep& Tween::modulate(Node& target, Color to, double seconds) {
    TweenStep& step = add(TweenStep::Kind::Modulate, &target, seconds);
    step.to_ = {to.r, to.g, to.b, to.a};
    return step;
}

TweenStep& Tween::alpha(Node& target, float to, double seconds) {
    TweenStep& step = add(TweenStep::Kind::Alpha, &target, seconds);
    step.to_ = {to, 0, 0, 0};
    return step;
}

TweenStep& Tween::method(std::function<void(double)> fn, double seconds) {
    TweenStep& step = add(TweenStep::Kind::Method, nullptr, seconds);
    step.method_ = std::move(fn);
    return step;
}

TweenStep& Tween::callback(std::function<void()> fn) {
    TweenStep& step = add(TweenStep::Kind::Callback, nullptr, 0);
    step.callback_ = std::move(fn);
    return step;
}

TweenStep& Tween::wait(double seconds) { return add(TweenStep::Kind::Wait, nullptr, seconds); }

Tween& Tween::parallel() {
    // parallel() and chain() cancel each other: the last call before a step decides, and add()
    // clears both.
    next_parallel_ = true;
    next_chain_ = false;
    return *this;
}

Tween& Tween::set_parallel(bool on) {
    all_parallel_ = on;
    return *this;
}

Tween& Tween::chain() {
    next_chain_ = true;
    next_parallel_ = false;
    return *this;
}

Tween& Tween::set_loops(int loops) {
    loops_ = loops < 0 ? 0 : loops;
    return *this;
}

// --- Playing -------------------------------------------------------------------------------

void Tween::pause() { paused_ = true; }
void Tween::play() { paused_ = false; }

void Tween::kill() { end(false); }

void Tween::end(bool completed_normally) {
    if (ended_) return;
    // Set before the signals go out, so a listener that calls kill() returns above and neither
    // signal is emitted twice.
    ended_ = true;
    // Keep this tween alive through its listeners: one may drop the last outside reference.
    auto self = weak_from_this().lock();
    if (completed_normally) completed.emit();
    ended_signal_.emit();
}

double Tween::loop_length() const {
    double total = 0;
    for (std::size_t g = 0; g < groups_; ++g) total += group_length(g);
    return total;
}

bool Tween::bound_alive() const {
    if (!has_bound_) return true;
    // The tween holds no lasting share of the cell; an expired cell and a null pointer in it both
    // count as a dead node.
    auto cell = bound_.lock();
    return cell && *cell;
}

// A group lasts as long as its slowest step, delay included: 0.3 s after a delay of 0.2 beside a
// step of 0.4 gives 0.5.
double Tween::group_length(std::size_t group) const {
    double length = 0;
    for (std::size_t i = 0; i < steps_.size(); ++i)
        if (group_of_[i] == group) length = std::max(length, steps_[i]->total());
    return length;
}

void Tween::advance(double now) {
    double delta = now - clock_;
    // Moved on even while paused, so the time spent in a pause is dropped rather than caught up
    // after play().
    clock_ = now;
    if (ended_ || paused_) return;
    if (!bound_alive()) return end(false);
    if (!(delta > 0)) delta = 0;
    while (!ended_) {
        // A tween without steps lands here at once and, with the default single loop, completes on
        // its first unpaused advance.
        if (group_ >= groups_) {
            ++loops_done_;
            if (loops_ != 0 && loops_done_ >= loops_) return end(true);
            group_ = 0;
            group_time_ = 0;
            for (auto& step : steps_) step->reset();
            // A loop that takes no time would spin forever: one lap per frame.
            if (loop_length() <= 0) return;
        }
        const double length = group_length(group_);
        const double reach = group_time_ + delta;
        // Clamped to each step's own total, so a long frame still plays it at its exact end; a
        // step that is done before its group is played there again each frame.
        for (std::size_t i = 0; i < steps_.size() && !ended_; ++i)
            if (group_of_[i] == group_) steps_[i]->play_to(std::min(reach, steps_[i]->total()));
        if (ended_) return;  // a callback killed it
        if (paused_ || !bound_alive()) {  // a callback paused it, or freed its node
            // Time past the group's end is kept too, and carries into the next group once the
            // tween plays again.
            group_time_ = reach;
            return;
        }
        // The slack ends a group whose summed time falls short of its length by rounding alone.
        if (reach + 1e-9 < length) {
            group_time_ = reach;
            return;
        }
        // The overshoot goes to the next group within this call: at 0.45 in a group of 0.5, a
        // frame of 0.1 reaches 0.55 and leaves 0.05.
        delta = std::max(0.0, reach - length);
        ++group_;
        group_time_ = 0;
    }
}

}  // namespace engine
