// Timed routines: C++20 coroutines that wait for seconds, frames or conditions, resumed once
// per frame by the Scheduler. `Routine` is what a routine function returns.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include "engine/routine/Coroutine.h"

#include "engine/core/Object.h"

namespace engine {

// What a suspended coroutine waits for; checked once per frame, never in the frame it suspended.
struct RoutinePromiseBase {
    std::function<bool()> wait;
    bool finished = false;
    uint64_t id = 0;
    void Fail(const std::exception_ptr& e);
};

class Routine {
public:
    struct promise_type : RoutinePromiseBase {
        Routine get_return_object() {
            return Routine{co::coroutine_handle<promise_type>::from_promise(*this)};
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept {
            finished = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { Fail(std::current_exception()); }
    };
    Routine() = default;
    explicit Routine(co::coroutine_handle<promise_type> h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    // Hands the coroutine over to the scheduler.
    co::coroutine_handle<promise_type> Release() {
        auto h = handle;
        handle = {};
        return h;
    }

private:
    co::coroutine_handle<promise_type> handle;
};

// Identifies a running routine; stale handles are harmless.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Suspends the awaiting coroutine until `ready` returns true (checked from the next frame on).
struct WaitAwaiter {
    std::function<bool()> ready;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(co::coroutine_handle<P> h) {
        static_cast<RoutinePromiseBase&>(h.promise()).wait = std::move(ready);
    }
    void await_resume() const noexcept {}
};

WaitAwaiter WaitForSeconds(float seconds);          // scaled game time
WaitAwaiter WaitForSecondsRealtime(float seconds);  // unscaled time
WaitAwaiter NextFrame();
// GCC 12 destroys a lambda temporary inside a co_await expression twice: with captures that
// own something, name the awaiter first (`auto w = WaitUntil(...); co_await w;`).
WaitAwaiter WaitUntil(std::function<bool()> predicate);
WaitAwaiter WaitWhile(std::function<bool()> predicate);

class Scheduler {
public:
    // Runs the coroutine now up to its first wait; afterwards it is resumed each frame while
    // `owner` lives (an empty owner handle means no owner). Stopping a routine stops every
    // routine it awaits and every task it started, innermost first.
    static RoutineHandle Start(co::coroutine_handle<> h, RoutinePromiseBase* promise, ObjectHandle owner,
                               bool hasOwner);
    // Registers a coroutine that is already running (an eager task) without resuming it.
    static RoutineHandle Adopt(co::coroutine_handle<> h, RoutinePromiseBase* promise, ObjectHandle owner,
                               bool hasOwner);
    // As Adopt, under the routine being resumed now (if any): it shares that routine's owner and
    // stops with it, so a task started by a behaviour's routine cannot outlive the behaviour.
    // False when that routine is already stopping: the caller must suspend and be discarded.
    // `self`: the object a member task works on; it owns the task when set, else the awaiting
    // routine's owner does.
    static bool AdoptUnderCurrent(co::coroutine_handle<> h, RoutinePromiseBase* promise,
                                  ObjectHandle self = {}, bool hasSelf = false);
    static void Stop(RoutineHandle handle);
    static void StopOwnedBy(ObjectHandle owner);
    static bool IsRunning(RoutineHandle handle);
    // Resumes every routine whose wait is over; called once per frame by the frame loop.
    static void Tick(uint64_t frame);
    static size_t Count();
    static void Clear();
};

// Awaiting a Routine inside another starts it under the same owner as a child of the awaiting
// one and waits for it to finish.
struct SubRoutineAwaiter {
    Routine routine;
    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(co::coroutine_handle<P> h) {
        return Suspend(static_cast<RoutinePromiseBase&>(h.promise()));
    }
    void await_resume() const noexcept {}
    bool Suspend(RoutinePromiseBase& parent);
};
inline SubRoutineAwaiter operator co_await(Routine&& r) {
    return SubRoutineAwaiter{std::move(r)};
}

}  // namespace engine
