/*
 * Steps the real frame loop and checks how a spinning object's z angle moves with time. Make
 * builds the object and keeps its rect in rt, Run from the base fixture advances frames, and Z
 * reads the angle back. The tests cover direction, start angle and loop boundaries, a stopped
 * clock, and the end of the tween when its object is destroyed.
 */
#include "game/services/ContinuousRotation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ServicesTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

class ContinuousRotationTest : public shelltest::ShellTest {
protected:
    void TearDown() override {
        // The time scale is global and one test leaves it at 0, so it goes back to 1 here.
        engine::Time::SetTimeScale(1);
        ShellTest::TearDown();
    }
    ContinuousRotation* Make(float duration, bool clockwise, float startZ = 0) {
        // The component wakes when this scope closes, so duration, clockwise and the start angle
        // are set by then.
        engine::World::BuildScope scope;
        auto* obj = engine::GameObject::Create("Rays");
        rt = engine::RectTransform::Of(obj);
        rt->SetLocalEulerAngles({0, 0, startZ});
        auto* spin = obj->AddComponent<ContinuousRotation>();
        spin->duration = duration;
        spin->clockwise = clockwise;
        return spin;
    }
    // z in (-180, 180], so 270 and -90 compare equal.
    float Z() const {
        // fmod keeps the sign, so -450 becomes -90 and needs no shift, while 270 is shifted to
        // -90.
        float z = std::fmod(rt->GetLocalEulerAngles().z, 360.f);
        if (z > 180) z -= 360;
        if (z <= -180) z += 360;
        return z;
    }
    engine::RectTransform* rt = nullptr;
};

TEST_F(ContinuousRotationTest, TurnsFromItsOwnAngleAndKeepsGoingAcrossLoops) {
    struct Case {
        bool clockwise;
        float startZ, seconds, expectedZ;
    };
    // 4 s per turn: 90 degrees a second; loops carry on from where the last one ended.
    const Case cases[] = {
        {true, 0, 1, -90}, {false, 0, 1, 90}, {true, 30, 2, -150}, {true, 0, 5, -90}, {false, 10, 9.5, 145},
    };
    // In the last case 9.5 s at 90 degrees a second is 855; from 10 that makes 865, and two full
    // turns less is 145.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.clockwise) + " from " + std::to_string(c.startZ) + " for " +
                     std::to_string(c.seconds));
        engine::World::Reset();
        engine::TweenManager::Clear();
        Make(4, c.clockwise, c.startZ);
        Run(c.seconds);
        EXPECT_NEAR(Z(), c.expectedZ, 0.05f);
    }
}

TEST_F(ContinuousRotationTest, StandsStillWhileGameTimeIsStopped) {
    Make(5, true);
    Run(1);
    const float z = Z();
    engine::Time::SetTimeScale(0);
    Run(1);
    EXPECT_NEAR(Z(), z, 1e-4f);
}

TEST_F(ContinuousRotationTest, DestroyingTheObjectEndsItsTween) {
    ContinuousRotation* spin = Make(5, true);
    Run(0.5);
    ASSERT_EQ(engine::TweenManager::Count(rt), 1);
    engine::GameObject::Destroy(spin->GetGameObject());
    Run(0.1);
    // Counts every tween, so the rect that went with the object is not touched.
    EXPECT_EQ(engine::TweenManager::Count(), 0);
}

}  // namespace
}  // namespace game
