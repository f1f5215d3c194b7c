/*
 * Runs the win-streak challenge as a state machine kept in preferences: Idle, Active, Cooldown and
 * back to Idle. Round events move it forward, while the passing of time takes effect only when a
 * check compares a stored moment with the clock. A transition changes the fields and the moments,
 * saves them in one batch and then raises OnStateChanged. A completed challenge goes back to Idle
 * with its reward pending, and the claim is what starts that cooldown.
 */
#include "game/rewards/WinStreakManager.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/StoredMoment.h"
#include "engine/prefs/Preferences.h"
#include "game/economy/RoundOutcomes.h"
#include "game/economy/WinLevelManager.h"
#include "game/rewards/ChestPopupController.h"

namespace game {

namespace {

engine::Preferences& Prefs() {
    return engine::Preferences::Global();
}

// Replaces the first "{0}" only, so "{0} wins" with 5 gives "5 wins"; a text without the
// placeholder comes back unchanged.
std::string WithNumber(const char* text, int number) {
    std::string out = text;
    const size_t at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, std::to_string(number));
    return out;
}

}  // namespace

// A copy that fails to claim the instance stops before it touches the shared keys. Load must come
// first, since both checks work on the loaded state.
void WinStreakManager::Awake() {
    if (!ClaimInstance()) return;
    claimed = true;
    Load();
    RefreshCooldownIfExpired();
    RefreshChallengeExpiry();
}

// The handle is kept so that OnDisable can stop a wait that has not found the round yet.
void WinStreakManager::OnEnable() {
    waitForRound = StartCoroutine(SubscribeWhenReady());
}

engine::Routine WinStreakManager::SubscribeWhenReady() {
    // The round flow may come later than this object. Made after the statistics, this counts a
    // round after they have: a view redrawn by OnStateChanged reads the new level.
    while (!RoundOutcomes::Current()) co_await engine::NextFrame();
    RoundOutcomes* round = RoundOutcomes::Current();
    wonSubscription = round->GameWonEvent().Subscribe(this, &WinStreakManager::HandleGameWon);
    lostSubscription = round->GameLostEvent().Subscribe(this, &WinStreakManager::HandleGameLost);
}

void WinStreakManager::OnDisable() {
    StopCoroutine(waitForRound);
    wonSubscription.Reset();
    lostSubscription.Reset();
}

// The claimed flag keeps a destroyed second copy from clearing the instance that the first one
// holds.
void WinStreakManager::OnDestroy() {
    if (claimed && Instance == this) Instance = nullptr;
}

// Values out of range are corrected in memory only; the preferences keep the old ones until the
// next Save.
void WinStreakManager::Load() {
    const engine::Preferences& prefs = Prefs();
    const int stored = prefs.GetInt(STATE_KEY, 0);
    // Cooldown is the highest state, so 0, 1 and 2 pass while -1 or 3 is read as Idle.
    if (stored < 0 || stored > static_cast<int>(WinStreakState::Cooldown)) {
        engine::Log::Warning("WinStreakManager: stored state " + std::to_string(stored) +
                             " is not a state; reading it as Idle");
        state = WinStreakState::Idle;
    } else {
        state = static_cast<WinStreakState>(stored);
    }
    const int storedProgress = prefs.GetInt(PROGRESS_KEY, 0);
    // The inner max keeps the upper bound from falling below the lower one, which clamp requires.
    // With targetWins at 5, a stored 9 becomes 5 and a stored -2 becomes 0.
    progress = std::clamp(storedProgress, 0, std::max(targetWins, 0));
    if (progress != storedProgress)
        engine::Log::Warning("WinStreakManager: stored progress " + std::to_string(storedProgress) +
                             " is out of range; reading it as " + std::to_string(progress));
    hasPendingReward = prefs.GetInt(PENDING_REWARD_KEY, 0) == 1;
    shouldShowProgressPopup = false;
}

// Writes the three fields only. The transitions set or delete the two moments themselves before
// calling this, inside their batch.
void WinStreakManager::Save() {
    engine::Preferences& prefs = Prefs();
    prefs.SetInt(STATE_KEY, static_cast<int>(state));
    prefs.SetInt(PROGRESS_KEY, progress);
    prefs.SetInt(PENDING_REWARD_KEY, hasPendingReward ? 1 : 0);
    prefs.Save();
}

// Without a WinLevelManager the feature counts as locked.
bool WinStreakManager::IsFeatureUnlocked() const {
    const WinLevelManager* level = WinLevelManager::Instance.Get();
    return level && level->IsUnlocked(unlockLevel);
}

// Both checks may change the state and raise OnStateChanged. A challenge found expired here enters
// its cooldown, so the same call refuses registration; a waiting chest refuses it too, although
// the state is then Idle.
bool WinStreakManager::CanRegister() {
    RefreshCooldownIfExpired();
    RefreshChallengeExpiry();
    return IsFeatureUnlocked() && state == WinStreakState::Idle && !hasPendingReward;
}

