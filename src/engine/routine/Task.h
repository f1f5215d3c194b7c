// An awaitable asynchronous result (the game's InitializeAsync steps). A Task starts at once,
// runs on the main thread through the Scheduler, and can be awaited by routines and tasks.
#pragma once
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include "engine/routine/Coroutine.h"

#include "engine/routine/Routine.h"

namespace engine {

namespace detail {
template <class T>
struct TaskState {
    bool done = false;
    std::exception_ptr error;
    std::optional<T> value;
};
template <>
struct TaskState<void> {
    bool done = false;
    std::exception_ptr error;
};
}  // namespace detail

template <class T = void>
class Task {
public:
    using State = detail::TaskState<T>;
    struct PromiseCommon : RoutinePromiseBase {
        std::shared_ptr<State> state = std::make_shared<State>();
        ObjectHandle self;  // the object a member task works on: the task stops when it goes
        bool hasSelf = false;
        PromiseCommon() = default;
        // A coroutine's promise sees its arguments; for a member function the first is the object.
        template <class First, class... Rest>
        explicit PromiseCommon(First& first, Rest&...) {
            if constexpr (std::is_base_of_v<Object, std::remove_cv_t<First>>) {
                self = first.Handle();
                hasSelf = true;
            }
        }
        PromiseCommon(const PromiseCommon&) = delete;
        // A frame destroyed before its end was stopped (its owner went): awaiters see a failure
        // instead of waiting for ever.
        ~PromiseCommon() {
            if (state->done) return;
            state->done = true;
            state->error = std::make_exception_ptr(std::runtime_error("task stopped before it finished"));
        }
        // Registers with the scheduler under the current routine and carries straight on: a task
        // starts eagerly.
        struct Adopt {
            PromiseCommon* promise;
            bool await_ready() const noexcept { return false; }
            bool await_suspend(co::coroutine_handle<> h) {
                return !Scheduler::AdoptUnderCurrent(h, promise, promise->self, promise->hasSelf);
            }
            void await_resume() const noexcept {}
        };
        Adopt initial_suspend() noexcept { return Adopt{this}; }
        co::suspend_always final_suspend() noexcept {
            this->finished = true;
            state->done = true;
            return {};
        }
        void unhandled_exception() {
            state->error = std::current_exception();
            this->Fail(state->error);
        }
    };
    struct PromiseValue : PromiseCommon {
        using PromiseCommon::PromiseCommon;
        void return_value(T v) { this->state->value = std::move(v); }
    };
    struct PromiseVoid : PromiseCommon {
        using PromiseCommon::PromiseCommon;
        void return_void() {}
    };
    using PromiseKind = std::conditional_t<std::is_void_v<T>, PromiseVoid, PromiseValue>;
    struct promise_type : PromiseKind {
        using PromiseKind::PromiseKind;
        Task get_return_object() { return Task(this->state); }
    };

    bool IsDone() const { return state && state->done; }
    bool Failed() const { return state && state->error != nullptr; }
    // The result; only meaningful when done and not failed.
    template <class U = T>
    std::enable_if_t<!std::is_void_v<U>, const U&> Result() const {
        return *state->value;
    }

    bool await_ready() const noexcept { return IsDone(); }
    template <class P>
    void await_suspend(co::coroutine_handle<P> h) {
        auto s = state;
        static_cast<RoutinePromiseBase&>(h.promise()).wait = [s] { return s->done; };
    }
    auto await_resume() const {
        if (state->error) std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>) return *state->value;
    }

private:
    explicit Task(std::shared_ptr<State> s) : state(std::move(s)) {}
    std::shared_ptr<State> state;
};

}  // namespace engine
