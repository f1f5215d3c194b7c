#include "engine/core/World.h"

#include <algorithm>
#include <limits>
#include <map>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"

namespace engine {
namespace {
struct SceneEntry {
    std::string name;
    World::SceneBuilder builder;
};
struct Hook {
    World::Phase phase;
    std::string name;
    std::function<void()> fn;
};
struct WorldState {
    std::map<int, SceneEntry> scenes;
    // Owns the roots: slot 0 holds the current scene and is emptied by DoLoad, slot 1 holds those
    // kept across loads.
    std::vector<std::unique_ptr<GameObject>> roots[2];
    int currentIndex = -1;
    std::string currentName;
    // -1 means no load is waiting; a second LoadScene in the same frame overwrites the first.
    int pendingLoad = -1;
    int buildDepth = 0;
    bool inFrame = false;
    std::vector<GameObject*> destroyQueue;
    std::vector<Component*> componentQueue;
    std::vector<Hook> hooks;
    std::vector<std::pair<std::string, std::function<float()>>> scheduleSources;
    std::vector<Ref<Behaviour>> stepList;  // kept between frames so a frame allocates nothing
};
Behaviour* AsBehaviour(Component* c) {
    return c->IsBehaviour() ? static_cast<Behaviour*>(c) : nullptr;
}

WorldState& W() {
    static WorldState w;
    return w;
}

// Parents come before children, and an inactive object hides its whole subtree. Disabled
// behaviours are still listed, so callers test IsActiveAndEnabled themselves.
void CollectBehaviours(GameObject* g, std::vector<Ref<Behaviour>>& out) {
    if (g->IsDestroyed() || !g->IsActiveSelf()) return;
    for (auto& c : g->Components())
        if (auto* b = AsBehaviour(c.get()); b && !b->IsDestroyed()) out.emplace_back(b);
    for (size_t i = 0; i < g->GetChildCount(); ++i) CollectBehaviours(g->GetChild(i), out);
}

void RunHooks(World::Phase phase) {
    // Copy: a hook may add another hook.
    auto hooks = W().hooks;
    for (auto& h : hooks)
        if (h.phase == phase) h.fn();
}

// Lowers `soonest` to the smallest UpdateDueIn under `g`: with 2.0 coming in and behaviours due in
// 0.5 and 3.0, it returns 0.5. A result of 0 ends the walk early.
float BehavioursDueIn(GameObject* g, float soonest) {
    if (g->IsDestroyed() || !g->IsActiveSelf()) return soonest;
    for (auto& c : g->Components()) {
        auto* b = AsBehaviour(c.get());
        if (!b || b->IsDestroyed() || !b->IsEnabled() || !b->HasOwnUpdate()) continue;
        soonest = std::min(soonest, b->UpdateDueIn());
        if (soonest <= 0) return 0;
    }
    for (size_t i = 0; i < g->GetChildCount() && soonest > 0; ++i)
        soonest = BehavioursDueIn(g->GetChild(i), soonest);
    return soonest;
}
}  // namespace

bool World::Building() {
    return W().buildDepth > 0;
}
bool World::InFrame() {
    return W().inFrame;
}

World::BuildScope::BuildScope() {
    ++W().buildDepth;
}
// The depth drops before anything wakes, because RefreshActive only marks while Building() is
// true. An inner scope wakes nothing and leaves its marks for the outermost.
World::BuildScope::~BuildScope() {
    if (--W().buildDepth == 0) {
        // An Awake may destroy other roots (a second copy of a service), so hold references.
        std::vector<Ref<GameObject>> roots;
        for (GameObject* r : Roots()) roots.emplace_back(r);
        for (auto& r : roots)
            if (r) WakeMarked(r.Get());
    }
}

void World::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    W().scenes[buildIndex] = SceneEntry{std::move(name), std::move(builder)};
}

int World::CurrentSceneIndex() {
    return W().currentIndex;
}
const std::string& World::CurrentSceneName() {
    return W().currentName;
}

// The index is looked up before anything is destroyed, so an unknown one leaves the current scene
// running.
static void DoLoad(int index) {
    auto& w = W();
    auto it = w.scenes.find(index);
    if (it == w.scenes.end()) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(index));
        return;
    }
    // Queue them all first: an immediate flush would erase from the vector being walked.
    const bool wasInFrame = w.inFrame;
    w.inFrame = true;
    for (auto& r : w.roots[0]) GameObject::Destroy(r.get());
    w.inFrame = wasInFrame;
    World::FlushDestroyed();
    w.currentIndex = index;
    w.currentName = it->second.name;
    Redraw::Mark();
    World::BuildScope scope;
    it->second.builder();
}

void World::LoadScene(int buildIndex) {
    if (W().inFrame) {
        W().pendingLoad = buildIndex;
    } else {
        DoLoad(buildIndex);
    }
}

