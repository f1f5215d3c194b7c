/*
 * Draws the prize wheel and runs one spin from press to payout. A press only asks LuckySpinManager
 * to spin; the drawn entry comes back through its reward event, which starts the turn. For the
 * turn's length isSpinning, the disabled buttons and the held back key keep the popup open, and
 * OnSpinCompleted undoes all three. A currency prize is held off the counters from the draw on,
 * and that hold must be released exactly once: by the landing callback, by the next currency draw
 * or when the popup is destroyed.
 */
#include "game/shell/LuckySpinUI.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Sprite.h"
#include "game/economy/ConfigManager.h"
#include "game/economy/CurrencyAnimationManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/rewards/LuckySpinManager.h"
#include "game/rewards/LuckySpinSliceUI.h"
#include "game/services/AudioManager.h"
#include "game/services/RtlTextHelper.h"
#include "game/shell/PageManager.h"

namespace game {

namespace {

// A flight that never lands (no counter on screen) still lets its amount show this long after.
constexpr float kLandingGrace = 1.0f;

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->GetGameObject()->SetActive(shown);
}

void SetInteractable(const engine::Ref<engine::Button>& button, bool on) {
    if (engine::Button* b = button.Get()) b->SetInteractable(on);
}

}  // namespace

// The result is negative, so the wheel turns clockwise through its extra loops. With 8 slices of
// 45 degrees, k = 2 and 5 loops it is -(360 - 90 + 1800) = -2070, which is the same position as
// 90: exactly what cancels the -90 at which slice 2 was laid out, bringing it to the top.
float LuckySpinUI::TargetAngle(float anglePerSlice, int k, int loops) {
    return -(360.f - anglePerSlice * static_cast<float>(k) + 360.f * static_cast<float>(loops));
}

// fmod keeps the sign of its input, hence the added turn: -2070 gives -270, then 90.
float LuckySpinUI::WheelAngle() const {
    float a = std::fmod(wheelAngle, 360.f);
    if (a < 0) a += 360.f;
    // fmod of a value just below a multiple of 360 can round up to 360 itself.
    return a >= 360.f ? 0.f : a;
}

// Keeps the angle as given, not folded, and records it even when there is no container to turn.
void LuckySpinUI::SetWheelAngle(float degrees) {
    wheelAngle = degrees;
    if (engine::RectTransform* rt = wheelContainer.Get()) rt->SetLocalEulerAngles({0, 0, degrees});
}

void LuckySpinUI::Awake() {
    InitializeWheel();
}

void LuckySpinUI::OnEnable() {
    Subscribe();
}

void LuckySpinUI::OnDisable() {
    rewardDetermined.Reset();
    notEnoughCoins.Reset();
    stateUpdated.Reset();
    currenciesChanged.Reset();
}

void LuckySpinUI::OnDestroy() {
    // The scene goes mid-turn: the prize is in the store, the counters must not wait for it.
    ReleaseHeldPrize();
}

// Runs at each enable, since OnDisable drops all four subscriptions; a manager absent at that
// moment is not followed until the next enable.
void LuckySpinUI::Subscribe() {
    if (LuckySpinManager* manager = LuckySpinManager::Instance.Get()) {
        rewardDetermined = manager->OnRewardDetermined.Subscribe(this, &LuckySpinUI::StartSpinAnimation);
        notEnoughCoins = manager->OnNotEnoughCoins.Subscribe(this, &LuckySpinUI::HandleNotEnoughCoins);
        stateUpdated = manager->OnStateUpdated.Subscribe(this, &LuckySpinUI::UpdateUI);
    }
    // The price's colour follows the balance while the popup is open.
    if (CurrencyManager* currencies = CurrencyManager::Instance.Get())
        currenciesChanged = currencies->OnCurrencyChanged.Subscribe(this, &LuckySpinUI::UpdateUI);
}

