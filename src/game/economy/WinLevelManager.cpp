/*
 * Derives the level from the win count at the moment it is asked for, and passes on the
 * statistics' score notifications. Enabling starts a coroutine that waits for the statistics and
 * then attaches the handler; disabling or destroying detaches it.
 */
#include "game/economy/WinLevelManager.h"

#include "engine/routine/Routine.h"

namespace game {

void WinLevelManager::Awake() {
    ClaimInstance();
}

GameStatsManager* WinLevelManager::FindStats() {
    return StatsSource ? StatsSource() : nullptr;
}

int WinLevelManager::Level() const {
    const GameStatsManager* stats = FindStats();
    return stats ? stats->GetStats().win : 0;
}

void WinLevelManager::OnEnable() {
    StartCoroutine(SubscribeWhenReady());
}

// The statistics may appear later than this object, so the source is polled once a frame until it
// returns something.
engine::Routine WinLevelManager::SubscribeWhenReady() {
    while (!FindStats()) co_await engine::NextFrame();
    GameStatsManager* stats = FindStats();
    Unsubscribe();
    // Remove first: an enable that finds the handler still attached never doubles it.
    stats->OnScoreUpdated.Remove(this, &WinLevelManager::HandleScoreUpdated);
    stats->OnScoreUpdated.Add(this, &WinLevelManager::HandleScoreUpdated);
    subscribedTo = stats;
}

void WinLevelManager::OnDisable() {
    Unsubscribe();
}

void WinLevelManager::OnDestroy() {
    Unsubscribe();
    // A destroyed second copy must not clear the pointer to the live one.
    if (Instance == this) Instance = nullptr;
}

void WinLevelManager::Unsubscribe() {
    if (GameStatsManager* stats = subscribedTo.Get())
        stats->OnScoreUpdated.Remove(this, &WinLevelManager::HandleScoreUpdated);
    subscribedTo = nullptr;
}

void WinLevelManager::HandleScoreUpdated() {
    OnLevelChanged.Invoke();
}

}  // namespace game
