// The frame loop skeleton, input dispatch through the pick order, drawing and capture.
#include "engine/scene/scene_tree.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/render/resources.hpp"
#include "engine/scene/draw_context.hpp"

namespace engine {

namespace {

using ProfileClock = std::chrono::steady_clock;

double ms_since(ProfileClock::time_point start) {
    return std::chrono::duration<double, std::milli>(ProfileClock::now() - start).count();
}

}  // namespace

const char* capture_status_text(CaptureStatus status) {
    switch (status) {
        case CaptureStatus::Ok: return "ok";
        case CaptureStatus::NoRenderer: return "no renderer";
        case CaptureStatus::TargetFailed: return "render target failed";
        case CaptureStatus::ReadFailed: return "reading pixels failed";
        case CaptureStatus::WriteFailed: return "writing the file failed";
    }
    return "unknown";
}

SceneTree::SceneTree(Resources* resources, Vec2 view_size)
    : root_(std::make_unique<Node>("root")), resources_(resources), view_size_(view_size) {
    root_->enter_tree(this);
    const char* profile = std::getenv("ORVANE_FRAME_PROFILE");
    print_profile_ = profile && *profile && std::string(profile) != "0";
}

SceneTree::~SceneTree() {
    // Task frames and tween callbacks may hold handles into the tree: they go first.
    tasks_.clear();
    tweens_.clear();
    timers_.clear();
    graveyard_.clear();
    root_.reset();
}

std::int64_t SceneTree::ticks_msec() const { return std::int64_t(std::llround(time_ * 1000.0)); }

// --- The frame -----------------------------------------------------------------------------

void SceneTree::frame(double delta_seconds) {
    if (!(delta_seconds > 0.0) || !std::isfinite(delta_seconds)) delta_seconds = 0.0;
    const ProfileClock::time_point update_start = ProfileClock::now();
    time_ += delta_seconds;
    ++frames_;
    flush_input();
    process_nodes(delta_seconds);
    run_timers_and_tweens();
    flush_deferred();
    flush_frees();
    tasks_.sweep();
    const ProfileClock::time_point layout_start = ProfileClock::now();
    update_layout();
    emit_redraws();
    profile_ = {};
    profile_.update_ms = std::chrono::duration<double, std::milli>(layout_start - update_start).count();
    profile_.layout_ms = ms_since(layout_start);
    presented_ = false;
    if (rendering_ && resources_) draw_window_frame();
    if (print_profile_) print_profile();
    frame_drawn.emit();
    tasks_.sweep();
}

void SceneTree::process_nodes(double delta) {
    std::vector<NodeRef<Node>> due;
    std::vector<Node*> stack{root_.get()};
    while (!stack.empty()) {
        Node* node = stack.back();
        stack.pop_back();
        if (node->processing_ && !node->queued_free_) due.emplace_back(node);
        for (std::size_t i = node->children_.size(); i-- > 0;) stack.push_back(node->children_[i].get());
    }
    for (const NodeRef<Node>& ref : due) {
        Node* node = ref.get();
        if (node && node->tree_ == this && node->processing_ && !node->queued_free_) node->process(delta);
    }
}

// --- Timers, tweens and tasks -------------------------------------------------------------

std::shared_ptr<SceneTimer> SceneTree::create_timer(double seconds) {
    auto timer = std::make_shared<SceneTimer>(time_, seconds);
    timers_.push_back(timer);
    return timer;
}

TweenRef SceneTree::create_tween() {
    auto tween = std::make_shared<Tween>(time_, nullptr);
    tweens_.push_back(tween);
    return tween;
}

TweenRef SceneTree::create_tween(const Node& bound) {
    auto tween = std::make_shared<Tween>(time_, &bound);
    tweens_.push_back(tween);
    return tween;
}

TaskHandle SceneTree::start(Task task) { return tasks_.start(std::move(task), nullptr); }

TaskHandle SceneTree::start(const Node& bound, Task task) { return tasks_.start(std::move(task), &bound); }

void SceneTree::register_timer(Timer& timer) {
    if (timer.listed_) return;
    timer.listed_ = true;
    timer_nodes_.emplace_back(&timer);
}

void SceneTree::run_timers_and_tweens() {
    // Index loops with sizes fixed at entry: what fires may add timers and tweens, which start
    // counting from now.
    const std::size_t node_count = timer_nodes_.size();
    for (std::size_t i = 0; i < node_count; ++i) {
        Timer* timer = timer_nodes_[i].get();
        if (timer && timer->tree() == this && !timer->is_queued_for_deletion()) timer->tick(time_);
    }
    std::erase_if(timer_nodes_, [&](const NodeRef<Timer>& ref) {
        Timer* timer = ref.get();
        if (timer && timer->tree() == this && timer->running_) return false;
        if (timer) timer->listed_ = false;
        return true;
    });
    const std::size_t timer_count = timers_.size();
    for (std::size_t i = 0; i < timer_count; ++i) {
        std::shared_ptr<SceneTimer> timer = timers_[i];
        timer->tick(time_);
    }
    std::erase_if(timers_, [](const std::shared_ptr<SceneTimer>& t) { return t->is_done(); });
    tasks_.run_waits(time_);
    run_tweens();
    tasks_.run_next_frame(frames_);
    tasks_.sweep();
}

void SceneTree::run_tweens() {
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenRef tween = tweens_[i];  // a copy: listeners may drop every other reference
        tween->advance(time_);
    }
    std::erase_if(tweens_, [](const TweenRef& t) { return t->has_ended(); });
}

