// Synchronous signals: listeners run in connection order, inside emit.
//
// Arguments are passed by reference, so a listener may add keys to an event record that the
// emitter keeps using. A slot may disconnect itself (or others) during emit: removed slots are
// skipped at once and swept after the outermost emit returns; slots connected during an emit
// first run on the next emit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A handle to one connection. Copyable; disconnecting through any copy ends the connection.
class Connection {
public:
    Connection() = default;

    void disconnect() {
        if (auto alive = alive_.lock()) *alive = false;
        alive_.reset();
    }
    bool is_connected() const {
        auto alive = alive_.lock();
        return alive && *alive;
    }

private:
    template <typename...> friend class Signal;
    explicit Connection(std::weak_ptr<bool> alive) : alive_(std::move(alive)) {}
    std::weak_ptr<bool> alive_;
};

template <typename... Args>
class Signal {
public:
    using Slot = std::function<void(Args&...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() {
        for (auto& entry : slots_) *entry.alive = false;
    }

    Connection connect(Slot slot) {
        auto alive = std::make_shared<bool>(true);
        slots_.push_back({std::move(slot), alive});
        return Connection(alive);
    }

    void disconnect(Connection& connection) { connection.disconnect(); }
    bool is_connected(const Connection& connection) const { return connection.is_connected(); }

    void disconnect_all() {
        for (auto& entry : slots_) *entry.alive = false;
        if (emit_depth_ == 0) sweep();
    }

    std::size_t connection_count() const {
        std::size_t count = 0;
        for (const auto& entry : slots_) count += *entry.alive ? 1 : 0;
        return count;
    }

    void emit(Args&... args) {
        ++emit_depth_;
        // Index loop with a size fixed at entry: connecting during emit may grow the vector.
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!*slots_[i].alive) continue;
            // Keep the callable alive even if the slot list is swept by a nested emit.
            std::shared_ptr<bool> alive = slots_[i].alive;
            Slot slot = slots_[i].slot;
            slot(args...);
            (void)alive;
        }
        if (--emit_depth_ == 0) sweep();
    }

    // Convenience for temporaries and constants: copies them into locals first.
    template <typename... Values>
    void emit_values(Values&&... values) {
        emit_copies(std::decay_t<Args>(std::forward<Values>(values))...);
    }

private:
    struct Entry {
        Slot slot;
        std::shared_ptr<bool> alive;
    };

    template <typename... Locals>
    void emit_copies(Locals... locals) { emit(locals...); }

    void sweep() {
        std::erase_if(slots_, [](const Entry& entry) { return !*entry.alive; });
    }

    std::vector<Entry> slots_;
    int emit_depth_ = 0;
};

}  // namespace engine
