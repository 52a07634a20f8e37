// Nodes: ownership, finding, metadata, visibility and transforms.
#include "engine/scene/node.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/scene/scene_tree.hpp"

namespace engine {

namespace {

// Keeps the node hierarchy: a parent owns its children through unique_ptr, and each child points
// back with a plain parent_. adopt and remove_child are where that link is made and cut, and they
// carry the subtree into or out of the SceneTree by enter_tree and exit_tree. Transform, modulate,
// filter, visibility and z are stored per node and combined on request by walking up parent_, so
// no cached totals need updating. Redraw, pre-draw and free requests are kept as flags, which lets
// them be made before the node has a tree.
std::uint64_t next_instance_id() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

}  // namespace

Node::Node(std::string name) : instance_id_(next_instance_id()), name_(std::move(name)) {}

Node::~Node() {
    // Handles and owned connections read dead before anything else goes.
    lifetime_.end();
    // Children are destroyed here, in the destructor's body, while this node's other members still
    // exist.
    children_.clear();
}

void Node::set_name(std::string name) { name_ = std::move(name); }

std::string Node::path() const {
    if (!parent_) return name_;
    return parent_->path() + "/" + name_;
}

// --- Children ------------------------------------------------------------------------------

void Node::adopt(std::unique_ptr<Node> child) {
    if (!child || child.get() == this || child->parent_) return;
    Node* raw = child.get();
    // The counter belongs to this parent and only goes up, so the number of a removed child is not
    // given out again. The first unnamed child ends in "@1", the next in "@2".
    if (raw->name_.empty()) raw->name_ = std::string("@") + raw->type_name() + "@" + std::to_string(++unnamed_children_);
    raw->parent_ = this;
    children_.push_back(std::move(child));
    child_added(raw);
    // Entering comes last, so handlers that run on entry already find the child linked to its
    // parent and listed among the children.
    if (tree_) raw->enter_tree(tree_);
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
    auto found = std::find_if(children_.begin(), children_.end(),
                              [&](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (found == children_.end()) return nullptr;
    // The subtree leaves the tree while it is still attached, so exit handlers can still walk up
    // through parent_.
    if (child->tree_) child->exit_tree();
    std::unique_ptr<Node> owned = std::move(*found);
    children_.erase(found);
    owned->parent_ = nullptr;
    child_removed(owned.get());
    return owned;
}

void Node::remove_and_free() {
    if (!parent_) return;
    queued_free_ = true;  // on its way out: bound deferred calls skip it
    // Copied first, because remove_child runs exit_tree, which sets tree_ to null.
    SceneTree* tree = tree_;
    std::unique_ptr<Node> self = parent_->remove_child(this);
    // The tree takes ownership here. Without a tree, `self` destroys this node when the function
    // returns, so no member may be touched after remove_child in that case.
    if (tree) tree->bury(std::move(self));
    // Outside a tree nothing can be running on this node's behalf: it goes at once.
}

void Node::queue_free() {
    if (queued_free_ || !parent_) return;
    queued_free_ = true;
    // Without a tree only the flag is set; enter_tree passes the request on once the node joins
    // one.
    if (tree_) tree_->queue_free_node(*this);
}

// Each pass makes the last child erase itself from children_, which is what ends the loop. The
// list is read afresh every time, so no iterator is held across the removal.
void Node::free_children() {
    while (!children_.empty()) children_.back()->remove_and_free();
}

void Node::queue_free_children() {
    for (const auto& c : children_) c->queue_free();
}

void Node::move_child(Node* child, std::size_t index) {
    auto found = std::find_if(children_.begin(), children_.end(),
                              [&](const std::unique_ptr<Node>& c) { return c.get() == child; });
    if (found == children_.end()) return;
    std::unique_ptr<Node> owned = std::move(*found);
    children_.erase(found);
    // The index counts positions after the child has been taken out. With A, B, C, moving A to 1
    // gives B, A, C; an index of 3 is cut to 2 and gives B, C, A, which is what move_to_back
    // relies on when it passes the full count.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + std::ptrdiff_t(index), std::move(owned));
    children_reordered();
}

void Node::move_to_back() {
    if (parent_) parent_->move_child(this, parent_->children_.size());
}

std::size_t Node::index_in_parent() const {
    // A result of 0 therefore means either the first child or no parent at all.
    if (!parent_) return 0;
    for (std::size_t i = 0; i < parent_->children_.size(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return 0;
}

bool Node::is_ancestor_of(const Node* node) const {
    // The walk starts at the node's parent, so a node is not its own ancestor, and a null node
    // gives false.
    for (const Node* p = node ? node->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

// --- Finding -------------------------------------------------------------------------------

Node* Node::find_child(std::string_view name, bool recursive) const {
    // Depth first: a child's whole subtree is searched before its next sibling, so a deep match
    // under the first child wins over a direct child further on.
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (recursive)
            if (Node* below = c->find_child(name, true)) return below;
    }
    return nullptr;
}

Node* Node::get_node(std::string_view path) const {
    const Node* at = this;
    // For "../panel//icon" the walk goes to the parent, to its direct child "panel", skips the
    // empty part and ends at "icon". A step that finds nothing makes `at` null and stops the loop.
    // An empty path gives this node, and a leading slash is skipped too, so it does not mean the
    // root.
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            at = at->parent_;
            continue;
        }
        at = at->find_child(part, false);
    }
    return const_cast<Node*>(at);
}

// --- Metadata ------------------------------------------------------------------------------

void Node::set_meta(std::string key, MetaValue value) { meta_[std::move(key)] = std::move(value); }

const MetaValue* Node::meta(std::string_view key) const {
    auto found = meta_.find(key);
    return found == meta_.end() ? nullptr : &found->second;
}

void Node::remove_meta(std::string_view key) {
    auto found = meta_.find(key);
    if (found != meta_.end()) meta_.erase(found);
}

bool Node::meta_bool(std::string_view key, bool fallback) const {
    const MetaValue* v = meta(key);
    // The type must match exactly: a stored whole number is not read as a bool but gives the
    // fallback.
    const bool* b = v ? std::get_if<bool>(v) : nullptr;
    return b ? *b : fallback;
}

std::int64_t Node::meta_int(std::string_view key, std::int64_t fallback) const {
    const MetaValue* v = meta(key);
    const std::int64_t* i = v ? std::get_if<std::int64_t>(v) : nullptr;
    return i ? *i : fallback;
}

double Node::meta_real(std::string_view key, double fallback) const {
    const MetaValue* v = meta(key);
    if (!v) return fallback;
    if (const double* d = std::get_if<double>(v)) return *d;
    // Whole numbers are accepted as reals, so a stored 3 reads as 3.0. The reverse does not hold:
    // meta_int gives its fallback for a stored real.
    if (const std::int64_t* i = std::get_if<std::int64_t>(v)) return double(*i);
    return fallback;
}

Vec2 Node::meta_pair(std::string_view key, Vec2 fallback) const {
    const MetaValue* v = meta(key);
    const Vec2* p = v ? std::get_if<Vec2>(v) : nullptr;
    return p ? *p : fallback;
}

std::string Node::meta_text(std::string_view key, std::string_view fallback) const {
    const MetaValue* v = meta(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(fallback);
}

const Record* Node::meta_record(std::string_view key) const {
    const MetaValue* v = meta(key);
    // Points into the stored value, so it must not be kept across a set_meta or remove_meta of the
    // same key.
    return v ? std::get_if<Record>(v) : nullptr;
}

Node* Node::meta_node(std::string_view key) const {
    const MetaValue* v = meta(key);
    const NodeRef<Node>* r = v ? std::get_if<NodeRef<Node>>(v) : nullptr;
    return r ? r->get() : nullptr;
}

// --- Tree membership -----------------------------------------------------------------------

void Node::enter_tree(SceneTree* tree) {
    // Set before anything else, so entered_tree and the signal's handlers can already use the
    // tree. The three checks that follow hand over requests flagged while the node was outside it.
    tree_ = tree;
    if (queued_free_) tree->queue_free_node(*this);
    if (redraw_queued_) tree->note_redraw(*this);
    if (pre_draw_queued_) tree->note_pre_draw(*this);
    entered_tree();
    tree_entered.emit();
    // Indexing: a handler may add children while the walk is under way.
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->tree_ != tree) children_[i]->enter_tree(tree);
}

void Node::exit_tree() {
    // Leaving mirrors entering: children go before their parent, last child first. tree_ is still
    // set while the signal and exiting_tree run, and is cleared only after the tree has forgotten
    // the node.
    for (std::size_t i = children_.size(); i-- > 0;)
        if (children_[i]->tree_) children_[i]->exit_tree();
    tree_exiting.emit();
    exiting_tree();
    if (tree_) tree_->forget(*this);
    tree_ = nullptr;
}

// --- Visibility ----------------------------------------------------------------------------

void Node::set_visible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    visibility_changed.emit();
    notify_visibility(true);
    queue_redraw();
}

void Node::notify_visibility(bool own) {
    visibility_notification(own);
    // A hidden child is passed over with its whole subtree, since it stays invisible whatever
    // happens above it. `own` is true only for the node whose flag was changed.
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->visible_) children_[i]->notify_visibility(false);
}

bool Node::is_visible_in_tree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

// --- Transform -----------------------------------------------------------------------------

void Node::set_position(Vec2 position) { set_position_raw(position); }

void Node::set_position_raw(Vec2 position) {
    if (position_ == position) return;
    position_ = position;
    transform_changed();
}

void Node::set_scale(Vec2 scale) {
    if (scale_ == scale) return;
    scale_ = scale;
    transform_changed();
}

void Node::set_rotation(float radians) {
    if (rotation_ == radians) return;
    rotation_ = radians;
    transform_changed();
}

void Node::set_pivot(Vec2 pivot) {
    if (pivot_ == pivot) return;
    pivot_ = pivot;
    transform_changed();
}

Transform2D Node::local_transform() const {
    // Without turning or scaling the two pivot translations cancel out, so the position alone
    // gives the same result.
    const bool turned = rotation_ != 0.0f || scale_.x != 1.0f || scale_.y != 1.0f;
    if (!turned) return Transform2D::translation(position_);
    // Read from right to left: the pivot moves to the origin, then scale, then rotation, then the
    // move into place. With position (100, 50), pivot (10, 10) and scale 2, the point (10, 10)
    // lands on (110, 60) and (0, 0) on (90, 40).
    return Transform2D::translation(position_ + pivot_) * Transform2D::rotation(rotation_) *
           Transform2D::scaling(scale_) * Transform2D::translation(-pivot_);
}

Transform2D Node::global_transform() const {
    Transform2D xf = local_transform();
    // Each parent is multiplied on the left, so a point goes through the innermost transform
    // first.
    for (const Node* p = parent_; p; p = p->parent_) xf = p->local_transform() * xf;
    return xf;
}

void Node::set_global_position(Vec2 position) {
    if (!parent_) {
        set_position(position);
        return;
    }
    // The new origin in the parent's coordinates; the pivot terms cancel out of the origin.
    const Vec2 origin_now = global_position();
    // The difference is an offset, not a point, so the parent's translation must stay out of it.
    // Under a parent scaled by 2, moving 10 units globally adds 5 to position_.
    const Vec2 delta_local = parent_->global_transform().inverse().basis_xform(position - origin_now);
    set_position(position_ + delta_local);
}

// --- Drawing -------------------------------------------------------------------------------

void Node::set_modulate(Color color) {
    if (modulate_ == color) return;
    modulate_ = color;
    queue_redraw();
}

void Node::set_self_modulate(Color color) {
    if (self_modulate_ == color) return;
    self_modulate_ = color;
    queue_redraw();
}

Color Node::modulate_in_tree() const {
    Color c = modulate_;
    // Only modulate_ is inherited; self_modulate_ is left out of the product, this node's own
    // included.
    for (const Node* p = parent_; p; p = p->parent_) c = p->modulate_ * c;
    return c;
}

void Node::set_texture_filter(TextureFilter filter) { filter_ = filter; }

TextureFilter Node::texture_filter_in_tree() const {
    // The nearest node with a filter of its own decides, starting with this one; Linear applies
    // when the whole chain inherits.
    for (const Node* n = this; n; n = n->parent_)
        if (n->filter_ != TextureFilter::Inherit) return n->filter_;
    return TextureFilter::Linear;
}

void Node::set_z_index(int z) { z_ = std::clamp(z, Z_MIN, Z_MAX); }

int Node::z_in_tree() const {
    int z = 0;
    for (const Node* n = this; n; n = n->parent_) z += n->z_;
    // Clamped once, after the sum: a total that leaves the range partway up can still be brought
    // back by a node higher up.
    return std::clamp(z, Z_MIN, Z_MAX);
}

void Node::set_material(MaterialRef material) { material_ = std::move(material); }

void Node::queue_redraw() {
    // While the flag is set, further requests cost nothing and the tree is told once. Outside a
    // tree the flag waits for enter_tree to report it.
    if (redraw_queued_) return;
    redraw_queued_ = true;
    if (tree_) tree_->note_redraw(*this);
}

void Node::request_pre_draw() {
    if (pre_draw_queued_) return;
    pre_draw_queued_ = true;
    if (tree_) tree_->note_pre_draw(*this);
}

}  // namespace engine
