// What an idle window may sleep through: World::NextWorkIn must see every routine, behaviour
// and source that still runs on time, and must not keep the loop awake for ones that do not.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Task.h"

using namespace engine;

namespace {

// Infinity is the answer for nothing on time. It compares equal to itself, so the tests can check
// for it with a plain EXPECT_EQ.
constexpr float kNever = std::numeric_limits<float>::infinity();

// Two infinities need the exact comparison: their difference is NaN, which EXPECT_NEAR would
// reject. The tolerance on finite values absorbs the rounding that builds up when several float
// steps are added.
void ExpectDue(float actual, float expected) {
    if (expected == kNever)
        EXPECT_EQ(actual, kNever);
    else
        EXPECT_NEAR(actual, expected, 1e-4f);
}

// With no Update of its own, this host adds nothing to the answer once it has started, so in the
// routine tests the wait alone decides.
class Plain : public Behaviour {};
class Animates : public Behaviour {
protected:
    void Update() override { ++updates; }

public:
    int updates = 0;
};
// Overrides Update like Animates but also states when it needs frames, so its own number must
// replace the "every frame" answer of 0.
class Timed : public Behaviour {
public:
    float dueIn = 2.5f;
    float UpdateDueIn() const override { return dueIn; }

protected:
    void Update() override {}
};

class NextWorkIn : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Time::Reset();
    }
    // AScheduleSourceCounts registers a source that reads a local variable by reference, and that
    // variable is gone by now. The same name is therefore registered again with a lambda that
    // captures nothing.
    void TearDown() override {
        World::AddScheduleSource("test.source", [] { return kNever; });
        World::Reset();
        Time::Reset();
    }
};

TEST_F(NextWorkIn, AnEmptyWorldHasNothingOnTime) {
    EXPECT_EQ(World::NextWorkIn(), kNever);
}

TEST_F(NextWorkIn, ABehaviourWithoutUpdateNeedsOnlyTheFrameThatStartsIt) {
    GameObject::Create("a")->AddComponent<Plain>();
    EXPECT_EQ(World::NextWorkIn(), 0) << "Start runs on the next frame";
    World::Step(1 / 60.f);
    EXPECT_EQ(World::NextWorkIn(), kNever);
}

TEST_F(NextWorkIn, AnOwnUpdateWantsEveryFrameWhileItRuns) {
    auto* g = GameObject::Create("a");
    auto* b = g->AddComponent<Animates>();
    World::Step(1 / 60.f);
    EXPECT_EQ(World::NextWorkIn(), 0);
    // No Step runs between these switches and the queries, so the answer has to follow the current
    // enabled and active state at once.
    b->SetEnabled(false);
    EXPECT_EQ(World::NextWorkIn(), kNever);
    b->SetEnabled(true);
    g->SetActive(false);
    EXPECT_EQ(World::NextWorkIn(), kNever);
    g->SetActive(true);
    EXPECT_EQ(World::NextWorkIn(), 0);
}

TEST_F(NextWorkIn, ABehaviourThatSaysWhenItNeedsFramesIsWokenThen) {
    auto* a = GameObject::Create("a")->AddComponent<Timed>();
    auto* b = GameObject::Create("b")->AddComponent<Timed>();
    b->dueIn = kNever;
    // A pending Start makes the answer 0, so one frame must pass before the 2.5 s can show. Of the
    // two behaviours the sooner one counts: 2.5 against infinity gives 2.5.
    World::Step(1 / 60.f);
    EXPECT_FLOAT_EQ(World::NextWorkIn(), 2.5f);
    a->dueIn = kNever;
    EXPECT_EQ(World::NextWorkIn(), kNever);
}

TEST_F(NextWorkIn, AScheduleSourceCounts) {
    float due = 0.75f;
    // Captured by reference, so the new value of due is seen at the next query without registering
    // the source again.
    World::AddScheduleSource("test.source", [&due] { return due; });
    EXPECT_FLOAT_EQ(World::NextWorkIn(), 0.75f);
    due = kNever;
    EXPECT_EQ(World::NextWorkIn(), kNever);
}

Routine Seconds(float s) {
    co_await WaitForSeconds(s);
}
Routine Realtime(float s) {
    co_await WaitForSecondsRealtime(s);
}
Routine Frames() {
    for (;;) co_await NextFrame();
}
// Takes a pointer because the flag is read anew at each check; it must outlive the routine.
// Nothing can tell in advance when a condition will turn true, so such a wait is due every frame.
Routine Until(const bool* flag) {
    auto w = WaitUntil([flag] { return *flag; });
    co_await w;
}
Routine Outer(float s) {
    co_await Seconds(s);  // the inner routine's wait decides, not the outer one's
}
Task<int> Later(float s) {
    co_await WaitForSeconds(s);
    co_return 1;
}
Routine AwaitsTask(float s) {
    auto t = Later(s);
    co_await t;
}

// The routine comes from a factory because it may only be created after the resets and the first
// frame of its own case.
struct WaitCase {
    const char* what;
    float timeScale;
    std::function<Routine()> make;
    float dueAtStart;
    float dueAfterHalfASecond;  // of real time
};

