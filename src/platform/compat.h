// Portability shims: the one place that knows which standard-library features differ between the
// native toolchain and the web toolchain (whose libc++ keeps coroutines under <experimental/>).
#pragma once
#if __has_include(<coroutine>) && !defined(SJ_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace sj::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace sj::co
#else
#include <experimental/coroutine>
namespace sj::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace sj::co
#endif