// --- Deferred calls ------------------------------------------------------------------------

void SceneTree::call_deferred(std::function<void()> fn) {
    deferred_.push_back({std::move(fn), {}, false});
}

void SceneTree::call_deferred(const Node& bound, std::function<void()> fn) {
    deferred_.push_back({std::move(fn), bound.lifetime().cell(), true});
}

void SceneTree::flush_deferred() {
    // Calls queued by deferred calls run in the same pass; the cap only stops a call that keeps
    // queuing itself from hanging the frame (the rest then runs next frame).
    for (int budget = 100000; !deferred_.empty() && budget > 0; --budget) {
        Deferred call = std::move(deferred_.front());
        deferred_.pop_front();
        if (call.has_bound) {
            auto cell = call.bound.lock();
            if (!cell || !*cell || static_cast<Node*>(*cell)->is_queued_for_deletion()) continue;
        }
        if (call.fn) call.fn();
    }
}

void SceneTree::queue_free_node(Node& node) { free_queue_.emplace_back(&node); }

void SceneTree::bury(std::unique_ptr<Node> node) {
    if (node) graveyard_.push_back(std::move(node));
}

void SceneTree::flush_frees() {
    std::vector<NodeRef<Node>> queue;
    queue.swap(free_queue_);
    for (const NodeRef<Node>& ref : queue) {
        Node* node = ref.get();
        if (!node || !node->parent_ || node->tree_ != this) continue;
        bury(node->parent_->remove_child(node));
    }
    // Destroying may queue nothing new: destructors run no game code.
    std::vector<std::unique_ptr<Node>> dead;
    dead.swap(graveyard_);
    dead.clear();
}

// --- Input ---------------------------------------------------------------------------------

void SceneTree::push_input(const InputEvent& event) { input_queue_.push_back(event); }

void SceneTree::flush_input() {
    while (!input_queue_.empty()) {
        InputEvent event = input_queue_.front();
        input_queue_.pop_front();
        dispatch_input(event);
    }
}

void SceneTree::dispatch_input(InputEvent& event) {
    input_pre.emit(event);
    if (!event.handled && event.is_pointer()) dispatch_pointer(event);
    if (!event.handled) unhandled_input.emit(event);
}

void SceneTree::dispatch_pointer(InputEvent& event) {
    using Type = InputEvent::Type;
    switch (event.type) {
        case Type::PointerPress: {
            if (event.button != 1) return;  // only the primary button and touches reach controls
            Node* target = pick(event.position);
            capture_ = NodeRef<Node>(target);
            if (!target) return;
            for (Node* n = target; n; n = n->parent_) {
                if (n->takes_focus_on_click()) {
                    set_focus_owner(n);
                    break;
                }
                if (n->pick_filter() == MouseFilter::Stop) break;
            }
            deliver(target, event);
            return;
        }
        case Type::PointerMotion: {
            Node* captured = capture_.get();
            if (captured && captured->tree_ == this) {
                deliver(captured, event);
                return;
            }
            update_hover(event.position);
            if (Node* hovered = hovered_.get()) deliver(hovered, event);
            return;
        }
        case Type::PointerRelease: {
            if (event.button != 1) return;
            Node* captured = capture_.get();
            capture_.reset();
            if (captured && captured->tree_ == this) deliver(captured, event);
            update_hover(event.position);
            return;
        }
        case Type::Wheel: {
            if (Node* target = pick(event.position)) deliver(target, event);
            return;
        }
        case Type::Key: return;
    }
}

