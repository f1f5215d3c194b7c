/*
 * Launches icon flights on a 1080 by 1920 canvas and checks where they go, when they end and what
 * they set off. The fixture builds the canvas, the audio manager, the manager under test and one
 * coin counter. A test then starts a flight, advances time with Run or World::Step, and reads the
 * icon's position, the callback count, the counter's scale or the log of played sounds. A launch
 * returns before its flight ends, so a landing can be checked after time has been advanced, not
 * straight after the call.
 */
#include "game/economy/CurrencyAnimationManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/services/AudioManager.h"
#include "game/services/ServicesTestFixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector3;

// Builds the icon for a flight, called by the manager through flyIconTemplate. FlyingIcons
// searches for this object name, so the two must change together. The icon_coin sprite is what
// remains when a flight supplies no picture of its own.
GameObject* MakeIcon(GameObject* parent) {
    auto* obj = GameObject::Create("FlyIcon", parent);
    engine::RectTransform::Of(obj)->Place({0.5f, 0.5f}, {96, 96});
    obj->AddComponent<engine::Image>()->SetSprite("icon_coin");
    return obj;
}

class CurrencyAnimationManagerTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        engine::Canvas::SetScreenSize(1080, 1920);
        engine::World::BuildScope scope;
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        RectTransform::Of(canvas)->Stretch();
        auto* audio = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
        audio->musicPlayOnAwake = false;
        audio->audioEntries = {{GameAudioType::PowerUp, engine::Audio::LoadClip("powerup", Wav("powerup"))}};
        manager = GameObject::Create("CurrencyAnimationManager")->AddComponent<CurrencyAnimationManager>();
        manager->flyIconTemplate = &MakeIcon;
        manager->canvasTransform = RectTransform::Of(canvas);
        coinCounter = MakeCounter("Coins", {900, 1800});
        // Coin is the one type that gets a counter here; the tests below rely on the other types
        // having none.
        manager->SetCounter(CurrencyType::Coin, coinCounter);
    }

    RectTransform* MakeCounter(const std::string& name, engine::Vector2 at) {
        auto* rt = RectTransform::Of(GameObject::Create(name, canvas));
        rt->Place({0, 0}, {200, 80}, at);
        return rt;
    }
    // Looks at direct children of the canvas and drops those already marked destroyed, which may
    // still be attached. The raw pointers suit checks made before time moves on; tests that step
    // the world keep a Ref, which turns null when the icon goes.
    std::vector<GameObject*> FlyingIcons() const {
        std::vector<GameObject*> out;
        for (const auto& c : canvas->Children())
            if (c->GetName() == "FlyIcon" && !c->IsDestroyed()) out.push_back(c.get());
        return out;
    }
    // Counts over the whole log, so a result is the total since the log began, not since the last
    // call. The comparison adds 0 or 1 per entry.
    static int PowerUpSounds() {
        int n = 0;
        for (const auto& p : engine::Audio::PlayedLog()) n += p.clip == "powerup";
        return n;
    }

    GameObject* canvas = nullptr;
    CurrencyAnimationManager* manager = nullptr;
    RectTransform* coinCounter = nullptr;
};

// The two runs bracket the landing: nothing has happened at 0.75 seconds, and by 0.85 the
// callback, the sound and the pulse have all started. The last full second would expose a second
// callback and gives the pulse time to settle back to scale one.
TEST_F(CurrencyAnimationManagerTest, LandsOnTheCounterOnceWithAPulseAndTheSound) {
    int landed = 0;
    const engine::Sprite* star = engine::Sprite::Get("icon_star");
    manager->FlyToUI(CurrencyType::Coin, {200, 400, 0}, star, [&] { ++landed; });
    auto icons = FlyingIcons();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0]->GetComponent<engine::Image>()->GetSprite(), star);
    EXPECT_EQ(RectTransform::Of(icons[0])->GetPosition(), (Vector3{200, 400, 0}));

    Run(0.75);
    EXPECT_EQ(landed, 0);
    EXPECT_EQ(PowerUpSounds(), 0);
    Run(0.1);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(PowerUpSounds(), 1);
    EXPECT_GT(coinCounter->GetLocalScale().x, 1.f) << "the counter beats";
    Run(0.1);
    EXPECT_TRUE(FlyingIcons().empty()) << "the icon goes after landing";
    Run(1);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(coinCounter->GetLocalScale(), Vector3::One());
}

