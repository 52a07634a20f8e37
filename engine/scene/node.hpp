// The scene node: a named item owning an ordered list of children. Every visible thing of a
// page (controls, sprites, polygons) is a node; the tree of nodes is drawn in (z, tree order)
// and picked for input in exactly the reverse order.
//
// Ownership: a parent owns its children (unique_ptr). Anything else refers to a node through a
// NodeRef, which reads null once the node is destroyed. Nodes are never destroyed in the middle
// of a frame: queue_free() and remove_and_free() hand the node to the tree, which destroys it
// at the end of the frame, so a press handler may free its own button.
//
// Transform: position, rotation and scale (uneven allowed) about a pivot, all in reals. A node's
// transform applies to its children's drawing and picking alike. Modulate is inherited
// (multiplied down the tree) and may exceed 1; self_modulate tints the node's own drawing only.
// The texture filter and the draw index z are inherited as well (z adds to the parent's).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/render/color.hpp"
#include "engine/render/geometry.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/input_event.hpp"
#include "engine/scene/material.hpp"
#include "engine/scene/meta_value.hpp"
#include "engine/scene/node_ref.hpp"

namespace engine {

class DrawContext;
class SceneTree;

inline constexpr int Z_MIN = -4096;
inline constexpr int Z_MAX = 4096;

class Node {
public:
    explicit Node(std::string name = {});
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual const char* type_name() const { return "Node"; }

    // --- Name and place -------------------------------------------------------------------
    const std::string& name() const { return name_; }
    void set_name(std::string name);
    Node* parent() const { return parent_; }
    SceneTree* tree() const { return tree_; }
    bool is_inside_tree() const { return tree_ != nullptr; }
    const Lifetime& lifetime() const { return lifetime_; }
    // A number that tells this node apart from every other node made in this run, never
    // reused (an address may be, once its node is freed): a key for records kept about nodes.
    std::uint64_t instance_id() const { return instance_id_; }
    // "root/Page/Button": for messages.
    std::string path() const;

