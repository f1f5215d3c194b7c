// The real loading scene: its title and progress, and a start-up that fails part-way shows a
// message and a retry that gets the game going, never a screen that stays frozen.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/ConfigManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/round/RoundTestSupport.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LoadingScreen.h"
#include "game/shell/LoadingManager.h"

namespace game {
namespace {

// Runs the loading scene frame by frame, once undisturbed and once with a service destroyed before
// the start-up sequence can use it. SetUp only loads scene 0; the tests drive the sequence with
// Frames and recognise success by the scene index becoming 1. Labels and the error panel are read
// by path, and the retry is pressed through queued pointer input, as a player would.
class LoadingScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The preferences file is opened before the scene loads, so the managers built there find
        // it, and TearDown releases it only after the world is reset.
        prefs = std::make_unique<testing::PrefsFile>(dir.path / "prefs.db");
        engine::Audio::Init(true);
        testing::FreshWorld();
        engine::Canvas::SetScreenSize(540, 960);
        GameScenes::Register();
        engine::World::LoadScene(0);
    }
    void TearDown() override {
        engine::World::Reset();
        engine::Audio::Shutdown();
        prefs.reset();
    }
    // The marker makes an absent object fail a text comparison visibly instead of matching an
    // empty label.
    std::string Text(const char* path) {
        engine::GameObject* obj = engine::World::FindByPath(path);
        return obj ? obj->GetComponent<engine::Text>()->GetText() : "<missing>";
    }
    bool On(const char* path) {
        engine::GameObject* obj = engine::World::FindByPath(path);
        return obj && obj->IsActiveInHierarchy();
    }
    // The press lands at the midpoint of opposite corners, converted to screen coordinates. Down
    // and up are queued together, so a single frame handles the whole click.
    void Click(const char* path) {
        engine::GameObject* obj = engine::World::FindByPath(path);
        ASSERT_NE(obj, nullptr) << path;
        engine::EventSystem::UpdateLayout();
        engine::Vector2 c[4];
        engine::RectTransform::Of(obj)->GetWorldCorners(c);
        const auto screen = engine::Canvas::CanvasToScreen({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
        engine::Input::QueuePointer({engine::Input::PointerEvent::Kind::Down, screen});
        engine::Input::QueuePointer({engine::Input::PointerEvent::Kind::Up, screen});
        testing::Frames(1);
    }
    LoadingManager* Loading() { return engine::World::FindObjectOfType<LoadingManager>(); }

    testing::TempDir dir;
    std::unique_ptr<testing::PrefsFile> prefs;
};

TEST_F(LoadingScene, ShowsTheTitleAndReachesTheMainScene) {
    EXPECT_EQ(Text("Loading/Title"), LoadingScreen::Title);
    EXPECT_FALSE(On("Loading/Error"));
    for (int i = 0; i < 10 && engine::World::CurrentSceneIndex() != 1; ++i) testing::Frames(1);
    EXPECT_EQ(engine::World::CurrentSceneIndex(), 1);
    EXPECT_NE(engine::World::FindByPath("Main/Pages/Game"), nullptr);
}

// A service missing from the loading scene throws inside the sequence, at either step.
TEST_F(LoadingScene, AFailedStartUpShowsAMessageAndARetryThatRecovers) {
    struct Case {
        const char* name;
        // A function rather than a pointer, because each case rebuilds the world and the service
        // must be looked up in the new one.
        std::function<engine::GameObject*()> service;
        float progressAtLeast;
        const char* status;
    };
    // Losing the configuration stops the first step, so progress may still be 0. Losing the
    // balances stops the second, by which time progress must have reached ConfigDone.
    const Case cases[] = {
        {"configuration", [] { return ConfigManager::Instance->GetGameObject(); }, 0,
         LoadingManager::ConfigStatus},
        {"balances", [] { return CurrencyManager::Instance->GetGameObject(); }, LoadingManager::ConfigDone,
         LoadingManager::BalancesStatus},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case ended in the main scene after its retry, so each one starts again from
        // a new loading scene.
        testing::FreshWorld();
        GameScenes::Register();
        engine::World::LoadScene(0);
        // A new capture per case keeps the expected count at one error each.
        testing::LogCapture log;
        // Gone before the sequence's first step: what a broken loading scene would look like.
        engine::GameObject::Destroy(c.service());
        // As many frames as the undisturbed launch is allowed, so staying on scene 0 means the
        // sequence stopped and is not merely slow.
        testing::Frames(10);
        ASSERT_EQ(engine::World::CurrentSceneIndex(), 0) << "the main scene must not load half-ready";
        ASSERT_TRUE(Loading());
        EXPECT_TRUE(Loading()->HasFailed());
        EXPECT_GE(Loading()->Progress(), c.progressAtLeast);
        EXPECT_EQ(Text("Loading/Label"), c.status) << "the step it stopped at";
        EXPECT_TRUE(On("Loading/Error"));
        EXPECT_EQ(Text("Loading/Error/Text"), LoadingManager::FailedMessage);
        EXPECT_EQ(log.Count(engine::Log::Level::Error), 1);

        Click("Loading/Error/Retry");
        // The retry gets the same ten-frame limit as a normal start.
        for (int i = 0; i < 10 && engine::World::CurrentSceneIndex() != 1; ++i) testing::Frames(1);
        EXPECT_EQ(engine::World::CurrentSceneIndex(), 1) << "the retry rebuilt the missing service";
        EXPECT_TRUE(CurrencyManager::Instance && ConfigManager::Instance);
    }
}

}  // namespace
}  // namespace game
