// The lucky spin's daily cycle and its weighted draw: the first spin of a cycle is free, the next
// ones cost a rewarded video each up to maxAdsPerDay, then every spin costs coins; 24 hours after
// the free spin the cycle starts again. A drawn prize is credited in the same save as what paid
// for the spin, then handed to the listeners (the wheel turns to it and shows it).
#pragma once
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "game/rewards/ChestData.h"
#include "game/rewards/LuckySpinDatabase.h"
#include "game/rewards/LuckySpinEntry.h"
#include "game/rewards/SpinState.h"
#include "game/services/Service.h"

namespace game {

class LuckySpinManager
    : public engine::Behaviour,
      public Service<LuckySpinManager, SecondCopy::DestroysItself, ServiceLifetime::Process> {
public:
    static constexpr const char* LAST_SPIN_TIME_KEY = "LuckySpin_LastTime";
    static constexpr const char* SPIN_STATE_KEY = "LuckySpin_State";
    static constexpr const char* ADS_WATCHED_KEY = "LuckySpin_AdsWatched";
    // A chest drawn but not yet opened (its name): kept in the spin's own save, so a chest won
    // while the wheel still turns is opened at the next start if the game ends first.
    static constexpr const char* PENDING_CHEST_KEY = "LuckySpin_PendingChest";
    static constexpr double CycleHours = 24.0;
    static constexpr const char* NoVideoMessage = "ویدیویی برای نمایش نیست";
    static constexpr const char* NotEnoughCoinsMessage = "سکه کافی نیست";

    LuckySpinDatabase database;
    int maxAdsPerDay = 3;
    // No video was available: the coin spin is offered instead until the wheel opens again.
    bool isAdSkippedTemporarily = false;

    engine::Event<const LuckySpinEntry&> OnRewardDetermined;
    engine::Event<> OnNotEnoughCoins;
    engine::Event<> OnStateUpdated;

    // Runs the reset check; Premium while the video spin is skipped, else the stored state.
    SpinState GetCurrentState();
    // One spin of the current kind (the wheel's spin buttons).
    void ProcessSpin();
    // Ends the cycle once 24 hours have passed since its free spin; also mends a stored cycle
    // that could never end (see the source).
    void CheckResetState();
    int GetRemainingAds() const;
    // The day's stored video count, held within 0..maxAdsPerDay (said when it was not).
    int WatchedAds() const;
    int GetMaxAds() const { return maxAdsPerDay; }
    // Position of the first entry that is the same prize; -1 if none.
    int GetSelectedIndex(const LuckySpinEntry& entry) const;
    void ResetAdSkipState() { isAdSkippedTemporarily = false; }

    // When the free spin comes back; none while it is available.
    std::optional<engine::DateTime> CycleEnd() const;
    // The chest won and not yet opened, resolved against the wheel's prizes.
    std::optional<ChestData> PendingChest() const;
    // Opens the pending chest through the chest popup: the chest's contents and the end of the
    // wait are one save. False (nothing done) without a pending chest or a chest popup.
    bool GrantPendingChest();

    // The prize for a draw `r` in [0, total weight]: the first entry whose running weight
    // reaches r; entry 0 when none does (float rounding) or -1 for an empty table.
    static int PickIndex(const std::vector<LuckySpinEntry>& entries, float r);
    // A draw on the engine's generator.
    int DrawIndex() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine ResetLoop();
    engine::WaitAwaiter CycleChange() const;
    void OnVideoWatched();
    // Draws, credits the prize (inside the caller's save), and returns what was drawn.
    std::optional<LuckySpinEntry> DrawAndCredit();
    SpinState StoredState() const;
    void StoreFreshCycle();

    bool claimed = false;
    // A chest left pending by an earlier run waits for the chest popup of this scene.
    bool recoverPendingChest = false;
};

}  // namespace game
