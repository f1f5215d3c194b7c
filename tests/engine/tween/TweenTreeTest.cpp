/*
 * Checks tweens that belong to a tree of game objects: killing, pausing and resuming them through
 * an object above them, and awaiting them from coroutines. SetUp puts a popup and a sibling on one
 * screen, so a test can act on the popup and see that the sibling's tween goes on. The tree tests
 * advance tweens with Run, the coroutine tests with World::Step, which moves tweens and routines
 * together.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenAwaiter.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Gives the coroutine tests a component to start routines on.
class Host : public Behaviour {};

// A popup-shaped tree: root / panel / label, with a sibling outside the popup.
class TweenTree : public tweentest::TweenTest {
protected:
    void SetUp() override {
        TweenTest::SetUp();
        TweenManager::Install();
        screen = GameObject::Create("Screen");
        popup = GameObject::Create("Popup", screen);
        panel = GameObject::Create("Panel", popup);
        label = GameObject::Create("Label", panel);
        outside = GameObject::Create("Outside", screen);
    }
    static float ScaleX(GameObject* g) { return RectTransform::Of(g)->GetLocalScale().x; }

    GameObject* screen = nullptr;
    GameObject* popup = nullptr;
    GameObject* panel = nullptr;
    GameObject* label = nullptr;
    GameObject* outside = nullptr;
};

TEST_F(TweenTree, KillTreeStopsEveryKeyKindInsideAndNothingOutside) {
    int killed = 0;
    // Keyed on a component, on a component of a grandchild, on an object, and in a sequence.
    Tweens::Scale(RectTransform::Of(panel), 2.f, 1).OnKill([&] { ++killed; });
    Tweens::Fade(label->AddComponent<CanvasGroup>(), 0.f, 1).OnKill([&] { ++killed; });
    Tweens::Float(0, 1, 1, [](float) {}).SetTarget(popup).OnKill([&] { ++killed; });
    Tweens::Sequence()
        .AppendInterval(0.1f)
        .Append(Tweens::Scale(RectTransform::Of(label), 3.f, 1))
        .OnKill([&] { ++killed; });
    Tween keep = Tweens::Scale(RectTransform::Of(outside), 2.f, 1);

    // The sequence is found through its nested tween on the label and counts once, so the result
    // is four, not five.
    EXPECT_EQ(Tweens::KillTree(popup), 4);
    EXPECT_EQ(killed, 4);
    EXPECT_TRUE(keep.IsActive());
    Run(0.5f, 1);
    EXPECT_FLOAT_EQ(ScaleX(panel), 1);
    EXPECT_FLOAT_EQ(ScaleX(label), 1);
    EXPECT_GT(ScaleX(outside), 1);
}

TEST_F(TweenTree, KillTreeWithCompleteJumpsToTheEnds) {
    bool done = false;
    Tweens::Scale(RectTransform::Of(label), 0.f, 1).OnComplete([&] { done = true; });
    Run(0.25f, 1);
    // A quarter into the tween the label is still on its way; the flag moves it to 0 and runs
    // OnComplete.
    EXPECT_EQ(Tweens::KillTree(popup, true), 1);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(ScaleX(label), 0);
}

TEST_F(TweenTree, KillTreeOfNullOrAQuietTreeIsHarmless) {
    EXPECT_EQ(Tweens::KillTree(nullptr), 0);
    EXPECT_EQ(Tweens::PauseTree(nullptr), 0);
    Tweens::Scale(RectTransform::Of(outside), 2.f, 1);
    EXPECT_EQ(Tweens::KillTree(popup), 0);
    // The outside tween survives; a kill that ignored the tree would leave 0.
    EXPECT_EQ(TweenManager::Count(), 1);
}

TEST_F(TweenTree, PauseTreeHoldsDelayAndProgressUntilResumed) {
    Tweens::Scale(RectTransform::Of(panel), 2.f, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Tweens::Scale(RectTransform::Of(outside), 2.f, 1).SetEase(Ease::Linear);
    Run(0.25f, 1);
    // Half of the delay has passed. The other 0.25 s must outlast the pause, or the panel would
    // have finished during it.
    EXPECT_EQ(Tweens::PauseTree(popup), 1);
    Run(0.25f, 8);  // two seconds paused
    EXPECT_FLOAT_EQ(ScaleX(panel), 1);
    EXPECT_FLOAT_EQ(ScaleX(outside), 2);
    EXPECT_EQ(Tweens::ResumeTree(popup), 1);
    Run(0.25f, 1);  // the rest of the delay
    EXPECT_FLOAT_EQ(ScaleX(panel), 1);
    Run(0.5f, 1);
    EXPECT_FLOAT_EQ(ScaleX(panel), 1.5f);
}

TEST_F(TweenTree, AwaitedTweenResumesOnCompleteOrKillAndTellsWhich) {
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    // Empty means still waiting, true completed, false killed. The vector gets its full size up
    // front because the routines hold references into it, which a reallocation would break.
    std::vector<std::optional<bool>> results(2);
    auto waitFor = [](Tween t, std::optional<bool>& out) -> Routine { out = co_await t; };
    Tween finishes = Tweens::Scale(RectTransform::Of(panel), 2.f, 0.5f);
    Tween killed = Tweens::Scale(RectTransform::Of(label), 2.f, 5);
    host->StartCoroutine(waitFor(finishes, results[0]));
    host->StartCoroutine(waitFor(killed, results[1]));

    // One second in all: past the 0.5 s tween, well short of the 5 s one.
    for (int i = 0; i < 10; ++i) World::Step(0.1f);
    ASSERT_TRUE(results[0].has_value());
    EXPECT_TRUE(*results[0]);
    EXPECT_FALSE(results[1].has_value());

    Tweens::KillTree(popup);
    World::Step(0.1f);
    ASSERT_TRUE(results[1].has_value());
    EXPECT_FALSE(*results[1]);
}

TEST_F(TweenTree, AwaitingADeadTweenOrADestroyedTargetDoesNotHang) {
    auto* host = GameObject::Create("Host")->AddComponent<Host>();
    int after = 0;
    // The routine reaches the counter through the lambda object, so waitFor must outlive the
    // routine.
    auto waitFor = [&after](Tween t) -> Routine {
        co_await t;
        ++after;
    };
    host->StartCoroutine(waitFor(Tween()));  // an empty handle is already over
    // Checked before a step: with an empty handle the routine runs on within StartCoroutine.
    EXPECT_EQ(after, 1);

    host->StartCoroutine(waitFor(Tweens::Scale(RectTransform::Of(label), 2.f, 5)));
    World::Step(0.1f);
    // The label goes with the popup. The steps make 0.4 s of a 5 s tween, so it cannot have ended
    // by itself.
    GameObject::Destroy(popup);
    for (int i = 0; i < 3; ++i) World::Step(0.1f);
    EXPECT_EQ(after, 2);
}

}  // namespace
