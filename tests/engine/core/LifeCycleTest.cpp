/*
 * Checks the order in which the world calls a behaviour's hooks as objects are created, switched,
 * moved, destroyed and carried between scenes. Probe behaviours append their tag and the hook's
 * name to one shared log, and each test compares that log with an exact sequence. Most rules live
 * in a table of cases, each an action with its expected log; the separate tests cover handles,
 * lookups, prefabs, scene loads inside a frame and quitting. World, Time and the log outlive a
 * single test, so they are reset around it.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
// Shared by every Probe, since the hooks have no other way to reach the test. Tests clear it after
// their setup to leave only the calls they are about.
std::vector<std::string> calls;

// Logs each hook before running any callback, so whatever the callback sets off comes later in the
// log. The tag has to be set before Awake, or the first lines would carry no name.
class Probe : public Behaviour {
public:
    std::string tag;
    std::function<void(Probe*)> onUpdate;

protected:
    void Awake() override { calls.push_back(tag + ".Awake"); }
    void OnEnable() override { calls.push_back(tag + ".OnEnable"); }
    void Start() override { calls.push_back(tag + ".Start"); }
    void Update() override {
        calls.push_back(tag + ".Update");
        if (onUpdate) onUpdate(this);
    }
    void OnDisable() override { calls.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag + ".OnDestroy"); }
    void OnApplicationQuit() override {
        calls.push_back(tag + ".OnApplicationQuit");
        if (onQuit) onQuit(this);
    }

public:
    std::function<void(Probe*)> onQuit;
};

// The scope closes as the function returns, so an active object under active parents has woken by
// the time the caller gets the pointer. Inside a caller's own BuildScope the waking waits for that
// outer scope instead.
Probe* Make(const std::string& tag, GameObject* parent = nullptr, bool active = true) {
    World::BuildScope scope;  // wake after the tag is set
    auto* g = GameObject::Create(tag, parent);
    g->SetActive(active);
    auto* p = g->AddComponent<Probe>();
    p->tag = tag;
    return p;
}

class LifeCycle : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Time::Reset();
        // Cleared after the reset, so that nothing logged while old objects go away reaches the
        // test.
        calls.clear();
    }
    void TearDown() override { World::Reset(); }
};

using Calls = std::vector<std::string>;

// The action runs in an empty world, and the log it leaves must match the expected list entirely,
// extra calls included.
struct Case {
    const char* name;
    std::function<void()> act;
    Calls expected;
};

std::vector<Case> Cases() {
    return {
        {"created active: awake and enable at once, start and update in the first frame",
         [] {
             Make("a");
             World::Step(0.016f);
         },
         {"a.Awake", "a.OnEnable", "a.Start", "a.Update"}},
        {"created inactive: nothing until activated",
         [] {
             auto* p = Make("a", nullptr, false);
             World::Step(0.016f);
             // A marker in the log: everything before it happened by that moment, so here it
             // proves that the inactive object heard nothing during a whole frame.
             calls.push_back("--");
             p->GetGameObject()->SetActive(true);
             World::Step(0.016f);
         },
         {"--", "a.Awake", "a.OnEnable", "a.Start", "a.Update"}},
        {"disable and enable again: Start runs once",
         [] {
             auto* p = Make("a");
             World::Step(0.016f);
             p->GetGameObject()->SetActive(false);
             // A frame spent inactive adds no Update, and after the object returns there is a
             // second OnEnable but no second Awake or Start.
             World::Step(0.016f);
             p->GetGameObject()->SetActive(true);
             World::Step(0.016f);
         },
         {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable", "a.OnEnable", "a.Update"}},
        {"destroy parent: children go too, disable hooks before destroy hooks",
         [] {
             auto* p = Make("p");
             Make("c", p->GetGameObject());
             calls.clear();
             // Called outside a frame, so the hooks run at once and no Step is needed.
             GameObject::Destroy(p->GetGameObject());
         },
         {"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}},
        {"destroy child then parent in one frame: each hook once",
         [] {
             auto* p = Make("p");
             auto* c = Make("c", p->GetGameObject());
             calls.clear();
             // The child is destroyed before its turn to update, so c.Update never appears.
             // Although it was destroyed first, the hooks at the end of the frame run in tree
             // order, with the parent ahead.
             p->onUpdate = [c](Probe* self) {
                 GameObject::Destroy(c->GetGameObject());
                 GameObject::Destroy(self->GetGameObject());
             };
             World::Step(0.016f);
         },
         {"p.Start", "c.Start", "p.Update", "p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}},
        {"destroy self during Update: later objects still update, hooks at end of frame",
         [] {
             auto* a = Make("a");
             Make("b");
             calls.clear();
             a->onUpdate = [](Probe* self) { GameObject::Destroy(self->GetGameObject()); };
             World::Step(0.016f);
             // The second frame shows that a is really gone: only b updates.
             World::Step(0.016f);
         },
         {"a.Start", "b.Start", "a.Update", "b.Update", "a.OnDisable", "a.OnDestroy", "b.Update"}},
        {"never awoken object destroyed: no hooks",
         [] {
             auto* p = Make("a", nullptr, false);
             GameObject::Destroy(p->GetGameObject());
         },
         {}},
        {"inactive parent hides active child; activating parent wakes child",
         [] {
             auto* p = Make("p", nullptr, false);
             Make("c", p->GetGameObject());
             calls.push_back("--");
             // The child was active in itself all along and only its parent held it back. The
             // parent gets both of its hooks before the child gets any.
             p->GetGameObject()->SetActive(true);
         },
         {"--", "p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}},
        {"disabled behaviour on active object: Awake but no OnEnable",
         [] {
             auto* g = GameObject::Create("g");
             // Opened before the component is added, so the behaviour is already disabled, and has
             // its tag, when the scope closes and wakes it.
             World::BuildScope scope;
             auto* p = g->AddComponent<Probe>();
             p->tag = "a";
             p->SetEnabled(false);
         },
         {"a.Awake"}},
        // A closing scope wakes only what was touched inside it, so each kind of touch counts.
        {"a scope touching objects across the tree: each wakes or sleeps at its end, in tree order",
         [] {
             auto* a = Make("a");
             auto* a1 = Make("a1", a->GetGameObject());
             auto* b = Make("b");
             auto* b2 = Make("b2", Make("b1", b->GetGameObject())->GetGameObject());
             calls.clear();
             {
                 World::BuildScope scope;
                 Make("b3", b2->GetGameObject());
                 // Disables the one behaviour and not its object, so the new child b3 below it
                 // still wakes.
                 b2->SetEnabled(false);
                 a1->GetGameObject()->SetActive(false);
                 // Touched last but woken first: the hooks follow the tree, where a comes before
                 // a1 and b2, and not the order of the changes.
                 auto* late = a->GetGameObject()->AddComponent<Probe>();
                 late->tag = "a.late";
                 calls.push_back("--");
             }
         },
         {"--", "a.late.Awake", "a.late.OnEnable", "a1.OnDisable", "b2.OnDisable", "b3.Awake",
          "b3.OnEnable"}},
        {"moved out of an inactive parent inside a scope: wakes at its end",
         [] {
             auto* off = Make("off", nullptr, false);
             auto* c = Make("c", off->GetGameObject());
             auto* on = Make("on");
             calls.clear();
             {
                 World::BuildScope scope;
                 // The move alone makes c active in the tree, as nothing was set on c itself;
                 // waking still waits for the end of the scope.
                 c->GetGameObject()->SetParent(on->GetGameObject());
                 calls.push_back("--");
             }
         },
         {"--", "c.Awake", "c.OnEnable"}},
        {"built under one parent, moved under another in the same scope: still wakes",
         [] {
             auto* from = Make("from");
             auto* to = Make("to");
             auto* mid = Make("mid", from->GetGameObject());
             calls.clear();
             {
                 World::BuildScope scope;
                 Make("n", mid->GetGameObject());
                 // The new object hangs below mid, which moves after the object was built, so it
                 // has to be found at its new place. The object mid was awake already and gets no
                 // second OnEnable.
                 mid->GetGameObject()->SetParent(to->GetGameObject());
             }
         },
         {"n.Awake", "n.OnEnable"}},
        {"scene load: survivors stay, the rest is destroyed, the new scene wakes",
         [] {
             World::RegisterScene(0, "zero", [] {
                 Make("keep");
                 Make("drop");
                 // Marked while the scene is still being built, so keep counts as a kept root when
                 // the scene wakes: drop.Awake comes first although keep was made first.
                 GameObject::DontDestroyOnLoad(World::FindByPath("keep"));
             });
             World::RegisterScene(1, "one", [] { Make("fresh"); });
             World::LoadScene(0);
             calls.push_back("--");
             World::LoadScene(1);
             // The first frame since either scene was loaded, so keep has its Start still to come.
             // Both objects start before either one updates.
             World::Step(0.016f);
         },
         // Kept roots come after the scene's own in tree order.
         {"drop.Awake", "drop.OnEnable", "keep.Awake", "keep.OnEnable", "--", "drop.OnDisable",
          "drop.OnDestroy", "fresh.Awake", "fresh.OnEnable", "fresh.Start", "keep.Start", "fresh.Update",
          "keep.Update"}},
    };
}

TEST_F(LifeCycle, HooksRunOnceInOrder) {
    for (auto& c : Cases()) {
        // The whole table runs inside a single test, so the fixture's SetUp does not come between
        // cases and each needs its own clean world and log.
        World::Reset();
        calls.clear();
        c.act();
        EXPECT_EQ(calls, c.expected) << c.name;
    }
}

// The frame loop draws after each Step: a scene that a Step loads must have started by the time
// that Step returns, or its first drawn frame shows every object as built (all pages at once).
TEST_F(LifeCycle, ASceneLoadedInAFrameStartsBeforeTheFrameEnds) {
    World::RegisterScene(0, "loading",
                         [] { Make("loader")->onUpdate = [](Probe*) { World::LoadScene(1); }; });
    World::RegisterScene(1, "main", [] {
        Make("page");
        // Stays inactive, so any line with its tag would break the expected logs below.
        Make("hidden", nullptr, false);
    });
    World::AddHook(World::Phase::EndOfFrame, "draw", [] { calls.push_back("draw"); });
    World::LoadScene(0);
    // Drops the loader's Awake and OnEnable, which ran during the load.
    calls.clear();
    World::Step(0.016f);  // the loader starts, and its Update loads the main scene
    EXPECT_EQ(calls, (Calls{"loader.Start", "loader.Update", "loader.OnDisable", "loader.OnDestroy",
                            "page.Awake", "page.OnEnable", "page.Start", "draw"}));
    calls.clear();
    World::Step(0.016f);
    EXPECT_EQ(calls, (Calls{"page.Update", "draw"})) << "Start runs once, Update from the next frame";
    // Puts an empty body under the same phase and name, so that draw lines do not turn up in the
    // logs of later tests.
    World::AddHook(World::Phase::EndOfFrame, "draw", [] {});
}

TEST_F(LifeCycle, BuildScopeWakesAfterFieldsAreSet) {
    std::string seen;
    struct Reader : Behaviour {
        std::string field;
        std::string* out = nullptr;
        // Writes through a pointer that is null until the builder sets it, so Awake must not run
        // before the scope closes.
        void Awake() override { *out = field; }
    };
    {
        World::BuildScope scope;
        auto* r = GameObject::Create("r")->AddComponent<Reader>();
        r->out = &seen;
        r->field = "set by the builder";
    }
    EXPECT_EQ(seen, "set by the builder");
}

TEST_F(LifeCycle, RefReadsNullAtOnceAfterDestroy) {
    auto* p = Make("a");
    Ref<Probe> ref(p);
    Ref<GameObject> gref(p->GetGameObject());
    World::Step(0.016f);
    ASSERT_TRUE(ref);
    // Set only after the first frame, so that the handle is seen working before the object goes.
    p->onUpdate = [](Probe* self) { GameObject::Destroy(self->GetGameObject()); };
    bool nullDuringFrame = false;
    // Created after a, so it updates later in the same frame: Destroy has been called by then, but
    // the object is not freed until the frame ends. Both handles must read null already.
    auto* watcher = Make("w");
    watcher->onUpdate = [&](Probe*) { nullDuringFrame = !ref && !gref; };
    World::Step(0.016f);
    EXPECT_TRUE(nullDuringFrame);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.Get(), nullptr);
    // A new object may reuse the slot; the old handle still reads null.
    auto* again = Make("b");
    EXPECT_FALSE(ref);
    EXPECT_TRUE(Ref<Probe>(again));
}

TEST_F(LifeCycle, FindObjectOfTypeHonoursInactive) {
    auto* p = Make("a", nullptr, false);
    EXPECT_EQ(World::FindObjectOfType<Probe>(), nullptr);
    // The argument true includes inactive objects; without it the search passes them over.
    EXPECT_EQ(World::FindObjectOfType<Probe>(true), p);
    p->GetGameObject()->SetActive(true);
    EXPECT_EQ(World::FindObjectOfType<Probe>(), p);
}

TEST_F(LifeCycle, InstantiatePrefabUnderParent) {
    auto* parent = GameObject::Create("Parent");
    auto prefab = [](GameObject* under) {
        auto* root = GameObject::Create("Tile", under);
        GameObject::Create("Label", root);
        auto* p = root->AddComponent<Probe>();
        // The prefab sets the tag after adding the component and opens no scope itself, so finding
        // tile.Awake in the log shows that Instantiate holds back waking until the prefab has
        // returned.
        p->tag = "tile";
        return root;
    };
    World::Instantiate(prefab, parent);
    World::Instantiate(prefab, parent);
    EXPECT_EQ(parent->GetChildCount(), 2u);
    EXPECT_NE(World::FindByPath("Parent/Tile/Label"), nullptr);
    EXPECT_EQ(calls, (Calls{"tile.Awake", "tile.OnEnable", "tile.Awake", "tile.OnEnable"}));
}

TEST_F(LifeCycle, ReloadingASceneOfManyRootsDestroysEachOnce) {
    // Freeing roots while walking the root list once corrupted it.
    World::RegisterScene(0, "many", [] {
        // Each Probe sits below a root of its own, giving the reload three roots to free.
        for (const char* tag : {"a", "b", "c"}) Make(tag, GameObject::Create(std::string("Root_") + tag));
    });
    World::LoadScene(0);
    World::LoadScene(0);
    World::Step(0.016f);
    int destroyed = 0;
    for (auto& c : calls) destroyed += c.ends_with(".OnDestroy");
    // The second load destroys the three probes of the first, once each, and leaves three fresh
    // roots.
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(World::Roots().size(), 3u);
}

// A service's second copy destroys itself in Awake; outside a frame that frees it at once.
class SelfDestroyer : public Behaviour {
protected:
    // The object is freed while its own Awake is still running, so nothing may touch it once this
    // returns.
    void Awake() override { GameObject::Destroy(GetGameObject()); }
};

TEST_F(LifeCycle, AwakeMayDestroyItsOwnObjectOutsideAFrame) {
    {
        World::BuildScope scope;
        auto* g = GameObject::Create("Copy");
        g->AddComponent<SelfDestroyer>();
        // Added after SelfDestroyer, so it is next in line to wake when the object vanishes; the
        // child below gives the walk through the tree one more place to go wrong.
        g->AddComponent<Probe>()->tag = "after";
        GameObject::Create("Child", g)->AddComponent<Probe>()->tag = "child";
    }
    EXPECT_EQ(World::FindByPath("Copy"), nullptr);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "after.Awake"), 0);
}

}  // namespace

namespace {

// Quitting reaches every behaviour that woke, active or not, once, while all still exist; one
// that never woke hears nothing, and one destroyed by an earlier handler is skipped.
TEST_F(LifeCycle, QuitTellsEveryAwokenBehaviourOnceBeforeAnythingIsDestroyed) {
    Probe* a = Make("a");
    Probe* b = Make("b");
    Make("c", nullptr, false);  // never active: never awoken
    Probe* d = Make("d");
    World::Step(0.016f);
    // Inactive but already awoken, so it must still be told; its OnDisable line is cleared away
    // below.
    b->GetGameObject()->SetActive(false);
    Ref<Probe> dRef(d);
    // Runs outside a frame, so d is destroyed on the spot: its OnDisable and OnDestroy come before
    // b is told, and it has no OnApplicationQuit line of its own.
    a->onQuit = [dRef](Probe*) {
        EXPECT_TRUE(dRef);
        if (Probe* p = dRef.Get()) GameObject::Destroy(p->GetGameObject());
    };
    calls.clear();
    World::Quit();
    EXPECT_EQ(calls, (Calls{"a.OnApplicationQuit", "d.OnDisable", "d.OnDestroy", "b.OnApplicationQuit"}));
}

}  // namespace
