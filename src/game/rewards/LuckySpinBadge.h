// The marker on the main page's lucky spin button: shown, and pulsing, while the free spin waits.
#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace game {

class LuckySpinBadge : public engine::Behaviour {
public:
    static constexpr float PulseScale = 1.08f;
    static constexpr float PulseSeconds = 2.0f;

    engine::Ref<engine::GameObject> badgeVisual;

    void UpdateBadge();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();

    std::optional<bool> lastShown;
    engine::Subscription stateUpdated;
    engine::Subscription managerClaimed;
};

}  // namespace game