void SceneTree::deliver(Node* target, InputEvent& event) {
    NodeRef<Node> current(target);
    while (Node* node = current.get()) {
        // The handler may free or move the node: climb from the parent it had when it got
        // the event, as long as that parent lives.
        NodeRef<Node> parent(node->parent_);
        if (node->pick_filter() != MouseFilter::Ignore) {
            event.local = node->to_local(event.position);
            node->gui_input(event);
            if (event.handled) return;
            if (current.get() && current->pick_filter() == MouseFilter::Stop) {
                event.handled = true;
                return;
            }
        }
        current = parent;
    }
}

void SceneTree::update_hover(Vec2 point) {
    Node* now = pick(point);
    Node* before = hovered_.get();
    if (now == before) return;
    hovered_ = NodeRef<Node>(now);
    if (before && before->tree_ == this) before->pointer_exited();
    if (now) now->pointer_entered();
}

Node* SceneTree::pick(Vec2 point) {
    build_draw_list();
    for (std::size_t i = items_.size(); i-- > 0;) {
        const DrawItem& item = items_[i];
        Node* node = item.node;
        if (node->pick_filter() == MouseFilter::Ignore) continue;
        if (item.clip >= 0 && !clips_[std::size_t(item.clip)].has_point(point)) continue;
        if (node->has_local_point(item.transform.inverse().xform(point))) return node;
    }
    return nullptr;
}

void SceneTree::set_focus_owner(Node* node) {
    Node* before = focus_.get();
    if (before == node) return;
    focus_ = NodeRef<Node>(node);
    if (before && before->tree_ == this) before->focus_exited();
    if (node) node->focus_entered();
}

void SceneTree::forget(Node& node) {
    if (hovered_.get() == &node) hovered_.reset();
    if (capture_.get() == &node) capture_.reset();
    if (focus_.get() == &node) {
        focus_.reset();
        node.focus_exited();
    }
}

// --- Layout and drawing --------------------------------------------------------------------

void SceneTree::note_redraw(Node& node) { redraw_queue_.emplace_back(&node); }

void SceneTree::note_pre_draw(Node& node) { pre_draw_queue_.emplace_back(&node); }

