#include "game/rewards/DailyRewardManager.h"

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/StoredMoment.h"
#include "engine/prefs/Preferences.h"
#include "game/economy/CurrencyAnimationManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/CurrencyPage.h"
#include "game/rewards/ChestPopupController.h"

namespace game {

void DailyRewardManager::Awake() {
    if (!ClaimInstance()) return;
    Load();
}

void DailyRewardManager::Load() {
    engine::Preferences& prefs = engine::Preferences::Global();
    const int days = static_cast<int>(database.rewards.size());
    currentDay = prefs.GetInt(DAY_KEY, 1);
    // Only a shorter track (an update) leaves a stored day past its end: start it over.
    if (currentDay < 1 || (days > 0 && currentDay > days)) {
        engine::Log::Warning("DailyRewardManager: stored day " + std::to_string(currentDay) +
                             " is outside the track of " + std::to_string(days) + " days; starting at day 1");
        currentDay = 1;
    }
    lastClaimDate.reset();
    const std::string stored = prefs.GetString(DATE_KEY, "");
    if (stored.empty()) return;
    lastClaimDate = engine::StoredMoment::FromText(stored);
    if (!lastClaimDate)
        engine::Log::Warning("DailyRewardManager: stored claim date '" + engine::Log::Escape(stored, 40) +
                             "' is unreadable; counting the reward as never claimed");
}

void DailyRewardManager::RepairFutureClaim() {
    if (!lastClaimDate) return;
    const engine::DateTime now = engine::Clock::Now();
    // A claim dated today or tomorrow keeps the lock until its day has passed (no second claim
    // on the day of a claim, however the clock moves); further ahead it would lock the track
    // for as long as the clock went back.
    if (lastClaimDate->Date() <= now.Date().AddDays(1)) return;
    engine::Log::Warning("DailyRewardManager: the last claim (" +
                         engine::StoredMoment::ToText(*lastClaimDate) +
                         ") is after tomorrow; the clock went back, counting it as claimed now");
    lastClaimDate = now;
    engine::Preferences& prefs = engine::Preferences::Global();
    prefs.SetString(DATE_KEY, engine::StoredMoment::ToText(now));
    prefs.Save();
}

bool DailyRewardManager::CanClaim() {
    if (database.rewards.empty()) return false;
    if (!lastClaimDate) return true;
    RepairFutureClaim();
    return engine::Clock::Today() > lastClaimDate->Date();
}

engine::TimeSpan DailyRewardManager::GetRemainingTime() {
    if (CanClaim() || !lastClaimDate) return {};
    return engine::StoredMoment::UntilMidnightAfter(*lastClaimDate, engine::Clock::Now());
}

bool DailyRewardManager::ClaimReward(engine::Vector3 startPos, const engine::Sprite* icon) {
    // The stamp below is what makes a second tap, in this frame or later today, a no-op.
    if (!CanClaim()) return false;
    const int day = currentDay;
    {
        // The reward, the day's advance and the stamp: one save, so a kill finds all or none.
        engine::Preferences::Batch batch;
        if (!GiveReward(day, startPos, icon)) return false;
        lastClaimDate = engine::Clock::Now();
        currentDay = day + 1 > static_cast<int>(database.rewards.size()) ? 1 : day + 1;
        Save();
    }
    OnRewardClaimed.Invoke();
    return true;
}

bool DailyRewardManager::GiveReward(int day, engine::Vector3 startPos, const engine::Sprite* icon) {
    const DailyRewardEntry& entry = database.rewards[static_cast<size_t>(day - 1)];
    // Chests credit their drops through the balances too.
    CurrencyManager* currencies = CurrencyManager::Instance.Get();
    if (!currencies) {
        engine::Log::Warning("DailyRewardManager: no currency service; day " + std::to_string(day) +
                             " is not claimed");
        return false;
    }
    if (entry.category == RewardType::Chest) {
        if (!entry.chestData) {
            // The day still counts: a track without its chest must not stop the player for good.
            engine::Log::Error("Chest Data is missing for day " + std::to_string(day));
            return true;
        }
        ChestPopupController* chests = ChestPopupController::Instance.Get();
        if (!chests) {
            engine::Log::Warning("DailyRewardManager: no chest popup in the scene; day " +
                                 std::to_string(day) + " is not claimed");
            return false;
        }
        chests->GiveChest(*entry.chestData);
        return true;
    }
    const CurrencyType type = entry.type;
    const int amount = entry.amount;
    // Credited at the claim; the counters wait for the icon, and a flight with nowhere to land
    // shows the amount at once.
    currencies->Add(type, amount);
    CurrencyAnimationManager* fly = CurrencyAnimationManager::Instance.Get();
    if (amount <= 0 || !fly || !(CurrencyPage::LandingFor(type) || fly->CounterOf(type))) return true;
    currencies->HoldFromCounters(type, amount);
    fly->FlyToUI(type, startPos, icon, [type, amount] {
        if (CurrencyManager* c = CurrencyManager::Instance.Get()) c->ReleaseToCounters(type, amount);
    });
    return true;
}

void DailyRewardManager::Save() {
    engine::Preferences& prefs = engine::Preferences::Global();
    prefs.SetInt(DAY_KEY, currentDay);
    prefs.SetString(DATE_KEY, lastClaimDate ? engine::StoredMoment::ToText(*lastClaimDate) : "");
    prefs.Save();
}

}  // namespace game
