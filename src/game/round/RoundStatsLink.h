// Feeds the round's endings to the statistics that sit on the same object: a win with its row, a
// confirmed loss. Subscribes when enabled, so the statistics have counted a round before the
// score show (which subscribes before its first frame) reads it. Also tells the player level
// where the statistics are.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace game {

class GameManager;
class GameStatsManager;

class RoundStatsLink : public engine::Behaviour {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();
    void HandleGameWon();
    void HandleGameLost();

    engine::Ref<GameManager> subscribedTo;
    engine::Subscription managerClaimed;
};

}  // namespace game