// Height is measured straight up from the midpoint, not at right angles to the flight. From (100,
// 300) to (900, 1800) the midpoint is (500, 1050), so the path must cross x 500 near y 1100. The
// other cases reverse that flight, make it level and make it almost vertical.
TEST_F(CurrencyAnimationManagerTest, ArcPassesStraightAboveTheMidpointWhateverTheDirection) {
    struct Case {
        Vector3 from, to;
    };
    const Case cases[] = {
        {{100, 300, 0}, {900, 1800, 0}},
        {{900, 1800, 0}, {100, 300, 0}},
        {{800, 900, 0}, {150, 900, 0}},
        {{540, 200, 0}, {560, 1700, 0}},
    };
    // Equal bounds take the randomness out, so the expected height is exactly 50.
    manager->minCurveHeight = manager->maxCurveHeight = 50;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from.x) + "," + std::to_string(c.from.y));
        coinCounter->SetPosition(c.to);
        engine::Ref<RectTransform> icon;
        Vector3 landedAt;
        // The callback captures icon by reference because the Ref is filled in after FlyToUI
        // returns. It also requires the icon to be still alive when the callback runs.
        manager->FlyToUI(CurrencyType::Coin, c.from, nullptr, [&] { landedAt = icon->GetPosition(); });
        icon = RectTransform::Of(FlyingIcons().at(0));
        const Vector3 mid = (c.from + c.to) * 0.5f;
        // Where the path crosses the midpoint's x, its height above the midpoint.
        float crossing = NAN;
        Vector3 last = icon->GetPosition();
        for (int i = 0; i < 1200; ++i) {
            engine::World::Step(1.f / 1200);
            if (!icon) break;
            const Vector3 p = icon->GetPosition();
            // The product is zero or negative once two samples lie on either side of the
            // midpoint's x, or on it. Requiring x to have moved keeps the division below valid,
            // and isnan keeps the first crossing. Samples at x 499 and 501 around 500 give f =
            // 0.5. With no crossing the value stays NaN and the check after the loop fails.
            if ((last.x - mid.x) * (p.x - mid.x) <= 0 && p.x != last.x && std::isnan(crossing)) {
                const float f = (mid.x - last.x) / (p.x - last.x);
                crossing = last.y + (p.y - last.y) * f;
            }
            last = p;
        }
        EXPECT_NEAR(crossing - mid.y, 50, 1.5f);
        EXPECT_NEAR(landedAt.x, c.to.x, 1e-3f);
        EXPECT_NEAR(landedAt.y, c.to.y, 1e-3f);
        // Lets the icon disappear and the pulse end, so that at(0) in the next case finds the new
        // icon.
        Run(1);
    }
}

TEST_F(CurrencyAnimationManagerTest, ArcHeightIsDrawnFromTheRangeByTheGlobalGenerator) {
    // Level flights: the highest point is the raised midpoint.
    std::vector<float> heights;
    // Seed 1 comes first and last, so the first and last heights must agree although other flights
    // ran between them.
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 1u}) {
        engine::Random::InitState(seed);
        coinCounter->SetPosition({900, 900, 0});
        manager->FlyToUI(CurrencyType::Coin, {100, 900, 0}, nullptr, {});
        engine::Ref<RectTransform> icon(RectTransform::Of(FlyingIcons().at(0)));
        float top = -1e9f;
        // One simulated second outlasts the flight, and the loop stops early once the icon is
        // gone. Sampling can miss the exact peak, hence the half unit of slack on the bounds
        // below.
        for (int i = 0; i < 100 && icon; ++i) {
            top = std::max(top, icon->GetPosition().y);
            engine::World::Step(1.f / 100);
        }
        heights.push_back(top - 900);
        Run(0.5);
    }
    for (float h : heights) {
        EXPECT_GE(h, 20 - 0.5f);
        EXPECT_LE(h, 80 + 0.5f);
    }
    EXPECT_NEAR(heights.front(), heights.back(), 1e-3f) << "the same seed, the same arc";
    // Adding two differences means that one pair of seeds giving nearly equal heights does not
    // fail the test.
    EXPECT_GT(std::abs(heights[0] - heights[1]) + std::abs(heights[1] - heights[2]), 1.f);
}