void SceneTree::update_layout() {
    // Shallow nodes first: a parent's layout settles its children, whose own entries then find
    // nothing left to do. Updates may queue more (a wrapped label growing taller): a few rounds
    // settle them; the rest waits for the next frame.
    for (int round = 0; round < 8 && !pre_draw_queue_.empty(); ++round) {
        std::vector<std::pair<int, NodeRef<Node>>> queue;
        for (NodeRef<Node>& ref : pre_draw_queue_) {
            Node* node = ref.get();
            if (!node || node->tree_ != this || !node->pre_draw_queued_) continue;
            int depth = 0;
            for (Node* p = node->parent_; p; p = p->parent_) ++depth;
            queue.emplace_back(depth, std::move(ref));
        }
        pre_draw_queue_.clear();
        std::stable_sort(queue.begin(), queue.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        for (auto& [depth, ref] : queue) {
            Node* node = ref.get();
            if (!node || node->tree_ != this || !node->pre_draw_queued_) continue;
            node->pre_draw_queued_ = false;
            node->pre_draw_update();
        }
    }
}

void SceneTree::emit_redraws() {
    std::vector<NodeRef<Node>> queue;
    queue.swap(redraw_queue_);
    for (const NodeRef<Node>& ref : queue) {
        Node* node = ref.get();
        if (!node || node->tree_ != this || !node->redraw_queued_) continue;
        node->redraw_queued_ = false;
        if (node->is_visible_in_tree()) node->redrawn.emit();
    }
}

void SceneTree::build_draw_list() {
    const ProfileClock::time_point start = ProfileClock::now();
    items_.clear();
    clips_.clear();
    collect(*root_, Transform2D{}, Color::white(), TextureFilter::Linear, 0, -1);
    const ProfileClock::time_point sort_start = ProfileClock::now();
    bool layered = false;
    for (const DrawItem& item : items_) layered = layered || item.z != 0;
    if (layered)
        std::stable_sort(items_.begin(), items_.end(),
                         [](const DrawItem& x, const DrawItem& y) { return x.z < y.z; });
    profile_.list_ms += std::chrono::duration<double, std::milli>(sort_start - start).count();
    profile_.sort_ms += ms_since(sort_start);
}

void SceneTree::collect(Node& node, const Transform2D& parent_xf, Color parent_modulate,
                        TextureFilter parent_filter, int parent_z, int parent_clip) {
    if (!node.visible_) return;
    const Transform2D xf = parent_xf * node.local_transform();
    const Color modulate = parent_modulate * node.modulate_;
    const TextureFilter filter = node.filter_ == TextureFilter::Inherit ? parent_filter : node.filter_;
    const int z = std::clamp(parent_z + node.z_, Z_MIN, Z_MAX);
    items_.push_back({&node, xf, modulate, filter, z, parent_clip});
    if (node.children_.empty()) return;
    int clip = parent_clip;
    if (node.clips_children()) {
        Rect2 area = xf.xform_rect(node.clip_rect());
        if (parent_clip >= 0) area = area.intersection(clips_[std::size_t(parent_clip)]);
        clips_.push_back(area);
        clip = int(clips_.size()) - 1;
    }
    for (const auto& c : node.children_) collect(*c, xf, modulate, filter, z, clip);
}

void SceneTree::draw_item(Renderer& renderer, const DrawItem& item) {
    renderer.set_clip(item.clip >= 0 ? std::optional<Rect2>(clips_[std::size_t(item.clip)]) : std::nullopt);
    DrawContext ctx(renderer, resources_, item.transform, item.modulate * item.node->self_modulate_, item.filter,
                    item.node->material_.get(), time_);
    item.node->draw(ctx);
}

void SceneTree::draw_items(Renderer& renderer) {
    for (const DrawItem& item : items_) draw_item(renderer, item);
    renderer.set_clip(std::nullopt);
}

// --- Window frames -------------------------------------------------------------------------

namespace {

// The clip boxes of a frame's clip commands, worked out once per run of one clip: most items
// share one of a few (none, a list's, a panel's).
class ClipBoxes {
public:
    explicit ClipBoxes(const Renderer& renderer) : renderer_(renderer), whole_view_(renderer.clip_box(std::nullopt)) {}
    PixelBox whole_view() const { return whole_view_; }
    PixelBox of(const DrawCommand& clip) {
        if (!clip.has_rect) return whole_view_;
        if (!has_last_ || !(last_ == clip.rect)) {
            has_last_ = true;
            last_ = clip.rect;
            last_box_ = renderer_.clip_box(clip.rect);
        }
        return last_box_;
    }

private:
    const Renderer& renderer_;
    PixelBox whole_view_;
    bool has_last_ = false;
    Rect2 last_;
    PixelBox last_box_;
};

// Calls fn(command, clip box in force) for every draw among commands [begin, end).
template <typename Fn>
void for_each_draw(const DrawList& list, std::size_t begin, std::size_t end, ClipBoxes& clips, Fn&& fn) {
    PixelBox clip = clips.whole_view();
    for (std::size_t k = begin; k < end; ++k) {
        const DrawCommand& c = list.command(k);
        if (c.kind == DrawCommand::Kind::Clip) clip = clips.of(c);
        else fn(c, clip);
    }
}

}  // namespace

std::size_t SceneTree::unchanged_prefix() const {
    std::size_t same = 0;
    while (same < item_prints_.size() && same < last_prints_.size() && item_prints_[same] == last_prints_[same]) ++same;
    return same;
}

void SceneTree::set_frame_paths(bool on) {
    paths_on_ = on;
    invalidate_picture();
}

void SceneTree::invalidate_picture() {
    picture_valid_ = false;
    last_prints_.clear();
    snapshot_prints_.clear();
    if (resources_) resources_->renderer().drop_window_snapshot();
}

void SceneTree::record_items(Renderer& renderer) {
    const ProfileClock::time_point start = ProfileClock::now();
    recorded_.clear();
    item_prints_.clear();  // measure_items fingerprints what the draws hand SDL
    item_ends_.clear();
    item_ids_.clear();
    renderer.begin_recording(recorded_);
    for (const DrawItem& item : items_) {
        draw_item(renderer, item);
        item_ends_.push_back(recorded_.size());
        item_ids_.push_back(item.node->instance_id_);
    }
    renderer.set_clip(std::nullopt);
    renderer.end_recording();
    profile_.record_ms = ms_since(start);
}

double SceneTree::prefix_area(std::size_t item_count) const {
    double area = 0;
    for (std::size_t i = 0; i < item_command_end(item_count); ++i) {
        const DrawCommand& c = recorded_.command(i);
        const double scale = std::abs(double(c.xf.determinant()));
        if (c.kind == DrawCommand::Kind::Fill) area += double(c.rect.size.x) * c.rect.size.y * scale;
        else if (c.kind == DrawCommand::Kind::Texture) area += double(c.dest.size.x) * c.dest.size.y * scale;
    }
    return area;
}

void SceneTree::draw_window_frame() {
    Renderer& renderer = resources_->renderer();
    build_draw_list();
    record_items(renderer);
    profile_.items = items_.size();
    const Vec2 output = renderer.output_size();
    const bool same_output = output == last_output_size_;
    if (paths_on_) {
        // The letterbox of this output, for the items' pixels (nothing is drawn yet).
        renderer.fit_view_to_output();
        const ProfileClock::time_point measure_start = ProfileClock::now();
        measure_items(renderer);
        profile_.compare_ms = ms_since(measure_start);
        // An item that reaches no pixel of the view draws nothing, whatever it would draw: a
        // page slid out of view may go on moving without a frame being drawn for it.
        for (std::size_t i = 0; i < item_prints_.size(); ++i)
            if (item_bounds_[i].empty()) item_prints_[i] = item_ids_[i] * 0xC2B2AE3D27D4EB4Full;
    }
    if (paths_on_ && picture_valid_ && same_output && item_prints_ == last_prints_) {
        // Nothing drawn changed: the window keeps the picture it shows.
        profile_.skipped = true;
        profile_.kept = items_.size();
        ++skipped_frames_;
        return;
    }
    if (const std::size_t same = unchanged_prefix(); same < items_.size()) profile_.first_changed = items_[same].node;
    const ProfileClock::time_point start = ProfileClock::now();
    const int calls_before = renderer.stats().total();
    compose_window_frame(renderer, same_output);
    renderer.present();
    profile_.draw_ms = ms_since(start);
    profile_.draw_calls = renderer.stats().total() - calls_before;
    presented_ = true;
    picture_valid_ = true;
    last_output_size_ = output;
    last_prints_.swap(item_prints_);
    last_ids_.swap(item_ids_);
    last_bounds_.swap(item_bounds_);
}

void SceneTree::measure_items(const Renderer& renderer) {
    const std::size_t count = item_ends_.size();
    item_bounds_.assign(count, PixelBox{});
    item_prints_.assign(count, 0);
    ClipBoxes clips(renderer);
    for (std::size_t i = 0; i < count; ++i) {
        PixelBox box;
        // The node's identity goes in with its draws: the same draws by another node at another
        // place in the order are another frame.
        std::uint64_t print = item_ids_[i] * 0x9E3779B97F4A7C15ull;
        for_each_draw(recorded_, item_command_begin(i), item_ends_[i], clips, [&](const DrawCommand& c, const PixelBox& clip) {
            print = renderer.drawn_fingerprint(recorded_, c, clip, print);
            box = box.united(renderer.command_bounds(recorded_, c).intersection(clip));
        });
        item_bounds_[i] = box;
        item_prints_[i] = print;
    }
    // From the top down: an item wholly under an opaque draw of a later item shows no pixel.
    std::vector<PixelBox> covers;
    for (std::size_t i = count; i-- > 0;) {
        const PixelBox& bounds = item_bounds_[i];
        if (bounds.empty()) continue;
        if (std::any_of(covers.begin(), covers.end(), [&](const PixelBox& c) { return c.contains(bounds); })) {
            item_bounds_[i] = {};
            continue;
        }
        if (bounds.area() < 64 * 64) continue;  // too small to hide anything worth it
        for_each_draw(recorded_, item_command_begin(i), item_ends_[i], clips, [&](const DrawCommand& c, const PixelBox& clip) {
            const PixelBox cover = renderer.opaque_cover(c).intersection(clip);
            // The largest few are enough: a backdrop, a panel, a card.
            if (cover.area() < 64 * 64) return;
            if (covers.size() < 8) {
                covers.push_back(cover);
                return;
            }
            auto smallest = std::min_element(covers.begin(), covers.end(),
                                             [](const PixelBox& x, const PixelBox& y) { return x.area() < y.area(); });
            if (smallest->area() < cover.area()) *smallest = cover;
        });
    }
}

// Only some items after the snapshot changed and the rest stayed where they were: the pixels
// they covered, before and now, are put back from the snapshot and drawn again, every item
// that reaches them drawn under that box. A stretched copy the box would cut widens the box to
// hold it whole, so that every pixel comes out as a whole frame draws it. False, drawing
// nothing, when the change is too large for this to pay.
bool SceneTree::redraw_damage(Renderer& renderer, std::size_t held) {
    const std::size_t count = item_prints_.size();
    if (!picture_valid_ || item_ids_ != last_ids_ || last_bounds_.size() != count) return false;
    const PixelBox output = renderer.clip_box(std::nullopt);
    // Changes far apart (two ducks, a beaver across the town) stay boxes of their own; boxes
    // that meet become one.
    std::vector<PixelBox> boxes;
    const auto merge_meeting = [&boxes] {
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size();) {
                if (boxes[i].intersects(boxes[j])) {
                    boxes[i] = boxes[i].united(boxes[j]);
                    boxes.erase(boxes.begin() + std::ptrdiff_t(j));
                    j = i + 1;
                } else {
                    ++j;
                }
            }
    };
    for (std::size_t i = held; i < count; ++i) {
        if (item_prints_[i] == last_prints_[i]) continue;
        const PixelBox box = last_bounds_[i].united(item_bounds_[i]).intersection(output);
        if (!box.empty()) boxes.push_back(box);
    }
    merge_meeting();
    ClipBoxes clips(renderer);
    for (bool widened = true; widened;) {
        widened = false;
        for (PixelBox& damage : boxes) {
            for (std::size_t i = held; i < count; ++i) {
                if (!item_bounds_[i].intersects(damage)) continue;
                for_each_draw(recorded_, item_command_begin(i), item_ends_[i], clips, [&](const DrawCommand& c, const PixelBox& clip) {
                    if (!renderer.is_stretched_copy(c)) return;
                    const PixelBox reach = renderer.command_bounds(recorded_, c).intersection(clip);
                    if (reach.intersects(damage) && !damage.contains(reach)) {
                        damage = damage.united(reach).intersection(output);
                        widened = true;
                    }
                });
            }
        }
        merge_meeting();
    }
    long long area = 0;
    for (const PixelBox& box : boxes) area += box.area();
    profile_.damage = area;
    if (area * 2 > output.area()) return false;
    for (const PixelBox& box : boxes)
        if (!renderer.restore_window_snapshot(box)) return false;  // before any draw: nothing lost
    for (const PixelBox& box : boxes) {
        renderer.set_damage(box);
        for (std::size_t i = held; i < count; ++i) {
            if (!item_bounds_[i].intersects(box)) continue;
            renderer.replay(recorded_, item_command_begin(i), item_ends_[i]);
            ++profile_.redrawn;
        }
    }
    renderer.set_damage(std::nullopt);
    profile_.kept = count > profile_.redrawn ? count - profile_.redrawn : 0;
    return true;
}

