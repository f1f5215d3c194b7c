#include "game/economy/GameStatsManager.h"

#include <cstdint>
#include <limits>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "game/economy/RoundOutcomes.h"

namespace game {

namespace {
// Counts have no cap, but an int cannot pass its range without undefined behaviour.
void AddSaturating(int32_t& value, int32_t amount) {
    const int64_t sum = static_cast<int64_t>(value) + amount;
    value = sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                      : static_cast<int32_t>(sum);
}
}  // namespace

void GameStatsManager::Awake() {
    Load();
}

void GameStatsManager::OnEnable() {
    listening = true;
    waitForRound = StartCoroutine(SubscribeWhenReady());
}

engine::Routine GameStatsManager::SubscribeWhenReady() {
    // The round flow may come later than this scene object: look again every frame.
    while (!RoundOutcomes::Current()) co_await engine::NextFrame();
    RoundOutcomes* round = RoundOutcomes::Current();
    Unsubscribe();
    // The row is read from the flow that raised the win; the event lives inside it.
    wonSubscription =
        round->GameWonEvent().Subscribe(this, [this, round] { HandleGameWon(round->WinRow()); });
    lostSubscription = round->GameLostEvent().Subscribe(this, [this] { HandleGameLost(); });
    subscribed = true;
}

void GameStatsManager::OnDisable() {
    StopCoroutine(waitForRound);
    Unsubscribe();
    listening = false;
}

void GameStatsManager::Unsubscribe() {
    wonSubscription.Reset();
    lostSubscription.Reset();
    subscribed = false;
}

void GameStatsManager::Load() {
    const auto value = engine::Preferences::Global().GetValue(STATS_KEY);
    // A fresh record is not written until the first round ends.
    if (!value) {
        stats = GameStats{};
        return;
    }
    if (const auto* text = std::get_if<std::string>(&*value)) {
        stats = GameStats::FromJson(*text);
        return;
    }
    engine::Log::Warning(std::string("GameStatsManager: stored '") + STATS_KEY +
                         "' is a number, not a record; starting from a fresh record");
    stats = GameStats{};
}

bool GameStatsManager::HandleGameWon(int row) {
    if (!listening) return false;
    if (row < 0 || row >= GameStats::kGuessSlots) {
        const int clamped = row < 0 ? 0 : GameStats::kGuessSlots - 1;
        engine::Log::Warning("GameStatsManager: a win on row " + std::to_string(row) +
                             " is outside the board; counted as row " + std::to_string(clamped));
        row = clamped;
    }
    AddSaturating(stats.played, 1);
    AddSaturating(stats.win, 1);
    AddSaturating(stats.currentStreak, 1);
    if (stats.currentStreak > stats.maxStreak) stats.maxStreak = stats.currentStreak;
    AddSaturating(stats.currentScore, GameStats::kGuessSlots - row);
    if (stats.currentScore > stats.highScore) stats.highScore = stats.currentScore;
    AddSaturating(stats.guessDistribution[static_cast<size_t>(row)], 1);
    lastWinRow = row;
    Finish();
    return true;
}

bool GameStatsManager::HandleGameLost() {
    if (!listening) return false;
    stats.currentStreak = 0;
    stats.currentScore = 0;
    lastWinRow = -1;
    AddSaturating(stats.played, 1);
    Finish();
    return true;
}

void GameStatsManager::Finish() {
    // Listeners of the update may write too; with the record they form one save even when
    // the caller has not opened a batch of its own.
    engine::Preferences::Batch batch;
    OnScoreUpdated.Invoke();
    Save();
}

void GameStatsManager::Save() {
    auto& prefs = engine::Preferences::Global();
    prefs.SetString(STATS_KEY, stats.ToJson());
    prefs.Save();
}

}  // namespace game