// Slices are made in database order, and the turn relies on that: the index of the drawn entry
// times anglePerSlice is its place on the wheel. An empty database returns before the division. A
// second call would add a second set of slices, as nothing here removes the first.
void LuckySpinUI::InitializeWheel() {
    LuckySpinManager* manager = LuckySpinManager::Instance.Get();
    engine::GameObject* parent = sliceParent.Get();
    if (!manager || !parent || !sliceTemplate) return;
    const auto& entries = manager->database.entries;
    numberOfSlices = static_cast<int>(entries.size());
    if (numberOfSlices == 0) return;
    anglePerSlice = 360.f / static_cast<float>(numberOfSlices);
    for (size_t i = 0; i < entries.size(); ++i) {
        engine::GameObject* slice = sliceTemplate(parent);
        slice->SetName("Slice" + std::to_string(i));
        if (auto* ui = slice->GetComponent<LuckySpinSliceUI>()) ui->Setup(entries[i]);
        // The circle places slice i at i x anglePerSlice clockwise, turned by -i x anglePerSlice.
    }
}

// Everything is hidden first and then only what the current state needs is shown, so at most one
// spin button is visible; without a manager none is.
void LuckySpinUI::UpdateUI() {
    LuckySpinManager* manager = LuckySpinManager::Instance.Get();
    SetShown(freeSpinButton, false);
    SetShown(AdSpinButton, false);
    SetShown(coinSpinButton, false);
    if (PriceTag* price = premiumCostText.Get()) price->GetGameObject()->SetActive(false);
    if (engine::RtlText* remaining = adRemainingText.Get()) remaining->GetGameObject()->SetActive(false);
    if (!manager) return;
    switch (manager->GetCurrentState()) {
        case SpinState::Free:
            SetShown(freeSpinButton, true);
            break;
        case SpinState::Ad:
            SetShown(AdSpinButton, true);
            if (engine::RtlText* remaining = adRemainingText.Get()) {
                remaining->GetGameObject()->SetActive(true);
                RtlTextHelper::SetRtlWithLtrTimer(
                    remaining, "تبلیغ",
                    std::to_string(manager->GetRemainingAds()) + "/" + std::to_string(manager->GetMaxAds()));
            }
            break;
        case SpinState::Premium: {
            if (PriceTag* price = premiumCostText.Get()) {
                ConfigManager* config = ConfigManager::Instance.Get();
                CurrencyManager* currencies = CurrencyManager::Instance.Get();
                price->GetGameObject()->SetActive(true);
                price->Show(config ? config->GetActiveConfig().luckySpinPrice : 0,
                            currencies ? currencies->Coins() : 0);
            }
            SetShown(coinSpinButton, true);
            break;
        }
    }
}

void LuckySpinUI::Show() {
    // Cleared before UpdateUI reads the state, so a skip from an earlier opening does not carry
    // over.
    if (LuckySpinManager* manager = LuckySpinManager::Instance.Get()) manager->isAdSkippedTemporarily = false;
    Open();
    UpdateUI();
}

void LuckySpinUI::Hide() {
    // Never mid-turn: the prize shows inside the open popup.
    if (isSpinning) return;
    Close();
}

void LuckySpinUI::HandleNotEnoughCoins() {
    Hide();
    if (PageManager* pages = PageManager::Instance.Get()) pages->Show(PageType::Shop, false);
}

// Serves whichever spin button is showing: the manager, not the button, decides what kind of spin
// this is.
void LuckySpinUI::OnSpinButtonClicked() {
    if (isSpinning) return;
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play(GameAudioType::Click);
    if (LuckySpinManager* manager = LuckySpinManager::Instance.Get()) manager->ProcessSpin();
}

void LuckySpinUI::SetButtonsInteractable(bool state) {
    SetInteractable(freeSpinButton, state);
    SetInteractable(AdSpinButton, state);
    SetInteractable(coinSpinButton, state);
    SetInteractable(backButton, state);
}

