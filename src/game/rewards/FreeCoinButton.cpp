#include "game/rewards/FreeCoinButton.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/ads/RewardedVideoSdk.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StoredMoment.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Sprite.h"
#include "game/economy/ConfigManager.h"
#include "game/economy/CurrencyAnimationManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/services/AdsManager.h"
#include "game/services/HPopupPool.h"

namespace game {

FreeCoinButton::Day FreeCoinButton::ReadDay(engine::DateTime now) {
    const engine::Preferences& prefs = engine::Preferences::Global();
    Day day;
    const std::string text = prefs.GetString(LAST_AD_DATE_KEY);
    if (text.empty()) {
        day.resetCount = true;
        return day;
    }
    const std::optional<engine::DateTime> last = engine::StoredMoment::FromBinaryText(text);
    if (!last) {
        engine::Log::Warning("FreeCoinButton: unreadable last video date '" + engine::Log::Escape(text, 40) +
                             "'; the day's count starts over");
        day.resetCount = true;
        return day;
    }
    const engine::DateTime today = now.Date();
    if (last->Date() < today) {
        day.resetCount = true;
        return day;
    }
    const int stored = prefs.GetInt(ADS_WATCHED_KEY, 0);
    // A count past the day's videos means the same as the last one, and never overflows.
    day.watched = std::clamp(stored, 0, DefaultAdsPerDay);
    if (day.watched != stored)
        engine::Log::Warning("FreeCoinButton: stored video count " + std::to_string(stored) +
                             " is out of range; reading it as " + std::to_string(day.watched));
    // A later day than today: the clock went back. The count stands (going back gives no new
    // videos) but only until today ends, so a clock set far back never locks the button for good.
    day.movedBack = last->Date() > today;
    return day;
}

int FreeCoinButton::WatchedToday() {
    return ReadDay(engine::Clock::Now()).watched;
}

int FreeCoinButton::CreditVideo(int coins, engine::DateTime now) {
    engine::Log::Info("Reward Ad Completed");
    const int watched = ReadDay(now).watched + 1;
    int credited = 0;
    engine::Preferences& prefs = engine::Preferences::Global();
    // The coins and the count are one save: a kill leaves both or neither.
    engine::Preferences::Batch batch(prefs);
    if (CurrencyManager* currencies = CurrencyManager::Instance.Get(); currencies && coins > 0) {
        const int before = currencies->Coins();
        currencies->Add(CurrencyType::Coin, coins);
        credited = currencies->Coins() - before;
    } else if (coins > 0) {
        engine::Log::Warning("FreeCoinButton: no currency service; the video's coins are not credited");
    }
    prefs.SetString(LAST_AD_DATE_KEY, engine::StoredMoment::ToBinaryText(now));
    prefs.SetInt(ADS_WATCHED_KEY, watched);
    prefs.Save();
    return credited;
}

void FreeCoinButton::Start() {
    engine::Log::Info("FreeCoinButton Start");
    if (ConfigManager* config = ConfigManager::Instance.Get())
        amount = config->GetActiveConfig().freeItemCoins;
    if (!adButton || !amountTxt || !timerText) {
        engine::Log::Error("FreeCoinButton UI reference missing!");
        inert = true;
        return;
    }
    if (!countdown) countdown = CountdownLabel::On(timerText.Get());
    // The day's end makes the button ready again.
    countdown->onFinished = [self = engine::Ref<FreeCoinButton>(this)] {
        if (FreeCoinButton* button = self.Get()) button->CheckButtonState();
    };
    amountTxt->SetText(std::to_string(amount));
    started = true;
    CheckButtonState();
}

void FreeCoinButton::CheckButtonState() {
    if (inert) return;
    engine::Log::Info("Checking button state");
    const engine::DateTime now = engine::Clock::Now();
    const Day day = ReadDay(now);
    currentAdsWatched = day.watched;
    checkedDay = now.Date();
    nextResetTime = checkedDay.AddDays(1);
    engine::Preferences& prefs = engine::Preferences::Global();
    // Absent reads as 0 too: a count that is 0 already is not written again at every start.
    const bool staleCount = day.resetCount && prefs.GetInt(ADS_WATCHED_KEY, 0) != 0;
    if (staleCount || day.movedBack) {
        if (staleCount) prefs.SetInt(ADS_WATCHED_KEY, 0);
        // The count is moved to today, so that it ends at today's midnight.
        if (day.movedBack) {
            engine::Log::Warning(
                "FreeCoinButton: the last video lies on a later day; its count holds until midnight");
            prefs.SetString(LAST_AD_DATE_KEY, engine::StoredMoment::ToBinaryText(now));
        }
        prefs.Save();
    }
    engine::Log::Info("Ads Watched Today: " + std::to_string(currentAdsWatched) + "/" +
                      std::to_string(maxAdsPerDay));
    if (currentAdsWatched < maxAdsPerDay) {
        engine::Log::Info("Ads available -> ready state");
        EnterReady();
    } else {
        engine::Log::Info("Daily limit reached. Cooldown until midnight.");
        EnterCooldown();
    }
}

void FreeCoinButton::EnterReady() {
    isCooldown = false;
    if (engine::Button* button = adButton.Get()) button->SetInteractable(true);
    SetGrey(false);
    if (CountdownLabel* c = countdown.Get()) c->Stop();
    if (engine::Text* text = timerText.Get()) text->SetText(FreeText);
}

void FreeCoinButton::EnterCooldown() {
    isCooldown = true;
    if (engine::Button* button = adButton.Get()) button->SetInteractable(false);
    SetGrey(true);
    if (CountdownLabel* c = countdown.Get()) c->Until(nextResetTime);
}

void FreeCoinButton::SetGrey(bool grey) {
    engine::Button* button = adButton.Get();
    if (!button) return;
    // The face and the pictures on it, so the whole button reads as spent.
    std::vector<engine::Image*> images;
    button->GetGameObject()->GetComponentsInChildren(images, true);
    for (engine::Image* image : images)
        image->SetMaterial(grey ? engine::Image::Material::Grey : engine::Image::Material::Normal);
}

void FreeCoinButton::Update() {
    if (!started) return;
    // Midnight passed, or the clock was moved to another day: the count may belong elsewhere.
    if (engine::Clock::Now().Date() != checkedDay) CheckButtonState();
}

float FreeCoinButton::UpdateDueIn() const {
    if (!started) return NoFramesNeeded;
    // The day's end, looked at once a second at most so a moved clock is seen soon after.
    const double untilMidnight = (checkedDay.AddDays(1) - engine::Clock::Now()).TotalSeconds();
    return static_cast<float>(std::clamp(untilMidnight, 0.0, 1.0));
}

void FreeCoinButton::OnClick() {
    if (!started || isCooldown || currentAdsWatched >= maxAdsPerDay) return;
    AdsManager* ads = AdsManager::Instance.Get();
    if (!ads) return;
    // A second tap before the video covers the page asks for nothing more.
    if (engine::RewardedVideoSdk::IsShowing()) return;
    if (!ads->IsAdAvailable()) {
        engine::Log::Warning("Ad NOT available");
        HPopupPool::Refuse(NoVideoMessage);
        return;
    }
    // The reward is credited even if the button is gone by then (the scene rebuilt under the
    // video); only the showing needs the button.
    ads->ShowAdForReward([self = engine::Ref<FreeCoinButton>(this), coins = amount] {
        const int credited = CreditVideo(coins, engine::Clock::Now());
        if (FreeCoinButton* button = self.Get()) button->ShowReward(credited);
    });
}

void FreeCoinButton::ShowReward(int credited) {
    CheckButtonState();
    CurrencyManager* currencies = CurrencyManager::Instance.Get();
    CurrencyAnimationManager* flights = CurrencyAnimationManager::Instance.Get();
    if (!currencies || !flights || credited <= 0) return;
    engine::RectTransform* from = flyFrom.Get();
    if (!from && adButton) from = engine::RectTransform::Of(adButton->GetGameObject());
    if (!from) return;
    // In the store already; the counter shows each share as its icon lands.
    currencies->HoldFromCounters(CurrencyType::Coin, credited);
    const int icons = std::min(FlyIcons, credited);
    const engine::Vector3 start = from->GetPosition();
    const engine::Sprite* icon = engine::Sprite::Get("icon_coin");
    const float landing = flights->flyToUIDuration + LandingGrace;
    int left = credited;
    for (int i = 0; i < icons; ++i) {
        const int share = i == icons - 1 ? left : credited / icons;
        left -= share;
        auto released = std::make_shared<bool>(false);
        auto release = [share, released] {
            if (*released) return;
            *released = true;
            if (CurrencyManager* c = CurrencyManager::Instance.Get())
                c->ReleaseToCounters(CurrencyType::Coin, share);
        };
        engine::Tweens::DelayedCall(
            FlyStagger * static_cast<float>(i),
            [start, icon, release, landing] {
                if (CurrencyAnimationManager* anim = CurrencyAnimationManager::Instance.Get())
                    anim->FlyToUI(CurrencyType::Coin, start, icon, release);
                engine::Tweens::DelayedCall(landing, release, true);
            },
            true);
    }
}

}  // namespace game
