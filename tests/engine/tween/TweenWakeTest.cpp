// A running tween keeps the window loop awake to its last frame, and lets it sleep after.
#include <limits>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Redraw.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenAwaiter.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// What NextWorkIn gives when nothing is pending; 0 means a step is due now.
constexpr float kNever = std::numeric_limits<float>::infinity();

class Host : public Behaviour {};

class TweenWake : public tweentest::TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        TweenManager::Install();
    }
};

// The flag is set after the await, so it shows that the routine itself went on, not just that the
// tween ended. It must outlive the routine.
Routine AfterTween(RectTransform* rt, bool* done) {
    co_await WaitForTween(Tweens::Scale(rt, 2.f, 0.5f));
    *done = true;
}

TEST_F(TweenWake, EveryFrameOfATweenIsDueAndDrawnThenNone) {
    RectTransform* rt = RectTransform::Of(GameObject::Create("box"));
    // Settles the work of creating the box, so what is due later comes from the tween.
    World::Step(1 / 60.f);
    ASSERT_EQ(World::NextWorkIn(), kNever);
    Tweens::AnchorPos(rt, {100, 0}, 0.5f);
    int frames = 0;
    // Steps while work is due, as a window loop would; the limit of 100 ends the test if it never
    // sleeps.
    while (World::NextWorkIn() == 0 && frames < 100) {
        // Cleared before the step, so Due reflects that step alone.
        Redraw::Clear();
        World::Step(0.1f);
        ++frames;
        EXPECT_TRUE(Redraw::Due()) << "frame " << frames << " moved the box without marking a redraw";
    }
    // 0.5 s in steps of 0.1 s: fewer frames would mean an early sleep, more an idle frame.
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(rt->GetAnchoredPosition(), (Vector2{100, 0}));
    EXPECT_EQ(World::NextWorkIn(), kNever);
}

TEST_F(TweenWake, ADelayedCallKeepsTheLoopAwakeUntilItRuns) {
    bool called = false;
    Tweens::DelayedCall(0.3f, [&called] { called = true; });
    int frames = 0;
    while (World::NextWorkIn() == 0 && frames < 100) {
        World::Step(0.1f);
        ++frames;
    }
    // Sleeping before 0.3 s would end the loop with the call not made.
    EXPECT_TRUE(called);
    EXPECT_EQ(World::NextWorkIn(), kNever);
}

TEST_F(TweenWake, ARoutineAwaitingATweenResumesAndThenSleeps) {
    GameObject* g = GameObject::Create("box");
    auto* host = g->AddComponent<Host>();
    World::Step(1 / 60.f);
    bool done = false;
    host->StartCoroutine(AfterTween(RectTransform::Of(g), &done));
    int frames = 0;
    while (World::NextWorkIn() == 0 && frames < 100) {
        World::Step(0.1f);
        ++frames;
    }
    // The loop has to stay awake for the routine's resumption too, not just for the tween's last
    // frame.
    EXPECT_TRUE(done) << "the loop went to sleep before the routine saw its tween end";
    EXPECT_EQ(World::NextWorkIn(), kNever);
}

}  // namespace
