/*
 * Drives routines and tasks frame by frame and checks when their code runs, what stops them and
 * how results and failures come back. StartCoroutine runs a body up to its first wait at once;
 * World::Step then advances the clock and resumes the waits that have ended. The bodies leave
 * frame numbers, ticks or results in variables of the test, which are compared after a fixed
 * number of steps. World, Time and Scheduler are static, so the fixture clears the world around
 * each test and restarts the clock before it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Task.h"

using namespace engine;

namespace {
// Routines are started through a behaviour, and this one adds no work of its own.
class Host : public Behaviour {};

class Routines : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Time::Reset();
    }
    void TearDown() override { World::Reset(); }
};

// The suspended routine keeps the reference, not a copy, so the vector must live until the routine
// has ended.
Routine Counter(std::vector<uint64_t>& frames) {
    frames.push_back(Time::FrameCount());
    co_await NextFrame();
    frames.push_back(Time::FrameCount());
    co_await WaitForSeconds(0.1f);
    frames.push_back(Time::FrameCount());
}

TEST_F(Routines, RunsToFirstWaitAtOnceThenOnLaterFrames) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    std::vector<uint64_t> frames;
    h->StartCoroutine(Counter(frames));
    EXPECT_EQ(frames, (std::vector<uint64_t>{0}));
    for (int i = 0; i < 20; ++i) World::Step(0.02f);
    // Frame 1 resumes after the NextFrame; 0.1 s at 0.02 s a frame is 5 more frames.
    EXPECT_EQ(frames, (std::vector<uint64_t>{0, 1, 6}));
}

TEST_F(Routines, ScaledWaitFollowsTimeScaleRealtimeDoesNot) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    int scaledDone = -1, realDone = -1;
    // Captures live in the lambda object, not in the coroutine. Naming the lambda keeps them alive
    // across the waits; a temporary would be gone after the first one.
    auto scaled = [&]() -> Routine {
        co_await WaitForSeconds(0.1f);
        scaledDone = static_cast<int>(Time::FrameCount());
    };
    auto real = [&]() -> Routine {
        co_await WaitForSecondsRealtime(0.1f);
        realDone = static_cast<int>(Time::FrameCount());
    };
    Time::SetTimeScale(0.5f);
    h->StartCoroutine(scaled());
    h->StartCoroutine(real());
    // Each step is 0.025 s real and 0.0125 s scaled, so 0.1 s takes 4 frames in real time and 8 in
    // scaled time.
    for (int i = 0; i < 30; ++i) World::Step(0.025f);
    EXPECT_EQ(realDone, 4);
    EXPECT_EQ(scaledDone, 8);
}

TEST_F(Routines, StoppedByDeactivationAndDestruction) {
    auto* g = GameObject::Create("h");
    auto* h = g->AddComponent<Host>();
    int ticks = 0;
    auto loop = [&]() -> Routine {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    };
    h->StartCoroutine(loop());
    World::Step(0.016f);
    // One tick came from StartCoroutine itself and one from the step.
    EXPECT_EQ(ticks, 2);
    g->SetActive(false);
    World::Step(0.016f);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(Scheduler::Count(), 0u);
    g->SetActive(true);  // not restarted by reactivation
    h->StartCoroutine(loop());
    // The new routine ticks at once, and it is the only one: a revived old routine would show in
    // this count or in the scheduler's.
    EXPECT_EQ(ticks, 3);
    GameObject::Destroy(g);
    World::Step(0.016f);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(Scheduler::Count(), 0u);
}

TEST_F(Routines, RoutineDestroyingItsOwnerEndsCleanly) {
    auto* g = GameObject::Create("h");
    auto* h = g->AddComponent<Host>();
    bool after = false;
    auto r = [&]() -> Routine {
        co_await NextFrame();
        // The host is destroyed from inside its own running routine. The body still goes on to its
        // next wait, so its frame must survive until then; that wait does not return.
        GameObject::Destroy(g);
        co_await NextFrame();
        after = true;
    };
    h->StartCoroutine(r());
    for (int i = 0; i < 3; ++i) World::Step(0.016f);
    EXPECT_FALSE(after);
    EXPECT_EQ(Scheduler::Count(), 0u);
}

// Compute(2) waits two frames and gives 20; with 0 frames it would return without waiting at all.
Task<int> Compute(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    co_return frames * 10;
}

TEST_F(Routines, TaskResultAwaitedByRoutineAndNestedTask) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    int got = 0;
    auto outer = []() -> Task<int> {
        int a = co_await Compute(2);
        int b = co_await Compute(1);
        co_return a + b;
    };
    auto r = [&]() -> Routine { got = co_await outer(); };
    h->StartCoroutine(r());
    for (int i = 0; i < 10; ++i) World::Step(0.016f);
    EXPECT_EQ(got, 30);
}

TEST_F(Routines, TaskExceptionIsReportedAsFailure) {
    auto bad = []() -> Task<> {
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    // No routine awaits this task and no behaviour hosts it, yet the steps carry it on. The
    // exception must end up in the task and not escape from World::Step.
    auto t = bad();
    for (int i = 0; i < 3; ++i) World::Step(0.016f);
    EXPECT_TRUE(t.IsDone());
    EXPECT_TRUE(t.Failed());
}

TEST_F(Routines, SubRoutineCompletesBeforeParentContinues) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    std::vector<int> order;
    auto child = [&]() -> Routine {
        order.push_back(1);
        co_await NextFrame();
        order.push_back(2);
    };
    // The child's wait suspends the parent too, so 3 must come after 2 although the child needs
    // another frame.
    auto parent = [&]() -> Routine {
        co_await child();
        order.push_back(3);
    };
    h->StartCoroutine(parent());
    for (int i = 0; i < 5; ++i) World::Step(0.016f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}
}  // namespace
