/*
 * Checks which routines and tasks stop, and when, as their owners are destroyed, deactivated or
 * told to stop. Each test starts coroutines on a Worker, moves time on with Frames, and then reads
 * Scheduler::Count, the task's state or the worker's counters. Coroutines run eagerly up to their
 * first wait, so some effects are visible before any frame has passed. The world, the clock and
 * the log sink are global, and the fixture resets or restores them around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Task.h"

using namespace engine;

namespace {

class RoutineOwnership : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Time::Reset();
        // The sink captures `this`, so TearDown has to put the old one back before the fixture
        // dies. It does so after resetting the world, so messages logged during that reset still
        // land in `logged`.
        oldSink = Log::SetSink([this](Log::Level, const std::string& m) { logged.push_back(m); });
    }
    void TearDown() override {
        World::Reset();
        Log::SetSink(std::move(oldSink));
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Step(1.f / 60);
    }
    Log::Sink oldSink;
    std::vector<std::string> logged;
};

// Member routines read the behaviour after every wait: once it is freed, any resume is a
// use-after-free that the sanitizer build reports.
class Worker : public Behaviour {
public:
    // Counts how far the routines got; the tests compare it to see whether code after a wait ran.
    int steps = 0;
    int value = 7;
    RoutineHandle parent;
    // Never ends by itself. The first step comes one frame after the start, then one more each
    // frame.
    Routine Leaf() {
        for (;;) {
            co_await NextFrame();
            ++steps;
        }
    }
    Routine Middle() { co_await Leaf(); }
    // Outer, Middle and Leaf form a chain three deep, so a stop at the top has to travel through
    // two awaits.
    Routine Outer() { co_await Middle(); }
    // Takes two frames to finish and reads `value` only after the second wait.
    Task<int> Work() {
        co_await NextFrame();
        co_await NextFrame();
        co_return value;
    }
    // Deactivating the object stops this task while its first, eager part is still running.
    Task<int> SwitchOff() {
        GetGameObject()->SetActive(false);
        // Still runs, because deactivation cannot unwind a coroutine that is executing; the stop
        // takes hold at the wait below.
        ++steps;
        co_await NextFrame();
        co_return value;
    }
    // `out` belongs to the test, so the task can be inspected after this routine is gone. The
    // coroutine frame keeps just a reference, so the optional must outlive it.
    Routine StartSwitchOff(std::optional<Task<int>>& out) {
        out.emplace(SwitchOff());
        co_await *out;
        ++steps;
    }
    Routine StartWork(std::optional<Task<int>>& out) {
        out.emplace(Work());
        co_await *out;
        ++steps;
    }
};

struct StopCase {
    const char* name;
    std::function<void(Worker*)> stop;
};

TEST_F(RoutineOwnership, AwaitedRoutinesStopWithTheRoutineThatAwaitsThem) {
    // The cast in the second case selects the Destroy overload for a component, which leaves the
    // object itself out of the call.
    const StopCase cases[] = {
        {"object destroyed", [](Worker* w) { GameObject::Destroy(w->GetGameObject()); }},
        {"component destroyed", [](Worker* w) { GameObject::Destroy(static_cast<Component*>(w)); }},
        {"object deactivated", [](Worker* w) { w->GetGameObject()->SetActive(false); }},
        {"all routines stopped", [](Worker* w) { w->StopAllCoroutines(); }},
        {"outer routine stopped", [](Worker* w) { w->StopCoroutine(w->parent); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole loop, so each case needs its own empty world.
        World::Reset();
        auto* w = GameObject::Create("w")->AddComponent<Worker>();
        w->parent = w->StartCoroutine(w->Outer());
        Frames(2);
        ASSERT_EQ(w->steps, 2);
        // Outer, Middle and Leaf are counted separately, even though two of them are just waiting
        // on another.
        ASSERT_EQ(Scheduler::Count(), 3u);
        const RoutineHandle outer = w->parent;  // `w` may be freed below
        c.stop(w);
        Frames(3);  // a leaf left running would resume on a freed worker here
        EXPECT_EQ(Scheduler::Count(), 0u);
        EXPECT_FALSE(Scheduler::IsRunning(outer));
    }
}

TEST_F(RoutineOwnership, AStoppedChildGoesBeforeTheParentWhoseLocalsItUses) {
    auto* w = GameObject::Create("w")->AddComponent<Worker>();
    std::vector<std::string> gone;
    // Lives inside a coroutine frame, so its destructor records the moment that frame is
    // destroyed.
    struct Guard {
        std::vector<std::string>& out;
        std::string name;
        ~Guard() { out.push_back(name); }
    };
    // `parentLog` refers to a local in the parent's frame. Freeing the parent first would leave
    // the child with a dangling reference.
    auto child = [](std::vector<std::string>& parentLog, std::vector<std::string>& out) -> Routine {
        Guard g{out, "child"};
        for (;;) {
            co_await NextFrame();
            parentLog.push_back("tick");
        }
    };
    // A lambda coroutine reaches its captures through the closure object, so `parent` has to stay
    // in scope for as long as the routine may run.
    auto parent = [&]() -> Routine {
        Guard g{gone, "parent"};
        std::vector<std::string> mine;
        co_await child(mine, gone);
    };
    w->StartCoroutine(parent());
    Frames(1);
    w->StopAllCoroutines();
    EXPECT_EQ(gone, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(RoutineOwnership, StoppingFromInsideAChildKeepsTheParentFrameUntilTheChildSuspends) {
    auto* w = GameObject::Create("w")->AddComponent<Worker>();
    bool after = false;
    auto child = [](Worker* owner, std::vector<int>& parentLocal, bool& afterFlag) -> Routine {
        co_await NextFrame();
        // The child is running at this point, so its frame cannot be freed yet. It ends at its
        // next wait, and `afterFlag` stays false.
        owner->StopAllCoroutines();
        parentLocal.push_back(1);  // the parent's frame must still be there
        co_await NextFrame();
        afterFlag = true;
    };
    auto parent = [&]() -> Routine {
        std::vector<int> mine;
        co_await child(w, mine, after);
        after = true;
    };
    w->StartCoroutine(parent());
    Frames(3);
    EXPECT_FALSE(after);
    EXPECT_EQ(Scheduler::Count(), 0u);
}

TEST_F(RoutineOwnership, AChildThatEndsAtOnceLetsTheParentCarryOnInTheSameFrame) {
    auto* w = GameObject::Create("w")->AddComponent<Worker>();
    std::vector<int> order;
    auto child = [&]() -> Routine {
        order.push_back(1);
        co_return;
    };
    auto parent = [&]() -> Routine {
        co_await child();
        order.push_back(2);
        co_await NextFrame();
        order.push_back(3);
    };
    w->StartCoroutine(parent());
    // No frame has passed: StartCoroutine itself ran the parent, through the finished child, up to
    // its NextFrame.
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(Scheduler::Count(), 1u);
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Scheduler::Count(), 0u);
}

TEST_F(RoutineOwnership, ATaskStartedByARoutineStopsWhenItsOwnerIsDestroyed) {
    auto* w = GameObject::Create("w")->AddComponent<Worker>();
    auto* other = GameObject::Create("other")->AddComponent<Worker>();
    std::optional<Task<int>> task;
    w->StartCoroutine(w->StartWork(task));
    ASSERT_TRUE(task.has_value());
    // A routine of another object awaits the same task: it must not wait for ever.
    bool otherGotValue = false;
    auto waitForIt = [&]() -> Routine {
        co_await *task;
        otherGotValue = true;
    };
    other->StartCoroutine(waitForIt());
    // The task needs two frames, so after one it is halfway and the object is destroyed under it.
    Frames(1);
    EXPECT_FALSE(task->IsDone());
    GameObject::Destroy(w->GetGameObject());
    Frames(4);  // an unowned task would resume here and read the freed worker
    // A stopped task counts as done as well as failed, which is what releases the routine on
    // `other`.
    EXPECT_TRUE(task->IsDone());
    EXPECT_TRUE(task->Failed());
    EXPECT_FALSE(otherGotValue);
    EXPECT_EQ(other->steps, 0);
    EXPECT_EQ(Scheduler::Count(), 0u);
    // Two routines awaited the task but one message appears: the await on `other` fails, while the
    // routine on `w` is stopped along with its owner.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "Routine failed: task stopped before it finished");
}

TEST_F(RoutineOwnership, ATaskThatStopsItsOwnerBeforeItsFirstWaitEndsCleanly) {
    auto* w = GameObject::Create("w")->AddComponent<Worker>();
    std::optional<Task<int>> task;
    w->StartCoroutine(w->StartSwitchOff(task));
    ASSERT_TRUE(task.has_value());
    // This one step comes from SwitchOff itself; a second would mean that StartSwitchOff had
    // resumed after its await.
    EXPECT_EQ(w->steps, 1);
    Frames(3);
    EXPECT_TRUE(task->Failed());
    EXPECT_EQ(w->steps, 1);
    EXPECT_EQ(Scheduler::Count(), 0u);
}

TEST_F(RoutineOwnership, AWaitConditionThatStopsItsOwnRoutineEndsCleanly) {
    auto* w = GameObject::Create("w")->AddComponent<Worker>();
    int checks = 0;
    auto r = [&]() -> Routine {
        // The closure holds this pointer, so using it after StopAllCoroutines touches memory that
        // goes away with the condition.
        auto counter = std::make_shared<int>(0);
        auto stopAll = WaitUntil([w, counter, &checks] {
            w->StopAllCoroutines();
            checks = ++*counter;  // the frame holding this condition must still be there
            return true;
        });
        co_await stopAll;
        ++w->steps;
    };
    w->StartCoroutine(r());
    Frames(3);
    EXPECT_EQ(checks, 1);
    // The condition returned true, yet the stop wins and the routine does not resume.
    EXPECT_EQ(w->steps, 0);
    EXPECT_EQ(Scheduler::Count(), 0u);
}

TEST_F(RoutineOwnership, ATaskOutlivesTheRoutineThatStartedItWhenThatRoutineEnds) {
    auto* w = GameObject::Create("w")->AddComponent<Worker>();
    std::optional<Task<int>> task;
    auto starter = [&]() -> Routine {
        // Work runs to its first wait inside this call, then the starter ends, all before
        // StartCoroutine returns.
        task.emplace(w->Work());
        co_return;
    };
    w->StartCoroutine(starter());
    Frames(3);
    ASSERT_TRUE(task->IsDone());
    EXPECT_FALSE(task->Failed());
    EXPECT_EQ(task->Result(), 7);
    // Still owned: a second one dies with the worker.
    w->StartCoroutine(starter());
    // No frame has passed since the second task began, so it is still at its first wait. It
    // replaced the finished one in `task`, so Failed() below speaks of the second.
    GameObject::Destroy(w->GetGameObject());
    Frames(3);
    EXPECT_TRUE(task->Failed());
}

TEST_F(RoutineOwnership, ATaskStartedOutsideAnyRoutineHasNoOwner) {
    auto* w = GameObject::Create("w")->AddComponent<Worker>();
    auto free = []() -> Task<int> {
        co_await NextFrame();
        co_return 3;
    };
    std::optional<Task<int>> task;
    auto starter = [&]() -> Routine {
        co_await NextFrame();
        GameObject::Destroy(w->GetGameObject());
    };
    // Started from the test body with no routine running, and from a lambda that takes no object,
    // so nothing ties it to `w`.
    task.emplace(free());
    w->StartCoroutine(starter());
    Frames(3);
    ASSERT_TRUE(task->IsDone());
    EXPECT_FALSE(task->Failed());
    EXPECT_EQ(task->Result(), 3);
}

// The member task reads the worker after each wait: it must stop when the worker goes even
// with no routine above it.
TEST_F(RoutineOwnership, AMemberTaskStartedOutsideAnyRoutineStopsWithItsObject) {
    auto* w = GameObject::Create("w")->AddComponent<Worker>();
    std::optional<Task<int>> task;
    task.emplace(w->Work());
    // One frame leaves Work between its two waits, with `value` still to be read.
    Frames(1);
    GameObject::Destroy(w->GetGameObject());
    Frames(3);
    ASSERT_TRUE(task->IsDone());
    EXPECT_TRUE(task->Failed());
}

TEST_F(RoutineOwnership, AMemberTaskOutlivesTheRoutineThatStartedItWhenItsObjectLives) {
    auto* w = GameObject::Create("w")->AddComponent<Worker>();
    auto* other = GameObject::Create("other")->AddComponent<Worker>();
    std::optional<Task<int>> task;
    auto starter = [&]() -> Routine {
        // The routine runs on `other` but the task is a member of `w`. Neither object is
        // destroyed, so the end of the starter alone must not stop it.
        task.emplace(w->Work());
        co_return;
    };
    other->StartCoroutine(starter());
    Frames(4);
    ASSERT_TRUE(task->IsDone());
    EXPECT_FALSE(task->Failed());
    EXPECT_EQ(task->Result(), 7);
}

}  // namespace