// The scope closes after the prefab has returned its root, so fields the builder sets are in place
// when Awake runs. Inside another open scope, waking waits for that one.
GameObject* World::Instantiate(const Prefab& prefab, GameObject* parent) {
    BuildScope scope;
    return prefab(parent);
}

// A known name is replaced where it stands in the list, so its turn among the hooks does not
// change.
void World::AddHook(Phase phase, std::string name, std::function<void()> fn) {
    for (auto& h : W().hooks)
        if (h.name == name) {
            h.phase = phase;
            h.fn = std::move(fn);
            return;
        }
    W().hooks.push_back(Hook{phase, std::move(name), std::move(fn)});
}

bool World::HasHook(const std::string& name) {
    for (auto& h : W().hooks)
        if (h.name == name) return true;
    return false;
}

void World::AddScheduleSource(std::string name, std::function<float()> dueIn) {
    for (auto& s : W().scheduleSources)
        if (s.first == name) {
            s.second = std::move(dueIn);
            return;
        }
    W().scheduleSources.emplace_back(std::move(name), std::move(dueIn));
}

float World::NextWorkIn() {
    auto& w = W();
    // Work already queued needs the next frame whatever the timers say, so this is settled before
    // any tree walk.
    if (w.pendingLoad >= 0 || !w.destroyQueue.empty() || !w.componentQueue.empty()) return 0;
    float soonest = std::numeric_limits<float>::infinity();
    for (auto& s : w.scheduleSources) soonest = std::min(soonest, s.second());
    if (soonest <= 0) return 0;
    soonest = std::min(soonest, Scheduler::NextResumeIn());
    if (soonest <= 0) return 0;
    // A behaviour not yet started waits for the next frame's Start; one that has started keeps
    // the empty base Update or says when its own needs to run.
    std::vector<Ref<Behaviour>> list;
    for (GameObject* r : Roots()) CollectBehaviours(r, list);
    for (auto& ref : list)
        if (Behaviour* b = ref.Get(); b && b->awoken && !b->started && b->IsActiveAndEnabled()) return 0;
    for (GameObject* r : Roots()) {
        soonest = BehavioursDueIn(r, soonest);
        if (soonest <= 0) return 0;
    }
    return soonest;
}

std::vector<GameObject*> World::Roots() {
    std::vector<GameObject*> out;
    for (auto& slot : W().roots)
        for (auto& r : slot)
            if (!r->IsDestroyed()) out.push_back(r.get());
    return out;
}

GameObject* World::FindByPath(std::string_view path) {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* r : Roots())
        if (r->GetName() == first) {
            if (slash == std::string_view::npos) return r;
            if (GameObject* g = r->Find(path.substr(slash + 1))) return g;
        }
    return nullptr;
}

namespace {

// Follows each child that matches, not just the first: "Popup/Icon" under an object with two Popup
// children, each with one Icon, yields both icons in child order. An empty `rest` ends the path,
// so a trailing slash is ignored.
void CollectAtPath(GameObject* from, std::string_view rest, std::vector<GameObject*>& out) {
    if (rest.empty()) {
        out.push_back(from);
        return;
    }
    size_t slash = rest.find('/');
    std::string_view name = rest.substr(0, slash);
    std::string_view after = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    for (auto& child : from->Children())
        if (!child->IsDestroyed() && child->GetName() == name) CollectAtPath(child.get(), after, out);
}

}  // namespace

std::vector<GameObject*> World::FindAllByPath(std::string_view path) {
    std::vector<GameObject*> out;
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* r : Roots())
        if (r->GetName() == first) CollectAtPath(r, rest, out);
    return out;
}

void World::AddRoot(std::unique_ptr<GameObject> obj, int slot) {
    obj->parent = nullptr;
    obj->sceneSlot = slot;
    W().roots[slot].push_back(std::move(obj));
}

// Hands ownership to the caller, or null when `obj` is not a root. Erasing shifts the slot, so it
// must not be under a walk at the time.
std::unique_ptr<GameObject> World::DetachRoot(GameObject* obj) {
    for (auto& slot : W().roots) {
        auto it = std::find_if(slot.begin(), slot.end(), [obj](auto& p) { return p.get() == obj; });
        if (it != slot.end()) {
            auto owned = std::move(*it);
            slot.erase(it);
            return owned;
        }
    }
    return nullptr;
}

// Outside a frame and a build, the object may already be freed when this returns. Otherwise it
// stays queued until the next FlushDestroyed; closing a BuildScope does not flush.
void World::QueueDestroy(GameObject* obj) {
    W().destroyQueue.push_back(obj);
    if (!W().inFrame && !Building()) FlushDestroyed();
}

void World::QueueDestroy(Component* c) {
    W().componentQueue.push_back(c);
    if (!W().inFrame && !Building()) FlushDestroyed();
}

