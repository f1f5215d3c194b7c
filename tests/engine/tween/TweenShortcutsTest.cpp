/*
 * Runs the tween shortcuts against real UI objects and checks where the values end up, who gets
 * called back, and what happens when a target dies midway. The fixture clears the tween manager,
 * the world and the clock around each test, and tests that loop over cases repeat the first two
 * themselves. Time advances either by hand through TweenManager::Update, often by way of Run, or
 * through World::Step once the manager's hook is installed. Exact comparisons mark values a
 * finished tween must write precisely; tolerances are for values that are computed on the way.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Same orientation (q and -q are one rotation).
void ExpectSameRotation(Quaternion a, Quaternion b) {
    // For unit quaternions the dot product is 1 for equal values and -1 for opposite ones, so the
    // absolute value accepts both.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(a, b)), 1.f, 1e-5);
}

class TweenShortcuts : public tweentest::TweenTest {
protected:
    RectTransform* Make(const std::string& name, GameObject* parent = nullptr) {
        return RectTransform::Of(GameObject::Create(name, parent));
    }
};

TEST_F(TweenShortcuts, RectTransformTweensReachTheirEnds) {
    auto* parent = Make("Parent");
    // The offset and the scale of 2 make world and local positions differ, so a Move that wrote
    // local coordinates would fail below.
    parent->SetAnchoredPosition({100, 50});
    parent->SetLocalScale({2, 2, 1});
    auto* rt = Make("Child", parent->GetGameObject());
    rt->SetAnchoredPosition({3, 4});

    Tweens::Scale(rt, 1.5f, 0.5f);
    Tweens::Move(rt, {300, 200, 0}, 0.5f);
    Run(0.1f, 5);
    // Five steps of 0.1 reach the 0.5 s end. Equality is exact because the last step must land on
    // the end value itself, not on an interpolation near it.
    EXPECT_EQ(rt->GetLocalScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    ExpectNear(rt->GetPosition(), {300, 200, 0});

    Tweens::LocalMove(rt, {-10, 20, 0}, 0.3f);
    Run(0.3f, 1);
    ExpectNear(rt->GetLocalPosition(), {-10, 20, 0});

    Tweens::AnchorPos(rt, {7, -8}, 0.3f);
    Run(0.15f, 2);
    EXPECT_EQ(rt->GetAnchoredPosition(), (Vector2{7, -8}));
}

TEST_F(TweenShortcuts, RotateMakesFullTurns) {
    auto* rt = Make("Spinner");
    // Both ends are the same orientation, so a tween that took the shortest way would not move at
    // all. With linear easing 720 degrees per second gives 90 after 0.125 s and 180 after 0.25 s.
    Tweens::Rotate(rt, {0, 0, 720}, 1).SetEase(Ease::Linear);
    Run(0.125f, 1);
    ExpectSameRotation(rt->GetLocalRotation(), Quaternion::Euler(0, 0, 90));
    Run(0.125f, 1);
    ExpectSameRotation(rt->GetLocalRotation(), Quaternion::Euler(0, 0, 180));
    Run(0.75f, 1);
    ExpectSameRotation(rt->GetLocalRotation(), Quaternion::Identity());
}

TEST_F(TweenShortcuts, RotateFromANegativeTiltTakesTheShortWayBack) {
    auto* rt = Make("Tilted");
    // The start may be read back as 330 degrees. Going down from there would pass 165 at half
    // time, while the short way passes -15.
    rt->SetLocalEulerAngles({0, 0, -30});
    Tweens::Rotate(rt, {0, 0, 0}, 1).SetEase(Ease::Linear);
    Run(0.5f, 1);
    ExpectSameRotation(rt->GetLocalRotation(), Quaternion::Euler(0, 0, -15));
}

TEST_F(TweenShortcuts, FadesAndColours) {
    auto* obj = GameObject::Create("Panel");
    auto* group = obj->AddComponent<CanvasGroup>();
    auto* image = obj->AddComponent<Image>();
    image->SetColor({1, 0, 0, 1});
    Tweens::Fade(group, 0.f, 0.4f);
    Tweens::Fade(image, 0.25f, 0.4f);
    Run(0.2f, 2);
    EXPECT_EQ(group->GetAlpha(), 0.f);
    // Fading an image changes alpha alone, so the red set above must survive; ColorTo then
    // replaces all four channels.
    EXPECT_EQ(image->GetColor(), (Color{1, 0, 0, 0.25f}));

    Tweens::ColorTo(image, {0, 0.5f, 1, 1}, 0.4f);
    Run(0.4f, 1);
    EXPECT_EQ(image->GetColor(), (Color{0, 0.5f, 1, 1}));
}

TEST_F(TweenShortcuts, MissingTargetGivesAnEmptyTween) {
    // A null target still yields a Tween that accepts chained calls, but nothing is registered
    // with the manager and the callback must not fire.
    Tween t = Tweens::Scale(static_cast<RectTransform*>(nullptr), 2.f, 1).OnComplete([] { FAIL(); });
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(TweenManager::Count(), 0);
}

// --- targets

TEST_F(TweenShortcuts, KillFindsTweensByComponent) {
    auto* a = Make("A");
    auto* b = Make("B");
    int kills = 0;
    Tweens::Scale(a, 2.f, 1).OnKill([&] { ++kills; });
    Tweens::AnchorPos(a, {10, 10}, 1).OnKill([&] { ++kills; });
    Tweens::Scale(b, 2.f, 1);
    Run(0.5f, 1);
    EXPECT_TRUE(Tweens::IsTweening(a));
    // Passing true finishes the tweens before removing them, so both values jump to their ends at
    // half time. The result is the number of tweens killed, and b's tween is not among them.
    EXPECT_EQ(Tweens::Kill(a, true), 2);
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(a->GetLocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(a->GetAnchoredPosition(), (Vector2{10, 10}));
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(Tweens::IsTweening(b));
}

// The action receives the object and its component because each case destroys a different one.
struct DeathCase {
    const char* name;
    std::function<void(GameObject* obj, RectTransform* rt)> destroy;
};

TEST_F(TweenShortcuts, DestroyedTargetDiesQuietly) {
    const DeathCase cases[] = {
        {"object destroyed", [](GameObject* obj, RectTransform*) { GameObject::Destroy(obj); }},
        {"parent destroyed", [](GameObject* obj, RectTransform*) { GameObject::Destroy(obj->GetParent()); }},
        {"component destroyed", [](GameObject*, RectTransform* rt) { GameObject::Destroy(rt); }},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One test body runs all the cases, so the fixture's set-up covers only the first. Tweens
        // are cleared before the world they point into is reset.
        TweenManager::Clear();
        World::Reset();
        auto* root = GameObject::Create("Root");
        auto* obj = GameObject::Create("Tile", root);
        auto* rt = RectTransform::Of(obj);
        int calls = 0;
        auto count = [&] { ++calls; };
        // Four states a tween can be in when its target dies: running, shaking, still waiting out
        // its delay, and nested in a sequence.
        Tweens::Scale(rt, 2.f, 1).OnUpdate(count).OnComplete(count).OnKill(count);
        Tweens::ShakePosition(rt, 1, {10, 10, 0}).OnComplete(count).OnKill(count);
        Tweens::Rotate(rt, {0, 0, 90}, 1).SetDelay(0.5f).OnStart(count).OnKill(count);
        TweenSequence seq =
            Tweens::Sequence().Append(Tweens::LocalMove(rt, {5, 5, 0}, 1).OnComplete(count).OnKill(count));
        Run(0.25f, 1);
        // OnUpdate has already counted during the first 0.25 s; from here on any call at all is an
        // error.
        calls = 0;
        c.destroy(obj, rt);
        World::FlushDestroyed();               // the memory really goes
        EXPECT_FALSE(Tweens::IsTweening(rt));  // at once, before the next Update
        Run(0.25f, 1);
        // Even a kill that asks for completion finds nothing, so neither OnComplete nor OnKill may
        // fire.
        EXPECT_EQ(Tweens::Kill(rt, true), 0);
        // Two more seconds go past the longest tween, which needs 0.5 s of delay plus 1 s, so a
        // late callback would show up.
        Run(1.f, 2);
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(TweenManager::Count(), 0);
        EXPECT_FALSE(seq.IsActive());
    }
}

TEST_F(TweenShortcuts, TargetDestroyedByItsOwnCallbackStopsTheRest) {
    auto* obj = GameObject::Create("Tile");
    int completes = 0;
    Tweens::Scale(RectTransform::Of(obj), 2.f, 0.5f)
        .SetLoops(3)
        .OnStepComplete([&] { GameObject::Destroy(obj); })
        .OnComplete([&] { ++completes; });
    // One 2 s frame spans all three 0.5 s loops. The first step callback destroys the target, so
    // the remaining loops and OnComplete must be dropped within the same Update.
    Run(2.f, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(TweenManager::Count(), 0);
}

TEST_F(TweenShortcuts, SequenceOutlivesATargetThatDied) {
    auto* a = Make("A");
    auto* b = Make("B");
    int seqCompletes = 0, callbacks = 0;
    Tweens::Sequence()
        .Append(Tweens::Scale(a, 2.f, 0.5f))
        .Append(Tweens::Scale(b, 3.f, 0.5f))
        .AppendCallback([&] { ++callbacks; })
        .OnComplete([&] { ++seqCompletes; });
    Run(0.25f, 1);
    // The first member dies halfway through its 0.5 s. The four frames after that bring the total
    // to 1.25 s, past the sequence's 1 s length, so b, the callback and the completion must each
    // still happen, the last two exactly once.
    GameObject::Destroy(a->GetGameObject());
    Run(0.25f, 4);
    EXPECT_EQ(b->GetLocalScale(), (Vector3{3, 3, 3}));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(seqCompletes, 1);
}

// --- the frame hook

TEST_F(TweenShortcuts, InstalledHookDrivesTweensOncePerFrame) {
    TweenManager::Install();
    TweenManager::Install();  // a second install must not double the speed
    auto* rt = Make("A");
    Tweens::AnchorPos(rt, {60, 0}, 1).SetEase(Ease::Linear);
    // Thirty frames are 0.5 s, half of the way to 60. Driven twice per frame, the tween would
    // already be at 60.
    for (int i = 0; i < 30; ++i) World::Step(1 / 60.f);
    EXPECT_NEAR(rt->GetAnchoredPosition().x, 30, 1e-3);
}

TEST_F(TweenShortcuts, UnscaledTweenIgnoresTimeScale) {
    TweenManager::Install();
    auto* scaled = Make("Scaled");
    auto* unscaled = Make("Unscaled");
    bool done = false;
    int scaledUpdates = 0;
    Tweens::Scale(scaled, 2.f, 0.5f).OnUpdate([&] { ++scaledUpdates; });
    Tweens::Scale(unscaled, 2.f, 0.5f).SetUpdate(true).OnComplete([&] { done = true; });
    Time::SetTimeScale(0);
    // A full second of frames passes, twice the duration, yet only the tween set to ignore the
    // time scale may advance.
    for (int i = 0; i < 60; ++i) World::Step(1 / 60.f);
    EXPECT_TRUE(done);
    EXPECT_EQ(unscaled->GetLocalScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(scaled->GetLocalScale(), Vector3::One());
    EXPECT_LE(scaledUpdates, 1);  // stopped time is not an update
    Time::SetTimeScale(1);
    // With the scale restored, the paused tween needs its whole 0.5 s, which is these 30 frames.
    for (int i = 0; i < 30; ++i) World::Step(1 / 60.f);
    EXPECT_EQ(scaled->GetLocalScale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenShortcuts, TweenStartedInABehavioursUpdateRunsThatFrame) {
    TweenManager::Install();
    struct Starter : Behaviour {
        RectTransform* rt = nullptr;
        void Update() override {
            if (rt) Tweens::AnchorPos(rt, {10, 0}, 0.5f).SetEase(Ease::Linear);
            // Clearing the pointer makes this start one tween only, however often Update runs.
            rt = nullptr;
        }
    };
    auto* rt = Make("A");
    rt->GetGameObject()->AddComponent<Starter>()->rt = rt;
    World::Step(0.25f);
    // Half of the 0.5 s has passed, so x is 5. It would still be 0 if tweens were advanced before
    // the behaviours in a step.
    EXPECT_NEAR(rt->GetAnchoredPosition().x, 5, 1e-4);
}

// --- shapes

struct OscillationCase {
    // A factory rather than a finished tween, because every combination of case and frame split
    // gets a fresh element.
    const char* name;
    std::function<Tween(RectTransform*)> make;
};

TEST_F(TweenShortcuts, PunchesAndShakesComeBackExactly) {
    const OscillationCase cases[] = {
        {"punch scale",
         [](RectTransform* rt) {
             return Tweens::PunchScale(rt, {0.3f, 0.3f, 0}, 0.7f);
         }},
        {"punch position",
         [](RectTransform* rt) {
             return Tweens::PunchPosition(rt, {0, 40, 0}, 0.7f, 6, 0.5f);
         }},
        {"punch rotation",
         [](RectTransform* rt) {
             return Tweens::PunchRotation(rt, {0, 0, 25}, 0.7f);
         }},
        {"shake scale",
         [](RectTransform* rt) {
             return Tweens::ShakeScale(rt, 0.7f, {0.2f, 0.2f, 0});
         }},
        {"shake position",
         [](RectTransform* rt) {
             return Tweens::ShakePosition(rt, 0.7f, {15, 15, 0}, 20);
         }},
        {"shake rotation",
         [](RectTransform* rt) {
             return Tweens::ShakeRotation(rt, 0.7f, {0, 0, 30}, 10, 90, false);
         }},
        {"yoyo shake",
         [](RectTransform* rt) {
             // Two loops of 0.35 s add up to the 0.7 s of the other cases, so the same splits end
             // this one too.
             return Tweens::ShakeScale(rt, 0.35f, {1, 1, 0}).SetLoops(2, LoopType::Yoyo);
         }},
    };
    for (const OscillationCase& c : cases)
        for (const auto& split : tweentest::Splits(0.7f)) {
            SCOPED_TRACE(std::string(c.name) + ", " + split.name);
            TweenManager::Clear();
            World::Reset();
            auto* rt = Make("Tile");
            // Values away from the defaults, so a tween that came back to zero or one instead of
            // its start would be caught.
            rt->SetLocalScale({1.3f, 0.9f, 1});
            rt->SetAnchoredPosition({12.5f, -7.25f});
            rt->SetLocalEulerAngles({0, 0, 33});
            const Vector3 scale = rt->GetLocalScale();
            const Vector2 pos = rt->GetAnchoredPosition();
            const Quaternion rot = rt->GetLocalRotation();
            c.make(rt);
            bool moved = false;
            for (float d : split.deltas) {
                TweenManager::Update(d, d);
                // A case moves only one of the three properties, so a change in any of them
                // counts.
                moved = moved || rt->GetLocalScale() != scale || rt->GetAnchoredPosition() != pos ||
                        !(rt->GetLocalRotation() == rot);
            }
            // A single frame goes straight from start to end, so no movement can be seen there.
            if (split.deltas.size() > 1) {
                EXPECT_TRUE(moved);
            }
            EXPECT_EQ(rt->GetLocalScale(), scale);
            EXPECT_EQ(rt->GetAnchoredPosition(), pos);
            EXPECT_EQ(rt->GetLocalRotation(), rot);
            EXPECT_EQ(TweenManager::Count(), 0);
        }
}

TEST_F(TweenShortcuts, ShakesRepeatWithTheSameSeed) {
    auto run = [&] {
        TweenManager::Clear();
        World::Reset();
        // The seed must be set again before the shake is created, or the second run would continue
        // the first one's random numbers.
        Tweens::SetRandomSeed(42);
        auto* rt = Make("Tile");
        Tweens::ShakePosition(rt, 1, {20, 20, 0});
        std::vector<Vector2> trace;
        // Ten samples cover the first half of the 1 s shake, so the traces are compared while it
        // is moving, not just at rest.
        for (int i = 0; i < 10; ++i) {
            TweenManager::Update(0.05f, 0.05f);
            trace.push_back(rt->GetAnchoredPosition());
        }
        return trace;
    };
    EXPECT_EQ(run(), run());
}

TEST_F(TweenShortcuts, CatmullRomPathPassesThroughItsWaypoints) {
    const std::vector<Vector3> points{{0, 0, 0}, {100, 50, 0}, {150, -40, 0}, {300, 10, 0}};
    TweenPath path(points, PathType::CatmullRom, 20);
    for (size_t i = 0; i < points.size(); ++i)
        ExpectNear(path.Evaluate(path.FractionAt(i)), points[i], 0.05f);
    // It curves: halfway along the first segment is off the straight line.
    Vector3 mid = path.SegmentPoint(0, 0.5f);
    // The first segment goes from (0, 0) to (100, 50), so a straight line would be at y = 25 here.
    EXPECT_GT(std::fabs(mid.y - 25), 1.f);

    // Driven as a tween the element goes through every waypoint and ends on the last one.
    auto* rt = Make("Coin");
    // The first point is left out because the path starts where the element stands, and a new one
    // is at the origin.
    Tweens::Path(rt, {points.begin() + 1, points.end()}, 1, PathType::CatmullRom, 20).SetEase(Ease::Linear);
    std::vector<float> nearest(points.size(), 1e9f);
    // The straight legs alone add up to about 373 units, so at even speed a step is roughly 0.4
    // units, fine enough for the 0.5 limit below.
    for (int i = 0; i < 1000; ++i) {
        TweenManager::Update(0.001f, 0.001f);
        for (size_t k = 0; k < points.size(); ++k)
            nearest[k] = std::min(nearest[k], (rt->GetPosition() - points[k]).Length());
    }
    // Point 0 is skipped since the element starts there.
    for (size_t k = 1; k < points.size(); ++k) EXPECT_LT(nearest[k], 0.5f) << "waypoint " << k;
    EXPECT_EQ(rt->GetPosition(), points.back());
}

}  // namespace