bool WinStreakManager::IsActive() {
    RefreshChallengeExpiry();
    return state == WinStreakState::Active;
}

// Tests the cooldown's end only: a challenge past its deadline still reads as Active here until
// RefreshChallengeExpiry runs.
bool WinStreakManager::IsInCooldown() {
    RefreshCooldownIfExpired();
    return state == WinStreakState::Cooldown;
}

std::optional<engine::DateTime> WinStreakManager::PeekMoment(const char* key) {
    const engine::Preferences& prefs = Prefs();
    if (!prefs.HasKey(key)) return std::nullopt;
    return engine::StoredMoment::FromText(prefs.GetString(key));
}

std::optional<engine::DateTime> WinStreakManager::ReadMoment(const char* key) {
    engine::Preferences& prefs = Prefs();
    // The empty result makes both refresh methods end their period, so a lost key cannot leave the
    // state stuck.
    if (!prefs.HasKey(key)) {
        engine::Log::Warning(std::string("WinStreakManager: '") + key +
                             "' is missing; its period counts as over");
        return std::nullopt;
    }
    const std::string text = prefs.GetString(key);
    const std::optional<engine::DateTime> moment = engine::StoredMoment::FromText(text);
    if (!moment) {
        engine::Log::Warning(std::string("WinStreakManager: '") + key + "' holds '" +
                             engine::Log::Escape(text, 40) + "', not a moment; its period counts as over");
        return std::nullopt;
    }
    const engine::DateTime now = engine::Clock::Now();
    if (*moment > now) {
        // The clock was set back: the period restarts now rather than running on for as long
        // as the clock went back (a year back would lock the challenge for a year).
        engine::Log::Warning(std::string("WinStreakManager: '") + key + "' lies in the future (" +
                             engine::Log::Escape(text, 40) +
                             "); the clock was set back, so its period runs from now");
        // Written back at once; otherwise each later check would take a new "now" and the period
        // would stand still until the clock passed the stored moment.
        prefs.SetString(key, engine::StoredMoment::ToText(now));
        prefs.Save();
        return now;
    }
    return moment;
}

// With challengeHours at 24, a challenge 23.9 hours old returns early and one of exactly 24 hours
// fails.
void WinStreakManager::RefreshChallengeExpiry() {
    if (state != WinStreakState::Active) return;
    if (const auto registered = ReadMoment(REGISTER_TIME_KEY))
        if ((engine::Clock::Now() - *registered).TotalHours() < challengeHours) return;
    FailChallengeExpired();
}

void WinStreakManager::FailChallengeExpired() {
    if (state != WinStreakState::Active) return;
    // Noticed on a query, not at the end of a round: no progress popup is due.
    shouldShowProgressPopup = false;
    // The wins are kept, so they can still be shown during the cooldown until DismissProgressPopup
    // or SetIdle clears them.
    EnterCooldown(false);
}

// Works like the challenge check: with cooldownHours at 1, the state stays for 59 minutes and goes
// to Idle at 60.
void WinStreakManager::RefreshCooldownIfExpired() {
    if (state != WinStreakState::Cooldown) return;
    if (const auto started = ReadMoment(LAST_LOSS_TIME_KEY))
        if ((engine::Clock::Now() - *started).TotalHours() < cooldownHours) return;
    SetIdle();
}

void WinStreakManager::SetIdle() {
    // Stays open to the end of the method, so the deleted moments and the fields written by Save
    // are one commit.
    engine::Preferences::Batch batch;
    hasPendingReward = false;
    state = WinStreakState::Idle;
    progress = 0;
    engine::Preferences& prefs = Prefs();
    prefs.DeleteKey(LAST_LOSS_TIME_KEY);
    prefs.DeleteKey(REGISTER_TIME_KEY);
    Save();
    OnStateChanged.Invoke();
}

// A loss or an expiry passes false to keep the wins on show; a claim passes true.
void WinStreakManager::EnterCooldown(bool clearProgress) {
    engine::Preferences::Batch batch;
    state = WinStreakState::Cooldown;
    if (clearProgress) progress = 0;
    engine::Preferences& prefs = Prefs();
    // From the moment it is entered, also when an expiry is noticed long after the deadline.
    prefs.SetString(LAST_LOSS_TIME_KEY, engine::StoredMoment::ToText(engine::Clock::Now()));
    prefs.DeleteKey(REGISTER_TIME_KEY);
    Save();
    OnStateChanged.Invoke();
}

void WinStreakManager::Register() {
    // CanRegister first moves an expired cooldown on, so a cooldown that has just run out allows
    // registering in this same call.
    if (!CanRegister()) return;
    engine::Preferences::Batch batch;
    state = WinStreakState::Active;
    progress = 0;
    engine::Preferences& prefs = Prefs();
    prefs.SetString(REGISTER_TIME_KEY, engine::StoredMoment::ToText(engine::Clock::Now()));
    prefs.DeleteKey(LAST_LOSS_TIME_KEY);
    Save();
    OnStateChanged.Invoke();
}