// Awake and OnEnable for every behaviour under `obj` that should have had them by now.
void World::Wake(GameObject* obj) {
    RefreshActive(obj);
}

void World::MarkForWake(GameObject* obj) {
    obj->wakePending = true;
    // Up to the root every time: a subtree moved while building keeps no stale path.
    for (GameObject* p = obj->parent; p; p = p->parent) p->wakeBelow = true;
}

// Tree order, as a walk over everything would, but only down the marked paths: what was not
// touched while building has nothing to wake.
void World::WakeMarked(GameObject* obj) {
    if (obj->wakePending) {
        RefreshActive(obj);
        return;
    }
    if (!obj->wakeBelow) return;
    // Cleared before the walk, so a mark set from an Awake during it is not wiped.
    obj->wakeBelow = false;
    Ref<GameObject> keep(obj);
    for (size_t i = 0; i < obj->children.size(); ++i) {
        GameObject* ch = obj->children[i].get();
        if (!ch->IsDestroyed()) WakeMarked(ch);
        if (!keep) return;
    }
}

// Brings the callbacks of a whole subtree in line with its present active state. `awoken` and
// `enabledCalled` record what has run, so a repeat without a change calls no hook. Inactive
// objects are walked too, since their behaviours may still be owed OnDisable.
void World::RefreshActive(GameObject* obj) {
    if (Building()) {
        MarkForWake(obj);  // the closing scope wakes it in tree order
        return;
    }
    obj->wakePending = obj->wakeBelow = false;
    Ref<GameObject> keep(obj);
    bool active = obj->IsActiveInHierarchy();
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < obj->components.size(); ++i) {
        auto* b = AsBehaviour(obj->components[i].get());
        if (!b || b->IsDestroyed()) continue;
        Ref<Behaviour> br(b);
        if (active && !b->awoken) {
            // Set before the call, so a refresh started from inside Awake does not run it a second
            // time.
            b->awoken = true;
            b->Awake();
            if (!keep) return;  // Awake destroyed its own object (a second copy of a service)
            if (!br) continue;
        }
        // Clearing `enabled` on an active object gives one OnDisable: `want` turns false while
        // `enabledCalled` is still true. A behaviour that has not awoken gets neither call.
        bool want = active && b->enabled && b->awoken && !b->IsDestroyed();
        if (want && !b->enabledCalled) {
            b->enabledCalled = true;
            b->OnEnable();
        } else if (!want && b->enabledCalled) {
            b->enabledCalled = false;
            b->OnDisable();
        }
        // Routines stop when the object is inactive; disabling just the behaviour does not stop
        // them here. `br` is tested because OnDisable may have freed `b`.
        if (!active && br) Scheduler::StopOwnedBy(b->Handle());
        if (!keep) return;
    }
    for (size_t i = 0; i < obj->children.size(); ++i) {
        GameObject* ch = obj->children[i].get();
        if (!ch->IsDestroyed()) RefreshActive(ch);
        if (!keep) return;
    }
}

// On an inactive object nothing runs now: Awake waits for a RefreshActive that finds the object
// active.
void World::OnComponentAttached(GameObject* obj, Component* c) {
    if (!AsBehaviour(c)) return;
    if (Building())
        MarkForWake(obj);
    else if (obj->IsActiveInHierarchy())
        RefreshActive(obj);
}

// FlushDestroyed calls this twice per tree, first for OnDisable, then for OnDestroy. Each flag
// changes before its hook so that the hook cannot repeat, and a behaviour that never woke gets no
// OnDestroy. Stopping routines in both passes catches those an OnDisable started.
void World::DestroyHooks(GameObject* g, bool disable) {
    for (size_t i = 0; i < g->Components().size(); ++i) {
        auto* b = AsBehaviour(g->Components()[i].get());
        if (!b) continue;
        Scheduler::StopOwnedBy(b->Handle());
        if (disable) {
            if (b->enabledCalled) {
                b->enabledCalled = false;
                b->OnDisable();
            }
        } else if (b->awoken && !b->destroyCalled) {
            b->destroyCalled = true;
            b->OnDestroy();
        }
    }
    for (size_t i = 0; i < g->GetChildCount(); ++i) DestroyHooks(g->GetChild(i), disable);
}

