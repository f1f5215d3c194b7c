#include "game/services/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "engine/ads/RewardedVideoSdk.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {
namespace {

constexpr size_t MaxLoggedText = 120;

// Ids and reasons come from the network: control characters are escaped and long text is cut
// (at a character boundary) so one report cannot flood or break the log.
std::string ForLog(std::string_view text) {
    std::string out;
    size_t end = std::min(text.size(), MaxLoggedText);
    while (end < text.size() && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    for (size_t i = 0; i < end; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (end < text.size()) out += "...";
    return out;
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

std::string Seconds(float seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(seconds));
    return buf;
}

}  // namespace

void AdsManager::Awake() {
    engine::Log::Info("AdsManager Awake");
    // The first instance stays in charge; a copy from a later scene removes itself.
    if (!ClaimInstance([](AdsManager&) { engine::Log::Warning("AdsManager duplicate destroyed"); })) return;
    engine::Log::Info("AdsManager Instance created");

    engine::Log::Info("Initializing Ads SDK with App ID: " + applicationID);
    engine::RewardedVideoSdk::Configure(applicationID);

    listener = std::make_unique<engine::RewardedVideoListener>();
    errorReported = listener->onError.Subscribe(this, &AdsManager::OnError);
    videoLoaded = listener->onRewardedVideoLoaded.Subscribe(this, &AdsManager::OnRewardedLoaded);
    videoClosed = listener->onRewardedVideoClosed.Subscribe(this, &AdsManager::OnRewardedClosed);
    engine::RewardedVideoSdk::AddListener(listener.get());

    engine::Log::Info("Preparing Rewarded Ad: " + rewardID);
    PrepareRewardedAd();
}

void AdsManager::Update() {
    if (!retryScheduled) return;
    // Retry pacing is part of the game's behaviour, so it runs on game time (unscaled, so a
    // paused game still retries): scripted and tested runs step it and repeat exactly.
    retryIn -= engine::Time::UnscaledDeltaTime();
    if (retryIn <= 0) PrepareRewardedAd();
}

bool AdsManager::IsAdAvailable() {
    bool available = engine::RewardedVideoSdk::IsLoaded(rewardID);
    engine::Log::Info(std::string("IsAdAvailable check: ") + TrueFalse(available));
    return available;
}

void AdsManager::ShowAdForReward(std::function<void()> onAdWatchedCallback) {
    engine::Log::Info("ShowAdForReward called");
    if (!IsAdAvailable()) {
        engine::Log::Warning("Ad NOT loaded yet");
        return;
    }
    engine::Log::Info("Ad is available \u2192 showing");
    _onAdWatchedCallback = std::move(onAdWatchedCallback);
    engine::RewardedVideoSdk::Show(rewardID);
}

void AdsManager::OnRewardedLoaded(engine::RewardedVideoListener* /*caller*/, const std::string& placementId) {
    engine::Log::Info("Rewarded ad LOADED for placement: " + ForLog(placementId));
    if (placementId != rewardID) return;
    loadOutstanding = false;
    retryScheduled = false;
    if (consecutiveLoadFailures > 0)
        engine::Log::Info("Ad loading recovered after " + std::to_string(consecutiveLoadFailures) +
                          " failed attempts");
    consecutiveLoadFailures = 0;
    lastFailureReason.clear();
}

void AdsManager::OnRewardedClosed(engine::RewardedVideoListener* /*caller*/,
                                  const engine::RewardedVideoReward& reward) {
    engine::Log::Info(std::string("Rewarded Ad Closed. Rewarded: ") + TrueFalse(reward.rewarded));
    if (reward.rewarded && _onAdWatchedCallback) {
        engine::Log::Info("Reward granted");
        // Emptied before it runs: an action that asks for another video keeps its new one.
        std::function<void()> action = std::move(_onAdWatchedCallback);
        _onAdWatchedCallback = nullptr;
        action();
    }
    engine::Log::Info("Preparing next rewarded ad");
    PrepareRewardedAd();
}

void AdsManager::OnError(engine::RewardedVideoListener* /*caller*/, const engine::RewardedVideoError& args) {
    const std::string errorLine =
        "Ad ERROR \u2192 Placement: " + ForLog(args.placementId) + " Reason: " + ForLog(args.reason);
    const bool loadFailed = loadOutstanding;
    loadOutstanding = false;

    if (!loadFailed) {
        // A failed show (or a stray report) is rare and player-made: answered at once.
        engine::Log::Error(errorLine);
        if (retryScheduled) return;  // a paced retry is already on its way
        engine::Log::Info("Retry PrepareRewardedAd");
        PrepareRewardedAd();
        return;
    }

    // A network that keeps failing would otherwise be asked, and logged, about once a second
    // forever: retries back off (1 s doubling to 60 s, reset by a loaded video) and the log gets
    // one line per change (first failure, new reason, longest wait reached), not per attempt.
    ++consecutiveLoadFailures;
    const float delay = RetryDelay(consecutiveLoadFailures);
    const bool newReason = consecutiveLoadFailures == 1 || args.reason != lastFailureReason;
    lastFailureReason = args.reason;
    if (newReason) {
        engine::Log::Error(errorLine);
        engine::Log::Info("Retry PrepareRewardedAd in " + Seconds(delay) + " s");
    } else if (delay >= MAX_RETRY_DELAY && RetryDelay(consecutiveLoadFailures - 1) < MAX_RETRY_DELAY) {
        engine::Log::Info("Ad loads keep failing; retrying every " + Seconds(delay) + " s");
    }
    retryScheduled = true;
    retryIn = delay;
}

void AdsManager::PrepareRewardedAd() {
    retryScheduled = false;
    retryIn = 0;
    loadOutstanding = true;
    engine::RewardedVideoSdk::PrepareRewardedAd(rewardID);
}

float AdsManager::RetryDelay(int failures) {
    float delay = FIRST_RETRY_DELAY;
    for (int i = 1; i < failures && delay < MAX_RETRY_DELAY; ++i) delay *= 2;
    return std::min(delay, MAX_RETRY_DELAY);
}

float AdsManager::UpdateDueIn() const {
    return retryScheduled ? std::max(0.f, retryIn) : NoFramesNeeded;
}

}  // namespace game
