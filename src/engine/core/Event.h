// A multicast notification, raised synchronously in subscription order. Member handlers
// compare like delegates, so Remove(obj, &T::M) removes exactly what Add(obj, &T::M) added.
// A raise calls the handlers present when it began; ones removed meanwhile are skipped.
// A handler bound to a scene object (a member of one, or a callable given an owner) is never
// called once that object is destroyed, and is dropped at the next raise or add.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Subscription.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Id = uint64_t;

    Event() = default;
    // Subscriptions name one event, so there is nothing sensible for a copy to hold.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    template <class T>
    void Add(T* obj, void (T::*method)(Args...)) {
        AddMember(obj, method);
    }
    template <class T>
    void Remove(T* obj, void (T::*method)(Args...)) {
        auto key = KeyOf(method);
        // A dead object's handler could share the address of a live one; drop it first.
        core->PruneDead();
        auto& handlers = core->handlers;
        // The last matching subscription goes, as with delegates.
        for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
            if ((*it)->obj == obj && (*it)->key == key) {
                (*it)->removed = true;
                handlers.erase(std::next(it).base());
                return;
            }
    }
    // A free handler; keep the id to remove it.
    Id Add(std::function<void(Args...)> fn) { return Push(std::move(fn), nullptr); }
    // A handler that lives no longer than `owner`: skipped once it is destroyed, then dropped.
    Id Add(const Object* owner, std::function<void(Args...)> fn) { return Push(std::move(fn), owner); }
    void Remove(Id id) { core->RemoveById(id); }

    // The same three ways, returning a handle that removes the handler when it goes.
    template <class T>
    [[nodiscard]] Subscription Subscribe(T* obj, void (T::*method)(Args...)) {
        return Handle(AddMember(obj, method));
    }
    [[nodiscard]] Subscription Subscribe(std::function<void(Args...)> fn) {
        return Handle(Add(std::move(fn)));
    }
    [[nodiscard]] Subscription Subscribe(const Object* owner, std::function<void(Args...)> fn) {
        return Handle(Add(owner, std::move(fn)));
    }

    void Clear() {
        for (auto& h : core->handlers) h->removed = true;
        core->handlers.clear();
    }
    // Handlers that may still run; ones whose owner is gone do not count.
    size_t Count() const {
        size_t n = 0;
        for (auto& h : core->handlers) n += h->Live() ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) const {
        core->PruneDead();
        auto snapshot = core->handlers;
        for (auto& h : snapshot) {
            // A handler on a destroyed object is skipped rather than called on freed memory.
            if (!h->Live()) continue;
            h->fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Handler {
        const void* obj = nullptr;
        Key key{};
        Id id = 0;
        ObjectHandle owner;
        bool hasOwner = false;
        bool removed = false;
        std::function<void(Args...)> fn;
        bool Live() const { return !removed && (!hasOwner || owner.IsAlive()); }
    };
    struct Core : Subscription::Source {
        std::vector<std::shared_ptr<Handler>> handlers;
        Id nextId = 1;

        void RemoveById(uint64_t id) override {
            for (auto it = handlers.begin(); it != handlers.end(); ++it)
                if ((*it)->id == id) {
                    (*it)->removed = true;
                    handlers.erase(it);
                    return;
                }
        }
        bool HasId(uint64_t id) const override {
            for (auto& h : handlers)
                if (h->id == id) return h->Live();
            return false;
        }
        // Dead owners' handlers would otherwise pile up for the life of a long-lived service.
        void PruneDead() {
            for (auto it = handlers.begin(); it != handlers.end();) {
                if ((*it)->hasOwner && !(*it)->owner.IsAlive()) {
                    (*it)->removed = true;
                    it = handlers.erase(it);
                } else {
                    ++it;
                }
            }
        }
    };

    template <class M>
    static Key KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    template <class T>
    Id AddMember(T* obj, void (T::*method)(Args...)) {
        const Object* owner = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) owner = obj;
        const Id id = Push([obj, method](Args... a) { (obj->*method)(a...); }, owner);
        core->handlers.back()->obj = obj;
        core->handlers.back()->key = KeyOf(method);
        return id;
    }
    Id Push(std::function<void(Args...)> fn, const Object* owner) {
        core->PruneDead();
        auto h = std::make_shared<Handler>();
        h->fn = std::move(fn);
        h->id = core->nextId++;
        if (owner) {
            h->owner = owner->Handle();
            h->hasOwner = true;
        }
        core->handlers.push_back(h);
        return h->id;
    }
    Subscription Handle(Id id) { return Subscription(core, id); }

    std::shared_ptr<Core> core = std::make_shared<Core>();
};

}  // namespace engine
