// A slot for one handler that a lower layer calls and a higher one fills (which page is current,
// opening the shop), so includes stay one-way. Bind returns the same self-removing handle as an
// event's Subscribe: dropping it empties the slot, unless a newer binding has replaced it, so an
// old scene's teardown never clears what the next scene bound.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Subscription.h"

namespace engine {

template <class Sig>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> {
public:
    Hook() = default;
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;

    // Replaces whatever was bound; the handle's Reset (or destruction) empties the slot.
    [[nodiscard]] Subscription Bind(std::function<R(Args...)> fn) {
        core->fn = std::move(fn);
        core->id = ++core->lastId;
        return Subscription(core, core->id);
    }
    explicit operator bool() const { return static_cast<bool>(core->fn); }
    // Only when bound: callers ask first and fall back on their own default.
    R operator()(Args... args) const { return core->fn(std::forward<Args>(args)...); }

private:
    struct Core : Subscription::Source {
        std::function<R(Args...)> fn;
        uint64_t id = 0;
        uint64_t lastId = 0;
        void RemoveById(uint64_t removed) override {
            if (removed != id) return;
            fn = nullptr;
            id = 0;
        }
        bool HasId(uint64_t asked) const override { return asked != 0 && asked == id && fn; }
    };
    std::shared_ptr<Core> core = std::make_shared<Core>();
};

}  // namespace engine
