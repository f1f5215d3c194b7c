/*
 * Checks the heartbeat and the popup show and hide effects by stepping frames and reading the
 * panel's scale. The panel is a child of the root: effects scale the panel, while show and hide
 * also switch the root on and off. The heartbeat tests turn on the resting scale, which has to
 * survive restarts and kills; the popup tests turn on which effect has the last word on the root.
 */
#include "game/services/TweenEffects.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ServicesTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

using engine::RectTransform;
using engine::Vector3;

class TweenEffectsTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        root = engine::GameObject::Create("Popup");
        panel = RectTransform::Of(engine::GameObject::Create("Panel", root));
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        ShellTest::TearDown();
    }
    float ScaleX() const { return panel->GetLocalScale().x; }
    // Frames of 1/60 s; returns the largest x scale seen.
    float RunPeak(double seconds) {
        // Counts the scale before the first frame too, so a panel that never swells reports its
        // resting size.
        float peak = ScaleX();
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            // Only whole frames are sampled. A beat of 0.5 s peaks on frame 15 and one of 1 s on
            // frame 30, so the exact peak is seen.
            engine::World::Step(1.f / 60);
            peak = std::max(peak, ScaleX());
        }
        return peak;
    }

    engine::GameObject* root = nullptr;
    RectTransform* panel = nullptr;
};

