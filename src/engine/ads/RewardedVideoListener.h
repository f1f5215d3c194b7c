// The game's subscription point for the rewarded-video network's reports: error, video loaded
// and video closed (with the earned flag). Register it with RewardedVideoSdk::AddListener.
#pragma once
#include <string>

#include "engine/core/Event.h"

namespace engine {

// Why a load or a show failed.
struct RewardedVideoError {
    std::string placementId;
    std::string reason;
};

// How a shown video ended: `rewarded` only when it was watched to the end.
struct RewardedVideoReward {
    std::string placementId;
    bool rewarded = false;
};

class RewardedVideoListener {
public:
    RewardedVideoListener() = default;
    // Unregisters itself, so a listener owned by a destroyed service is never called.
    ~RewardedVideoListener();
    RewardedVideoListener(const RewardedVideoListener&) = delete;
    RewardedVideoListener& operator=(const RewardedVideoListener&) = delete;

    // The first argument is the listener raising the report (the handler's "caller").
    Event<RewardedVideoListener*, const RewardedVideoError&> onError;
    Event<RewardedVideoListener*, const std::string&> onRewardedVideoLoaded;
    Event<RewardedVideoListener*, const RewardedVideoReward&> onRewardedVideoClosed;
};

}  // namespace engine
