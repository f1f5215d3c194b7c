#include "game/rewards/LuckySpinManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StoredMoment.h"
#include "engine/prefs/Preferences.h"
#include "game/economy/ConfigManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/rewards/ChestPopupController.h"
#include "game/services/AdsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/HPopupPool.h"

namespace game {

namespace {

void Refuse(const char* message) {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play(GameAudioType::NoMore);
    if (HPopupPool* pool = HPopupPool::Instance.Get()) pool->Get()->Setup(message);
}

int SpinPrice() {
    ConfigManager* config = ConfigManager::Instance.Get();
    return config ? config->GetActiveConfig().luckySpinPrice : GameEconomyConfigSO{}.luckySpinPrice;
}

}  // namespace

void LuckySpinManager::Awake() {
    // A later scene's copy hands its prizes to the first, which keeps its cycle.
    if (!ClaimInstance([this](LuckySpinManager& first) {
            if (first.database.entries.empty()) first.database = database;
        }))
        return;
    claimed = true;
}

void LuckySpinManager::Start() {
    if (!claimed) return;
    CheckResetState();
    recoverPendingChest = engine::Preferences::Global().HasKey(PENDING_CHEST_KEY);
    if (recoverPendingChest && GrantPendingChest()) recoverPendingChest = false;
    StartCoroutine(ResetLoop());
}

void LuckySpinManager::OnDestroy() {
    if (claimed && Instance.Get() == this) Instance = nullptr;
}

engine::Routine LuckySpinManager::ResetLoop() {
    for (;;) {
        if (recoverPendingChest) {
            // A chest won before the last close waits for its popup: rare, and only at start.
            co_await engine::WaitForSeconds(1);
        } else {
            auto change = CycleChange();
            co_await change;
        }
        CheckResetState();
        if (recoverPendingChest && GrantPendingChest()) recoverPendingChest = false;
    }
}

// Until the cycle can end: its 24 hours run out, the clock is seen before its stamp, or a spin
// stores another state or stamp. Looked at on every frame the loop runs anyway (a moved clock
// counts at once), and due only when the hours run out, so an idle page sleeps until then.
engine::WaitAwaiter LuckySpinManager::CycleChange() const {
    auto& prefs = engine::Preferences::Global();
    const std::string text = prefs.GetString(LAST_SPIN_TIME_KEY);
    const SpinState state = StoredState();
    const auto stamp = engine::StoredMoment::FromText(text);
    const std::optional<engine::DateTime> end = CycleEnd();
    return {
        [this, text, state, stamp, end] {
            if (StoredState() != state || engine::Preferences::Global().GetString(LAST_SPIN_TIME_KEY) != text)
                return true;
            if (!stamp || !end) return false;
            const engine::DateTime now = engine::Clock::Now();
            return now >= *end || now < *stamp;
        },
        [end] {
            if (!end) return std::numeric_limits<float>::infinity();
            return static_cast<float>(std::max(0.0, (*end - engine::Clock::Now()).TotalSeconds()));
        }};
}

SpinState LuckySpinManager::StoredState() const {
    return static_cast<SpinState>(engine::Preferences::Global().GetInt(SPIN_STATE_KEY, 0));
}

std::optional<engine::DateTime> LuckySpinManager::CycleEnd() const {
    const std::string text = engine::Preferences::Global().GetString(LAST_SPIN_TIME_KEY);
    const auto stamp = engine::StoredMoment::FromText(text);
    if (!stamp) return std::nullopt;
    return *stamp + engine::TimeSpan::FromHours(CycleHours);
}

void LuckySpinManager::StoreFreshCycle() {
    auto& prefs = engine::Preferences::Global();
    prefs.SetInt(SPIN_STATE_KEY, static_cast<int>(SpinState::Free));
    prefs.DeleteKey(LAST_SPIN_TIME_KEY);
    prefs.SetInt(ADS_WATCHED_KEY, 0);
    isAdSkippedTemporarily = false;
}

// Beyond the 24 hours, three stored cycles could otherwise never end, and the free spin would
// never come back: a stamp that does not read, a stamp later than now (the clock was moved back,
// maybe by years), and a spun state without any stamp (or a state no spin has). The first and the
// last start a fresh cycle at once; a stamp in the future is moved to now, so the free spin
// returns 24 hours after the clock was seen going back and moving the clock back gives nothing.
void LuckySpinManager::CheckResetState() {
    auto& prefs = engine::Preferences::Global();
    const bool hasStamp = prefs.HasKey(LAST_SPIN_TIME_KEY);
    const SpinState stored = StoredState();
    const bool knownState =
        stored == SpinState::Free || stored == SpinState::Ad || stored == SpinState::Premium;
    const engine::DateTime now = engine::Clock::Now();

    bool reset = false;
    if (hasStamp) {
        const std::string text = prefs.GetString(LAST_SPIN_TIME_KEY);
        const auto stamp = engine::StoredMoment::FromText(text);
        if (!stamp) {
            engine::Log::Warning("LuckySpin: the stored spin time '" + engine::Log::Escape(text, 40) +
                                 "' does not read; the cycle starts again");
            reset = true;
        } else if (*stamp > now) {
            engine::Log::Warning("LuckySpin: the stored spin time " + text +
                                 " is later than now (the clock went back); the cycle runs from now");
            engine::Preferences::Batch batch;
            prefs.SetString(LAST_SPIN_TIME_KEY, engine::StoredMoment::ToText(now));
            prefs.Save();
        } else if ((now - *stamp).TotalHours() >= CycleHours) {
            reset = true;
        }
    } else if (stored != SpinState::Free) {
        engine::Log::Warning("LuckySpin: stored state " + std::to_string(static_cast<int>(stored)) +
                             " has no spin time; the cycle starts again");
        reset = true;
    }
    if (!reset && !knownState && hasStamp) {
        engine::Log::Warning("LuckySpin: stored state " + std::to_string(static_cast<int>(stored)) +
                             " is no spin; the cycle starts again");
        reset = true;
    }
    if (!reset) return;
    {
        engine::Preferences::Batch batch;
        StoreFreshCycle();
        prefs.Save();
    }
    OnStateUpdated.Invoke();
}

SpinState LuckySpinManager::GetCurrentState() {
    CheckResetState();
    const SpinState stored = StoredState();
    if (stored == SpinState::Ad && isAdSkippedTemporarily) return SpinState::Premium;
    return stored;
}

int LuckySpinManager::WatchedAds() const {
    const int stored = engine::Preferences::Global().GetInt(ADS_WATCHED_KEY, 0);
    const int watched = std::clamp(stored, 0, std::max(maxAdsPerDay, 0));
    if (watched != stored)
        engine::Log::Warning("LuckySpin: stored video count " + std::to_string(stored) +
                             " is out of range; reading it as " + std::to_string(watched));
    return watched;
}

int LuckySpinManager::GetRemainingAds() const {
    return std::max(0, maxAdsPerDay - WatchedAds());
}

int LuckySpinManager::GetSelectedIndex(const LuckySpinEntry& entry) const {
    for (size_t i = 0; i < database.entries.size(); ++i)
        if (database.entries[i].SamePrize(entry)) return static_cast<int>(i);
    return -1;
}

int LuckySpinManager::PickIndex(const std::vector<LuckySpinEntry>& entries, float r) {
    if (entries.empty()) return -1;
    float running = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        running += entries[i].weight;
        if (r <= running) return static_cast<int>(i);
    }
    return 0;
}

