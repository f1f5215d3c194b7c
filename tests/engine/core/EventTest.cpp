/*
 * Checks what an Event does when its handlers are added, removed or lose their owner before,
 * during and between raises. Handlers come as plain callables, as member functions of an object,
 * as callables tied to an owner, or through a Subscription that removes its handler when it ends.
 * Each test raises the event and then compares a log or hit counter with the calls expected. Tests
 * that use engine objects start from World::Reset, because the World is shared between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {
struct Listener {
    std::vector<int>* log;
    int id;
    // The number tells both who was called and with what: 205 is listener 2 given 5. Other logs a
    // negative value instead.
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
    // The second removal finds no match and must leave the handler for Other alone. Adding On
    // again puts it at the end, which is why 101 comes last.
    e.Remove(&a, &Listener::On);
    e.Add(&a, &Listener::On);
    log.clear();
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<int>{201, -1, 101}));
}

TEST(Event, RemovalDuringRaiseIsSafeAndSkipsRemovedHandlers) {
    Event<> e;
    std::vector<int> log;
    // Declared before the first handler, which captures it by reference and reads it only during a
    // raise, when the real id has been stored.
    Event<>::Id second = 0;
    e.Add([&] {
        log.push_back(1);
        e.Remove(second);  // removes a later handler
    });
    second = e.Add([&] { log.push_back(2); });
    Event<>::Id self = 0;
    self = e.Add([&] {
        log.push_back(3);
        e.Remove(self);                    // removes itself
        e.Add([&] { log.push_back(4); });  // added now: runs from the next raise
    });
    e.Invoke();
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
    log.clear();
    e.Invoke();
    // The handler that logs 3 removed itself in the first raise, so only one handler logging 4 was
    // ever added. The first handler removes the same stale id again, with no effect.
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
    // Inside the scope the object is destroyed but not yet freed, so hits can still be read below.
    GameObject::Destroy(l->GetGameObject());
    e.Invoke();
    EXPECT_EQ(l->hits, 1);
}
TEST(Event, AnOwnedHandlerIsNeverCalledAfterItsOwnerDiesAndIsDroppedAtTheNextRaise) {
    World::Reset();
    auto* owner = GameObject::Create("owner")->AddComponent<ObjListener>();
    auto* stays = GameObject::Create("stays")->AddComponent<ObjListener>();
    Event<> e;
    // The use count shows whether the event still holds the callable: two while it does, one when
    // only this local is left.
    auto captured = std::make_shared<int>(0);
    e.Add(owner, [captured, owner] { ++owner->hits; });
    e.Add(stays, &ObjListener::On);
    e.Invoke();
    EXPECT_EQ(owner->hits, 1);
    {
        World::BuildScope keepAlive;  // the owner's memory outlives its destruction until the flush
        GameObject::Destroy(owner->GetGameObject());
        // The dead owner's handler is already left out of the count, even before a raise has
        // dropped it.
        EXPECT_EQ(e.Count(), 1u);
        e.Invoke();
        EXPECT_EQ(owner->hits, 1);
    }
    // Dropped, not merely skipped: the callable and what it captured are gone.
    EXPECT_EQ(captured.use_count(), 1);
    EXPECT_EQ(stays->hits, 2);
    World::Reset();
}

TEST(Event, AnEventThatIsNeverRaisedStillDropsDeadOwnersWhenAddedTo) {
    World::Reset();
    Event<> e;
    auto captured = std::make_shared<int>(0);
    auto* owner = GameObject::Create("owner")->AddComponent<ObjListener>();
    e.Add(owner, [captured] {});
    GameObject::Destroy(owner->GetGameObject());
    World::FlushDestroyed();
    // Adding a handler is what clears out the dead one, as no raise ever happens here.
    e.Add([] {});
    EXPECT_EQ(captured.use_count(), 1);
    EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, ASubscriptionRemovesItsHandlerWhenItGoesAndIsMovedNotCopied) {
    std::vector<int> log;
    Event<int> e;
    Subscription kept = e.Subscribe([&](int v) { log.push_back(v); });
    {
        Subscription scoped = e.Subscribe([&](int v) { log.push_back(-v); });
        e.Invoke(1);
    }
    e.Invoke(2);
    // The value -1 appears once, because the scoped handler was gone before the second raise.
    EXPECT_EQ(log, (std::vector<int>{1, -1, 2}));

    Subscription moved = std::move(kept);
    EXPECT_FALSE(kept.Active());
    EXPECT_TRUE(moved.Active());
    kept.Reset();  // the moved-from handle owns nothing
    e.Invoke(3);
    // Assigning over a live handle removes the handler it held.
    moved = e.Subscribe([&](int v) { log.push_back(v * 10); });
    e.Invoke(4);
    EXPECT_EQ(log, (std::vector<int>{1, -1, 2, 3, 40}));
    // Only the handler logging 40 is left; had the old one survived the assignment, the log would
    // also hold a 4.
    EXPECT_EQ(e.Count(), 1u);
}

TEST(Event, ASubscriptionOutlivingItsEventOrResetDuringARaiseIsSafe) {
    Subscription orphan;
    {
        Event<> gone;
        // The handle outlives the event it came from, so it has to notice that the event is gone
        // and treat Reset as nothing to do.
        orphan = gone.Subscribe([] {});
        EXPECT_TRUE(orphan.Active());
    }
    EXPECT_FALSE(orphan.Active());
    orphan.Reset();

    Event<> e;
    std::vector<int> log;
    // Declared ahead of the first handler, which resets it through a reference. It is reset before
    // its turn, so 2 is never logged.
    Subscription second;
    Subscription first = e.Subscribe([&] {
        log.push_back(1);
        second.Reset();
        first.Reset();  // itself, mid-call
    });
    second = e.Subscribe([&] { log.push_back(2); });
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(log, (std::vector<int>{1}));
    EXPECT_TRUE(e.Empty());
}

TEST(Event, AMemberSubscriptionRemovesOnlyItsOwnHandler) {
    World::Reset();
    auto* l = GameObject::Create("l")->AddComponent<ObjListener>();
    Event<> e;
    e.Add(l, &ObjListener::On);
    {
        // The same object and method are now registered twice. Ending the scope takes away this
        // entry only, so the next raise adds one hit, from 2 to 3.
        Subscription extra = e.Subscribe(l, &ObjListener::On);
        e.Invoke();
        EXPECT_EQ(l->hits, 2);
    }
    e.Invoke();
    EXPECT_EQ(l->hits, 3);
    // Delegate-style removal still finds a subscribed member handler.
    Subscription s = e.Subscribe(l, &ObjListener::On);
    // Two handlers match, one plain and one subscribed. Two removals leave none, and the handle
    // reports itself inactive though it was never reset.
    e.Remove(l, &ObjListener::On);
    e.Remove(l, &ObjListener::On);
    EXPECT_FALSE(s.Active());
    EXPECT_TRUE(e.Empty());
    World::Reset();
}

TEST(Event, AnObjectDestroyedByAnEarlierHandlerDuringARaiseIsNotCalledInThatRaise) {
    World::Reset();
    ObjListener* doomed = GameObject::Create("doomed")->AddComponent<ObjListener>();
    auto* after = GameObject::Create("after")->AddComponent<ObjListener>();
    Event<> e;
    // Outside a frame the destruction is immediate, so a call would touch freed memory.
    Subscription killer = e.Subscribe([&] {
        // The pointer is set to null before the destruction, so the second raise does not destroy
        // the object again.
        if (doomed) GameObject::Destroy(std::exchange(doomed, nullptr)->GetGameObject());
    });
    e.Add(doomed, &ObjListener::On);
    e.Add(after, &ObjListener::On);
    e.Invoke();
    EXPECT_EQ(after->hits, 1);
    // The two left are the killer and the handler of the object that survives.
    EXPECT_EQ(e.Count(), 2u);
    e.Invoke();
    EXPECT_EQ(after->hits, 2);
    World::Reset();
}
}  // namespace
