// Animation sequences as C++20 coroutines. A function returning `Task` may co_await:
//   tree.wait(seconds)    virtual time; chained waits count from the previous deadline, so a
//                         chain of waits adds up exactly whatever the frame step
//   tree.next_frame()     the task stage of the next frame
//   tween->finished()     the tween's end (finished, killed, or its bound node freed)
//   some_signal           the next emit of any Signal (tree.frame_drawn: after the next draw)
//   child_task            another Task, run to its end (it starts at the await)
// A Task does nothing until it is started: tree.start(task) or tree.start(node, task) runs it at
// once up to its first suspension; from then on the tree owns it and resumes it inside the frame
// loop (waits in the timer stage, next_frame in the task stage, signals and tweens when they
// fire). A task started with a node is destroyed, never resumed, once that node is freed or
// queued for freeing: re-check the models after every await anyway, since the world moves on.
#pragma once

#include "engine/scene/coroutine.hpp"
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/signal.hpp"

namespace engine {

class Node;
class SceneTree;
class Tween;
struct TaskRoot;

class Task {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    // A finished child resumes its waiting parent itself. The awaiters hand control over by
    // plain calls rather than by returning the next handle: the browser build's compiler can
    // only lower that hand-over with WebAssembly tail calls, which not every host runs.
    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle done) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        TaskRoot* root = nullptr;                // the started task this one runs under
        coro::coroutine_handle<> continuation;    // the awaiting parent, for a child task
        // The parent is still inside the await that started this child: a child that ends
        // right away lets the parent go on without suspending, so loops of children that end
        // at once never deepen the stack.
        bool started_inline = false;
        Task get_return_object() noexcept { return Task(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() const noexcept;
    };

    // Awaiting a child task runs it; the parent goes on when it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        // Runs the child up to its first suspension; false (the parent goes on) when it ended.
        bool await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Task() = default;
    Task(Task&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    bool valid() const { return bool(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    ChildAwaiter operator co_await() const noexcept { return {handle_}; }
    // Hands the coroutine over (the tree takes it when started).
    Handle release() noexcept;

private:
    explicit Task(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// A started task, as its starter may watch it. Reads not running once it ended, was cancelled
// or lost its node.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskRoot> root) : root_(std::move(root)) {}
    bool is_running() const;
    // Never resumed again; destroyed by the tree at its next sweep.
    void cancel();

private:
    std::weak_ptr<TaskRoot> root_;
};

// Suspends for `seconds` of virtual time (no time at all when the deadline has already passed;
// a wait of 0 or less lasts until the next frame).
class WaitAwaiter {
public:
    WaitAwaiter(SceneTree& tree, double seconds) : tree_(&tree), seconds_(seconds) {}
    WaitAwaiter(const WaitAwaiter&) = delete;
    WaitAwaiter& operator=(const WaitAwaiter&) = delete;
    ~WaitAwaiter();
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Task::Handle waiting);
    void await_resume() const noexcept {}

private:
    SceneTree* tree_;
    double seconds_;
    std::shared_ptr<bool> token_;  // false once resumed or abandoned
};

class NextFrameAwaiter {
public:
    explicit NextFrameAwaiter(SceneTree& tree) : tree_(&tree) {}
    NextFrameAwaiter(const NextFrameAwaiter&) = delete;
    NextFrameAwaiter& operator=(const NextFrameAwaiter&) = delete;
    ~NextFrameAwaiter();
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle waiting);
    void await_resume() const noexcept {}

private:
    SceneTree* tree_;
    std::shared_ptr<bool> token_;
};

// Resumes `waiting` now unless its task was cancelled or lost its node (the task is then left
// for the sweep). `cursor` is where its next wait counts from.
void resume_task(Task::Handle waiting, double cursor);
// The tree time of the task `waiting` runs under.
double task_tree_time(Task::Handle waiting);

template <typename... Args>
class SignalAwaiter {
public:
    explicit SignalAwaiter(Signal<Args...>& signal) : signal_(&signal) {}
    SignalAwaiter(const SignalAwaiter&) = delete;
    SignalAwaiter& operator=(const SignalAwaiter&) = delete;
    ~SignalAwaiter() { connection_.disconnect(); }
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle waiting) {
        connection_ = signal_->connect([this, waiting](Args&...) {
            // Once only; `this` dies inside the resume, so nothing touches it afterwards.
            connection_.disconnect();
            resume_task(waiting, task_tree_time(waiting));
        });
    }
    void await_resume() const noexcept {}

private:
    Signal<Args...>* signal_;
    Connection connection_;
};

template <typename... Args>
SignalAwaiter<Args...> operator co_await(Signal<Args...>& signal) {
    return SignalAwaiter<Args...>(signal);
}

// Ready at once for a tween that already ended.
class TweenAwaiter {
public:
    explicit TweenAwaiter(std::shared_ptr<Tween> tween) : tween_(std::move(tween)) {}
    TweenAwaiter(const TweenAwaiter&) = delete;
    TweenAwaiter& operator=(const TweenAwaiter&) = delete;
    ~TweenAwaiter() { connection_.disconnect(); }
    bool await_ready() const noexcept;
    void await_suspend(Task::Handle waiting);
    void await_resume() const noexcept {}

private:
    std::shared_ptr<Tween> tween_;
    Connection connection_;
};

// What the tree keeps of each started task.
struct TaskRoot {
    Task::Handle handle;
    SceneTree* tree = nullptr;
    std::weak_ptr<void*> bound;  // the node's life cell; empty unless `has_bound`
    bool has_bound = false;
    bool cancelled = false;
    double cursor = 0;  // where the next wait counts from
    // Not cancelled, and its node (if any) alive and not queued for freeing.
    bool may_resume() const;
};

// The tree's part that owns started tasks and their pending waits.
class TaskRunner {
public:
    explicit TaskRunner(SceneTree& tree) : tree_(tree) {}
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;
    ~TaskRunner() { clear(); }

    TaskHandle start(Task task, const Node* bound);
    // Resumes the waits whose deadline has come, earliest first.
    void run_waits(double now);
    // Resumes the next_frame awaits made before frame `frame`.
    void run_next_frame(std::int64_t frame);
    // Destroys the tasks that ended, were cancelled or lost their node.
    void sweep();
    void clear();
    // Started tasks that have not ended and may still resume.
    std::size_t running() const;

    void add_wait(double deadline, Task::Handle waiting, std::shared_ptr<bool> token);
    void add_next_frame(std::int64_t frame, Task::Handle waiting, std::shared_ptr<bool> token);

private:
    struct Pending {
        double deadline;  // or the frame number, for next_frame
        std::uint64_t order;
        Task::Handle waiting;
        std::shared_ptr<bool> token;
    };

    SceneTree& tree_;
    std::vector<std::shared_ptr<TaskRoot>> roots_;
    std::vector<Pending> waits_;
    std::vector<Pending> next_frame_;
    std::uint64_t order_ = 0;
};

}  // namespace engine
