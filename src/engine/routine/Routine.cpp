#include "engine/routine/Routine.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
struct Item {
    co::coroutine_handle<> handle;
    RoutinePromiseBase* promise;
    ObjectHandle owner;
    bool hasOwner;
    uint64_t id;
    uint64_t lastFrame;   // never resumed in the frame it suspended
    uint64_t parent = 0;  // the routine that awaits or started this one; stopping it stops this
    size_t children = 0;  // live items whose parent this is
    bool dead = false;
    bool running = false;      // inside resume(): destroying it now would pull the frame away
    bool eager = false;        // a task still in its first stretch, run inside its parent's resume()
    bool killPending = false;  // stopped; its frame goes once neither it nor a child runs
};
struct State {
    std::vector<Item> items;         // in id order: ids only grow and removal keeps the order
    std::vector<uint64_t> resuming;  // ids being resumed, innermost last
    std::vector<uint64_t> pending;   // stopped or finished, not yet destroyed, in stopping order
    uint64_t nextId = 1;
    size_t eager = 0;
    bool ticking = false;
    bool reaping = false;
};
State& S() {
    static State s;
    return s;
}
Item* FindItem(uint64_t id) {
    auto& v = S().items;
    auto it = std::lower_bound(v.begin(), v.end(), id, [](const Item& i, uint64_t x) { return i.id < x; });
    return it != v.end() && it->id == id && !it->dead ? &*it : nullptr;
}
void SetPending(Item& it) {
    if (it.killPending) return;
    it.killPending = true;
    S().pending.push_back(it.id);
}
// Destroys stopped frames, children before parents (a child may hold references into its
// parent's frame), and none that is inside resume().
void Reap() {
    auto& s = S();
    if (s.reaping || s.pending.empty()) return;  // reaping: a destructor stopped more, the loop picks it up
    s.reaping = true;
    for (bool again = true; again;) {
        again = false;
        for (size_t k = 0; k < s.pending.size();) {
            Item* it = FindItem(s.pending[k]);
            if (it && (it->running || it->children > 0)) {
                ++k;
                continue;
            }
            s.pending.erase(s.pending.begin() + static_cast<std::ptrdiff_t>(k));
            if (!it) continue;
            it->dead = true;
            if (Item* p = it->parent ? FindItem(it->parent) : nullptr) --p->children;
            auto h = it->handle;
            h.destroy();  // may start or stop routines: `it` may dangle from here
            again = true;
        }
    }
    s.reaping = false;
}
void MarkStopped(uint64_t id) {
    Item* it = FindItem(id);
    if (!it) return;
    if (it->children > 0) {
        auto& v = S().items;
        for (size_t i = 0; i < v.size(); ++i)
            if (!v[i].dead && v[i].parent == id && !v[i].killPending) MarkStopped(v[i].id);
        it = FindItem(id);
    }
    SetPending(*it);
}
void Kill(uint64_t id) {
    MarkStopped(id);
    Reap();
}
// A finished routine no longer needs the tasks it started and never awaited: they go on alone.
void Finish(Item& it) {
    if (it.children > 0)
        for (auto& c : S().items)
            if (!c.dead && c.parent == it.id) c.parent = 0;
    it.children = 0;
    SetPending(it);
}
// Resumes one item; returns whether it still waits.
bool Resume(uint64_t id) {
    Item* it = FindItem(id);
    if (!it || it->killPending) return false;
    auto h = it->handle;
    it->running = true;
    S().resuming.push_back(id);
    const uint64_t firstNew = S().nextId;
    h.resume();
    S().resuming.pop_back();
    // Tasks started in this stretch have reached their first wait by now; being the newest
    // items, they sit at the end.
    auto& v = S().items;
    for (size_t k = v.size(); S().eager > 0 && k > 0 && v[k - 1].id >= firstNew; --k) {
        Item& c = v[k - 1];
        if (!c.eager || c.parent != id) continue;
        c.eager = c.running = false;
        --S().eager;
    }
    it = FindItem(id);
    if (!it) return false;
    it->running = false;
    if (it->promise->finished) Finish(*it);
    bool waits = !it->killPending;
    Reap();
    return waits;
}
void Compact() {
    auto& v = S().items;
    v.erase(std::remove_if(v.begin(), v.end(), [](const Item& i) { return i.dead; }), v.end());
}
uint64_t Register(co::coroutine_handle<> h, RoutinePromiseBase* promise, ObjectHandle owner, bool hasOwner,
                  uint64_t parent) {
    auto& s = S();
    if (Item* p = parent ? FindItem(parent) : nullptr) ++p->children;
    uint64_t id = s.nextId++;
    promise->id = id;
    Item it{h, promise, owner, hasOwner, id, Time::FrameCount()};
    it.parent = parent;
    s.items.push_back(it);
    return id;
}
}  // namespace

