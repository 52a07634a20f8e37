// The coroutine handles the tasks are built on. The browser build's standard library (libc++
// 13) keeps them in <experimental/coroutine>, where its compiler also looks for them; every
// other library has the standard header. The tasks name them through engine::coro.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
