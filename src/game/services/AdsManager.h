// The game's one gateway to the rewarded-video network: keeps one video of one placement loaded,
// says whether it is ready and shows it, running the caller's reward action only when earned.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/RewardedVideoListener.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Subscription.h"
#include "game/services/Service.h"

namespace game {

class AdsManager : public engine::Behaviour,
                   public Service<AdsManager, SecondCopy::DestroysItself, ServiceLifetime::Process> {
public:
    // Pacing of load retries while the network keeps failing: the first retry waits
    // FIRST_RETRY_DELAY seconds, each further failure doubles it up to MAX_RETRY_DELAY.
    static constexpr float FIRST_RETRY_DELAY = 1.f;
    static constexpr float MAX_RETRY_DELAY = 60.f;

    // Settings of the scene object (GUIDs issued by the ad network).
    std::string applicationID = "6f3c2b1e-8d4a-4e7b-9c15-a2d9e0f47b63";
    std::string rewardID = "b84e1d27-5a9c-4f36-8e02-c7d3a91f5e48";

    bool IsAdAvailable();
    // The action runs later, once, and only if the video is watched to its reward.
    void ShowAdForReward(std::function<void()> onAdWatchedCallback);

    // Handlers subscribed to the network's listener; nobody else calls them.
    void OnRewardedLoaded(engine::RewardedVideoListener* caller, const std::string& placementId);
    void OnRewardedClosed(engine::RewardedVideoListener* caller, const engine::RewardedVideoReward& reward);
    void OnError(engine::RewardedVideoListener* caller, const engine::RewardedVideoError& args);

    // Load failures in a row since the last loaded video, and the wait before the next retry
    // (0 when none is scheduled). For views and tests.
    int ConsecutiveLoadFailures() const { return consecutiveLoadFailures; }
    float SecondsUntilRetry() const { return retryScheduled ? retryIn : 0.f; }

protected:
    void Awake() override;
    void Update() override;
    // Wakes for a scheduled retry.
    float UpdateDueIn() const override;

private:
    void PrepareRewardedAd();
    // The wait after `failures` load failures in a row.
    static float RetryDelay(int failures);

    std::function<void()> _onAdWatchedCallback;
    std::unique_ptr<engine::RewardedVideoListener> listener;
    engine::Subscription errorReported, videoLoaded, videoClosed;

    bool loadOutstanding = false;  // a prepare request the network has not yet answered
    bool retryScheduled = false;
    float retryIn = 0;
    int consecutiveLoadFailures = 0;
    std::string lastFailureReason;
};

}  // namespace game