    // --- Children -------------------------------------------------------------------------
    // Adds `child` last and returns it. A child without a name is given "@Type@N".
    template <typename T>
    T* add_child(std::unique_ptr<T> child) {
        T* raw = child.get();
        adopt(std::unique_ptr<Node>(std::move(child)));
        return raw;
    }
    template <typename T, typename... Args>
    T* make_child(Args&&... args) {
        return add_child(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Takes a child off at once and hands it back (null when it is not a child of this node).
    std::unique_ptr<Node> remove_child(Node* child);
    // Off its parent at once, destroyed at the end of the frame (at once outside a tree).
    void remove_and_free();
    // Destroyed at the end of the frame; until then it stays where it is, marked as going.
    void queue_free();
    bool is_queued_for_deletion() const { return queued_free_; }
    // Every child off at once, destroyed at the end of the frame.
    void free_children();
    // Every child marked as going and destroyed at the end of the frame.
    void queue_free_children();
    void move_child(Node* child, std::size_t index);
    // Moves this node to the end of its parent's children: drawn last, picked first (at equal z).
    void move_to_back();

    std::size_t child_count() const { return children_.size(); }
    Node* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    std::size_t index_in_parent() const;
    bool is_ancestor_of(const Node* node) const;

    // --- Finding --------------------------------------------------------------------------
    // The first node named `name` below this one, in tree order (children only when not
    // recursive).
    Node* find_child(std::string_view name, bool recursive = true) const;
    template <typename T>
    T* find(std::string_view name, bool recursive = true) const {
        return dynamic_cast<T*>(find_child(name, recursive));
    }
    // A relative path of names: "Content/MonsterImage"; "." is this node, ".." its parent.
    Node* get_node(std::string_view path) const;
    template <typename T>
    T* get(std::string_view path) const {
        return dynamic_cast<T*>(get_node(path));
    }
    // Every node of type T below this one, in tree order. The walk must not add or remove nodes;
    // collect with find_all first to do that.
    template <typename T, typename Fn>
    void for_each(Fn&& fn) const {
        for (const auto& c : children_) {
            if (T* typed = dynamic_cast<T*>(c.get())) fn(*typed);
            c->template for_each<T>(fn);
        }
    }
    template <typename T>
    std::vector<T*> find_all() const {
        std::vector<T*> found;
        for_each<T>([&](T& node) { found.push_back(&node); });
        return found;
    }

    // --- Metadata -------------------------------------------------------------------------
    void set_meta(std::string key, MetaValue value);
    const MetaValue* meta(std::string_view key) const;
    bool has_meta(std::string_view key) const { return meta(key) != nullptr; }
    void remove_meta(std::string_view key);
    // Typed reads: a missing key or another type gives the fallback (a real also reads a
    // whole number).
    bool meta_bool(std::string_view key, bool fallback = false) const;
    std::int64_t meta_int(std::string_view key, std::int64_t fallback = 0) const;
    double meta_real(std::string_view key, double fallback = 0.0) const;
    Vec2 meta_pair(std::string_view key, Vec2 fallback = {}) const;
    std::string meta_text(std::string_view key, std::string_view fallback = "") const;
    const Record* meta_record(std::string_view key) const;
    Node* meta_node(std::string_view key) const;

    // --- Per-frame update -----------------------------------------------------------------
    void set_process(bool on) { processing_ = on; }
    bool is_processing() const { return processing_; }
    // Called once per frame, in tree order, while processing is on and the node is in a tree.
    virtual void process(double delta) { (void)delta; }

    // --- Visibility -----------------------------------------------------------------------
    void set_visible(bool visible);
    bool is_visible() const { return visible_; }
    bool is_visible_in_tree() const;
    void show() { set_visible(true); }
    void hide() { set_visible(false); }

    // --- Transform ------------------------------------------------------------------------
    virtual void set_position(Vec2 position);
    Vec2 position() const { return position_; }
    void set_scale(Vec2 scale);
    Vec2 scale() const { return scale_; }
    void set_rotation(float radians);
    float rotation() const { return rotation_; }
    // The point, in the node's own coordinates, that rotation and scale turn about.
    void set_pivot(Vec2 pivot);
    Vec2 pivot() const { return pivot_; }
    Transform2D local_transform() const;
    // Own coordinates to the view's logical pixels.
    Transform2D global_transform() const;
    Vec2 global_position() const { return global_transform().origin(); }
    void set_global_position(Vec2 position);
    Vec2 to_local(Vec2 view_point) const { return global_transform().inverse().xform(view_point); }
    Vec2 to_global(Vec2 local_point) const { return global_transform().xform(local_point); }

    // --- Drawing --------------------------------------------------------------------------
    void set_modulate(Color color);
    Color modulate() const { return modulate_; }
    void set_self_modulate(Color color);
    Color self_modulate() const { return self_modulate_; }
    Color modulate_in_tree() const;  // the product down from the root
    void set_texture_filter(TextureFilter filter);
    TextureFilter texture_filter() const { return filter_; }
    TextureFilter texture_filter_in_tree() const;  // Linear when nobody chose
    void set_z_index(int z);
    int z_index() const { return z_; }
    int z_in_tree() const;
    void set_material(MaterialRef material);
    Material* material() const { return material_.get(); }
    // Asks for the `redrawn` notification at the next draw (controls call it when their look
    // changes: a button's state, a label's text).
    void queue_redraw();
    // Draws the node itself in its own coordinates; children are drawn by the tree.
    virtual void draw(DrawContext& ctx) { (void)ctx; }
    // A node that clips its children to a rectangle of its own coordinates.
    virtual bool clips_children() const { return false; }
    virtual Rect2 clip_rect() const { return {}; }

    // --- Input (called by the tree) --------------------------------------------------------
    virtual MouseFilter pick_filter() const { return MouseFilter::Ignore; }
    virtual bool has_local_point(Vec2 local) const { (void)local; return false; }
    virtual void gui_input(InputEvent& event) { (void)event; }
    virtual void pointer_entered() {}
    virtual void pointer_exited() {}
    virtual bool takes_focus_on_click() const { return false; }
    virtual void focus_entered() {}
    virtual void focus_exited() {}

    // --- Notifications --------------------------------------------------------------------
    Signal<> tree_entered;       // after the node (and, later, each child) entered a tree
    Signal<> tree_exiting;       // before it leaves
    Signal<> visibility_changed; // its own visible flag changed
    Signal<> redrawn;            // the draw after a queue_redraw

protected:
    // After entering a tree (parents before children).
    virtual void entered_tree() {}
    // Before leaving it (children before parents).
    virtual void exiting_tree() {}
    // This node's visibility in the tree changed; `own` when its own flag changed (else an
    // ancestor's did).
    virtual void visibility_notification(bool own) { (void)own; }
    virtual void child_added(Node* child) { (void)child; }
    virtual void child_removed(Node* child) { (void)child; }
    virtual void children_reordered() {}
    virtual void transform_changed() {}
    // Runs before drawing for nodes that called request_pre_draw (controls lay out here).
    virtual void pre_draw_update() {}
    void request_pre_draw();
    // Sets the position without the hooks of subclasses (controls keep their offsets in step).
    void set_position_raw(Vec2 position);

private:
    friend class SceneTree;

    void adopt(std::unique_ptr<Node> child);
    void enter_tree(SceneTree* tree);
    void exit_tree();
    void notify_visibility(bool own);

    Lifetime lifetime_{this};
    std::uint64_t instance_id_;
    std::string name_;
    Node* parent_ = nullptr;
    SceneTree* tree_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::map<std::string, MetaValue, std::less<>> meta_;

    Vec2 position_;
    Vec2 scale_{1, 1};
    float rotation_ = 0;
    Vec2 pivot_;
    Color modulate_ = Color::white();
    Color self_modulate_ = Color::white();
    TextureFilter filter_ = TextureFilter::Inherit;
    int z_ = 0;
    MaterialRef material_;

    bool visible_ = true;
    bool processing_ = false;
    bool queued_free_ = false;
    bool redraw_queued_ = false;
    bool pre_draw_queued_ = false;
    std::uint32_t unnamed_children_ = 0;
};

}  // namespace engine
