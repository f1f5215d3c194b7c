// The chest popup and the one way to grant a chest: GiveChest rolls the chest, credits every drop
// to the balances at once (inside the caller's Batch, so what paid for the chest and the chest are
// one save), then shows it: the closed chest grows in, a tap shakes it open and pops the rewards
// one by one, the next tap flies each to its counter. The counters are held back from the
// grant and catch up as each icon lands. A chest granted while another is on screen waits its
// turn; the wait is only what the player sees, the store already holds it.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"
#include "game/rewards/ChestData.h"
#include "game/rewards/PopupState.h"
#include "game/rewards/RewardDrop.h"
#include "game/rewards/RewardItemData.h"
#include "game/services/Service.h"
#include "game/ui/Popup.h"

namespace game {

class ChestPopupController
    : public engine::Behaviour,
      public Service<ChestPopupController, SecondCopy::DestroysItself, ServiceLifetime::Scene> {
public:
    // Pictures shown for a chest whose data names none.
    static constexpr const char* DefaultClosedSprite = "chest_closed";
    static constexpr const char* DefaultOpenedSprite = "chest_open";
    // Each reward leaves for its counter this long after the one before it.
    static constexpr float FlyStagger = 0.15f;
    // A flight that never lands (its counter gone, the scene changing) still lets its amount show
    // this long after it should have landed.
    static constexpr float LandingGrace = 1.0f;

    // Set by the scene builder.
    engine::Ref<engine::CanvasGroup> mainAlphaGroup;  // the whole popup
    engine::Ref<Popup> popup;                         // backdrop, back key, registry
    engine::Ref<engine::Image> chestImage;
    engine::Ref<engine::GameObject> rewardsContainer;
    engine::Prefab rewardItemTemplate;  // a root carrying a RewardItemUI
    engine::Ref<engine::Button> backgroundButton;
    engine::Ref<engine::RtlText> hintText;  // may be null
    std::vector<RewardItemData> allRewardDatabases;

    float popupFadeInDuration = 0.3f;
    float chestAppearDuration = 0.5f;
    float chestShakeDuration = 0.5f;
    float chestShakeStrength = 10;
    int chestShakeVibrato = 10;
    float chestPunchDuration = 0.3f;
    float delayBeforeRewards = 0.2f;
    float rewardPopDuration = 0.3f;
    float delayBetweenRewards = 0.1f;
    float popupFadeOutDuration = 0.3f;

    // The texts under the chest while it waits for a tap.
    static constexpr const char* OpenHint = "برای باز کردن، روی صندوقچه بزنید";
    static constexpr const char* ClaimHint = "برای گرفتن جایزه‌ها بزنید";

    // Rolls, credits and shows (or queues) the chest. Counts as granted once it returns.
    void GiveChest(const ChestData& chestData);
    // The background's tap: opens in WaitingForOpen, claims in WaitingForClaim, else nothing.
    void OnScreenClicked();

    PopupState State() const { return currentState; }
    // Chests granted and credited that wait for the one on screen to close.
    size_t QueuedCount() const { return queue.size(); }
    const ChestData& CurrentChest() const { return currentChest; }
    const std::vector<RewardDrop>& GeneratedRewards() const { return generatedRewards; }
    // The look of a currency; null when the authoring data has none.
    const RewardItemData* LookOf(CurrencyType type) const;

    // The roll, on the engine's generator: coins in [minCoins, maxCoins] (none when 0), then one
    // drop per power-up type drawn, in the order each was first drawn, its amount the draws it got.
    static std::vector<RewardDrop> RollRewards(const ChestData& chest);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Granted {
        ChestData chest;
        std::vector<RewardDrop> rewards;
    };
    struct ShownItem {
        engine::Ref<engine::GameObject> item;
        RewardDrop drop;
        std::string icon;
    };

    void SetState(PopupState state);
    void ShowNext();
    void SetupUI();
    void ShowPopup();
    void OpenChestSequence();
    void SpawnRewards();
    void ClosePopup();
    void FinishClose();
    void DestroyItems();
    // Draws above any popup opened after this one was placed (a wheel granting its chest).
    void RaiseAboveOpenPopups();
    engine::RectTransform* ChestRect() const;
    // Gives back to the counters what `rewards` holds from them.
    void ReleaseHeld(const std::vector<RewardDrop>& rewards) const;

    ChestData currentChest;
    std::vector<RewardDrop> generatedRewards;
    PopupState currentState = PopupState::Hidden;
    std::deque<Granted> queue;
    std::vector<ShownItem> shownItems;
    std::vector<RewardDrop> unshown;
    // The current chest's rewards have left for their counters (their flights release them).
    bool currentReleased = true;
    bool claimed = false;
};

}  // namespace game
