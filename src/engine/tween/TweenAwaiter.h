// Lets a routine wait for a tween: `co_await tween;` resumes once the tween has completed or
// was killed (its target destroyed included), and yields true only when it played to its end.
#pragma once
#include <memory>
#include <utility>
#include "engine/routine/Coroutine.h"

#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class TweenAwaiter {
public:
    explicit TweenAwaiter(std::shared_ptr<detail::TweenCore> c) : core(std::move(c)) {}

    bool await_ready() const noexcept { return !core || core->killed; }
    template <class P>
    void await_suspend(co::coroutine_handle<P> h) {
        // The wait holds the tween alive, so the routine reads its end state after the manager
        // has dropped it.
        auto c = core;
        static_cast<RoutinePromiseBase&>(h.promise()).wait = [c] { return c->killed; };
    }
    bool await_resume() const noexcept { return core && core->complete; }

private:
    std::shared_ptr<detail::TweenCore> core;
};

inline TweenAwaiter WaitForTween(const Tween& tween) {
    return TweenAwaiter(tween.Core());
}
inline TweenAwaiter WaitForTween(const TweenSequence& sequence) {
    return TweenAwaiter(sequence.Core());
}
inline TweenAwaiter operator co_await(const Tween& tween) {
    return WaitForTween(tween);
}
inline TweenAwaiter operator co_await(const TweenSequence& sequence) {
    return WaitForTween(sequence);
}

}  // namespace engine