void SceneTree::compose_window_frame(Renderer& renderer, bool same_output) {
    const std::size_t count = item_prints_.size();
    if (!paths_on_) {
        renderer.begin_window_frame();
        renderer.replay(recorded_, 0, recorded_.size());
        return;
    }
    if (!renderer.can_snapshot_window()) {
        // No snapshot can be trusted past a frame drawn without one.
        snapshot_prints_.clear();
        renderer.drop_window_snapshot();
        renderer.begin_window_frame();
        replay_shown_items(renderer, 0, count);
        return;
    }
    // The snapshot still holds the first items as they are now: start from it.
    const std::size_t held = snapshot_prints_.size();
    if (held > 0 && same_output && held <= count &&
        std::equal(snapshot_prints_.begin(), snapshot_prints_.end(), item_prints_.begin())) {
        renderer.begin_window_frame(Color::black(), false);
        if (redraw_damage(renderer, held)) return;
        if (renderer.restore_window_snapshot()) {
            replay_shown_items(renderer, held, count);
            profile_.kept = held;
            return;
        }
    }
    // A new snapshot after the items unchanged since the last frame, when drawing them costs
    // more than putting a snapshot back (about one opaque copy of the view).
    snapshot_prints_.clear();
    renderer.drop_window_snapshot();
    const std::size_t stable = picture_valid_ && same_output ? unchanged_prefix() : 0;
    renderer.begin_window_frame();
    std::size_t from = 0;
    if (stable > 0 && prefix_area(stable) >= 0.5 * double(view_size_.x) * double(view_size_.y)) {
        from = stable;
        replay_shown_items(renderer, 0, from);
        if (renderer.save_window_snapshot())
            snapshot_prints_.assign(item_prints_.begin(), item_prints_.begin() + std::ptrdiff_t(stable));
    }
    replay_shown_items(renderer, from, count);
}

