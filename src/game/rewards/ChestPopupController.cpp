/*
 * Grants chests and plays their reveal. GiveChest rolls and credits the rewards at once, holds
 * back the amounts that have an icon from the counters, and queues the chest. The popup then only
 * displays what was granted: a tap opens the chest, the items pop in, and a second tap sends their
 * icons to the counters, which releases the held amounts. Closing shows the next queued chest.
 * What is held must later be released, whether by a landing, a fallback timer, ClosePopup or
 * OnDestroy.
 */
#include "game/rewards/ChestPopupController.h"

#include <climits>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Sprite.h"
#include "game/economy/CurrencyAnimationManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/rewards/RewardItemUI.h"
#include "game/services/PopupRegistry.h"

namespace game {

namespace {

// Returns a reference to one of its arguments, so a result taken from a temporary must be used
// within the same expression.
const std::string& Or(const std::string& name, const std::string& fallback) {
    return name.empty() ? fallback : name;
}

}  // namespace

std::vector<RewardDrop> ChestPopupController::RollRewards(const ChestData& chest) {
    std::vector<RewardDrop> rewards;
    if (chest.maxCoins >= chest.minCoins) {
        // Both ends count; at the very top of the range the last value cannot be drawn.
        const int hi = chest.maxCoins == INT_MAX ? INT_MAX : chest.maxCoins + 1;
        const int coins = engine::Random::Range(chest.minCoins, hi);
        // A chest whose range starts at 0 can roll no coins; the drop is then left out, so no item
        // shows a zero.
        if (coins >= 1) rewards.emplace_back(CurrencyType::Coin, coins);
    }

    // The limits of FromJson are applied again, because a ChestData filled in code has not passed
    // through it.
    int draws = chest.powerUpDropCount < 0 ? 0 : chest.powerUpDropCount;
    if (draws > ChestData::MaxPowerUpDraws) draws = ChestData::MaxPowerUpDraws;
    if (draws > 0 && chest.possiblePowerUps.empty()) {
        engine::Log::Warning("ChestPopupController: chest '" + engine::Log::Escape(chest.chestName, 40) +
                             "' draws power-ups from an empty pool; it gives none");
        draws = 0;
    }
    // Types in the order of their first draw, each with the draws it got.
    std::vector<RewardDrop> powerUps;
    const int poolSize = static_cast<int>(chest.possiblePowerUps.size());
    // Draws are independent, with repeats allowed. Three draws of A, B, A give two drops, A with 2
    // and B with 1, so the popup shows one item per type.
    for (int i = 0; i < draws; ++i) {
        const CurrencyType type =
            chest.possiblePowerUps[static_cast<size_t>(engine::Random::Range(0, poolSize))];
        bool counted = false;
        for (auto& drop : powerUps)
            if (drop.Type == type) {
                ++drop.Amount;
                counted = true;
                break;
            }
        if (!counted) powerUps.emplace_back(type, 1);
    }
    rewards.insert(rewards.end(), powerUps.begin(), powerUps.end());
    return rewards;
}

void ChestPopupController::Awake() {
    // A copy that fails to claim leaves `claimed` false, and OnDestroy then skips the release for
    // it.
    if (!ClaimInstance()) return;
    claimed = true;
    if (engine::CanvasGroup* group = mainAlphaGroup.Get()) {
        group->SetAlpha(0);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

void ChestPopupController::OnDestroy() {
    if (!claimed) return;
    // The scene goes with chests still to show: their rewards are in the store already, so the
    // counters must not keep waiting for icons that will never fly.
    if (!currentReleased) ReleaseHeld(generatedRewards);
    for (const Granted& g : queue) ReleaseHeld(g.rewards);
    queue.clear();
    currentReleased = true;
}

// The first entry for a type wins; null means the type has no icon. GiveChest and ReleaseHeld both
// use this test to decide what is held, so the databases must not change while a chest is pending,
// or holds and releases stop matching.
const RewardItemData* ChestPopupController::LookOf(CurrencyType type) const {
    for (const RewardItemData& data : allRewardDatabases)
        if (data.currencyType == type) return &data;
    return nullptr;
}

void ChestPopupController::GiveChest(const ChestData& chestData) {
    // The roll is made once and travels with a copy of the chest, so what the popup shows later is
    // what was credited, even if the caller's definition changes.
    Granted granted{chestData, RollRewards(chestData)};
    CurrencyManager* currencies = CurrencyManager::Instance.Get();
    if (!currencies) {
        engine::Log::Warning("ChestPopupController: no currency service; the chest '" +
                             engine::Log::Escape(chestData.chestName, 40) + "' is not granted");
        return;
    }
    {
        // Credited now, in the caller's save when there is one: a kill from here on finds the whole
        // chest in the store, and none of it twice.
        engine::Preferences::Batch batch;
        for (const RewardDrop& drop : granted.rewards) {
            currencies->Add(drop.Type, drop.Amount);
            // A drop that has an icon shows on the counters when the icon lands; one without
            // shows at once.
            if (LookOf(drop.Type)) currencies->HoldFromCounters(drop.Type, drop.Amount);
        }
    }
    queue.push_back(std::move(granted));
    // In any other state a chest is already on screen; this one waits in the queue until
    // FinishClose calls ShowNext.
    if (currentState == PopupState::Hidden) ShowNext();
}

void ChestPopupController::ReleaseHeld(const std::vector<RewardDrop>& rewards) const {
    CurrencyManager* currencies = CurrencyManager::Instance.Get();
    if (!currencies) return;
    for (const RewardDrop& drop : rewards)
        if (LookOf(drop.Type)) currencies->ReleaseToCounters(drop.Type, drop.Amount);
}

void ChestPopupController::SetState(PopupState state) {
    currentState = state;
    if (engine::RtlText* hint = hintText.Get()) {
        hint->SetText(state == PopupState::WaitingForOpen    ? OpenHint
                      : state == PopupState::WaitingForClaim ? ClaimHint
                                                             : "");
    }
}

void ChestPopupController::ShowNext() {
    if (queue.empty()) return;
    currentChest = std::move(queue.front().chest);
    generatedRewards = std::move(queue.front().rewards);
    queue.pop_front();
    // From here until ClosePopup the amounts of this chest are held, and OnDestroy must release
    // them if the scene ends in between.
    currentReleased = false;
    SetupUI();
    ShowPopup();
}

engine::RectTransform* ChestPopupController::ChestRect() const {
    engine::Image* image = chestImage.Get();
    return image ? image->GetRectTransform() : nullptr;
}

void ChestPopupController::SetupUI() {
    if (engine::Image* image = chestImage.Get())
        image->SetSprite(Or(currentChest.closedSprite, DefaultClosedSprite));
    if (engine::RectTransform* rt = ChestRect()) {
        // Stops a tween still running on the chest before the scale is reset, since it would go on
        // writing over the new value.
        engine::Tweens::Kill(rt);
        rt->SetLocalScale(engine::Vector3::One());
    }
    DestroyItems();
}

void ChestPopupController::DestroyItems() {
    shownItems.clear();
    unshown.clear();
    engine::GameObject* container = rewardsContainer.Get();
    if (!container) return;
    for (size_t i = 0; i < container->GetChildCount(); ++i)
        engine::GameObject::Destroy(container->GetChild(i));
}

// Moves this object up among its siblings to the highest place taken by an open popup. With this
// at 2 and popups at 4 and 7, the last marked staysOnTop, it goes to 4. Starting from its own
// index means it is never moved down.
void ChestPopupController::RaiseAboveOpenPopups() {
    engine::GameObject* self = GetGameObject();
    engine::GameObject* parent = self->GetParent();
    if (!parent) return;
    int top = self->GetSiblingIndex();
    for (engine::Behaviour* open : PopupRegistry::Open()) {
        const auto* other = dynamic_cast<Popup*>(open);
        // A prompt that must be answered first stays above the chest.
        if (!other || other->staysOnTop) continue;
        // A popup may sit deeper in the tree, so this climbs to its ancestor that is a sibling of
        // this object. A popup under another parent ends in null and is skipped.
        engine::GameObject* branch = open->GetGameObject();
        while (branch && branch->GetParent() != parent) branch = branch->GetParent();
        if (branch && branch != self && branch->GetSiblingIndex() > top) top = branch->GetSiblingIndex();
    }
    if (top != self->GetSiblingIndex()) self->SetSiblingIndex(top);
}

void ChestPopupController::ShowPopup() {
    SetState(PopupState::Animating);
    RaiseAboveOpenPopups();
    if (Popup* p = popup.Get()) p->Open();
    if (engine::CanvasGroup* group = mainAlphaGroup.Get()) {
        engine::Tweens::Kill(group);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
        engine::Tweens::Fade(group, 1, popupFadeInDuration);
    }
    // The tween can finish after this component is gone, so the callback holds a Ref and tests it
    // instead of using `this`.
    engine::Ref<ChestPopupController> self(this);
    if (engine::RectTransform* rt = ChestRect()) {
        rt->SetLocalScale(engine::Vector3{});
        engine::Tweens::Scale(rt, 1, chestAppearDuration).SetEase(engine::Ease::OutBack).OnComplete([self] {
            if (self) self->SetState(PopupState::WaitingForOpen);
        });
    } else {
        // With no chest image there is no tween to complete, so the state has to advance here or
        // taps would stay ignored.
        SetState(PopupState::WaitingForOpen);
    }
}

// Taps while Animating or Hidden match neither branch. Both steps set Animating first, so a quick
// double tap cannot open or claim the same chest twice.
void ChestPopupController::OnScreenClicked() {
    if (currentState == PopupState::WaitingForClaim)
        ClosePopup();
    else if (currentState == PopupState::WaitingForOpen)
        OpenChestSequence();
}

void ChestPopupController::OpenChestSequence() {
    SetState(PopupState::Animating);
    engine::Ref<ChestPopupController> self(this);
    engine::RectTransform* rt = ChestRect();
    if (!rt) {
        SpawnRewards();
        return;
    }
    const float strength = chestShakeStrength;
    // Plays in order: shake, swap to the opened sprite, punch, pause, then the rewards. The whole
    // sequence is targeted at the chest's rect, the same object SetupUI passes to Tweens::Kill.
    engine::Tweens::Sequence()
        .Append(engine::Tweens::ShakePosition(rt, chestShakeDuration, {strength, strength, 0},
                                              chestShakeVibrato, 90, true))
        .AppendCallback([self] {
            if (!self) return;
            if (engine::Image* image = self->chestImage.Get())
                image->SetSprite(Or(self->currentChest.openedSprite, DefaultOpenedSprite));
        })
        .Append(engine::Tweens::PunchScale(rt, {0.2f, 0.2f, 0}, chestPunchDuration, 10, 1))
        .AppendInterval(delayBeforeRewards)
        .SetTarget(rt)
        .OnComplete([self] {
            if (self) self->SpawnRewards();
        });
}

void ChestPopupController::SpawnRewards() {
    engine::Ref<ChestPopupController> self(this);
    engine::TweenSequence sequence = engine::Tweens::Sequence();
    engine::GameObject* container = rewardsContainer.Get();
    bool any = false;
    for (const RewardDrop& drop : generatedRewards) {
        const RewardItemData* look = LookOf(drop.Type);
        // A type without a look was never held, so it needs neither an item nor a release.
        if (!look) continue;
        engine::GameObject* item = container && rewardItemTemplate ? rewardItemTemplate(container) : nullptr;
        if (!item) {
            // This drop is held but gets no item, so no flight will release it; ClosePopup does
            // that from `unshown`.
            unshown.push_back(drop);
            continue;
        }
        item->SetName("Item" + std::to_string(shownItems.size()));
        if (auto* ui = item->GetComponent<RewardItemUI>()) ui->Setup(*look, drop.Amount);
        engine::RectTransform* rt = engine::RectTransform::Of(item);
        rt->SetLocalScale(engine::Vector3{});
        // Items pop one after another. With three of them the claim state comes after three pops
        // and three delays, as the interval follows the last one too.
        sequence.Append(engine::Tweens::Scale(rt, 1, rewardPopDuration).SetEase(engine::Ease::OutBack))
            .AppendInterval(delayBetweenRewards);
        shownItems.push_back({engine::Ref<engine::GameObject>(item), drop, look->icon});
        any = true;
    }
    if (!any) {
        // Nothing to show: a chest of no drops still waits for its claim tap.
        sequence.Kill();
        SetState(PopupState::WaitingForClaim);
        return;
    }
    sequence.SetTarget(container).OnComplete([self] {
        if (self) self->SetState(PopupState::WaitingForClaim);
    });
}

void ChestPopupController::ClosePopup() {
    SetState(PopupState::Animating);
    engine::CanvasGroup* group = mainAlphaGroup.Get();
    if (group) {
        // Input goes off before the fade, so the fading popup takes no more taps.
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    // Held drops the popup could not show have nothing to fly.
    ReleaseHeld(unshown);
    unshown.clear();
    CurrencyAnimationManager* flights = CurrencyAnimationManager::Instance.Get();
    const float flightTime = flights ? flights->flyToUIDuration : 0;
    for (size_t i = 0; i < shownItems.size(); ++i) {
        const ShownItem& shown = shownItems[i];
        engine::GameObject* item = shown.item.Get();
        // Taken now and captured by value, because FinishClose destroys the items and a staggered
        // flight may start after that.
        const engine::Vector3 from =
            item ? engine::RectTransform::Of(item)->GetPosition() : engine::Vector3{};
        if (item) item->SetActive(false);
        const CurrencyType type = shown.drop.Type;
        const int amount = shown.drop.Amount;
        const engine::Sprite* icon = engine::Sprite::Get(shown.icon);
        // The landing shows the amount on the counter; a flight that cannot land shows it anyway.
        auto released = std::make_shared<bool>(false);
        // Handed both to the flight and to the fallback timer below. Their copies share one flag,
        // so whichever runs first releases the amount and the other does nothing. It captures no
        // popup, so it still works once this object is destroyed.
        auto release = [type, amount, released] {
            if (*released) return;
            *released = true;
            if (CurrencyManager* currencies = CurrencyManager::Instance.Get())
                currencies->ReleaseToCounters(type, amount);
        };
        // Item 0 starts without delay, item 2 after two FlyStagger steps.
        engine::Tweens::DelayedCall(
            FlyStagger * static_cast<float>(i),
            [type, from, icon, release, flightTime] {
                if (CurrencyAnimationManager* anim = CurrencyAnimationManager::Instance.Get())
                    anim->FlyToUI(type, from, icon, release);
                // Starts together with the flight and ends LandingGrace after its expected
                // landing. With no animation manager flightTime is 0, so the amount appears after
                // LandingGrace alone.
                engine::Tweens::DelayedCall(flightTime + LandingGrace, release);
            },
            true);
    }
    // The drops are in flight (or in the store with nothing to fly): the counters no longer wait
    // on this chest.
    currentReleased = true;
    engine::Ref<ChestPopupController> self(this);
    if (group) {
        engine::Tweens::Kill(group);
        engine::Tweens::Fade(group, 0, popupFadeOutDuration).OnComplete([self] {
            if (self) self->FinishClose();
        });
    } else {
        FinishClose();
    }
}

void ChestPopupController::FinishClose() {
    // Hidden is set before ShowNext, which moves the state on if a chest is queued. With an empty
    // queue it stays Hidden, and that lets the next GiveChest show its chest at once. The popup is
    // closed first so that ShowNext can open it again.
    SetState(PopupState::Hidden);
    DestroyItems();
    if (Popup* p = popup.Get()) p->CloseNow();
    ShowNext();
}

}  // namespace game
