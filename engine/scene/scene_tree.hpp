// The scene tree: owns the root node and runs one frame at a time, in this order:
//   1. input queued since the last frame (pre-handler, controls, unhandled stage);
//   2. process(delta) on every node that asked for it, in tree order;
//   3. timers (Timer nodes, then the tree's one-shots), tasks' waits that came due (earliest
//      deadline first), tweens, then tasks awaiting the next frame; ended tasks are swept;
//   4. deferred calls, in the order queued (calls queued meanwhile run in the same pass);
//   5. frees: nodes queued or removed for freeing are destroyed;
//   6. pre-draw updates (controls' layout, for dirty subtrees only);
//   7. `redrawn` notifications, then drawing when rendering is on;
//   8. the `frame_drawn` notification (tasks awaiting `tree.frame_drawn` resume here).
// After the frees, tasks bound to a freed node are destroyed without resuming.
// Time inside the tree is virtual: the caller passes the step. Nothing here reads a clock;
// ticks_msec() is the virtual time in whole milliseconds.
//
// Drawing: every visible node is drawn in (z in tree, tree order). Input picks the reverse of
// that order: the first node under the pointer whose mouse filter is not Ignore takes the
// event; a Pass filter hands an unused event on to the node's ancestors.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/render/geometry.hpp"
#include "engine/render/pixel_image.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/input_event.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/node_ref.hpp"
#include "engine/scene/task.hpp"
#include "engine/scene/timer.hpp"
#include "engine/scene/tween.hpp"

namespace engine {

class Resources;

enum class CaptureStatus { Ok = 0, NoRenderer = 1, TargetFailed = 2, ReadFailed = 3, WriteFailed = 4 };
const char* capture_status_text(CaptureStatus status);

class SceneTree {
public:
    // `resources` may be null: the tree then runs and lays out (texts measure as empty) but
    // cannot draw.
    explicit SceneTree(Resources* resources = nullptr, Vec2 view_size = VIEW_SIZE);
    ~SceneTree();
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;

    Node& root() { return *root_; }
    Resources* resources() const { return resources_; }
    Vec2 view_size() const { return view_size_; }

    // --- The frame ------------------------------------------------------------------------
    void frame(double delta_seconds);
    double time() const { return time_; }
    std::int64_t frame_count() const { return frames_; }
    std::int64_t ticks_msec() const;
    // Whether frame() draws to the window (the game) or only updates (tests and tools, which
    // render on demand with render_image and capture).
    void set_rendering(bool on) { rendering_ = on; }
    bool is_rendering() const { return rendering_; }
    Signal<> frame_drawn;

    // --- Timers, tweens and tasks -----------------------------------------------------------
    // A one-shot the tree keeps until it fires (or is cancelled).
    std::shared_ptr<SceneTimer> create_timer(double seconds);
    // A tween starting in the tween stage; bound to `bound` (dying with it) when given.
    TweenRef create_tween();
    TweenRef create_tween(const Node& bound);
    // Runs `task` at once up to its first await, then owns it (see engine/scene/task.hpp).
    TaskHandle start(Task task);
    // The same, destroyed without resuming once `bound` is freed or queued for freeing.
    TaskHandle start(const Node& bound, Task task);
    WaitAwaiter wait(double seconds) { return WaitAwaiter(*this, seconds); }
    NextFrameAwaiter next_frame() { return NextFrameAwaiter(*this); }
    std::size_t running_tasks() const { return tasks_.running(); }
    std::size_t running_tweens() const { return tweens_.size(); }
    TaskRunner& tasks() { return tasks_; }
    void register_timer(Timer& timer);
    // The timer, wait, tween and task stage of a frame (frame() runs it; benchmarks time it).
    void run_timers_and_tweens();

    // --- Deferred calls -------------------------------------------------------------------
    void call_deferred(std::function<void()> fn);
    // Skipped when `bound` is freed, or queued or removed for freeing, before the call runs.
    void call_deferred(const Node& bound, std::function<void()> fn);

    // --- Input ----------------------------------------------------------------------------
    // Queued for the start of the next frame.
    void push_input(const InputEvent& event);
    // Delivered now.
    void dispatch_input(InputEvent& event);
    // Sees every event first; a handler that sets `handled` keeps it from the controls.
    Signal<InputEvent&> input_pre;
    // Events no control took.
    Signal<InputEvent&> unhandled_input;
    // The node that input would pick at a point of the view, or null.
    Node* pick(Vec2 point);
    Node* hovered() const { return hovered_.get(); }
    // The node that took the current press (it receives the drag and the release).
    Node* pointer_capture() const { return capture_.get(); }
    Node* focus_owner() const { return focus_.get(); }
    // Moves the focus (null clears it); the old owner gets focus_exited, the new focus_entered.
    void set_focus_owner(Node* node);

    // --- Layout, drawing and capture ------------------------------------------------------
    // Runs every pending pre-draw update now (frame() does it before drawing).
    void update_layout();
    // Draws the view into the renderer's current output.
    void draw(Renderer& renderer);
    // Renders the view into a 720 × 1280 target and reads it back.
    std::optional<PixelImage> render_image();
    CaptureStatus render_image(PixelImage& out);
    // render_image, written as a PNG.
    CaptureStatus capture(const std::string& path);

    // --- Used by nodes --------------------------------------------------------------------
    void queue_free_node(Node& node);
    void bury(std::unique_ptr<Node> node);  // destroyed at the next free pass
    void note_redraw(Node& node);
    void note_pre_draw(Node& node);
    void forget(Node& node);  // a node is leaving: drop it as hover, capture or focus

private:
    struct DrawItem {
        Node* node;
        Transform2D transform;
        Color modulate;  // inherited, before the node's self_modulate
        TextureFilter filter;
        int z;
        int clip;  // index into clips_, -1 for none
    };

    void flush_input();
    void run_tweens();
    void process_nodes(double delta);
    void flush_deferred();
    void flush_frees();
    void emit_redraws();
    void build_draw_list();
    void collect(Node& node, const Transform2D& parent_xf, Color parent_modulate,
                 TextureFilter parent_filter, int parent_z, int parent_clip);
    void draw_items(Renderer& renderer);
    void dispatch_pointer(InputEvent& event);
    void deliver(Node* target, InputEvent& event);
    void update_hover(Vec2 point);

    std::unique_ptr<Node> root_;
    Resources* resources_;
    Vec2 view_size_;
    double time_ = 0;
    std::int64_t frames_ = 0;
    bool rendering_ = true;

    TaskRunner tasks_{*this};
    std::vector<NodeRef<Timer>> timer_nodes_;
    std::vector<std::shared_ptr<SceneTimer>> timers_;
    std::vector<TweenRef> tweens_;

    std::deque<InputEvent> input_queue_;
    NodeRef<Node> hovered_;
    NodeRef<Node> capture_;
    NodeRef<Node> focus_;

    struct Deferred {
        std::function<void()> fn;
        std::weak_ptr<void*> bound;
        bool has_bound = false;
    };
    std::deque<Deferred> deferred_;
    std::vector<NodeRef<Node>> free_queue_;
    std::vector<std::unique_ptr<Node>> graveyard_;
    std::vector<NodeRef<Node>> redraw_queue_;
    std::vector<NodeRef<Node>> pre_draw_queue_;

    std::vector<DrawItem> items_;
    std::vector<Rect2> clips_;
};

}  // namespace engine
