// The lucky spin popup: the wheel of the prizes, the one spin button that fits the kind of the
// next spin (free, a video, coins), and the turn to the drawn prize. The prize is already in the
// store when the wheel starts turning; the wheel's stop shows it: a currency flies to its counter,
// a chest opens in the chest popup.
#pragma once
#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RtlText.h"
#include "game/rewards/LuckySpinEntry.h"
#include "game/rewards/LuckySpinLights.h"
#include "game/ui/Popup.h"
#include "game/ui/PriceTag.h"

namespace game {

class LuckySpinUI : public Popup {
public:
    static inline engine::Ref<LuckySpinUI> Instance;
    static constexpr const char* AdRemainingFormat = "تبلیغ {0}/{1}";

    // Set by the scene builder.
    engine::Ref<engine::Button> backButton;
    engine::Ref<engine::Button> coinSpinButton;
    engine::Ref<engine::Button> AdSpinButton;
    engine::Ref<engine::Button> freeSpinButton;
    engine::Ref<PriceTag> premiumCostText;         // may be null
    engine::Ref<engine::RtlText> adRemainingText;  // may be null
    // Turns; the slices are laid out on sliceParent, under it.
    engine::Ref<engine::RectTransform> wheelContainer;
    engine::Ref<engine::GameObject> sliceParent;
    engine::Prefab sliceTemplate;             // a root carrying a LuckySpinSliceUI
    engine::Ref<LuckySpinLights> spinLights;  // may be null
    int spinLoops = 5;
    float spinDuration = 4;

    int numberOfSlices = 0;
    float anglePerSlice = 0;
    bool isSpinning = false;

    void Show();
    void Hide();
    void OnSpinButtonClicked();
    void StartSpinAnimation(const LuckySpinEntry& wonReward);
    void HandleNotEnoughCoins();
    void UpdateUI();
    void InitializeWheel();
    void SetButtonsInteractable(bool state);

    // The wheel's angle now, degrees counter-clockwise, in [0, 360).
    float WheelAngle() const;
    // Where a turn to slice k ends: -(360 - anglePerSlice * k + 360 * loops) degrees.
    static float TargetAngle(float anglePerSlice, int k, int loops);

protected:
    // Builds the wheel, once, as the popup first opens (the manager is there by then).
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnSpinCompleted(const LuckySpinEntry& wonReward);
    void Subscribe();
    void SetWheelAngle(float degrees);
    // Lets the counters show a currency prize held back since its draw; once.
    void ReleaseHeldPrize();

    engine::Subscription rewardDetermined, notEnoughCoins, stateUpdated, currenciesChanged;
    engine::Tween spin;
    float wheelAngle = 0;
    // A currency prize drawn and credited whose icon has not landed yet.
    bool prizeHeld = false;
    CurrencyType heldType = CurrencyType::Coin;
    int heldAmount = 0;
};

}  // namespace game
