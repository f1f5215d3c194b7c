// The win-streak challenge: once the player's level allows it they register, then must win a
// number of rounds in a row before a deadline; a loss or the deadline starts a cooldown, and the
// completed challenge leaves a chest to claim, whose claim starts the cooldown too. Deadlines are
// stored moments, not timers: every query that depends on time first moves the state on.
// A scene object of the main scene, single instance.
#pragma once
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/routine/Routine.h"
#include "game/rewards/ChestData.h"
#include "game/rewards/WinStreakState.h"
#include "game/services/Service.h"

namespace game {

class WinStreakManager
    : public engine::Behaviour,
      public Service<WinStreakManager, SecondCopy::DestroysItself, ServiceLifetime::Scene> {
public:
    static constexpr const char* STATE_KEY = "WinStreak_State";
    static constexpr const char* PROGRESS_KEY = "WinStreak_Progress";
    static constexpr const char* PENDING_REWARD_KEY = "WinStreak_PendingReward";
    static constexpr const char* REGISTER_TIME_KEY = "WinStreak_RegisterTime";
    static constexpr const char* LAST_LOSS_TIME_KEY = "WinStreak_LastLossTime";

    static constexpr const char* LockedMessage = "برای باز کردن چالش به سطح {0} برسید";
    static constexpr const char* CooldownBlockedMessage = "چالش برد متوالی هنوز فعال نیست ";
    static constexpr const char* RegisterDescriptionMessage = "باید {0} بار بدون باخت برنده بشی";

    // Settings, set by the scene.
    int unlockLevel = 3;
    int targetWins = 5;
    float cooldownHours = 1.0f;
    float challengeHours = 24.0f;
    // The chest a claim grants (through the chest popup, which credits it in the claim's save).
    std::optional<ChestData> rewardChest;

    // Raised after every change of the stored state, once it is saved.
    engine::Event<> OnStateChanged;

    bool IsFeatureUnlocked() const;
    bool IsLocked() const { return !IsFeatureUnlocked(); }
    bool CanRegister();
    bool IsActive();
    bool IsInCooldown();
    // The two time checks; callers run them before reading State.
    void RefreshChallengeExpiry();
    void RefreshCooldownIfExpired();

    WinStreakState State() const { return state; }
    int Progress() const { return progress; }
    bool HasPendingReward() const { return hasPendingReward; }
    bool ShouldShowProgressPopup() const { return shouldShowProgressPopup; }
    int UnlockLevel() const { return unlockLevel; }
    int TargetWins() const { return targetWins; }
    // targetWins while the chest waits, else Progress.
    int DisplayProgress() const { return hasPendingReward ? targetWins : progress; }

    // Time left, never more than the whole period; zero outside the matching state. These
    // never change the state.
    engine::TimeSpan GetChallengeRemaining() const;
    engine::TimeSpan GetCooldownRemaining() const;
    std::string GetChallengeTimerText() const;
    std::string GetCooldownTimerText() const;
    // "MM:SS" below an hour, else "HH:MM:SS" (the hours of the day: whole days are not shown).
    static std::string FormatTimeSpan(engine::TimeSpan t);

    std::string GetLockedMessage() const;
    std::string GetCooldownBlockedMessage() const { return CooldownBlockedMessage; }
    std::string GetRegisterDescriptionMessage() const;

    void Register();
    // True once when a challenge round has just ended, clearing the flag.
    bool TryConsumeProgressPopup();
    // The player closed the progress popup of a failed challenge: its wins are no longer shown.
    void DismissProgressPopup();
    // Grants the completed challenge's chest and starts the cooldown, as one save.
    void ClaimReward();
    // Ends a running challenge as expired, exactly as a passed deadline does.
    void FailChallengeExpired();

    // The round's notifications (public for tests that play a round without a board).
    void HandleGameWon();
    void HandleGameLost();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Load();
    void Save();
    void SetIdle();
    void EnterCooldown(bool clearProgress);
    // The stored moment under `key`: nullopt (logged) when missing or unreadable. One later
    // than now (the clock was set back) is moved to now, so no period runs longer than its
    // whole length from the moment that is noticed.
    std::optional<engine::DateTime> ReadMoment(const char* key);
    // The same without the repair, for the remaining-time queries.
    static std::optional<engine::DateTime> PeekMoment(const char* key);
    static engine::TimeSpan Remaining(const char* key, float hours);
    engine::Routine SubscribeWhenReady();

    WinStreakState state = WinStreakState::Idle;
    int progress = 0;
    bool hasPendingReward = false;
    bool shouldShowProgressPopup = false;
    bool claimed = false;
    engine::Subscription wonSubscription;
    engine::Subscription lostSubscription;
    engine::RoutineHandle waitForRound;
};

}  // namespace game