// The second flight starts 0.2 seconds after the first, so at 0.9 seconds one has landed and the
// other is 0.7 seconds old. A second pulse that took the enlarged scale as its resting scale would
// leave the counter too big for good.
TEST_F(CurrencyAnimationManagerTest, TwoQuickLandingsLeaveTheCounterAtItsStartingScale) {
    int landed = 0;
    manager->FlyToUI(CurrencyType::Coin, {100, 100, 0}, nullptr, [&] { ++landed; });
    Run(0.2);
    manager->FlyToUI(CurrencyType::Coin, {100, 100, 0}, nullptr, [&] { ++landed; });
    EXPECT_EQ(FlyingIcons().size(), 2u);
    Run(0.7);
    ASSERT_EQ(landed, 1);
    EXPECT_GT(coinCounter->GetLocalScale().x, 1.f);
    Run(0.2);
    EXPECT_EQ(landed, 2);
    Run(1);
    EXPECT_NEAR(coinCounter->GetLocalScale().x, 1.f, 1e-5f);
    EXPECT_EQ(PowerUpSounds(), 2);
}

// The reward depends on the flight finishing, not on the counter surviving: the target is
// destroyed right after the launch and the callback must still run once.
TEST_F(CurrencyAnimationManagerTest, ACounterGoneBeforeTheLandingStillGetsItsReward) {
    int landed = 0;
    manager->FlyToUI(CurrencyType::Coin, {100, 100, 0}, nullptr, [&] { ++landed; });
    GameObject::Destroy(coinCounter->GetGameObject());
    Run(1);
    EXPECT_EQ(landed, 1);
}

// Skip has no counter, HintWord has no game icon, and 7 lies outside the enum. These requests are
// dropped without a callback or a warning, and registering something under an unknown type is
// ignored too.
TEST_F(CurrencyAnimationManagerTest, NoCounterOrAnUnknownTypeFliesNothing) {
    int landed = 0;
    const CurrencyType unknown = static_cast<CurrencyType>(7);
    manager->FlyToUI(CurrencyType::Skip, {100, 100, 0}, nullptr, [&] { ++landed; });
    manager->FlyToUI(unknown, {100, 100, 0}, nullptr, [&] { ++landed; });
    manager->FlyToCenter(CurrencyType::HintWord, [&] { ++landed; });
    manager->FlyToCenter(unknown, [&] { ++landed; });
    manager->SetCounter(unknown, coinCounter);
    manager->SetGameIcon(unknown, canvas);
    EXPECT_EQ(manager->CounterOf(unknown), nullptr);
    EXPECT_TRUE(FlyingIcons().empty());
    Run(1);
    EXPECT_EQ(landed, 0);
    EXPECT_TRUE(warnings.empty()) << "skipped silently";
}

