// A button's click handlers: those wired by the scene stay when code removes its own.
#pragma once
#include <functional>

#include "engine/core/Event.h"

namespace engine {

class ClickEvent {
public:
    // Scene wiring: kept by RemoveAllListeners().
    void AddPersistent(std::function<void()> fn) { persistent.Add(std::move(fn)); }
    Event<>::Id AddListener(std::function<void()> fn) { return runtime.Add(std::move(fn)); }
    template <class T>
    void AddListener(T* obj, void (T::*method)()) {
        runtime.Add(obj, method);
    }
    template <class T>
    void RemoveListener(T* obj, void (T::*method)()) {
        runtime.Remove(obj, method);
    }
    void RemoveListener(Event<>::Id id) { runtime.Remove(id); }
    // Removes the handlers that code added; the scene's stay.
    void RemoveAllListeners() { runtime.Clear(); }
    size_t PersistentCount() const { return persistent.Count(); }
    size_t ListenerCount() const { return runtime.Count(); }
    void Invoke() const {
        persistent.Invoke();
        runtime.Invoke();
    }

private:
    Event<> persistent;
    Event<> runtime;
};

}  // namespace engine
