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

    // --- The window's frames ----------------------------------------------------------------
    // A window frame is recorded first and compared with the last one drawn: when nothing drawn
    // changed it is neither drawn nor presented (the window keeps its picture); otherwise, on a
    // window the engine can copy, the run of draws unchanged since the frame before is kept as
    // a snapshot of pixels and later frames start from it. Off: every frame is drawn whole.
    void set_frame_paths(bool on);
    bool frame_paths() const { return paths_on_; }
    // The window's picture is stale (exposed, resized, shown again): the next frame draws whole.
    void invalidate_picture();
    // Whether the last frame drew and presented a picture (false: skipped, or not rendering).
    bool last_frame_presented() const { return presented_; }
    // Draws every item of the tree into the window now, whole, and presents: the reference
    // picture tests compare a frame's picture with. Leaves the frame paths' state alone.
    void redraw_window_in_full();

    // Figures of the last window frame, in milliseconds (printed after every frame to standard
    // error when ORVANE_FRAME_PROFILE is set, or after set_frame_profile(true)).
    struct FrameProfile {
        double update_ms = 0;  // input, process, timers, tweens, tasks, deferred calls, frees
        double layout_ms = 0, list_ms = 0, sort_ms = 0, record_ms = 0, draw_ms = 0;
        double compare_ms = 0;  // the items' pixels and fingerprints, against the last frame
        int draw_calls = 0;       // what reached SDL, additive passes included
        std::size_t items = 0;    // nodes in the draw list
        std::size_t kept = 0;     // of them, drawn from the snapshot
        std::size_t redrawn = 0;  // of them, drawn again (the rest kept their pixels)
        long long damage = -1;    // the pixels drawn again when only a part changed (-1: all)
        bool skipped = false;     // nothing changed: nothing drawn or presented
        const Node* first_changed = nullptr;  // the first item drawn otherwise than last frame
    };
    const FrameProfile& last_frame_profile() const { return profile_; }
    void set_frame_profile(bool print) { print_profile_ = print; }
    std::int64_t skipped_frames() const { return skipped_frames_; }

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
    void draw_item(Renderer& renderer, const DrawItem& item);
    void draw_items(Renderer& renderer);
    void draw_window_frame();
    // How many leading items draw as they did in the frame the window shows.
    std::size_t unchanged_prefix() const;
    void record_items(Renderer& renderer);
    void compose_window_frame(Renderer& renderer, bool same_output);
    std::size_t item_command_end(std::size_t item_count) const {
        return item_count == 0 ? 0 : item_ends_[item_count - 1];
    }
    double prefix_area(std::size_t item_count) const;
    std::size_t item_command_begin(std::size_t item) const { return item == 0 ? 0 : item_ends_[item - 1]; }
    void measure_items(const Renderer& renderer);
    void replay_shown_items(Renderer& renderer, std::size_t first, std::size_t last);
    bool redraw_damage(Renderer& renderer, std::size_t held);
    void print_profile() const;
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

    bool paths_on_ = true;
    bool picture_valid_ = false;  // the window shows the frame last_prints_ describes
    bool presented_ = false;
    bool print_profile_ = false;
    Vec2 last_output_size_;
    DrawList recorded_;
    std::vector<std::uint64_t> item_prints_;      // this frame's items, fingerprinted
    std::vector<std::size_t> item_ends_;          // the command each item's draws end before
    std::vector<std::uint64_t> last_prints_;      // the frame the window shows
    std::vector<std::uint64_t> snapshot_prints_;  // the items the renderer's snapshot holds
    std::vector<std::uint64_t> item_ids_, last_ids_;  // the nodes drawn, in order
    std::vector<PixelBox> item_bounds_, last_bounds_; // the output pixels each item may change
    FrameProfile profile_;
    std::int64_t skipped_frames_ = 0;
};

}  // namespace engine
