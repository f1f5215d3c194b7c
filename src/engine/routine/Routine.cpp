#include "engine/routine/Routine.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
struct Item {
    std::coroutine_handle<> handle;
    RoutinePromiseBase* promise;
    ObjectHandle owner;
    bool hasOwner;
    uint64_t id;
    uint64_t lastFrame;  // never resumed in the frame it suspended
    bool dead = false;
    bool running = false;      // inside resume(): destroying it now would pull the frame away
    bool killPending = false;
};
struct State;
State& S();
Item* FindItem(uint64_t id);
struct State {
    std::vector<Item> items;
    uint64_t nextId = 1;
    bool ticking = false;
};
State& S() {
    static State s;
    return s;
}
Item* FindItem(uint64_t id) {
    for (auto& it : S().items)
        if (it.id == id && !it.dead) return &it;
    return nullptr;
}
void Kill(Item& it) {
    if (it.dead) return;
    if (it.running) {
        it.killPending = true;
        return;
    }
    it.dead = true;
    it.handle.destroy();
}
// Resumes one item; `it` may be invalidated by routines started meanwhile, so look it up again.
Item* Resume(uint64_t id) {
    Item* it = FindItem(id);
    if (!it) return nullptr;
    auto h = it->handle;
    it->running = true;
    h.resume();
    it = FindItem(id);
    if (!it) return nullptr;
    it->running = false;
    if (it->killPending || it->promise->finished) {
        it->killPending = false;
        Kill(*it);
        return nullptr;
    }
    return it;
}
void Compact() {
    auto& v = S().items;
    v.erase(std::remove_if(v.begin(), v.end(), [](const Item& i) { return i.dead; }), v.end());
}
}  // namespace

void RoutinePromiseBase::Fail(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Log::Error(std::string("Routine failed: ") + ex.what());
    } catch (...) {
        Log::Error("Routine failed with an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle) handle.destroy();
        handle = o.handle;
        o.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

WaitAwaiter WaitForSeconds(float seconds) {
    auto elapsed = std::make_shared<double>(0.0);
    return {[elapsed, seconds] {
        *elapsed += Time::DeltaTime();
        return *elapsed + 1e-6 >= seconds;  // summed frame times carry rounding error
    }};
}

WaitAwaiter WaitForSecondsRealtime(float seconds) {
    auto elapsed = std::make_shared<double>(0.0);
    return {[elapsed, seconds] {
        *elapsed += Time::UnscaledDeltaTime();
        return *elapsed + 1e-6 >= seconds;  // summed frame times carry rounding error
    }};
}

WaitAwaiter NextFrame() {
    return {[] { return true; }};
}

WaitAwaiter WaitUntil(std::function<bool()> predicate) { return {std::move(predicate)}; }

WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return {[p = std::move(predicate)] { return !p(); }};
}

RoutineHandle Scheduler::Adopt(std::coroutine_handle<> h, RoutinePromiseBase* promise, ObjectHandle owner,
                               bool hasOwner) {
    auto& s = S();
    uint64_t id = s.nextId++;
    promise->id = id;
    s.items.push_back(Item{h, promise, owner, hasOwner, id, Time::FrameCount()});
    return {id};
}

RoutineHandle Scheduler::Start(std::coroutine_handle<> h, RoutinePromiseBase* promise, ObjectHandle owner,
                               bool hasOwner) {
    RoutineHandle r = Adopt(h, promise, owner, hasOwner);
    Resume(r.id);
    if (!S().ticking) Compact();
    return r;
}

void Scheduler::Stop(RoutineHandle handle) {
    if (Item* it = FindItem(handle.id)) Kill(*it);
    if (!S().ticking) Compact();
}

void Scheduler::StopOwnedBy(ObjectHandle owner) {
    for (auto& it : S().items)
        if (it.hasOwner && it.owner == owner) Kill(it);
    if (!S().ticking) Compact();
}

bool Scheduler::IsRunning(RoutineHandle handle) { return FindItem(handle.id) != nullptr; }

void Scheduler::Tick(uint64_t frame) {
    auto& s = S();
    s.ticking = true;
    // Index loop: routines started while ticking are appended and wait for the next frame.
    for (size_t i = 0; i < s.items.size(); ++i) {
        Item& it = s.items[i];
        if (it.dead || it.lastFrame >= frame) continue;
        if (it.hasOwner && !it.owner.IsAlive()) {
            Kill(it);
            continue;
        }
        if (it.promise->finished) {
            Kill(it);
            continue;
        }
        if (!it.promise->wait || !it.promise->wait()) continue;
        it.promise->wait = nullptr;
        if (Item* again = Resume(it.id)) again->lastFrame = frame;  // `it` may dangle now
    }
    s.ticking = false;
    Compact();
}

size_t Scheduler::Count() {
    size_t n = 0;
    for (auto& it : S().items)
        if (!it.dead) ++n;
    return n;
}

void Scheduler::Clear() {
    for (auto& it : S().items) Kill(it);
    S().items.clear();
}

bool SubRoutineAwaiter::Suspend(RoutinePromiseBase& parent) {
    auto h = routine.Release();
    RoutineHandle r = Scheduler::Start(h, &h.promise(), {}, false);
    if (!Scheduler::IsRunning(r)) return false;  // finished at once: carry straight on
    parent.wait = [r] { return !Scheduler::IsRunning(r); };
    return true;
}

}  // namespace engine
