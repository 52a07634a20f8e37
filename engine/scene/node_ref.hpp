// A weak handle to a node: it reads null once the node is destroyed (a queue_free'd node reads
// null from the end of that frame on). Hold NodeRefs, never raw pointers, in anything that
// outlives a frame. Copying a NodeRef never keeps its node alive.
#pragma once

#include <memory>
#include <type_traits>

namespace engine {

class Node;

template <typename T = Node>
class NodeRef {
public:
    NodeRef() = default;
    NodeRef(std::nullptr_t) {}
    // From a live node (or null).
    NodeRef(T* node) {
        if (node) cell_ = node->lifetime().cell();
    }
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    NodeRef(const NodeRef<U>& other) : cell_(other.cell_) {}

    // A handle to `node` when it is a T; null otherwise.
    static NodeRef from(Node* node) { return NodeRef(dynamic_cast<T*>(node)); }

    T* get() const {
        if (!cell_ || !*cell_) return nullptr;
        return static_cast<T*>(static_cast<Node*>(*cell_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool is_null() const { return get() == nullptr; }
    void reset() { cell_.reset(); }

    // Two handles are equal when they were made from the same node (a dead handle stays equal
    // to the other handles of its node).
    template <typename U>
    bool operator==(const NodeRef<U>& other) const { return cell_ == other.cell_; }

private:
    template <typename> friend class NodeRef;
    std::shared_ptr<void*> cell_;
};

}  // namespace engine