void RoutinePromiseBase::Fail(const std::exception_ptr& e) {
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

WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    return {std::move(predicate)};
}

WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return {[p = std::move(predicate)] { return !p(); }};
}

RoutineHandle Scheduler::Adopt(co::coroutine_handle<> h, RoutinePromiseBase* promise, ObjectHandle owner,
                               bool hasOwner) {
    return {Register(h, promise, owner, hasOwner, 0)};
}

bool Scheduler::AdoptUnderCurrent(co::coroutine_handle<> h, RoutinePromiseBase* promise, ObjectHandle self,
                                  bool hasSelf) {
    auto& s = S();
    const Item* cur = s.resuming.empty() ? nullptr : FindItem(s.resuming.back());
    if (!cur) {
        Register(h, promise, self, hasSelf, 0);
        return true;
    }
    const bool stopping = cur->killPending;
    uint64_t id = hasSelf ? Register(h, promise, self, true, cur->id)
                          : Register(h, promise, cur->owner, cur->hasOwner, cur->id);
    Item* it = FindItem(id);
    if (stopping) {
        SetPending(*it);  // reaped once the current one returns
        return false;
    }
    it->eager = it->running = true;  // runs on at once: stopping it meanwhile must keep the frame
    ++s.eager;
    return true;
}

RoutineHandle Scheduler::Start(co::coroutine_handle<> h, RoutinePromiseBase* promise, ObjectHandle owner,
                               bool hasOwner) {
    RoutineHandle r = Adopt(h, promise, owner, hasOwner);
    Resume(r.id);
    if (!S().ticking) Compact();
    return r;
}

void Scheduler::Stop(RoutineHandle handle) {
    if (FindItem(handle.id)) Kill(handle.id);
    if (!S().ticking) Compact();
}

void Scheduler::StopOwnedBy(ObjectHandle owner) {
    auto& v = S().items;
    for (size_t i = 0; i < v.size(); ++i)
        if (!v[i].dead && v[i].hasOwner && v[i].owner == owner) MarkStopped(v[i].id);
    Reap();
    if (!S().ticking) Compact();
}

bool Scheduler::IsRunning(RoutineHandle handle) {
    const Item* it = FindItem(handle.id);
    return it && !it->killPending;
}

void Scheduler::Tick(uint64_t frame) {
    auto& s = S();
    s.ticking = true;
    // Index loop: routines started while ticking are appended and wait for the next frame.
    for (size_t i = 0; i < s.items.size(); ++i) {
        if (s.items[i].dead || s.items[i].killPending || s.items[i].lastFrame >= frame) continue;
        const uint64_t id = s.items[i].id;
        if (s.items[i].hasOwner && !s.items[i].owner.IsAlive()) {
            Kill(id);
            continue;
        }
        if (s.items[i].promise->finished) {
            Finish(s.items[i]);
            Reap();
            continue;
        }
        if (!s.items[i].promise->wait) continue;
        // A condition may start routines (index again below) or stop this one (keep its frame).
        s.items[i].running = true;
        const bool ready = s.items[i].promise->wait();
        Item* it = FindItem(id);
        if (!it) continue;
        it->running = false;
        if (it->killPending) {
            Reap();
            continue;
        }
        if (!ready) continue;
        it->promise->wait = nullptr;
        if (Resume(id))
            if (Item* again = FindItem(id)) again->lastFrame = frame;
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
    auto& v = S().items;
    for (size_t i = 0; i < v.size(); ++i)
        if (!v[i].dead) SetPending(v[i]);
    Reap();
    Compact();
}

bool SubRoutineAwaiter::Suspend(RoutinePromiseBase& parent) {
    auto h = routine.Release();
    if (!h) return false;
    const Item* p = FindItem(parent.id);
    if (!p) {  // not under the scheduler (cannot happen for our promises): run it unowned
        RoutineHandle r = Scheduler::Start(h, &h.promise(), {}, false);
        if (!Scheduler::IsRunning(r)) return false;
        parent.wait = [r] { return !Scheduler::IsRunning(r); };
        return true;
    }
    if (p->killPending) {  // stopped meanwhile: start nothing more, suspend to be reaped
        h.destroy();
        return true;
    }
    uint64_t id = Register(h, &h.promise(), p->owner, p->hasOwner, p->id);
    Resume(id);
    if (!S().ticking) Compact();
    const RoutineHandle r{id};
    if (Item* self = FindItem(parent.id); self && self->killPending) return true;
    if (!Scheduler::IsRunning(r)) return false;  // finished at once: carry straight on
    parent.wait = [r] { return !Scheduler::IsRunning(r); };
    return true;
}

}  // namespace engine
