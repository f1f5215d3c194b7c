#include "game/scenes/MainSceneHooks.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/daily/DailyResultPopupUI.h"
#include "game/daily/DailyStatsPopupUI.h"
#include "game/daily/HardModeRule.h"
#include "game/economy/ConfigManager.h"
#include "game/economy/RoundOutcomes.h"
#include "game/economy/WinLevelManager.h"
#include "game/rewards/DailyRewardManager.h"
#include "game/rewards/WinStreakManager.h"
#include "game/round/GameManager.h"
#include "game/round/GameStatsUI.h"
#include "game/round/RoundShellHooks.h"
#include "game/shell/MainPageUI.h"
#include "game/shell/PageManager.h"
#include "game/shell/UpdatePopup.h"
#include "game/shell/WinStreakProgressPopupUI.h"
#include "game/ui/BackKey.h"
#include "game/ui/Popup.h"

namespace game {

MainSceneHooks* MainSceneHooks::Build(engine::GameObject* root) {
    auto* hooks = root->AddComponent<MainSceneHooks>();
    hooks->BindAll();
    return hooks;
}

// Each hook finds its service when it is called, so a service made or replaced later is found.
void MainSceneHooks::BindAll() {
    bindings.push_back(
        RoundOutcomes::Source.Bind([]() -> RoundOutcomes* { return GameManager::Instance.Get(); }));
    bindings.push_back(WinLevelManager::StatsSource.Bind([]() -> GameStatsManager* {
        RoundOutcomes* round = RoundOutcomes::Current();
        return round ? round->Stats() : nullptr;
    }));
    bindings.push_back(RoundShellHooks::isGamePageCurrent.Bind([] {
        PageManager* pages = PageManager::Instance.Get();
        return !pages || pages->GetCurrentPage() == PageType::Game;
    }));
    bindings.push_back(RoundShellHooks::openShop.Bind([] {
        engine::Log::Info("Shop requested by the round: opening the shop page");
        if (PageManager* pages = PageManager::Instance.Get()) pages->Show(PageType::Shop, false);
    }));
    bindings.push_back(BackKey::noPopupBack.Bind([] {
        if (PageManager* pages = PageManager::Instance.Get()) pages->Back();
    }));
    bindings.push_back(Popup::backgroundChanged.Bind([] {
        if (PageManager* pages = PageManager::Instance.Get()) pages->DrawBackground();
    }));
    // The next button of every round ending asks here before it starts a round: a challenge round
    // that has just ended shows its progress popup instead (consuming the flag).
    bindings.push_back(RoundShellHooks::showProgressPopupIfPending.Bind([] {
        WinStreakManager* streak = WinStreakManager::Instance.Get();
        auto* popup = engine::World::FindObjectOfType<WinStreakProgressPopupUI>(true);
        if (!streak || !popup || !streak->TryConsumeProgressPopup()) return false;
        popup->Show(false);
        return true;
    }));
    bindings.push_back(GameManager::guessRule.Bind(
        [](std::u16string_view guess) { return HardModeRule::CheckCurrentRound(guess); }));
    // The word of the day: its statistics from the statistics popup, and its result's way back.
    bindings.push_back(GameStatsUI::openDailyStats.Bind([] {
        if (auto* popup = engine::World::FindObjectOfType<DailyStatsPopupUI>(true)) popup->Show();
    }));
    bindings.push_back(DailyResultPopupUI::leaveGamePage.Bind([] {
        PageManager* pages = PageManager::Instance.Get();
        if (pages && pages->GetCurrentPage() == PageType::Game) pages->Back();
    }));
    bindings.push_back(MainPageUI::canClaimDailyReward.Bind([] {
        DailyRewardManager* daily = DailyRewardManager::Instance.Get();
        return daily && daily->CanClaim();
    }));
    // Not taken while there is no prompt: the configuration keeps the request for the next one.
    bindings.push_back(ConfigManager::ShowUpdatePopup.Bind([](bool isMandatory) {
        UpdatePopup* prompt = UpdatePopup::Instance.Get();
        if (!prompt) return false;
        prompt->Show(isMandatory);
        return true;
    }));
}

}  // namespace game