void World::FlushDestroyed() {
    auto& w = W();
    // Hooks may destroy more; loop until nothing new appears.
    while (!w.destroyQueue.empty() || !w.componentQueue.empty()) {
        // Taken whole, so what a hook queues goes into a fresh list for the next round instead of
        // growing the one being walked.
        auto objs = std::move(w.destroyQueue);
        w.destroyQueue.clear();
        auto comps = std::move(w.componentQueue);
        w.componentQueue.clear();

        // Objects under another queued object go with it.
        std::vector<GameObject*> tops;
        // Keeps the topmost objects, each once: with A and its child B both pending, a queue of B,
        // A, A gives just A. Freeing A frees B, so a separate entry for B would be left dangling.
        for (GameObject* g : objs) {
            bool covered = false;
            for (GameObject* p = g->parent; p; p = p->parent)
                if (p->pendingDestroy) covered = true;
            if (!covered && std::find(tops.begin(), tops.end(), g) == tops.end()) tops.push_back(g);
        }
        for (Component* c : comps) {
            GameObject* g = c->gameObject;
            if (g->IsDestroyed()) continue;  // freed with its object
            if (auto* b = AsBehaviour(c)) {
                Scheduler::StopOwnedBy(b->Handle());
                if (b->enabledCalled) {
                    b->enabledCalled = false;
                    b->OnDisable();
                }
                if (b->awoken && !b->destroyCalled) {
                    b->destroyCalled = true;
                    b->OnDestroy();
                }
            }
            auto& v = g->components;
            v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
        }
        // Three passes over all the trees: OnDisable, then OnDestroy, then freeing, so a hook can
        // still reach the other trees in `tops`.
        for (GameObject* g : tops) DestroyHooks(g, true);
        for (GameObject* g : tops) DestroyHooks(g, false);
        for (GameObject* g : tops) {
            if (g->parent) {
                auto& sib = g->parent->children;
                sib.erase(std::remove_if(sib.begin(), sib.end(), [g](auto& p) { return p.get() == g; }),
                          sib.end());
            } else {
                DetachRoot(g);  // the returned owner frees it here
            }
        }
    }
}

void World::Step(float unscaledDelta) {
    StepBy(unscaledDelta, Time::MaximumDeltaTime);
}

void World::CatchUp(float unscaledDelta) {
    StepBy(unscaledDelta, std::numeric_limits<float>::infinity());
}

void World::StepBy(float unscaledDelta, float longest) {
    auto& w = W();
    // Start, once, for each listed behaviour that is awake and active but has not started.
    const auto StartWaiting = [](const std::vector<Ref<Behaviour>>& list) {
        for (auto& ref : list) {
            Behaviour* b = ref.Get();
            if (b && !b->started && b->awoken && b->IsActiveAndEnabled()) {
                b->started = true;
                b->Start();
            }
        }
    };
    w.inFrame = true;
    Time::Advance(unscaledDelta, longest);
    Input::BeginFrame();
    RunHooks(Phase::Input);

    // Taken, not shared: a Step nested in an Update gets an empty list of its own.
    std::vector<Ref<Behaviour>> list = std::move(w.stepList);
    list.clear();
    for (auto& slot : w.roots)
        for (auto& r : slot)
            if (!r->IsDestroyed()) CollectBehaviours(r.get(), list);
    StartWaiting(list);
    for (auto& ref : list) {
        Behaviour* b = ref.Get();
        // One that kept the base's empty Update has nothing to run (and no walk up the tree).
        if (b && b->started && b->HasOwnUpdate() && b->IsActiveAndEnabled()) b->Update();
    }
    Scheduler::Tick(Time::FrameCount());
    RunHooks(Phase::LateUpdate);
    FlushDestroyed();
    if (w.pendingLoad >= 0) {
        int idx = w.pendingLoad;
        w.pendingLoad = -1;
        w.inFrame = false;
        DoLoad(idx);
        w.inFrame = true;
        // The new scene starts in the frame that built it: a frame drawn after this Step must
        // never show its objects as built, before their Start has placed and hidden them.
        list.clear();
        for (auto& r : w.roots[0])
            if (!r->IsDestroyed()) CollectBehaviours(r.get(), list);
        StartWaiting(list);
        list.clear();
    }
    list.clear();
    w.stepList = std::move(list);
    RunHooks(Phase::EndOfFrame);
    FlushDestroyed();
    w.inFrame = false;
}

void World::Quit() {
    std::vector<Ref<Behaviour>> all;
    for (Behaviour* b : FindObjectsOfType<Behaviour>(true))
        if (b->awoken) all.emplace_back(b);
    // A handler may destroy others; those read as gone and are skipped.
    for (auto& ref : all)
        if (Behaviour* b = ref.Get()) b->OnApplicationQuit();
}

// The flush comes before Scheduler::Clear so that routines started by OnDisable or OnDestroy are
// dropped as well. Schedule sources stay registered, like the hooks.
void World::Reset() {
    auto& w = W();
    bool was = w.inFrame;
    w.inFrame = true;  // queue, as in DoLoad
    for (auto& slot : w.roots)
        for (auto& r : slot) GameObject::Destroy(r.get());
    FlushDestroyed();
    w.inFrame = was;
    Scheduler::Clear();
    w.scenes.clear();
    w.currentIndex = -1;
    w.currentName.clear();
    w.pendingLoad = -1;
}

}  // namespace engine
