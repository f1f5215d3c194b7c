// The player's level: the number of rounds won, read live from the statistics. Gates features
// that open at a minimum level and tells listeners after every counted round.
// A scene object, single instance; stores nothing.
#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/economy/GameStatsManager.h"
#include "game/services/Service.h"

namespace game {

class WinLevelManager : public engine::Behaviour,
                        public Service<WinLevelManager, SecondCopy::DestroysItself, ServiceLifetime::Scene> {
public:
    // Where the statistics live: the round flow's statsManager, which this layer cannot name.
    // Bound by the main scene; null or unbound reads as "no statistics yet".
    static inline engine::Hook<GameStatsManager*()> StatsSource;

    // Rounds won; 0 while there are no statistics.
    int Level() const;
    // Equal counts as unlocked.
    bool IsUnlocked(int unlockLevel) const { return Level() >= unlockLevel; }

    // Raised once for every counted round, won or lost, whether or not the level moved.
    engine::Event<> OnLevelChanged;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static GameStatsManager* FindStats();
    engine::Routine SubscribeWhenReady();
    void HandleScoreUpdated();

    engine::Subscription scoreUpdated;
};

}  // namespace game
