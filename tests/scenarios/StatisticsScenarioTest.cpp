// The statistics in the real main scene: what a finished round stores and in how many commits,
// the level that follows it, a relaunch, a reloaded scene, and the popup the game page opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/prefs/Preferences.h"
#include "engine/ui/RtlText.h"
#include "game/economy/GameStatsManager.h"
#include "game/economy/WinLevelManager.h"
#include "game/round/GameStatsUI.h"
#include "game/services/RtlTextHelper.h"
#include "game/ui/DistributionChart.h"
#include "game/ui/Theme.h"
#include "scenarios/GamePageFixture.h"

namespace game {
namespace {

using testing::Frames;

class StatisticsScene : public testing::GamePageScene {
protected:
    static constexpr const char* kPopup = "Main/Popups/Stats";

    GameStatsManager* Stats() { return game->statsManager.Get(); }
    // What the next launch would read, through a second connection.
    GameStats OnDisk() {
        engine::Preferences other;
        EXPECT_TRUE(other.Open(dir.path / "prefs.db"));
        return GameStats::FromJson(other.GetString(GameStatsManager::STATS_KEY));
    }
    void WinOnRow(int row) {
        for (const auto& w : WrongWords(static_cast<size_t>(row))) Guess(w);
        Guess(Answer());
        ASSERT_TRUE(game->IsGameOver());
    }
    static GameStats Record(int played, int win, int score, int high, int streak, int maxStreak,
                            std::array<int32_t, 6> distribution) {
        GameStats s;
        s.played = played;
        s.win = win;
        s.currentScore = score;
        s.highScore = high;
        s.currentStreak = streak;
        s.maxStreak = maxStreak;
        s.guessDistribution = distribution;
        return s;
    }
    std::string PopupValue(const char* cell) {
        engine::GameObject* obj = Find(std::string(kPopup) + "/Panel/" + cell + "/Value");
        return obj ? obj->GetComponent<engine::RtlText>()->GetText() : "";
    }
};

TEST_F(StatisticsScene, TheSceneWiresTheStatisticsToTheRoundFlow) {
    ASSERT_NE(Stats(), nullptr);
    EXPECT_TRUE(Stats()->IsSubscribed());
    ASSERT_TRUE(WinLevelManager::Instance);
    EXPECT_EQ(WinLevelManager::Instance->Level(), 0);
    EXPECT_EQ(Find(kPopup)->IsActiveSelf(), false);
}

TEST_F(StatisticsScene, AWinOnTheThirdRowCountsFourPointsInTheRoundsOwnCommit) {
    int levelChanged = 0;
    auto hook = WinLevelManager::Instance->OnLevelChanged.Subscribe([&] { ++levelChanged; });
    const int index = round->wordLoader->answerIndex;
    for (const auto& w : WrongWords(2)) Guess(w);
    const long long commits = (*prefs)->CommitCount();
    Guess(Answer());
    EXPECT_EQ((*prefs)->CommitCount() - commits, 1) << "the win and its statistics are one commit";
    EXPECT_EQ(wonOnRow, 2);
    const GameStats expected = Record(1, 1, 4, 4, 1, 1, {0, 0, 1, 0, 0, 0});
    EXPECT_EQ(Stats()->GetStats(), expected);
    EXPECT_EQ(OnDisk(), expected);
    engine::Preferences other;
    ASSERT_TRUE(other.Open(dir.path / "prefs.db"));
    EXPECT_EQ(other.GetInt(WordLoader::ANSWER_INDEX_KEY), index + 1);
    EXPECT_EQ(levelChanged, 1);
    EXPECT_EQ(WinLevelManager::Instance->Level(), 1);
}

TEST_F(StatisticsScene, AConfirmedLossResetsTheScoreButRunningOutOfGuessesCountsNothing) {
    WinOnRow(0);
    round->StartNewRound();
    for (const auto& w : WrongWords(6)) Guess(w);
    ASSERT_EQ(outOfGuesses, 1);
    EXPECT_EQ(OnDisk().played, 1) << "a retry is still on offer: the round is not over";
    const long long commits = (*prefs)->CommitCount();
    game->ConfirmLoss();
    EXPECT_EQ((*prefs)->CommitCount() - commits, 1);
    const GameStats expected = Record(2, 1, 0, 6, 0, 1, {1, 0, 0, 0, 0, 0});
    EXPECT_EQ(Stats()->GetStats(), expected);
    EXPECT_EQ(OnDisk(), expected);
}

TEST_F(StatisticsScene, ARevivedRoundIsCountedOnceWhenItFinallyEnds) {
    for (const auto& w : WrongWords(6)) Guess(w);
    ASSERT_EQ(outOfGuesses, 1);
    game->RevivePlayer();
    WinOnRow(1);
    EXPECT_EQ(Stats()->GetStats(), Record(1, 1, 5, 5, 1, 1, {0, 1, 0, 0, 0, 0}));
}

TEST_F(StatisticsScene, ARelaunchKeepsTheStatisticsAndTheLevel) {
    WinOnRow(1);
    round->StartNewRound();
    WinOnRow(3);
    const GameStats before = Stats()->GetStats();
    ASSERT_EQ(before.currentScore, 5 + 3);
    Relaunch();
    EXPECT_EQ(Stats()->GetStats(), before);
    EXPECT_EQ(WinLevelManager::Instance->Level(), 2);
    WinOnRow(0);
    EXPECT_EQ(Stats()->GetStats().currentScore, 5 + 3 + 6);
}

// The round flow outlives the scene; the old scene's statistics must stop listening and the
// new ones start, or a win would be counted twice (or not at all).
TEST_F(StatisticsScene, AReloadedSceneCountsEachRoundOnce) {
    engine::World::LoadScene(1);
    Frames(3);
    ASSERT_EQ(GameManager::Instance.Get(), game);
    ASSERT_NE(Stats(), nullptr);
    round = RoundController::Instance.Get();
    // The reloaded scene opens on the main page: its start button starts the round.
    PressStart();
    Frames(1);
    WinOnRow(0);
    EXPECT_EQ(Stats()->GetStats().played, 1);
    EXPECT_EQ(OnDisk().played, 1);
    EXPECT_EQ(WinLevelManager::Instance->Level(), 1);
}

TEST_F(StatisticsScene, AManagerSwitchedOffAndOnCountsTheNextRoundOnce) {
    Stats()->SetEnabled(false);
    EXPECT_FALSE(Stats()->IsSubscribed());
    Stats()->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(Stats()->IsSubscribed());
    WinOnRow(0);
    EXPECT_EQ(Stats()->GetStats().played, 1);
}

TEST_F(StatisticsScene, TheGamePageButtonOpensThePopupWithTheFiguresOfThatMoment) {
    WinOnRow(2);
    round->StartNewRound();
    for (const auto& w : WrongWords(6)) Guess(w);
    game->ConfirmLoss();
    round->StartNewRound();
    Frames(120);  // the round's messages fade
    Click(std::string(kGame) + "/StatsButton");
    Frames(30);
    ASSERT_TRUE(Find(kPopup)->IsActiveInHierarchy());
    EXPECT_EQ(PopupValue("Rounds/Played"), RtlTextHelper::Ltr("2"));
    EXPECT_EQ(PopupValue("Rounds/Won"), RtlTextHelper::Ltr("1"));
    EXPECT_EQ(PopupValue("Rounds/WinPercent"), RtlTextHelper::Ltr("50%"));
    EXPECT_EQ(PopupValue("Streaks/Streak"), RtlTextHelper::Ltr("0"));
    EXPECT_EQ(PopupValue("Streaks/MaxStreak"), RtlTextHelper::Ltr("1"));
    // A round ending while it is open leaves the figures as they were (the backdrop takes the
    // presses, so the win comes straight through the round flow).
    for (char16_t c : Answer()) game->AddLetter(c);
    game->SubmitWord();
    ASSERT_EQ(Stats()->GetStats().played, 3);
    EXPECT_EQ(PopupValue("Rounds/Played"), RtlTextHelper::Ltr("2"));
    Click(std::string(kPopup) + "/Panel/CloseButton");
    Frames(30);
    EXPECT_FALSE(Find(kPopup)->IsActiveSelf());
}

TEST_F(StatisticsScene, AFreshPlayersPopupShowsZeros) {
    Frames(120);
    Click(std::string(kGame) + "/StatsButton");
    Frames(30);
    EXPECT_EQ(PopupValue("Rounds/Played"), RtlTextHelper::Ltr("0"));
    EXPECT_EQ(PopupValue("Rounds/WinPercent"), RtlTextHelper::Ltr("0%"));
    EXPECT_EQ(PopupValue("Streaks/MaxStreak"), RtlTextHelper::Ltr("0"));
}

// A table of rounds, each won on its row or lost (-1); after each the popup's chart shows the
// stored distribution, its longest bar the largest count, and marks the round just won only.
TEST_F(StatisticsScene, TheChartFollowsTheStoredDistributionRoundByRound) {
    const int rounds[] = {2, 0, 2, -1, 5, 2, 3, -1};
    const std::string chart = std::string(kPopup) + "/Panel/Distribution";
    for (size_t n = 0; n < std::size(rounds); ++n) {
        const int row = rounds[n];
        if (row >= 0) {
            WinOnRow(row);
        } else {
            for (const auto& w : WrongWords(6)) Guess(w);
            game->ConfirmLoss();
        }
        round->StartNewRound();
        Frames(240);  // the score show and the round's messages are over
        Click(std::string(kGame) + "/StatsButton");
        Frames(30);
        const GameStats stored = OnDisk();
        // How far the bars may reach: the chart less its guess numbers.
        const float track = engine::RectTransform::Of(Find(chart))->GetSize().x -
                            DistributionChart::GuessWidth - Theme::SpaceS;
        int largest = 0;
        for (int c : stored.guessDistribution) largest = std::max(largest, c);
        float longest = 0;
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* bar = Find(chart + "/Bar" + std::to_string(i + 1));
            ASSERT_NE(bar, nullptr);
            const std::string at = "round " + std::to_string(n) + ", bar " + std::to_string(i + 1);
            EXPECT_EQ(bar->Find("Value")->GetComponent<engine::RtlText>()->GetText(),
                      RtlTextHelper::Ltr(std::to_string(stored.guessDistribution[i])))
                << at;
            const float width = engine::RectTransform::Of(bar)->GetSize().x;
            if (stored.guessDistribution[i] == largest) longest = std::max(longest, width);
            const float share = static_cast<float>(stored.guessDistribution[i]) / static_cast<float>(largest);
            EXPECT_NEAR(width,
                        DistributionChart::MinBarWidth + (track - DistributionChart::MinBarWidth) * share,
                        0.5f)
                << at;
            const bool marked = i == row;
            EXPECT_EQ(bar->GetComponent<engine::Image>()->GetColor() == Theme::ChartBar.tint, !marked) << at;
        }
        EXPECT_NEAR(longest, track, 0.5f) << "round " << n << ": the largest count spans the chart";
        Click(std::string(kPopup) + "/Panel/CloseButton");
        Frames(30);
    }
}

// The score show subscribes before its first frame; the statistics must already be listening
// by then, on a first start too, when the round flow is built with the scene.
TEST_F(StatisticsScene, OnAFirstStartTheStatisticsListenBeforeTheSceneRunsAFrame) {
    testing::FreshWorld();
    ASSERT_FALSE(GameManager::Instance);
    GameScenes::Register();
    engine::World::LoadScene(1);
    ASSERT_TRUE(GameManager::Instance);
    ASSERT_TRUE(GameManager::Instance->statsManager);
    EXPECT_TRUE(GameManager::Instance->statsManager->IsSubscribed());
}

}  // namespace
}  // namespace game