TEST_F(CurrencyAnimationManagerTest, MissingTemplateOrCanvasWarnsAndNeverCallsBack) {
    int landed = 0;
    manager->flyIconTemplate = nullptr;
    manager->FlyToUI(CurrencyType::Coin, {100, 100, 0}, nullptr, [&] { ++landed; });
    EXPECT_EQ(warnings.size(), 1u);
    manager->flyIconTemplate = &MakeIcon;
    manager->canvasTransform = nullptr;
    // Skip needs an icon here, otherwise FlyToCenter would drop the request silently before the
    // missing canvas mattered.
    manager->SetGameIcon(CurrencyType::Skip, coinCounter->GetGameObject());
    manager->FlyToCenter(CurrencyType::Skip, [&] { ++landed; });
    ASSERT_EQ(warnings.size(), 2u);
    // rfind with position 0 can match at the start alone, so this is a prefix test.
    for (const auto& w : warnings) EXPECT_EQ(w.rfind("CurrencyAnimationManager", 0), 0u) << w;
    Run(1);
    EXPECT_EQ(landed, 0);
    EXPECT_TRUE(FlyingIcons().empty());
}

TEST_F(CurrencyAnimationManagerTest, FlyToCenterUsesTheGamePageIconAndEndsAtTheCanvasCentre) {
    auto* button = MakeCounter("SkipButton", {100, 500});
    const engine::Sprite* skip = engine::Sprite::Get("icon_skip");
    auto* image = GameObject::Create("Icon", button->GetGameObject())->AddComponent<engine::Image>();
    image->SetSprite(skip);
    manager->SetGameIcon(CurrencyType::Skip, image->GetGameObject());
    auto* plain = MakeCounter("HintButton", {900, 500});  // no image: the template's own picture
    manager->SetGameIcon(CurrencyType::HintWord, plain->GetGameObject());

    int arrived = 0;
    // Filled in after the launch, as the callback needs the icon's position on arrival and the
    // icon exists only once FlyToCenter has run.
    engine::Ref<RectTransform> flying;
    Vector3 arrivedAt;
    manager->FlyToCenter(CurrencyType::Skip, [&] {
        ++arrived;
        arrivedAt = flying->GetPosition();
    });
    manager->FlyToCenter(CurrencyType::HintWord, {});
    auto icons = FlyingIcons();
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0]->GetComponent<engine::Image>()->GetSprite(), skip);
    EXPECT_EQ(icons[1]->GetComponent<engine::Image>()->GetSprite(), engine::Sprite::Get("icon_coin"));
    EXPECT_EQ(RectTransform::Of(icons[0])->GetPosition(), image->GetRectTransform()->GetPosition());

    const Vector3 centre = RectTransform::Of(canvas)->GetPosition();
    flying = RectTransform::Of(icons[0]);
    Vector3 at;
    // 36 steps of 1/60 make 0.6 seconds, by which time the icon must have arrived. Once it is
    // gone, at keeps its last position and the line check goes on with that.
    for (int i = 0; i < 36; ++i) {
        engine::World::Step(1.f / 60);
        if (flying) at = flying->GetPosition();
        // A straight line from the start to the centre.
        const Vector3 start = image->GetRectTransform()->GetPosition();
        // The cross product is zero when the icon lies on the line through start and centre.
        // Divided by the length of that line it is the sideways distance, so a limit of 1 allows a
        // tiny fraction of a unit over a long flight.
        const float cross = (at.x - start.x) * (centre.y - start.y) - (at.y - start.y) * (centre.x - start.x);
        EXPECT_NEAR(cross, 0, 1.f);
    }
    EXPECT_EQ(arrived, 1);
    EXPECT_NEAR(arrivedAt.x, centre.x, 1e-3f);
    EXPECT_NEAR(arrivedAt.y, centre.y, 1e-3f);
    EXPECT_EQ(PowerUpSounds(), 0) << "no landing sound at the centre";
    Run(0.1);
    EXPECT_TRUE(FlyingIcons().empty());
}

// Instance must keep pointing at the fixture's manager, which holds the registered counter; a
// later copy may not take its place.
TEST_F(CurrencyAnimationManagerTest, ASecondCopyDestroysItself) {
    engine::World::BuildScope scope;
    auto* second = GameObject::Create("Second")->AddComponent<CurrencyAnimationManager>();
    (void)second;
    EXPECT_EQ(CurrencyAnimationManager::Instance.Get(), manager);
}

}  // namespace
}  // namespace game
