// Tweens: a list of timed steps played over virtual time. Property steps move a node's position
// (both axes or one), scale, rotation, modulate or alpha from the value it has when the step
// starts (or a given `from`) to a target; method steps drive a callback from 0 to 1; callbacks
// run once; waits take time. Steps run one after another unless joined with parallel() (or all
// of them with set_parallel()); a step's delay counts from the start of its group. A tween may
// loop a number of times or forever, be paused and resumed where it stopped, and be killed.
//
// Made by the tree (tree.create_tween(node)); a tween bound to a node dies with it. The tree
// keeps each tween until it ends; a TweenRef kept elsewhere only watches it. A tween starts in
// the tween stage of the frame after it was made and advances by exactly the virtual time that
// has passed since, so its values at a given time do not depend on the frame step.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/render/color.hpp"
#include "engine/render/geometry.hpp"
#include "engine/scene/easing.hpp"
#include "engine/scene/node_ref.hpp"
#include "engine/scene/task.hpp"

namespace engine {

class Node;
class Tween;

class TweenStep {
public:
    enum class Kind { Position, PositionX, PositionY, Scale, Rotation, Modulate, Alpha, Method, Callback, Wait };

    TweenStep& set_trans(Trans trans) { trans_ = trans; return *this; }
    TweenStep& set_ease(Ease ease) { ease_ = ease; return *this; }
    TweenStep& eased(Trans trans, Ease ease) { trans_ = trans; ease_ = ease; return *this; }
    // Seconds after its group starts before the step begins.
    TweenStep& delay(double seconds) { delay_ = seconds > 0 ? seconds : 0; return *this; }
    // Starts from this value instead of the node's value when the step begins.
    TweenStep& from(Vec2 value);
    TweenStep& from(float value);
    TweenStep& from(Color value);

    Kind kind() const { return kind_; }
    double duration() const { return duration_; }
    double total() const { return delay_ + duration_; }

private:
    friend class Tween;
    using Values = std::array<float, 4>;

    TweenStep(Kind kind, double duration, Trans trans, Ease ease);
    void reset() { started_ = false; }
    // Plays the step up to `group_time` seconds into its group.
    void play_to(double group_time);
    Values read(Node& node) const;
    void write(Node& node, const Values& values) const;

    Kind kind_;
    double duration_;
    double delay_ = 0;
    Trans trans_;
    Ease ease_;
    NodeRef<Node> target_;
    Values to_{};
    Values start_{};
    Values from_{};
    bool has_from_ = false;
    bool started_ = false;
    std::function<void(double)> method_;
    std::function<void()> callback_;
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    // Use tree.create_tween.
    Tween(double now, const Node* bound);
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // --- Steps (each returns the step, to give it an easing, a delay or a start value) -----
    TweenStep& position(Node& target, Vec2 to, double seconds);
    TweenStep& position_x(Node& target, float to, double seconds);
    TweenStep& position_y(Node& target, float to, double seconds);
    TweenStep& scale(Node& target, Vec2 to, double seconds);
    TweenStep& rotation(Node& target, float radians, double seconds);
    TweenStep& modulate(Node& target, Color to, double seconds);
    TweenStep& alpha(Node& target, float to, double seconds);  // modulate's alpha only
    // Calls `fn` every frame of the step with the eased progress from 0 to 1 (1 exactly last).
    TweenStep& method(std::function<void(double progress)> fn, double seconds);
    TweenStep& callback(std::function<void()> fn);
    TweenStep& wait(double seconds);

    // --- Order ------------------------------------------------------------------------------
    Tween& parallel();                     // the next step runs beside the one before it
    Tween& set_parallel(bool on = true);   // every later step does
    Tween& chain();                        // the next step follows the group before it
    Tween& set_loops(int loops = 0);       // 0 loops forever; 1 (the default) plays once
    // The easing of later steps (linear, in-out until set).
    Tween& set_trans(Trans trans) { trans_ = trans; return *this; }
    Tween& set_ease(Ease ease) { ease_ = ease; return *this; }

    // --- Control ----------------------------------------------------------------------------
    void pause();
    void play();  // resumes where it stopped
    void kill();  // ends it without `completed`
    bool is_paused() const { return paused_; }
    bool is_running() const { return !ended_ && !paused_; }
    bool has_ended() const { return ended_; }
    int loops_done() const { return loops_done_; }
    // co_await tween->finished(): resumes when the tween ends in any way (completed, killed,
    // its bound node freed), at once if it already has.
    TweenAwaiter finished() { return TweenAwaiter(shared_from_this()); }

    Signal<> completed;  // the last loop ended
    Signal<>& ended() { return ended_signal_; }

    // Called by the tree's tween stage.
    void advance(double now);

private:
    TweenStep& add(TweenStep::Kind kind, Node* target, double seconds);
    double group_length(std::size_t group) const;
    double loop_length() const;
    bool bound_alive() const;
    void end(bool completed_normally);

    std::vector<std::unique_ptr<TweenStep>> steps_;
    std::vector<std::size_t> group_of_;  // per step
    std::size_t groups_ = 0;

    std::weak_ptr<void*> bound_;
    bool has_bound_ = false;
    double clock_;  // the tree time it advanced to
    std::size_t group_ = 0;
    double group_time_ = 0;
    int loops_ = 1;
    int loops_done_ = 0;
    Trans trans_ = Trans::Linear;
    Ease ease_ = Ease::InOut;
    bool next_parallel_ = false;
    bool next_chain_ = false;
    bool all_parallel_ = false;
    bool paused_ = false;
    bool ended_ = false;
    Signal<> ended_signal_;
};

using TweenRef = std::shared_ptr<Tween>;

}  // namespace engine