TEST_F(NextWorkIn, RoutinesSayWhenTheirWaitCanEnd) {
    // Static storage lets the lambda below use the flag without a capture and keeps it valid for
    // as long as the routine holds its address.
    static const bool never = false;
    // Due times are in real seconds: 2 s of game time at half speed take 2 / 0.5 = 4, and 3.5 are
    // left after half a second. With time stopped the scaled wait can never end, while the
    // real-time one still counts down from 2 to 1.5.
    const std::vector<WaitCase> cases = {
        {"seconds", 1, [] { return Seconds(2); }, 2, 1.5f},
        {"seconds at half speed", 0.5f, [] { return Seconds(2); }, 4, 3.5f},
        {"seconds with time stopped", 0, [] { return Seconds(2); }, kNever, kNever},
        {"real seconds with time stopped", 0, [] { return Realtime(2); }, 2, 1.5f},
        {"every frame", 1, [] { return Frames(); }, 0, 0},
        {"a condition", 1, [] { return Until(&never); }, 0, 0},
        {"a routine awaiting one that waits", 1, [] { return Outer(3); }, 3, 2.5f},
        {"a routine awaiting a task that waits", 1, [] { return AwaitsTask(3); }, 3, 2.5f},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.what);
        World::Reset();
        Time::Reset();
        Time::SetTimeScale(c.timeScale);
        auto* host = GameObject::Create("h")->AddComponent<Plain>();
        // Gets the host's Start out of the way, which would otherwise make the answer 0, and does
        // so before the routine exists, so that this frame takes nothing off its wait.
        World::Step(1 / 60.f);
        host->StartCoroutine(c.make());
        ExpectDue(World::NextWorkIn(), c.dueAtStart);
        // Half a second in small frames, because World::Step clips a frame longer than
        // Time::MaximumDeltaTime.
        for (int i = 0; i < 5; ++i) World::Step(0.1f);
        ExpectDue(World::NextWorkIn(), c.dueAfterHalfASecond);
    }
}

TEST_F(NextWorkIn, AFinishedWaitIsDueAtOnceAndThenNothingIs) {
    auto* host = GameObject::Create("h")->AddComponent<Plain>();
    World::Step(1 / 60.f);
    host->StartCoroutine(Seconds(0.25f));
    World::Step(0.1f);
    World::Step(0.1f);
    // A long sleep would bring the whole rest in one frame: it must not be overslept.
    EXPECT_NEAR(World::NextWorkIn(), 0.05f, 1e-4f);
    // Only 0.05 s were left, so this frame overshoots the end; the routine must finish and leave
    // the scheduler within it.
    World::Step(0.3f);
    EXPECT_EQ(World::NextWorkIn(), kNever);
    EXPECT_EQ(Scheduler::Count(), 0u);
}

// A loop that slept until the next timed work brings the whole sleep in one frame; a stall of
// the same length while things move is clipped, so animations do not jump.
TEST_F(NextWorkIn, AFrameAfterASleepCarriesTheWholeSleepAndAStallIsClipped) {
    auto* host = GameObject::Create("h")->AddComponent<Plain>();
    World::Step(1 / 60.f);
    // Set after the first frame, so that noon is also the moment the wait begins and 600 s later
    // must read 12:10.
    Clock::Set(*DateTime::FromParts(2027, 1, 10, 12, 0, 0));
    auto routine = host->StartCoroutine(Seconds(600));
    ExpectDue(World::NextWorkIn(), 600);
    World::Step(600);
    EXPECT_NEAR(Time::UnscaledTime() - 1 / 60., Time::MaximumDeltaTime, 1e-4);
    EXPECT_TRUE(Scheduler::IsRunning(routine)) << "a stall is clipped";
    const double before = Time::UnscaledTime();
    // Step took only MaximumDeltaTime of the 600 s; this adds the remainder unclipped, so the two
    // together make exactly the length of the wait.
    World::CatchUp(600 - Time::MaximumDeltaTime);
    EXPECT_NEAR(Time::UnscaledTime() - before, 600 - Time::MaximumDeltaTime, 1e-3);
    EXPECT_FALSE(Scheduler::IsRunning(routine)) << "the ten-minute wait ended on time";
    EXPECT_EQ(Clock::Now().ToIso().substr(0, 16), "2027-01-10T12:10") << "the set clock kept up";
    // TearDown resets World and Time but not the clock, so the test puts it back itself.
    Clock::UseSystem();
}

TEST_F(NextWorkIn, ARoutineOfAHiddenObjectStopsAndKeepsNothingAwake) {
    auto* g = GameObject::Create("h");
    auto* host = g->AddComponent<Plain>();
    World::Step(1 / 60.f);
    // Frames never ends by itself and would hold the answer at 0 for good if hiding its object did
    // not stop it.
    host->StartCoroutine(Frames());
    EXPECT_EQ(World::NextWorkIn(), 0);
    g->SetActive(false);
    World::Step(1 / 60.f);
    EXPECT_EQ(World::NextWorkIn(), kNever);
}

}  // namespace
