/*
 * Keeps the day cards and the countdown in step with the manager. Attach ties the page to a
 * manager once one exists; from then on a claim, the countdown's end and each showing of the page
 * all lead to Refresh, which reads the track afresh and sets every card again.
 */
#include "game/rewards/DailyRewardUI.h"

namespace game {

void DailyRewardUI::Awake() {
    if (CountdownLabel* timer = timerText.Get()) {
        // Empty while a claim waits; at midnight the next day's card comes alive.
        timer->doneText = "";
        // The manager is looked up at each call, so tracking can begin before one is attached;
        // until then the time left is zero.
        timer->Track([this] {
            DailyRewardManager* m = manager.Get();
            return m ? m->GetRemainingTime() : engine::TimeSpan{};
        });
        timer->onFinished = [this] { Refresh(); };
    }
    // A manager made after the page is found when the page is shown.
    if (DailyRewardManager* found = DailyRewardManager::Instance.Get()) Attach(found);
}

// The manager is set before Refresh runs, since Refresh without one would call Attach again.
void DailyRewardUI::Attach(DailyRewardManager* found) {
    manager = found;
    BuildUI();
    Refresh();
    claimed = found->OnRewardClaimed.Subscribe(this, &DailyRewardUI::Refresh);
}

void DailyRewardUI::OnDestroy() {
    claimed.Reset();
    sceneBindings.clear();
}

void DailyRewardUI::BuildUI() {
    spawnedItems.clear();
    TemplateList* list = container.Get();
    DailyRewardManager* m = manager.Get();
    if (!list || !m) return;
    list->Rebuild(static_cast<int>(m->database.rewards.size()));
    for (int i = 0; i < list->Count(); ++i) {
        engine::GameObject* row = list->Row(i);
        // A row without the component still takes a place, so that index i stays day i + 1.
        spawnedItems.emplace_back(row ? row->GetComponent<DailyRewardItemUI>() : nullptr);
    }
}

void DailyRewardUI::Refresh() {
    DailyRewardManager* m = manager.Get();
    if (!m) {
        if (DailyRewardManager* found = DailyRewardManager::Instance.Get()) Attach(found);
        return;
    }
    if (spawnedItems.size() != m->database.rewards.size()) BuildUI();
    const int today = m->CurrentDay();
    // Asked once for all cards, as CanClaim may also rewrite a stored claim date that lies too far
    // ahead.
    const bool canClaim = m->CanClaim();
    for (size_t i = 0; i < spawnedItems.size(); ++i) {
        DailyRewardItemUI* item = spawnedItems[i].Get();
        if (!item) continue;
        const int day = static_cast<int>(i) + 1;
        // With day 3 current, days 1 and 2 are claimed, 3 can be live and 4 onward are locked.
        // Claiming the last day sets the current day to 1, so no card shows as claimed any more.
        item->Setup(m->database.rewards[i], day < today, day == today && canClaim);
    }
    if (CountdownLabel* timer = timerText.Get()) timer->Refresh();
    if (engine::GameObject* caption = timerCaption.Get()) caption->SetActive(m->GetRemainingTime().ticks > 0);
}

}  // namespace game
