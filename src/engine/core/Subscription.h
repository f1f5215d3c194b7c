// A move-only handle to one handler of an Event: destroying or resetting it removes the handler.
// It outlives its event safely (then it does nothing), so a view can hold one for a service's
// event without caring which of the two goes first.
#pragma once
#include <cstdint>
#include <memory>
#include <utility>

namespace engine {

class Subscription {
public:
    // The part of an event a handle needs; kept behind a weak pointer so a dead event is noticed.
    class Source {
    public:
        virtual ~Source() = default;
        virtual void RemoveById(uint64_t id) = 0;
        virtual bool HasId(uint64_t id) const = 0;
    };

    Subscription() = default;
    Subscription(std::weak_ptr<Source> source, uint64_t id) : source(std::move(source)), id(id) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : source(std::move(other.source)), id(std::exchange(other.id, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            source = std::move(other.source);
            id = std::exchange(other.id, 0);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    // Removes the handler now; safe during a raise of its event and after the event is gone.
    void Reset() {
        if (auto s = source.lock()) s->RemoveById(id);
        source.reset();
        id = 0;
    }
    // Still subscribed: the event lives and would call the handler (its owner, if any, lives).
    bool Active() const {
        auto s = source.lock();
        return s && s->HasId(id);
    }
    explicit operator bool() const { return Active(); }

private:
    std::weak_ptr<Source> source;
    uint64_t id = 0;
};

}  // namespace engine
