// Coroutine plumbing: starting, resuming, the pending waits and the sweep.
#include "engine/scene/task.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/scene/node.hpp"
#include "engine/scene/scene_tree.hpp"
#include "engine/scene/tween.hpp"

namespace engine {

namespace {
// Virtual time is a sum of frame steps: a deadline a rounding error away counts as reached.
constexpr double TIME_EPSILON = 1e-9;
}  // namespace

// --- Task ----------------------------------------------------------------------------------

void Task::FinalAwaiter::await_suspend(Handle done) noexcept {
    // The parent may destroy this child as it goes on, so nothing of the child's frame is
    // touched after the resume.
    coro::coroutine_handle<> parent = done.promise().continuation;
    if (parent && !done.promise().started_inline) parent.resume();
}

void Task::promise_type::unhandled_exception() const noexcept {
    // Game code does not throw; an exception escaping a sequence is a bug worth stopping at.
    std::fputs("[OrvaneMini] exception escaped a task\n", stderr);
    std::terminate();
}

bool Task::ChildAwaiter::await_suspend(Handle parent) noexcept {
    Handle started = child;
    started.promise().root = parent.promise().root;
    started.promise().continuation = parent;
    started.promise().started_inline = true;
    started.resume();
    if (started.done()) return false;
    // Suspended inside: from now on its end resumes the parent.
    started.promise().started_inline = false;
    return true;
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

Task::Handle Task::release() noexcept {
    Handle handle = handle_;
    handle_ = {};
    return handle;
}

bool TaskHandle::is_running() const {
    auto root = root_.lock();
    return root && !root->cancelled && root->handle && !root->handle.done();
}

void TaskHandle::cancel() {
    if (auto root = root_.lock()) root->cancelled = true;
}

bool TaskRoot::may_resume() const {
    if (cancelled) return false;
    if (!has_bound) return true;
    auto cell = bound.lock();
    return cell && *cell && !static_cast<Node*>(*cell)->is_queued_for_deletion();
}

// --- Resuming ------------------------------------------------------------------------------

void resume_task(Task::Handle waiting, double cursor) {
    TaskRoot* root = waiting.promise().root;
    if (!root || !root->may_resume()) {
        if (root) root->cancelled = true;  // left for the sweep, which destroys it
        return;
    }
    root->cursor = cursor;
    waiting.resume();
}

double task_tree_time(Task::Handle waiting) {
    TaskRoot* root = waiting.promise().root;
    return root && root->tree ? root->tree->time() : 0.0;
}

// --- Awaiters ------------------------------------------------------------------------------

WaitAwaiter::~WaitAwaiter() {
    if (token_) *token_ = false;
}

bool WaitAwaiter::await_suspend(Task::Handle waiting) {
    TaskRoot* root = waiting.promise().root;
    const double now = tree_->time();
    if (!(seconds_ > 0.0)) {
        token_ = std::make_shared<bool>(true);
        tree_->tasks().add_next_frame(tree_->frame_count() + 1, waiting, token_);
        return true;
    }
    const double deadline = (root ? root->cursor : now) + seconds_;
    if (deadline <= now + TIME_EPSILON) {
        if (root) root->cursor = deadline;  // already due: go on, keeping the count exact
        return false;
    }
    token_ = std::make_shared<bool>(true);
    tree_->tasks().add_wait(deadline, waiting, token_);
    return true;
}

NextFrameAwaiter::~NextFrameAwaiter() {
    if (token_) *token_ = false;
}

void NextFrameAwaiter::await_suspend(Task::Handle waiting) {
    token_ = std::make_shared<bool>(true);
    tree_->tasks().add_next_frame(tree_->frame_count() + 1, waiting, token_);
}

bool TweenAwaiter::await_ready() const noexcept { return !tween_ || tween_->has_ended(); }

void TweenAwaiter::await_suspend(Task::Handle waiting) {
    connection_ = tween_->ended().connect([this, waiting] {
        connection_.disconnect();
        resume_task(waiting, task_tree_time(waiting));
    });
}

// --- The runner ----------------------------------------------------------------------------

TaskHandle TaskRunner::start(Task task, const Node* bound) {
    Task::Handle handle = task.release();
    if (!handle) return {};
    auto root = std::make_shared<TaskRoot>();
    root->handle = handle;
    root->tree = &tree_;
    root->cursor = tree_.time();
    if (bound) {
        root->bound = bound->lifetime().cell();
        root->has_bound = true;
    }
    handle.promise().root = root.get();
    roots_.push_back(root);
    TaskHandle watch{std::weak_ptr<TaskRoot>(root)};
    resume_task(handle, root->cursor);
    return watch;
}

void TaskRunner::add_wait(double deadline, Task::Handle waiting, std::shared_ptr<bool> token) {
    waits_.push_back({deadline, order_++, waiting, std::move(token)});
}

void TaskRunner::add_next_frame(std::int64_t frame, Task::Handle waiting, std::shared_ptr<bool> token) {
    next_frame_.push_back({double(frame), order_++, waiting, std::move(token)});
}

void TaskRunner::run_waits(double now) {
    // Waits made while these resume lie in the future (an already-due wait never suspends),
    // so one pass over the due ones is enough.
    std::vector<Pending> due;
    std::erase_if(waits_, [&](Pending& p) {
        if (!*p.token) return true;
        if (p.deadline > now + TIME_EPSILON) return false;
        due.push_back(std::move(p));
        return true;
    });
    std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.deadline < b.deadline || (a.deadline == b.deadline && a.order < b.order);
    });
    for (Pending& p : due) {
        if (!*p.token) continue;  // its task was destroyed meanwhile
        *p.token = false;
        resume_task(p.waiting, p.deadline);
    }
}

void TaskRunner::run_next_frame(std::int64_t frame) {
    std::vector<Pending> due;
    std::erase_if(next_frame_, [&](Pending& p) {
        if (!*p.token) return true;
        if (p.deadline > double(frame)) return false;
        due.push_back(std::move(p));
        return true;
    });
    for (Pending& p : due) {
        if (!*p.token) continue;
        *p.token = false;
        resume_task(p.waiting, tree_.time());
    }
}

void TaskRunner::sweep() {
    // Destroying a frame runs its locals' destructors (awaiters drop their tokens); none of
    // them starts or resumes tasks, so the list is stable while we go.
    std::vector<std::shared_ptr<TaskRoot>> ending;
    std::erase_if(roots_, [&](const std::shared_ptr<TaskRoot>& root) {
        if (root->handle.done() || !root->may_resume()) {
            ending.push_back(root);
            return true;
        }
        return false;
    });
    for (auto& root : ending) {
        root->cancelled = true;
        root->handle.destroy();
        root->handle = {};
    }
}

std::size_t TaskRunner::running() const {
    std::size_t count = 0;
    for (const auto& root : roots_) count += root->handle && !root->handle.done() && root->may_resume() ? 1 : 0;
    return count;
}

void TaskRunner::clear() {
    std::vector<std::shared_ptr<TaskRoot>> ending;
    ending.swap(roots_);
    for (auto& root : ending) {
        root->cancelled = true;
        root->handle.destroy();
        root->handle = {};
    }
    waits_.clear();
    next_frame_.clear();
}

}  // namespace engine
