// The daily reward page: a card per day of the track, the claim live on today's, and the time
// left until the next claim. Its own currency counters take the claimed currency's flight.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game/economy/CurrencyPage.h"
#include "game/rewards/DailyRewardItemUI.h"
#include "game/rewards/DailyRewardManager.h"
#include "game/ui/CountdownLabel.h"
#include "game/ui/TemplateList.h"

namespace game {

class DailyRewardUI : public CurrencyPage {
public:
    // Set by the scene: the list of day cards (each carrying a DailyRewardItemUI) and the timer.
    engine::Ref<TemplateList> container;
    engine::Ref<CountdownLabel> timerText;
    engine::Ref<engine::GameObject> timerCaption;  // shown while the timer counts
    static constexpr const char* TimerCaptionText = "جایزهٔ بعدی تا";
    // Handles the scene binds for others that follow the track (the main page's badge); they go
    // with the page.
    std::vector<engine::Subscription> sceneBindings;

    // One card per day of the track, in day order.
    void BuildUI();
    // Every card's claimed, claimable and locked look from the track as it is now.
    void Refresh();

    const std::vector<engine::Ref<DailyRewardItemUI>>& SpawnedItems() const { return spawnedItems; }

protected:
    void Awake() override;
    // Midnight may have passed while the page was away.
    void OnShown() override { Refresh(); }
    void OnDestroy() override;

private:
    void Attach(DailyRewardManager* found);

    engine::Ref<DailyRewardManager> manager;
    std::vector<engine::Ref<DailyRewardItemUI>> spawnedItems;
    engine::Subscription claimed;
};

}  // namespace game
