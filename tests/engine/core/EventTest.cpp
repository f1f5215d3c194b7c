#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
struct Listener {
    std::vector<int>* log;
    int id;
    void On(int v) { log->push_back(id * 100 + v); }
    void Other(int v) { log->push_back(-v); }
};

TEST(Event, RaisesInSubscriptionOrderAndRemovesLikeDelegates) {
    std::vector<int> log;
    Listener a{&log, 1}, b{&log, 2};
    Event<int> e;
    e.Add(&a, &Listener::On);
    e.Add(&b, &Listener::On);
    e.Add(&a, &Listener::Other);
    e.Invoke(5);
    EXPECT_EQ(log, (std::vector<int>{105, 205, -5}));
    // Remove then add: never subscribed twice.
    e.Remove(&a, &Listener::On);
    e.Remove(&a, &Listener::On);
    e.Add(&a, &Listener::On);
    log.clear();
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<int>{201, -1, 101}));
}

TEST(Event, RemovalDuringRaiseIsSafeAndSkipsRemovedHandlers) {
    Event<> e;
    std::vector<int> log;
    Event<>::Id second = 0;
    e.Add([&] {
        log.push_back(1);
        e.Remove(second);  // removes a later handler
    });
    second = e.Add([&] { log.push_back(2); });
    Event<>::Id self = 0;
    self = e.Add([&] {
        log.push_back(3);
        e.Remove(self);  // removes itself
        e.Add([&] { log.push_back(4); });  // added now: runs from the next raise
    });
    e.Invoke();
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
    log.clear();
    e.Invoke();
    EXPECT_EQ(log, (std::vector<int>{1, 4}));
}

struct ObjListener : Behaviour {
    int hits = 0;
    void On() { ++hits; }
};

TEST(Event, HandlerOfDestroyedObjectIsSkipped) {
    World::Reset();
    auto* l = GameObject::Create("l")->AddComponent<ObjListener>();
    Event<> e;
    e.Add(l, &ObjListener::On);
    e.Invoke();
    EXPECT_EQ(l->hits, 1);
    World::BuildScope keepAlive;  // memory stays until the flush; the handler must not run
    GameObject::Destroy(l->GetGameObject());
    e.Invoke();
    EXPECT_EQ(l->hits, 1);
}
}  // namespace
