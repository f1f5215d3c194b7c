// The coroutine library types under one name: libc++ 13 (Emscripten 3.1.6) has them only in
// <experimental/coroutine>, libstdc++ and newer libc++ in <coroutine>.
#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::co
#else
#include <experimental/coroutine>
namespace engine::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::co
#endif
