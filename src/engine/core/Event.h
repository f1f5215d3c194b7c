// A multicast notification, raised synchronously in subscription order. Member handlers
// compare like delegates, so Remove(obj, &T::M) removes exactly what Add(obj, &T::M) added.
// A raise calls the handlers present when it began; ones removed meanwhile are skipped.
#pragma once
#include <cstdint>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Event {
public:
    using Id = uint64_t;

    template <class T>
    void Add(T* obj, void (T::*method)(Args...)) {
        auto h = std::make_shared<Handler>();
        h->obj = obj;
        h->key = KeyOf(method);
        if constexpr (std::is_base_of_v<Object, T>) {
            h->owner = static_cast<Object*>(obj)->Handle();
            h->hasOwner = true;
        }
        h->fn = [obj, method](Args... a) { (obj->*method)(a...); };
        Push(std::move(h));
    }
    template <class T>
    void Remove(T* obj, void (T::*method)(Args...)) {
        auto key = KeyOf(method);
        // The last matching subscription goes, as with delegates.
        for (auto it = handlers.rbegin(); it != handlers.rend(); ++it)
            if ((*it)->obj == obj && (*it)->key == key) {
                (*it)->removed = true;
                handlers.erase(std::next(it).base());
                return;
            }
    }
    // A free handler; keep the id to remove it.
    Id Add(std::function<void(Args...)> fn) {
        auto h = std::make_shared<Handler>();
        h->fn = std::move(fn);
        h->id = nextId++;
        Id id = h->id;
        Push(std::move(h));
        return id;
    }
    void Remove(Id id) {
        for (auto it = handlers.begin(); it != handlers.end(); ++it)
            if ((*it)->id == id) {
                (*it)->removed = true;
                handlers.erase(it);
                return;
            }
    }
    void Clear() {
        for (auto& h : handlers) h->removed = true;
        handlers.clear();
    }
    size_t Count() const { return handlers.size(); }
    bool Empty() const { return handlers.empty(); }

    void Invoke(Args... args) const {
        auto snapshot = handlers;
        for (auto& h : snapshot) {
            if (h->removed) continue;
            // A handler on a destroyed object is skipped rather than called on freed memory.
            if (h->hasOwner && !h->owner.IsAlive()) continue;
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
    };
    template <class M>
    static Key KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    void Push(std::shared_ptr<Handler> h) { handlers.push_back(std::move(h)); }

    std::vector<std::shared_ptr<Handler>> handlers;
    Id nextId = 1;
};

}  // namespace engine
