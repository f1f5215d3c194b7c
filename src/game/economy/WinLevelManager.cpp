/*
 * Reads the level straight from the win count and passes the statistics' score update on as a
 * level change. The subscription waits frame by frame until the statistics exist and is dropped on
 * disable or destroy.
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

engine::Routine WinLevelManager::SubscribeWhenReady() {
    while (!FindStats()) co_await engine::NextFrame();
    // Replacing the handle drops an earlier subscription: an enable never doubles it.
    scoreUpdated = FindStats()->OnScoreUpdated.Subscribe(this, &WinLevelManager::HandleScoreUpdated);
}

void WinLevelManager::OnDisable() {
    scoreUpdated.Reset();
}

void WinLevelManager::OnDestroy() {
    scoreUpdated.Reset();
    // Cleared just by its holder, so a duplicate being destroyed leaves the live instance in
    // place.
    if (Instance == this) Instance = nullptr;
}

void WinLevelManager::HandleScoreUpdated() {
    OnLevelChanged.Invoke();
}

}  // namespace game
