// The scene tree: ownership and freeing, owned connections, finding, metadata, the frame order.
#include "engine/scene/scene_tree.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "scene_test_util.hpp"

namespace {

using namespace engine;

// Counts its own process calls; records the frame stage it ran in.
class Ticker : public Node {
public:
    using Node::Node;
    // Runs once per frame, but only while processing is switched on for the node. The count and
    // the summed delta let a test see both how often it ran and with what time.
    void process(double delta) override {
        ++calls;
        total += delta;
    }
    int calls = 0;
    double total = 0;
};

TEST(SceneTree, QueueFreeKeepsTheNodeUntilTheEndOfTheFrame) {
    SceneTree tree;
    Node* node = tree.root().make_child<Node>("Doomed");
    // The reference reads null once the node is destroyed, so the test can ask about it without
    // touching a dangling pointer.
    NodeRef<Node> ref(node);
    node->queue_free();
    EXPECT_TRUE(ref) << "freed only at the end of the frame";
    EXPECT_TRUE(node->is_queued_for_deletion());
    EXPECT_EQ(tree.root().find_child("Doomed"), node) << "still a child, marked as going";
    tree.frame(1.0 / 60);
    EXPECT_FALSE(ref);
    EXPECT_EQ(tree.root().child_count(), 0u);
}

TEST(SceneTree, RemoveAndFreeTakesTheNodeOffAtOnceAndDestroysItAtFrameEnd) {
    SceneTree tree;
    Node* parent = tree.root().make_child<Node>("Parent");
    Node* child = parent->make_child<Node>("Child");
    Node* grandchild = child->make_child<Node>("Grandchild");
    NodeRef<Node> child_ref(child), grandchild_ref(grandchild);
    child->remove_and_free();
    EXPECT_EQ(parent->child_count(), 0u);
    EXPECT_FALSE(child->is_inside_tree());
    EXPECT_TRUE(child_ref) << "alive until the frame ends";
    // A frame of zero length still does the end-of-frame freeing.
    tree.frame(0);
    EXPECT_FALSE(child_ref);
    EXPECT_FALSE(grandchild_ref) << "the subtree goes with it";
}

TEST(SceneTree, APressHandlerMayFreeItsOwnButton) {
    Harness h;
    ASSERT_TRUE(h.ok());
    auto* button = engine_test::place<Button>(h.root(), Rect2(10, 10, 100, 60), "关闭", "Close");
    NodeRef<Button> ref(button);
    int presses = 0;
    // The handler runs inside the button's own signal. Freeing the button on the spot would
    // destroy the signal while it is still calling handlers, which is why destruction waits for
    // the end of the frame.
    button->pressed.connect([&] {
        ++presses;
        ref->remove_and_free();  // the emitting button is taken off while its signal runs
    });
    h.step();
    EXPECT_TRUE(h.press("Close"));
    EXPECT_EQ(presses, 1);
    // No step is made in between, so the press itself has to carry the frame through to its end.
    EXPECT_FALSE(ref);
    EXPECT_EQ(h.find("Close"), nullptr);
}

TEST(SceneTree, FreeChildrenAndQueueFreeChildren) {
    SceneTree tree;
    Node* layer = tree.root().make_child<Node>("Layer");
    for (int i = 0; i < 3; ++i) layer->make_child<Node>();
    // Watches one of the three children, since after free_children the layer can no longer be
    // asked about them.
    NodeRef<Node> first(layer->child(0));
    layer->free_children();
    EXPECT_EQ(layer->child_count(), 0u) << "removed at once";
    EXPECT_TRUE(first);
    tree.frame(0);
    EXPECT_FALSE(first);

    for (int i = 0; i < 2; ++i) layer->make_child<Node>();
    layer->queue_free_children();
    // Unlike free_children, the queued form leaves the children in the list until the frame ends,
    // so code that counts them in the same frame still sees both.
    EXPECT_EQ(layer->child_count(), 2u) << "marked, still there";
    tree.frame(0);
    EXPECT_EQ(layer->child_count(), 0u);
}

TEST(SceneTree, ConnectionOwnedByAFreedNodeNeverFires) {
    SceneTree tree;
    Signal<int> changed;
    Node* listener = tree.root().make_child<Node>("Listener");
    int heard = 0, unowned = 0;
    // Naming the listener as owner ties the connection to that node's life; the second connection
    // below has no owner and stays.
    Connection owned = changed.connect(*listener, [&](int& v) { heard += v; });
    changed.connect([&](int& v) { unowned += v; });
    changed.emit_values(1);
    listener->queue_free();
    changed.emit_values(2);  // still alive this frame
    tree.frame(0);
    changed.emit_values(4);
    // The owned handler hears 1 and 2 but not the 4 sent after the frame, giving 3. The other
    // hears all three, giving 7.
    EXPECT_EQ(heard, 3);
    EXPECT_EQ(unowned, 7);
    EXPECT_FALSE(owned.is_connected());
    EXPECT_EQ(changed.connection_count(), 1u);
}

TEST(SceneTree, NodeRefsReadNullForDestroyedNodesAndCastByType) {
    auto owner = std::make_unique<Node>("Owner");
    Label* label = owner->make_child<Label>("text", "Caption");
    NodeRef<Label> typed(label);
    NodeRef<Node> untyped = typed;
    // The conversion checks the real type of the node: a label is no button, so this gives null,
    // while the next check gets the label back through a plain node pointer.
    EXPECT_EQ(NodeRef<Button>::from(label).get(), nullptr);
    EXPECT_EQ(NodeRef<Label>::from(untyped.get()).get(), label);
    EXPECT_TRUE(typed == untyped);
    // There is no tree here, so destroying the owner destroys the label at once, and both
    // references must read null without a frame.
    owner.reset();
    EXPECT_FALSE(typed);
    EXPECT_FALSE(untyped);
}

TEST(SceneTree, FindsByNameRecursivelyAndByRelativePath) {
    Node root("Card");
    Node* content = root.make_child<Node>("Content");
    Node* window = content->make_child<Node>("Window");
    Node* current = window->make_child<Node>("Current");
    Node* other_current = root.make_child<Node>("Current");
    EXPECT_EQ(root.find_child("Current"), current) << "tree order: depth first, before later siblings";
    // With false only direct children are searched, so the deeper node of the same name is passed
    // over.
    EXPECT_EQ(root.find_child("Current", false), other_current);
    EXPECT_EQ(root.get_node("Content/Window/Current"), current);
    // Two steps up lead from Current through Window to Content, and the rest of the path goes down
    // again to the same node.
    EXPECT_EQ(current->get_node("../../Window/Current"), current);
    EXPECT_EQ(root.get_node("Content/Missing"), nullptr);
    EXPECT_EQ(root.get_node(""), &root);
    EXPECT_EQ(current->path(), "Card/Content/Window/Current");
}

TEST(SceneTree, WalksEveryNodeOfATypeInTreeOrder) {
    Node root;
    root.make_child<Label>("a", "A");
    Node* box = root.make_child<Node>("Box");
    box->make_child<Button>("b", "B");
    box->make_child<Label>("c", "C");
    root.make_child<Label>("d", "D");
    std::vector<std::string> labels;
    root.for_each<Label>([&](Label& l) { labels.push_back(l.name()); });
    // The button B is skipped, and C comes before D because the contents of Box are visited before
    // its later sibling.
    EXPECT_EQ(labels, (std::vector<std::string>{"A", "C", "D"}));
    // Three labels and one button are controls; Box is a plain node and does not count.
    EXPECT_EQ(root.find_all<Control>().size(), 4u);
}

TEST(SceneTree, UnnamedChildrenGetDistinctNames) {
    Node root;
    Node* a = root.make_child<Label>();
    Node* b = root.make_child<Label>();
    EXPECT_FALSE(a->name().empty());
    // Both children are of the same type and under the same parent, so the type's name alone would
    // not tell them apart.
    EXPECT_NE(a->name(), b->name());
}

TEST(SceneTree, MetadataHoldsEveryKindAndReadsWrongTypesAsAbsent) {
    Node node, other;
    node.set_meta("flag", true);
    node.set_meta("display_hp", std::int64_t(42));
    node.set_meta("ratio", 0.5);
    node.set_meta("origin", Vec2(20, 112));
    node.set_meta("title", std::string("菌穴前哨"));
    node.set_meta("record", Record{{"id", "blade"}});
    // Stored as a reference that does not own the node, so the other node keeps its own lifetime.
    node.set_meta("peer", NodeRef<Node>(&other));
    EXPECT_TRUE(node.meta_bool("flag"));
    EXPECT_EQ(node.meta_int("display_hp"), 42);
    // The conversion is allowed because a whole number can be read as a real; a text read as a
    // number gives the fallback instead.
    EXPECT_DOUBLE_EQ(node.meta_real("display_hp"), 42.0) << "a real reads a whole number";
    EXPECT_DOUBLE_EQ(node.meta_real("ratio"), 0.5);
    EXPECT_EQ(node.meta_pair("origin"), Vec2(20, 112));
    EXPECT_EQ(node.meta_text("title"), "菌穴前哨");
    ASSERT_NE(node.meta_record("record"), nullptr);
    EXPECT_EQ(get_text(*node.meta_record("record"), "id"), "blade");
    EXPECT_EQ(node.meta_node("peer"), &other);
    EXPECT_EQ(node.meta_int("title", -1), -1) << "a text is not a number";
    EXPECT_FALSE(node.meta_bool("missing"));
    node.remove_meta("flag");
    EXPECT_FALSE(node.has_meta("flag"));
}

// Addresses can repeat once a node is freed, so code that remembers a node across frees can use
// the id to tell it from a later one.
TEST(SceneTree, InstanceIdsAreNeverReusedEvenAtAFreedNodesAddress) {
    Node parent;
    std::vector<std::uint64_t> seen;
    for (int i = 0; i < 4; ++i) {
        Node* child = parent.make_child<Node>("Child");
        seen.push_back(child->instance_id());
        child->remove_and_free();  // the next child may take the same address
    }
    seen.push_back(parent.instance_id());
    // Compares every pair of the five ids, the four children and their parent.
    for (std::size_t i = 0; i < seen.size(); ++i)
        for (std::size_t j = i + 1; j < seen.size(); ++j) EXPECT_NE(seen[i], seen[j]);
}

TEST(SceneTree, FrameRunsProcessThenDeferredCallsInOrderThenFrees) {
    SceneTree tree;
    auto* ticker = tree.root().make_child<Ticker>("Ticker");
    ticker->set_process(true);
    auto* idle = tree.root().make_child<Ticker>("Idle");  // processing off
    std::vector<std::string> order;
    Node* doomed = tree.root().make_child<Node>("Doomed");
    Node* removed = tree.root().make_child<Node>("Removed");
    NodeRef<Node> doomed_ref(doomed);
    // The inner call is queued while the queue is being run. It goes to the end, so it runs after
    // "last" but still within the same frame.
    tree.call_deferred([&] {
        order.push_back("first");
        tree.call_deferred([&] { order.push_back("queued by a deferred call"); });
    });
    // Bound to a live node, this call runs, and the count of 1 shows that processing came before
    // the deferred calls.
    tree.call_deferred(*ticker, [&] { order.push_back(ticker->calls == 1 ? "after process" : "before process"); });
    // A call bound to a node is dropped when that node is queued for deletion or removed before
    // its turn, although the node's memory still exists then. That is why neither this text nor
    // the next one shows up in the order.
    tree.call_deferred(*doomed, [&] { order.push_back("bound to a node on its way out"); });
    tree.call_deferred(*removed, [&] { order.push_back("bound to a removed node"); });
    tree.call_deferred([&] { order.push_back("last"); });
    doomed->queue_free();
    removed->remove_and_free();
    tree.frame(0.25);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "after process", "last", "queued by a deferred call"}));
    EXPECT_EQ(ticker->calls, 1);
    EXPECT_EQ(idle->calls, 0);
    EXPECT_FALSE(doomed_ref) << "freed after the deferred calls";

    tree.frame(0.25);
    // Two frames of 0.25 seconds add up to 0.5 in the ticker and to 500 milliseconds on the tree.
    EXPECT_DOUBLE_EQ(ticker->total, 0.5);
    EXPECT_EQ(tree.ticks_msec(), 500);
}