void WinStreakManager::HandleGameWon() {
    // The deadline is not tested here: a win counts while the state is still Active.
    if (state != WinStreakState::Active) return;
    // Inside the round's own batch when the round raised it: the win and its count are one commit.
    engine::Preferences::Batch batch;
    shouldShowProgressPopup = true;
    progress += 1;
    // With targetWins at 5, the fifth win takes progress from 4 to 5 and makes the chest due. The
    // state returns to Idle without a cooldown, and hasPendingReward alone then blocks a new
    // registration.
    if (progress >= targetWins) {
        hasPendingReward = true;
        state = WinStreakState::Idle;
        progress = targetWins;
        engine::Preferences& prefs = Prefs();
        prefs.DeleteKey(REGISTER_TIME_KEY);
        prefs.DeleteKey(LAST_LOSS_TIME_KEY);
    }
    Save();
    OnStateChanged.Invoke();
}

void WinStreakManager::HandleGameLost() {
    if (state != WinStreakState::Active) return;
    engine::Preferences::Batch batch;
    // Set before EnterCooldown raises OnStateChanged, so a listener already finds the popup due.
    shouldShowProgressPopup = true;
    EnterCooldown(false);
}

// Reading clears the flag, so one ended round gives one popup however many callers ask. The flag
// is not stored, so a restart forgets it.
bool WinStreakManager::TryConsumeProgressPopup() {
    const bool due = shouldShowProgressPopup;
    shouldShowProgressPopup = false;
    return due;
}

void WinStreakManager::DismissProgressPopup() {
    // Applies only to wins left over from a failed challenge; the cooldown itself runs on.
    if (state != WinStreakState::Cooldown || progress <= 0) return;
    progress = 0;
    Save();
    OnStateChanged.Invoke();
}

void WinStreakManager::ClaimReward() {
    if (!hasPendingReward) return;
    ChestPopupController* chests = ChestPopupController::Instance.Get();
    if (!rewardChest || !chests) {
        // The chest was earned: it waits for a claim that can give it rather than being dropped.
        engine::Log::Warning("WinStreakManager: no chest to grant; the reward stays waiting");
        return;
    }
    // The chest's drops and the claim reach the file together: a kill leaves either the chest
    // waiting or the drops credited and the cooldown running, never both or neither.
    engine::Preferences::Batch batch;
    chests->GiveChest(*rewardChest);
    // Cleared before EnterCooldown, whose Save stores it and whose event must already show the
    // reward as claimed.
    hasPendingReward = false;
    progress = 0;
    EnterCooldown(true);
}

engine::TimeSpan WinStreakManager::Remaining(const char* key, float hours) {
    const auto moment = PeekMoment(key);
    if (!moment) return {};
    const engine::TimeSpan period = engine::TimeSpan::FromHours(hours);
    // A moment in the future (the clock set back, not yet repaired) shows the whole period.
    const engine::TimeSpan elapsed = std::max(engine::Clock::Now() - *moment, engine::TimeSpan{});
    // With a 24 hour period, 1.5 hours elapsed leaves 22.5; 30 hours elapsed would be negative and
    // is returned as zero.
    const engine::TimeSpan left = period - elapsed;
    return left.ticks > 0 ? left : engine::TimeSpan{};
}

engine::TimeSpan WinStreakManager::GetChallengeRemaining() const {
    if (state != WinStreakState::Active) return {};
    return Remaining(REGISTER_TIME_KEY, challengeHours);
}

engine::TimeSpan WinStreakManager::GetCooldownRemaining() const {
    if (state != WinStreakState::Cooldown) return {};
    return Remaining(LAST_LOSS_TIME_KEY, cooldownHours);
}

std::string WinStreakManager::FormatTimeSpan(engine::TimeSpan t) {
    if (t.ticks < 0) t = {};
    char text[16];
    // 59 minutes and 5 seconds gives "59:05", while one hour gives "01:00:00".
    if (t.Hours() <= 0)
        std::snprintf(text, sizeof text, "%02d:%02d", t.Minutes(), t.Seconds());
    else
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.Hours(), t.Minutes(), t.Seconds());
    return text;
}

std::string WinStreakManager::GetChallengeTimerText() const {
    const engine::TimeSpan left = GetChallengeRemaining();
    // Zero is spelled out here because FormatTimeSpan would shorten it to "00:00", as the cooldown
    // text does.
    return left.ticks <= 0 ? "00:00:00" : FormatTimeSpan(left);
}

std::string WinStreakManager::GetCooldownTimerText() const {
    return FormatTimeSpan(GetCooldownRemaining());
}

std::string WinStreakManager::GetLockedMessage() const {
    return WithNumber(LockedMessage, unlockLevel);
}

std::string WinStreakManager::GetRegisterDescriptionMessage() const {
    return WithNumber(RegisterDescriptionMessage, targetWins);
}

}  // namespace game
