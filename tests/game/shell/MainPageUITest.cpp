// The main page's level label when the round flow comes after the page: it follows the score
// from the moment the flow is claimed, and costs no frames while there is none.
#include "game/shell/MainPageUI.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/economy/GameStats.h"
#include "game/economy/GameStatsManager.h"
#include "game/economy/RoundOutcomes.h"
#include "game/round/GameManager.h"
#include "game/round/RoundTestSupport.h"

namespace game {
namespace {

using testing::Frames;

class MainPageUITest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::FreshWorld();
        // What the scene tells the statistics, which cannot name the round flow.
        sourceHook =
            RoundOutcomes::Source.Bind([]() -> RoundOutcomes* { return GameManager::Instance.Get(); });
    }
    void TearDown() override {
        engine::World::Reset();
        sourceHook.Reset();
    }
    engine::Subscription sourceHook;

    MainPageUI* MakePage() {
        engine::World::BuildScope scope;
        engine::GameObject* page = engine::GameObject::Create("Main");
        auto* ui = page->AddComponent<MainPageUI>();
        level = engine::GameObject::Create("Level", page)->AddComponent<engine::Text>();
        ui->playerLevelText = level.Get();
        return ui;
    }
    // As the main scene builds them: the flow first, its statistics after it, woken together.
    GameStatsManager* MakeRoundFlow() {
        engine::World::BuildScope scope;
        auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        auto* stats = engine::GameObject::Create("GameStatsManager")->AddComponent<GameStatsManager>();
        manager->statsManager = stats;
        return stats;
    }
    std::string Level() const { return level ? level->GetText() : "<none>"; }

    testing::TempDir dir;
    testing::PrefsFile prefs{dir.path / "prefs.db"};
    engine::Ref<engine::Text> level;
};

TEST_F(MainPageUITest, APageMadeBeforeTheRoundFlowWaitsWithoutFramesAndFollowsItOnceClaimed) {
    MakePage();
    Frames(3);
    EXPECT_EQ(Level(), "0");
    // Waiting for the flow is not a reason to run frames: only the badge's clock poll wakes it.
    EXPECT_GE(engine::World::NextWorkIn(), MainPageUI::BadgePollSeconds);

    GameStats stored;
    stored.played = 5;
    stored.win = 4;
    engine::Preferences::Global().SetString(GameStatsManager::STATS_KEY, stored.ToJson());
    GameStatsManager* stats = MakeRoundFlow();
    Frames(1);
    EXPECT_EQ(Level(), "4") << "the stored level once the statistics have loaded";

    stats->HandleGameWon(2);
    EXPECT_EQ(Level(), "5") << "the page did not subscribe to the score of the claimed flow";
    Frames(2);
    EXPECT_GE(engine::World::NextWorkIn(), MainPageUI::BadgePollSeconds);
}

TEST_F(MainPageUITest, APageGoneBeforeTheFlowLeavesNoHandlerBehind) {
    MainPageUI* ui = MakePage();
    Frames(1);
    engine::GameObject::Destroy(ui->GetGameObject());
    Frames(1);
    GameStatsManager* stats = MakeRoundFlow();
    Frames(1);
    EXPECT_EQ(stats->OnScoreUpdated.Count(), 0u);
    EXPECT_TRUE(GameManager::OnInstanceClaimed.Empty());
}

}  // namespace
}  // namespace game
