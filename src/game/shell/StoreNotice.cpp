#include "game/shell/StoreNotice.h"

#include <algorithm>

#include "game/services/HPopup.h"
#include "game/services/HPopupPool.h"

namespace game {

const char* StoreNotice::MessageFor(engine::StoreProblem problem) {
    switch (problem) {
        case engine::StoreProblem::SavesFailing:
            return SavesFailingMessage;
        case engine::StoreProblem::StorageFull:
            return StorageFullMessage;
        case engine::StoreProblem::StorageDenied:
            return StorageDeniedMessage;
        case engine::StoreProblem::OpenElsewhere:
            break;
    }
    return nullptr;
}

void StoreNotice::Start() {
    problemSubscription = engine::StoreHealth::OnProblem.Subscribe(this, &StoreNotice::HandleProblem);
    // Start-up opens the store long before this scene: what it found is waiting already.
    for (engine::StoreProblem problem : engine::StoreHealth::Current()) HandleProblem(problem);
}

void StoreNotice::HandleProblem(engine::StoreProblem problem) {
    if (!MessageFor(problem)) return;
    const auto seen = [problem](const std::vector<engine::StoreProblem>& list) {
        return std::find(list.begin(), list.end(), problem) != list.end();
    };
    if (seen(shown) || seen(waiting)) return;
    waiting.push_back(problem);
    ScheduleShow();
}

void StoreNotice::ScheduleShow() {
    if (showScheduled || waiting.empty() || !IsActiveAndEnabled()) return;
    showScheduled = true;
    StartCoroutine(ShowWaiting());
}

void StoreNotice::OnEnable() {
    ScheduleShow();
}

void StoreNotice::OnDisable() {
    // The routine stops with the object; what it had not shown waits for the next enable.
    showScheduled = false;
}

engine::Routine StoreNotice::ShowWaiting() {
    co_await engine::NextFrame();
    // Kept until the message layer exists.
    while (!HPopupPool::Instance) co_await engine::NextFrame();
    for (engine::StoreProblem problem : waiting) {
        HPopupPool::Instance->Get()->Setup(MessageFor(problem));
        shown.push_back(problem);
    }
    waiting.clear();
    showScheduled = false;
}

}  // namespace game