TEST(SceneTree, VisibilityInTreeFollowsAncestorsAndNotifies) {
    Node root;
    Node* parent = root.make_child<Node>();
    Node* child = parent->make_child<Node>();
    int changes = 0;
    parent->visibility_changed.connect([&] { ++changes; });
    parent->hide();
    parent->hide();
    // The second hide changes nothing and so sends no signal; handlers may count on a real change.
    EXPECT_EQ(changes, 1);
    // Hiding the parent leaves the child's own flag as it was, so showing the parent again is
    // enough to bring the child back.
    EXPECT_TRUE(child->is_visible());
    EXPECT_FALSE(child->is_visible_in_tree());
    parent->show();
    EXPECT_TRUE(child->is_visible_in_tree());
}

TEST(SceneTree, MoveToBackMakesTheNodeLast) {
    Node root;
    Node* a = root.make_child<Node>("A");
    root.make_child<Node>("B");
    a->move_to_back();
    EXPECT_EQ(root.child(1), a);
    EXPECT_EQ(a->index_in_parent(), 1u);
}

TEST(SceneTree, TransformsComposeWithPivotUnevenScaleAndRotation) {
    Node root;
    Node* parent = root.make_child<Node>();
    // A negative scale on one axis and a different size on the other make the parent's transform
    // neither uniform nor a pure rotation.
    parent->set_position({100, 50});
    parent->set_scale({-2, 1.5f});  // mirrored and uneven
    Node* child = parent->make_child<Node>();
    child->set_position({10, 10});
    child->set_pivot({5, 0});
    child->set_rotation(3.14159265f / 2);
    // The child's point (5, 0) is its pivot: rotation leaves it at position + pivot.
    const Vec2 pivot_global = child->to_global({5, 0});
    // In the parent's space the pivot lies at (10 + 5, 10). Scaling by -2 and 1.5 and adding the
    // parent's position gives (100 - 30, 50 + 15) = (70, 65), whatever the rotation.
    EXPECT_NEAR(pivot_global.x, 100 - 2 * 15, 1e-3);
    EXPECT_NEAR(pivot_global.y, 50 + 1.5f * 10, 1e-3);
    const Vec2 p{7, 3};
    // Going out and back must return the same point, which holds only if the inverse undoes scale,
    // rotation and pivot in the reverse order.
    const Vec2 back = child->to_local(child->to_global(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
    // The setter has to work back through the mirrored, uneven parent to find the local position
    // that gives this global one.
    child->set_global_position({40, 40});
    EXPECT_NEAR(child->global_position().x, 40, 1e-3);
    EXPECT_NEAR(child->global_position().y, 40, 1e-3);
}

TEST(SceneTree, ModulateAndFilterAreInherited) {
    Node root;
    Node* parent = root.make_child<Node>();
    Node* child = parent->make_child<Node>();
    parent->set_modulate(Color::rgb(2, 1, 0.5f, 0.5f));
    child->set_modulate(Color::rgb(0.5f, 0.5f, 1, 1));
    // Colours multiply channel by channel: 2 × 0.5, 1 × 0.5, 0.5 × 1 and, for alpha, 0.5 × 1. The
    // red of 2 must not be cut to 1 beforehand, or the result would be 0.5.
    EXPECT_EQ(child->modulate_in_tree(), Color::rgb(1, 0.5f, 0.5f, 0.5f));
    // With no filter set on any of the three nodes, the lookup ends at Linear.
    EXPECT_EQ(child->texture_filter_in_tree(), TextureFilter::Linear);
    parent->set_texture_filter(TextureFilter::Nearest);
    EXPECT_EQ(child->texture_filter_in_tree(), TextureFilter::Nearest);
    child->set_z_index(3);
    parent->set_z_index(-1);
    // Depths add up along the ancestors: 3 for the child and -1 for its parent make 2.
    EXPECT_EQ(child->z_in_tree(), 2);
}

}  // namespace
