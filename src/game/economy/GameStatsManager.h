// Owns the statistics record: loads it when created, counts each finished round that the round
// flow reports, announces the update and saves the record as one action.
// A scene object with no static instance; others reach it through the round flow's statsManager.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/routine/Routine.h"
#include "game/economy/GameStats.h"

namespace game {

class GameStatsManager : public engine::Behaviour {
public:
    static constexpr const char* STATS_KEY = "game_stats";

    // The live record; other parts only read it.
    const GameStats& GetStats() const { return stats; }

    // A won round; `row` is the round flow's current row at the win (0 for a first-guess win,
    // 5 for a sixth), worth 6 - row points. Returns false, counting nothing, while the manager
    // is not listening (disabled or inactive).
    bool HandleGameWon(int row);
    // A lost round (the player accepted the loss): score and streak go back to 0.
    bool HandleGameLost();
    // The row of the last counted round if it was won, -1 after a loss or before any round this
    // launch (not stored: "the round just won" is this session's).
    int LastWinRow() const { return lastWinRow; }
    // Subscribed to the round flow's notifications while enabled.
    bool IsSubscribed() const { return subscribed; }

    // Raised after every counted round, once the record is complete and before it is saved.
    engine::Event<> OnScoreUpdated;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Load();
    void Save();
    // Raises the update and saves, grouped so listeners' writes share the round's transaction.
    void Finish();
    engine::Routine SubscribeWhenReady();
    void Unsubscribe();

    GameStats stats;
    int lastWinRow = -1;
    // True while enabled: a round is counted only then, so a disabled copy never counts.
    bool listening = false;
    // True once the round flow's win and loss reach the handlers.
    bool subscribed = false;
    engine::Subscription wonSubscription;
    engine::Subscription lostSubscription;
    engine::RoutineHandle waitForRound;
};

}  // namespace game
