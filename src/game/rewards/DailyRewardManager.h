// The daily reward track: which day the next claim gives and when the last claim was, kept in
// the preferences store. One claim per local calendar day; a claim credits its reward in the
// same save as the day's advance, so a claim is either wholly made or not at all.
#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Sprite.h"
#include "game/rewards/DailyRewardDatabase.h"
#include "game/services/Service.h"

namespace game {

class DailyRewardManager
    : public engine::Behaviour,
      public Service<DailyRewardManager, SecondCopy::DestroysItself, ServiceLifetime::Scene> {
public:
    static constexpr const char* DAY_KEY = "DailyReward_Day";
    static constexpr const char* DATE_KEY = "DailyReward_LastDate";

    // Set by the scene builder before the manager wakes.
    DailyRewardDatabase database;

    // The track day (from 1) the next claim gives.
    int CurrentDay() const { return currentDay; }
    // Moment of the last claim; none: never claimed (or unreadable).
    std::optional<engine::DateTime> LastClaimDate() const { return lastClaimDate; }

    // True when never claimed, or when today's date is later than the last claim's. False for a
    // track with no days.
    bool CanClaim();
    // Claims today's reward: a currency is credited now and flies from `startPos` (canvas
    // space) showing `icon`, its counter catching up as it lands; a chest is granted to the
    // chest popup. False, and nothing changes, when no claim is possible.
    bool ClaimReward(engine::Vector3 startPos, const engine::Sprite* icon);
    // Zero while a claim is possible; otherwise until the midnight that ends the last claim's day.
    engine::TimeSpan GetRemainingTime();

    engine::Event<> OnRewardClaimed;

protected:
    void Awake() override;

private:
    void Load();
    // A last claim dated after tomorrow means the clock went far back (or the moment is wrong):
    // it would lock the track until that date comes round again, so it counts as now instead.
    void RepairFutureClaim();
    // Credits the day's reward; false when the service it needs is missing (nothing is saved).
    bool GiveReward(int day, engine::Vector3 startPos, const engine::Sprite* icon);
    void Save();

    int currentDay = 1;
    std::optional<engine::DateTime> lastClaimDate;
};

}  // namespace game