// Items that show no pixel (out of view, or wholly under a later opaque draw) are left out: the
// picture is the same, and a snapshot then holds exactly what the items' prints say it does, so a
// hidden item cannot come back from it once its cover has gone.
void SceneTree::replay_shown_items(Renderer& renderer, std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last && i < item_bounds_.size(); ++i)
        if (!item_bounds_[i].empty()) renderer.replay(recorded_, item_command_begin(i), item_ends_[i]);
    renderer.set_clip(std::nullopt);
}

void SceneTree::redraw_window_in_full() {
    if (!resources_) return;
    Renderer& renderer = resources_->renderer();
    update_layout();
    emit_redraws();
    renderer.begin_window_frame();
    build_draw_list();
    draw_items(renderer);
    renderer.present();
}

void SceneTree::print_profile() const {
    const FrameProfile& p = profile_;
    std::fprintf(stderr,
                 "[frame] %lld update %.3f layout %.3f list %.3f sort %.3f record %.3f compare %.3f draw %.3f ms calls %d items %zu kept %zu redrawn %zu damage %lld%s%s\n",
                 static_cast<long long>(frames_), p.update_ms, p.layout_ms, p.list_ms, p.sort_ms, p.record_ms, p.compare_ms, p.draw_ms,
                 p.draw_calls, p.items, p.kept, p.redrawn, p.damage, p.skipped ? " skipped" : "",
                 p.first_changed ? (" first change " + p.first_changed->path()).c_str() : "");
}

void SceneTree::draw(Renderer& renderer) {
    update_layout();
    emit_redraws();
    build_draw_list();
    draw_items(renderer);
}

CaptureStatus SceneTree::render_image(PixelImage& out) {
    if (!resources_) return CaptureStatus::NoRenderer;
    Renderer& renderer = resources_->renderer();
    update_layout();
    emit_redraws();
    if (!renderer.begin_offscreen_frame()) return CaptureStatus::TargetFailed;
    build_draw_list();
    draw_items(renderer);
    return renderer.end_offscreen_frame(&out) ? CaptureStatus::Ok : CaptureStatus::ReadFailed;
}

std::optional<PixelImage> SceneTree::render_image() {
    PixelImage image;
    if (render_image(image) != CaptureStatus::Ok) return std::nullopt;
    return image;
}

CaptureStatus SceneTree::capture(const std::string& path) {
    PixelImage image;
    const CaptureStatus status = render_image(image);
    if (status != CaptureStatus::Ok) return status;
    return image.save_png(path) ? CaptureStatus::Ok : CaptureStatus::WriteFailed;
}

}  // namespace engine
