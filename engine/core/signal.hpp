// Synchronous signals: listeners run in connection order, inside emit.
//
// Arguments are passed by reference, so a listener may add keys to an event record that the
// emitter keeps using. A slot may disconnect itself (or others) during emit: removed slots are
// skipped at once and swept after the outermost emit returns, or by a later connect once the
// list has doubled (a signal that never emits, such as a shared style's, must not keep every
// slot a reconnecting listener left); slots connected during an emit first run on the next emit.
//
// A connection may name an owner: anything holding a `Lifetime` (every scene node does). Such a
// connection dies with its owner, so no callback ever reaches a destroyed object.
#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// The life of an object that others may watch without owning it. The owner holds one and ends
// it when it is destroyed; watchers read the cell, which then holds null. Not copyable: a copy
// of an object is a new object with a life of its own.
class Lifetime {
public:
    explicit Lifetime(void* owner) : cell_(std::make_shared<void*>(owner)) {}
    ~Lifetime() { end(); }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    void end() {
        if (cell_) *cell_ = nullptr;
        cell_.reset();
    }
    bool alive() const { return cell_ && *cell_; }
    // The cell holds the owner's address while it lives and null afterwards. Holding the cell
    // never keeps the owner alive.
    const std::shared_ptr<void*>& cell() const { return cell_; }

private:
    std::shared_ptr<void*> cell_;
};

// Anything that exposes its Lifetime can own connections.
template <typename T>
concept HasLifetime = requires(const T& owner) {
    { owner.lifetime() } -> std::convertible_to<const Lifetime&>;
};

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
        if (!alive || !*alive) return false;
        if (!owned_) return true;
        auto owner = owner_.lock();
        return owner && *owner;
    }

private:
    template <typename...> friend class Signal;
    Connection(std::weak_ptr<bool> alive, std::weak_ptr<void*> owner, bool owned)
        : alive_(std::move(alive)), owner_(std::move(owner)), owned_(owned) {}
    std::weak_ptr<bool> alive_;
    std::weak_ptr<void*> owner_;
    bool owned_ = false;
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
        sweep_when_grown();
        auto alive = std::make_shared<bool>(true);
        slots_.push_back({std::move(slot), alive, {}, false});
        return Connection(alive, {}, false);
    }

    // A connection that dies with `owner`: once the owner is destroyed the slot never runs
    // again and the connection reads disconnected.
    Connection connect(const Lifetime& owner, Slot slot) {
        sweep_when_grown();
        auto alive = std::make_shared<bool>(true);
        std::weak_ptr<void*> watch = owner.cell();
        slots_.push_back({std::move(slot), alive, watch, true});
        return Connection(alive, watch, true);
    }
    template <HasLifetime Owner>
    Connection connect(const Owner& owner, Slot slot) {
        return connect(static_cast<const Lifetime&>(owner.lifetime()), std::move(slot));
    }

    void disconnect(Connection& connection) { connection.disconnect(); }
    bool is_connected(const Connection& connection) const { return connection.is_connected(); }

    void disconnect_all() {
        for (auto& entry : slots_) *entry.alive = false;
        if (emit_depth_ == 0) sweep();
    }

    std::size_t connection_count() const {
        std::size_t count = 0;
        for (const auto& entry : slots_) count += entry.live() ? 1 : 0;
        return count;
    }

    void emit(Args&... args) {
        ++emit_depth_;
        // Index loop with a size fixed at entry: connecting during emit may grow the vector.
        const std::size_t count = slots_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (!slots_[i].live()) {
                *slots_[i].alive = false;
                continue;
            }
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
        std::weak_ptr<void*> owner;  // empty unless `owned`
        bool owned = false;

        bool live() const {
            if (!*alive) return false;
            if (!owned) return true;
            auto cell = owner.lock();
            return cell && *cell;
        }
    };

    template <typename... Locals>
    void emit_copies(Locals... locals) { emit(locals...); }

    void sweep() {
        std::erase_if(slots_, [](const Entry& entry) { return !entry.live(); });
        sweep_at_ = std::max<std::size_t>(MIN_SWEEP_SIZE, 2 * slots_.size());
    }

    // Sweeps outside emits once the list has doubled since the last sweep: amortised constant
    // time per connect, and dead slots never outnumber the live ones by much.
    void sweep_when_grown() {
        if (emit_depth_ == 0 && slots_.size() >= sweep_at_) sweep();
    }

    static constexpr std::size_t MIN_SWEEP_SIZE = 16;
    std::vector<Entry> slots_;
    std::size_t sweep_at_ = MIN_SWEEP_SIZE;
    int emit_depth_ = 0;
};

}  // namespace engine