int LuckySpinManager::DrawIndex() const {
    float total = 0;
    for (const LuckySpinEntry& entry : database.entries) total += entry.weight;
    return PickIndex(database.entries, engine::Random::Range(0.f, total));
}

std::optional<LuckySpinEntry> LuckySpinManager::DrawAndCredit() {
    const int index = DrawIndex();
    if (index < 0) return std::nullopt;
    const LuckySpinEntry& prize = database.entries[static_cast<size_t>(index)];
    if (prize.category == RewardType::Chest) {
        engine::Preferences::Global().SetString(PENDING_CHEST_KEY, prize.chestName);
    } else if (CurrencyManager* currencies = CurrencyManager::Instance.Get()) {
        // The wheel keeps it off the counters until its icon lands.
        currencies->Add(prize.type, prize.amount);
    } else {
        engine::Log::Warning("LuckySpin: no currency service; the prize '" +
                             engine::Log::Escape(prize.title, 40) + "' is not credited");
    }
    return prize;
}

void LuckySpinManager::ProcessSpin() {
    if (database.entries.empty()) {
        engine::Log::Warning("LuckySpin: the wheel has no prizes; no spin");
        return;
    }
    auto& prefs = engine::Preferences::Global();
    std::optional<LuckySpinEntry> prize;
    bool stateChanged = false;
    switch (GetCurrentState()) {
        case SpinState::Free: {
            // The cycle's stamp, its state and the prize are one save.
            engine::Preferences::Batch batch;
            prefs.SetString(LAST_SPIN_TIME_KEY, engine::StoredMoment::ToText(engine::Clock::Now()));
            prefs.SetInt(SPIN_STATE_KEY, static_cast<int>(SpinState::Ad));
            prefs.SetInt(ADS_WATCHED_KEY, 0);
            prize = DrawAndCredit();
            prefs.Save();
            stateChanged = true;
            break;
        }
        case SpinState::Ad: {
            AdsManager* ads = AdsManager::Instance.Get();
            if (ads && ads->IsAdAvailable()) {
                engine::Ref<LuckySpinManager> self(this);
                ads->ShowAdForReward([self] {
                    if (LuckySpinManager* manager = self.Get()) manager->OnVideoWatched();
                });
                return;
            }
            Refuse(NoVideoMessage);
            isAdSkippedTemporarily = true;
            OnStateUpdated.Invoke();
            return;
        }
        case SpinState::Premium: {
            CurrencyManager* currencies = CurrencyManager::Instance.Get();
            bool paid = false;
            {
                // The coins and the prize are one save.
                engine::Preferences::Batch batch;
                paid = currencies && currencies->Spend(CurrencyType::Coin, SpinPrice());
                if (paid) prize = DrawAndCredit();
                prefs.Save();
            }
            if (!paid) {
                Refuse(NotEnoughCoinsMessage);
                OnNotEnoughCoins.Invoke();
                return;
            }
            break;
        }
        default:
            return;
    }
    // Listeners see the new state before the wheel turns; a coin spin changes no stored state.
    if (stateChanged) OnStateUpdated.Invoke();
    if (prize) OnRewardDetermined.Invoke(*prize);
}