TEST_F(TweenEffectsTest, OneBeatSwellsInHalfItsDurationAndStopsAtRest) {
    panel->SetLocalScale({2, 2, 2});
    // One beat at 1.2 times the resting scale, lasting 0.5 s: from 2 up to 2.4 at 0.25 s, then
    // back to 2. The factor applies to the scale the panel has, not to one.
    TweenEffects::PlayHeartbeat(panel, 1, 1.2f, 0.5f);
    Run(0.25);
    EXPECT_NEAR(ScaleX(), 2.4f, 1e-4f);
    Run(0.25);
    EXPECT_NEAR(ScaleX(), 2.f, 1e-4f);
    EXPECT_FALSE(engine::Tweens::IsTweening(panel));
    Run(0.5);
    EXPECT_EQ(panel->GetLocalScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenEffectsTest, HeartbeatBeatsOnWhileGameTimeIsStopped) {
    engine::Time::SetTimeScale(0);
    TweenEffects::PlayHeartbeat(panel, 2, 1.1f, 1.f);
    EXPECT_NEAR(RunPeak(0.5), 1.1f, 1e-4f);
    Run(1.5);
    EXPECT_NEAR(ScaleX(), 1.f, 1e-4f);
    EXPECT_FALSE(engine::Tweens::IsTweening(panel)) << "two beats of one second each";
}

TEST_F(TweenEffectsTest, ARestartedHeartbeatStartsFromTheTrueRestingScale) {
    TweenEffects::PlayHeartbeat(panel, -1, 1.2f, 0.5f);
    Run(0.2);
    ASSERT_GT(ScaleX(), 1.1f);
    // The running beat has to be killed, and its resting scale restored, before the new one reads
    // the scale. Read the other way round, a panel above 1.1 would peak above 1.32 and come to
    // rest too large.
    TweenEffects::PlayHeartbeat(panel, 1, 1.2f, 0.5f);
    EXPECT_NEAR(ScaleX(), 1.f, 1e-5f) << "the killed beat put its resting scale back";
    EXPECT_NEAR(RunPeak(0.6), 1.2f, 1e-4f) << "not 1.2 times a swollen scale";
    EXPECT_NEAR(ScaleX(), 1.f, 1e-4f);
}

TEST_F(TweenEffectsTest, EndlessHeartbeatKeepsBeatingUntilStopped) {
    panel->SetLocalScale({0.8f, 0.8f, 0.8f});
    TweenEffects::PlayHeartbeat(panel, -1, 1.08f, 2.f);
    // Covers five whole beats of 2 s and part of a sixth; each peaks at 0.8 * 1.08 = 0.864.
    const float peak = RunPeak(10.3);
    EXPECT_NEAR(peak, 0.8f * 1.08f, 1e-3f);
    EXPECT_TRUE(engine::Tweens::IsTweening(panel));
    // Unlike a plain kill, which puts back the resting scale, this leaves the panel at one.
    TweenEffects::StopAnimation(panel);
    EXPECT_FALSE(engine::Tweens::IsTweening(panel));
    EXPECT_EQ(panel->GetLocalScale(), Vector3::One()) << "one, not the 0.8 it rested at";
    Run(1);
    EXPECT_EQ(panel->GetLocalScale(), Vector3::One());
}

TEST_F(TweenEffectsTest, AnyKillOfTheTargetRestoresItsRestingScale) {
    panel->SetLocalScale({0.5f, 0.5f, 0.5f});
    TweenEffects::PlayHeartbeat(panel, -1, 2.f, 1.f);
    Run(0.3);
    // Goes past TweenEffects altogether, so the restore must belong to the tween and not to
    // StopAnimation.
    engine::Tweens::Kill(panel);
    EXPECT_EQ(panel->GetLocalScale(), (Vector3{0.5f, 0.5f, 0.5f}));
}

TEST_F(TweenEffectsTest, HeartbeatOnADestroyedTargetDiesQuietly) {
    TweenEffects::PlayHeartbeat(panel, -1, 1.2f, 0.5f);
    Run(0.1);
    // Destroying the root takes the panel with it, so the endless beat has to drop out of the
    // manager by itself.
    engine::GameObject::Destroy(root);
    Run(0.5);
    EXPECT_EQ(engine::TweenManager::Count(), 0);
    // Neither call may touch a null target.
    TweenEffects::PlayHeartbeat(nullptr, 1, 1.2f, 0.5f);
    TweenEffects::StopAnimation(nullptr);
}

// Loop counts have three special cases: 0 plays nothing, -1 repeats until stopped, and another
// negative such as -4 logs a warning and plays one beat.
TEST_F(TweenEffectsTest, OddLoopCountsAreSafe) {
    TweenEffects::PlayHeartbeat(panel, 0, 1.5f, 0.5f);
    EXPECT_NEAR(RunPeak(0.6), 1.f, 1e-5f) << "no beats";
    TweenEffects::PlayHeartbeat(panel, -4, 1.5f, 0.5f);
    EXPECT_TRUE(Warned("TweenEffects"));
    EXPECT_NEAR(RunPeak(0.6), 1.5f, 1e-4f) << "one beat";
    EXPECT_FALSE(engine::Tweens::IsTweening(panel));
}

TEST_F(TweenEffectsTest, ShowGrowsOnUnscaledTimeAndHideSwitchesTheRootOff) {
    // Starts switched off with game time stopped, so ShowPopup must both activate the root and run
    // on unscaled time.
    root->SetActive(false);
    engine::Time::SetTimeScale(0);
    TweenEffects::ShowPopup(panel, root, TweenEffects::ShowDuration);
    EXPECT_TRUE(root->IsActiveSelf());
    EXPECT_EQ(panel->GetLocalScale(), Vector3::Zero());
    EXPECT_GT(RunPeak(0.3), 1.01f) << "out-back overshoots";
    EXPECT_EQ(panel->GetLocalScale(), Vector3::One());

    TweenEffects::HidePopup(panel, root, TweenEffects::HideDuration);
    // Still active at 0.2 s and off by 0.25 s: the root is switched off at the end of the shrink,
    // not at its start, or the animation would never be seen.
    Run(0.2);
    EXPECT_TRUE(root->IsActiveSelf());
    Run(0.05);
    EXPECT_EQ(panel->GetLocalScale(), Vector3::Zero());
    EXPECT_FALSE(root->IsActiveSelf());
}

TEST_F(TweenEffectsTest, ShowDuringAHideRestartsFromZeroAndKeepsTheRootActive) {
    TweenEffects::ShowPopup(panel, root, 0.3f);
    Run(0.3);
    TweenEffects::HidePopup(panel, root, 0.25f);
    Run(0.1);
    // The hide is 0.1 s into its 0.25 s. ShowPopup must cancel it together with its final step,
    // which would otherwise switch the root off 0.15 s later, in the middle of the show.
    TweenEffects::ShowPopup(panel, root, 0.3f);
    EXPECT_EQ(panel->GetLocalScale(), Vector3::Zero());
    Run(0.5);
    EXPECT_TRUE(root->IsActiveSelf());
    EXPECT_EQ(panel->GetLocalScale(), Vector3::One());
}

TEST_F(TweenEffectsTest, HideWithoutARootOnlyShrinks) {
    // A null root only leaves out the switching off; the panel still shrinks to zero.
    TweenEffects::HidePopup(panel, nullptr, 0.25f);
    Run(0.3);
    EXPECT_EQ(panel->GetLocalScale(), Vector3::Zero());
    EXPECT_TRUE(root->IsActiveSelf());
    TweenEffects::ShowPopup(nullptr, root, 0.3f);
    // With a null panel nothing happens at all, so even a valid root stays on.
    TweenEffects::HidePopup(nullptr, root, 0.3f);
    EXPECT_TRUE(root->IsActiveSelf());
}

}  // namespace
}  // namespace game
