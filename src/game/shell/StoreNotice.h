// Tells the player, once for each, that progress is not being kept: saves that keep failing,
// a full disk or quota, storage the browser refuses. A problem the store reported before this
// notice existed is shown when it starts. (A store held by another tab has a popup of its own.)
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Subscription.h"
#include "engine/prefs/StoreHealth.h"
#include "engine/routine/Routine.h"

namespace game {

class StoreNotice : public engine::Behaviour {
public:
    static constexpr const char* SavesFailingMessage = "پیشرفت بازی ذخیره نمی‌شود";
    static constexpr const char* StorageFullMessage =
        "حافظه پر است؛ پیشرفت بازی ذخیره نمی‌شود";
    static constexpr const char* StorageDeniedMessage =
        "مرورگر اجازهٔ ذخیره نمی‌دهد؛ پیشرفت بازی نگه داشته "
        "نمی‌شود";

    // The message for a problem; null for one this notice leaves to others.
    static const char* MessageFor(engine::StoreProblem problem);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ScheduleShow();
    void HandleProblem(engine::StoreProblem problem);
    // A routine rather than an Update, so an idle window still sleeps.
    engine::Routine ShowWaiting();

    engine::Subscription problemSubscription;
    // Reported from inside a save; shown at the next frame, after the action's own changes.
    std::vector<engine::StoreProblem> waiting;
    std::vector<engine::StoreProblem> shown;
    bool showScheduled = false;
};

}  // namespace game
