// The main page, the hub the game opens on: wires its six buttons (start, shop, settings, rate,
// statistics, lucky spin), shows the player's level and pulses the daily-reward badge while a
// reward waits. It keeps only the badge state it last drew and its subscriptions.
#pragma once
#include <functional>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Hook.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/GameStatsManager.h"
#include "game/round/GameStatsUI.h"

namespace game {

class MainPageUI : public engine::Behaviour {
public:
    // Set in the scene.
    engine::Ref<engine::Button> startButton;
    engine::Ref<engine::Button> shopButton;
    engine::Ref<engine::Image> dailyRewardBadge;
    engine::Ref<engine::Button> rateUsButton;
    engine::Ref<engine::Button> settingButton;
    engine::Ref<engine::Button> stateButton;
    engine::Ref<GameStatsUI> statePopup;
    engine::Ref<engine::Button> luckySpinButton;
    engine::Ref<engine::Text> playerLevelText;

    // Whether a daily reward waits, bound by the main scene (tests bind their own); unbound, none does.
    static inline engine::Hook<bool()> canClaimDailyReward;

    // Heartbeat of the badge: endless, 1.08 times its size, 2 s a beat.
    static constexpr float BadgePulseScale = 1.08f;
    static constexpr float BadgePulseSeconds = 2.0f;

    void OnStartClicked();
    void OnShopClicked();
    void OnSettingClicked();
    void OnRateClicked();
    void OnStateClicked();
    void OnLuckySpinClicked();

    // Also the daily reward's claim handler, so the badge hides in the frame of the claim.
    void RefreshDailyRewardBadge();
    void RefreshPlayerLevel();
    // Opens this app's review page in the store app, or its web page when that fails.
    static void RateUs();

    static constexpr float BadgePollSeconds = 1;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    // The badge follows the clock (a daily reward coming due): checked once a second.
    float UpdateDueIn() const override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Follows the statistics of the round flow now claimed; keeps the old ones when it has none.
    void SubscribeToScore();
    engine::Routine StartRoundOnShownPage();
    static GameStatsManager* CurrentStats();

    std::optional<bool> lastBadgeState;
    // A round flow that came after this page: its statistics wake after it, so the level is
    // read on the next frame rather than inside its Awake.
    bool levelStale = false;
    engine::Subscription roundClaimed;
    engine::Subscription scoreUpdated;
};

}  // namespace game
