/*
 * Passes GameManager's win and loss events on to the GameStatsManager on the same object.
 * Subscribe runs on enabling and again when a GameManager claims its place, so it detaches first
 * to keep a round from being counted twice. subscribedTo remembers which manager holds the
 * handlers, so Unsubscribe reaches that one even after the instance has changed.
 */
#include "game/round/RoundStatsLink.h"

#include "game/economy/GameStatsManager.h"
#include "game/economy/WinLevelManager.h"
#include "game/round/GameManager.h"

namespace game {

void RoundStatsLink::Awake() {
    // The manager is looked up at each call, so the source follows a replacement and gives null
    // while there is none.
    WinLevelManager::StatsSource = [] {
        GameManager* gm = GameManager::Instance.Get();
        return gm ? gm->statsManager.Get() : nullptr;
    };
}

void RoundStatsLink::OnEnable() {
    Subscribe();
    // A game manager that comes later is picked up when it claims its place.
    managerClaimed = GameManager::OnInstanceClaimed.Subscribe(this, &RoundStatsLink::Subscribe);
}

void RoundStatsLink::OnDisable() {
    // Dropped first, so that a later claim cannot subscribe a disabled link again.
    managerClaimed = {};
    Unsubscribe();
}

void RoundStatsLink::Subscribe() {
    Unsubscribe();
    GameManager* gm = GameManager::Instance.Get();
    if (!gm) return;
    gm->OnGameWon.Remove(this, &RoundStatsLink::HandleGameWon);
    gm->OnGameWon.Add(this, &RoundStatsLink::HandleGameWon);
    gm->OnGameLost.Remove(this, &RoundStatsLink::HandleGameLost);
    gm->OnGameLost.Add(this, &RoundStatsLink::HandleGameLost);
    subscribedTo = gm;
}

void RoundStatsLink::Unsubscribe() {
    if (GameManager* gm = subscribedTo.Get()) {
        gm->OnGameWon.Remove(this, &RoundStatsLink::HandleGameWon);
        gm->OnGameLost.Remove(this, &RoundStatsLink::HandleGameLost);
    }
    subscribedTo = nullptr;
}

void RoundStatsLink::HandleGameWon() {
    if (GameStatsManager* stats = GetComponent<GameStatsManager>())
        if (GameManager* gm = subscribedTo.Get()) stats->HandleGameWon(gm->CurrentRow());
}

void RoundStatsLink::HandleGameLost() {
    if (GameStatsManager* stats = GetComponent<GameStatsManager>()) stats->HandleGameLost();
}

}  // namespace game