void LuckySpinManager::OnVideoWatched() {
    auto& prefs = engine::Preferences::Global();
    std::optional<LuckySpinEntry> prize;
    {
        // The video's count, the state it moves to and the prize are one save.
        engine::Preferences::Batch batch;
        const int watched = WatchedAds() + 1;
        prefs.SetInt(ADS_WATCHED_KEY, watched);
        if (watched >= maxAdsPerDay) prefs.SetInt(SPIN_STATE_KEY, static_cast<int>(SpinState::Premium));
        isAdSkippedTemporarily = false;
        prize = DrawAndCredit();
        prefs.Save();
    }
    OnStateUpdated.Invoke();
    if (prize) OnRewardDetermined.Invoke(*prize);
}

std::optional<ChestData> LuckySpinManager::PendingChest() const {
    const std::string name = engine::Preferences::Global().GetString(PENDING_CHEST_KEY);
    if (name.empty()) return std::nullopt;
    for (const LuckySpinEntry& entry : database.entries)
        if (entry.category == RewardType::Chest && entry.chestName == name) return entry.chestData;
    return std::nullopt;
}

bool LuckySpinManager::GrantPendingChest() {
    auto& prefs = engine::Preferences::Global();
    if (!prefs.HasKey(PENDING_CHEST_KEY)) return false;
    ChestPopupController* chests = ChestPopupController::Instance.Get();
    if (!chests) return false;
    const std::optional<ChestData> chest = PendingChest();
    engine::Preferences::Batch batch;
    if (chest)
        chests->GiveChest(*chest);
    else
        engine::Log::Warning("LuckySpin: the chest won earlier ('" +
                             engine::Log::Escape(prefs.GetString(PENDING_CHEST_KEY), 40) +
                             "') is no longer among the prizes; it cannot be opened");
    prefs.DeleteKey(PENDING_CHEST_KEY);
    prefs.Save();
    return true;
}

}  // namespace game