void LuckySpinUI::StartSpinAnimation(const LuckySpinEntry& wonReward) {
    LuckySpinManager* manager = LuckySpinManager::Instance.Get();
    // An index of -1 (no manager) becomes slice 0 below, so the wheel still turns and the
    // completion still runs.
    const int k = manager ? manager->GetSelectedIndex(wonReward) : -1;
    if (wonReward.category == RewardType::Currency) {
        // Credited at the draw; kept off the counters until its icon lands.
        ReleaseHeldPrize();
        // There is room for one held prize only, so an older one had to be released above before
        // its type and amount are overwritten here.
        if (CurrencyManager* currencies = CurrencyManager::Instance.Get()) {
            currencies->HoldFromCounters(wonReward.type, wonReward.amount);
            prizeHeld = true;
            heldType = wonReward.type;
            heldAmount = wonReward.amount;
        }
    }
    isSpinning = true;
    SetButtonsInteractable(false);
    // The back key waits for the turn too.
    HoldBack(true);
    if (LuckySpinLights* lights = spinLights.Get()) lights->StartBlinking();

    // Starting from the folded angle keeps every turn long. After a stop at -2070 the wheel starts
    // from 90, which looks the same, and a turn to slice 0 at -2160 covers 2250 degrees; from
    // -2070 it would cover just 90.
    const float from = WheelAngle();
    const float to = TargetAngle(anglePerSlice, k < 0 ? 0 : k, spinLoops);
    engine::Ref<LuckySpinUI> self(this);
    // A copy, because the completion runs seconds later, when the event's reference may no longer
    // be valid.
    LuckySpinEntry prize = wonReward;
    engine::RectTransform* rt = wheelContainer.Get();
    spin = engine::Tweens::Float(from, to, spinDuration,
                                 [self](float z) {
                                     if (LuckySpinUI* ui = self.Get()) ui->SetWheelAngle(z);
                                 })
               .SetEase(engine::Ease::OutQuart)
               .SetTarget(rt, rt ? rt->Handle() : engine::ObjectHandle{})
               .OnComplete([self, prize] {
                   if (LuckySpinUI* ui = self.Get()) ui->OnSpinCompleted(prize);
               });
}

// Clearing the flag first makes repeated calls harmless.
void LuckySpinUI::ReleaseHeldPrize() {
    if (!prizeHeld) return;
    prizeHeld = false;
    if (CurrencyManager* currencies = CurrencyManager::Instance.Get())
        currencies->ReleaseToCounters(heldType, heldAmount);
}

void LuckySpinUI::OnSpinCompleted(const LuckySpinEntry& wonReward) {
    isSpinning = false;
    SetButtonsInteractable(true);
    HoldBack(false);
    if (LuckySpinLights* lights = spinLights.Get()) lights->StopBlinking();
    engine::Log::Info("You won: " + engine::Log::Escape(wonReward.title, 60) +
                      " | Amount: " + std::to_string(wonReward.amount));

    // A chest is granted only now that the wheel has stopped, and it has no counter amount to
    // release.
    if (wonReward.category == RewardType::Chest) {
        if (LuckySpinManager* manager = LuckySpinManager::Instance.Get()) manager->GrantPendingChest();
        UpdateUI();
        return;
    }
    // The prize is in the store; its icon flies to the counter, which shows it when it lands.
    const bool wasHeld = prizeHeld;
    // From here the landing callback owns the release. Leaving the flag set would let OnDestroy or
    // the next draw release the same amount again.
    prizeHeld = false;
    const CurrencyType type = wonReward.type;
    const int amount = wonReward.amount;
    // Shared, because the flight and the delayed call each get their own copy of the callback and
    // must see one flag. It starts true when nothing was held, so nothing is released then.
    auto released = std::make_shared<bool>(!wasHeld);
    engine::Ref<LuckySpinUI> self(this);
    // May run twice, at the landing and again from the delayed call; the second run only redraws.
    // Type and amount are captured by value, so the counters are released even if the popup is
    // gone by then.
    auto land = [type, amount, released, self] {
        if (!*released) {
            *released = true;
            if (CurrencyManager* currencies = CurrencyManager::Instance.Get())
                currencies->ReleaseToCounters(type, amount);
        }
        if (LuckySpinUI* ui = self.Get()) ui->UpdateUI();
    };
    CurrencyAnimationManager* flights = CurrencyAnimationManager::Instance.Get();
    const engine::Vector3 from = wheelContainer ? wheelContainer->GetPosition() : engine::Vector3{};
    if (flights) flights->FlyToUI(type, from, engine::Sprite::Get(wonReward.icon), land);
    // The fallback comes after the flight should have ended: a flight of 0.8 s would put it at 1.8
    // s. With no animation manager it is the only caller, after 1 s.
    engine::Tweens::DelayedCall((flights ? flights->flyToUIDuration : 0) + kLandingGrace, land);
}

}  // namespace game
