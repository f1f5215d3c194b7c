/*
 * Drops a dying listener from the SDK's list before its events go.
 */
#include "engine/ads/RewardedVideoListener.h"

#include "engine/ads/RewardedVideoSdk.h"

namespace engine {

RewardedVideoListener::~RewardedVideoListener() {
    RewardedVideoSdk::RemoveListener(this);
}

}  // namespace engine
