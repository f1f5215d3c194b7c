#include "game/shell/MainPageUI.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "game/round/GameManager.h"
#include "game/round/RoundController.h"
#include "game/services/AudioManager.h"
#include "game/services/RtlTextHelper.h"
#include "game/services/TweenEffects.h"
#include "game/shell/LuckySpinUI.h"
#include "game/shell/PageManager.h"
#include "game/shell/SettingsPopupUI.h"
#include "game/shell/StoreLinks.h"
#include "game/shell/UpdatePopup.h"

namespace game {

namespace {

void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play(GameAudioType::Click);
}

}  // namespace

// Null while there is no GameManager or it has no statistics; callers must check.
GameStatsManager* MainPageUI::CurrentStats() {
    GameManager* round = GameManager::Instance.Get();
    return round ? round->statsManager.Get() : nullptr;
}

void MainPageUI::OnEnable() {
    lastBadgeState.reset();
    RefreshDailyRewardBadge();
    RefreshPlayerLevel();
}

void MainPageUI::Start() {
    // A round flow made later announces itself: nothing runs per frame while there is none.
    roundClaimed = GameManager::OnInstanceClaimed.Subscribe(this, [this] {
        SubscribeToScore();
        levelStale = true;
    });
    SubscribeToScore();
}

void MainPageUI::SubscribeToScore() {
    GameStatsManager* stats = CurrentStats();
    if (!stats) return;
    scoreUpdated = stats->OnScoreUpdated.Subscribe(this, &MainPageUI::RefreshPlayerLevel);
    RefreshPlayerLevel();
}

void MainPageUI::Update() {
    if (std::exchange(levelStale, false)) RefreshPlayerLevel();
    RefreshDailyRewardBadge();
}

void MainPageUI::OnDisable() {
    if (engine::Image* badge = dailyRewardBadge.Get()) TweenEffects::StopAnimation(badge->GetRectTransform());
}

void MainPageUI::OnDestroy() {
    roundClaimed.Reset();
    scoreUpdated.Reset();
}

void MainPageUI::RefreshDailyRewardBadge() {
    engine::Image* badge = dailyRewardBadge.Get();
    if (!badge) return;
    // An unset hook counts as no reward, so the badge stays hidden.
    const bool canClaim = canClaimDailyReward && canClaimDailyReward();
    // Drawn every frame: only a change may restart the heartbeat.
    if (lastBadgeState && *lastBadgeState == canClaim) return;
    // Empty until the first draw after enabling, so even a false state is drawn once and switches
    // the badge off.
    lastBadgeState = canClaim;
    badge->GetGameObject()->SetActive(canClaim);
    if (canClaim)
        TweenEffects::PlayHeartbeat(badge->GetRectTransform(), -1, BadgePulseScale, BadgePulseSeconds);
    else
        TweenEffects::StopAnimation(badge->GetRectTransform());
}

void MainPageUI::RefreshPlayerLevel() {
    engine::Text* label = playerLevelText.Get();
    if (!label) return;
    GameStatsManager* stats = CurrentStats();
    // The level shown is the number of wins, or 0 while there are no statistics.
    const int level = stats ? stats->GetStats().win : 0;
    // The timer helper serves any number: it keeps the digits in order on a right-to-left label.
    RtlTextHelper::SetLtrTimer(label, std::to_string(level));
}

void MainPageUI::OnStartClicked() {
    // Show changes the current page to Game before its slide ends, so a second press fails this
    // test at once. Without a PageManager the test is skipped and a round is still started.
    PageManager* pages = PageManager::Instance.Get();
    // A second press while the page slides away would stack the game page twice.
    if (pages && pages->GetCurrentPage() != PageType::Main) return;
    PlayClick();
    // The page first, so the round starts on the page that shows it.
    if (pages) pages->Show(PageType::Game, false);
    StartCoroutine(StartRoundOnShownPage());
}

// One frame late: a board and keys switched on for the first time set themselves up before their
// first frame, and would otherwise reset the round (a restored one included) that started before.
engine::Routine MainPageUI::StartRoundOnShownPage() {
    co_await engine::NextFrame();
    if (RoundController* round = RoundController::Instance.Get())
        round->StartNewRound();
    else
        engine::Log::Error("No RoundController in the main scene: no round can start");
}

void MainPageUI::OnShopClicked() {
    PlayClick();
    if (PageManager* pages = PageManager::Instance.Get()) pages->Show(PageType::Shop, false);
}

void MainPageUI::OnSettingClicked() {
    PlayClick();
    if (SettingsPopupUI* settings = SettingsPopupUI::Instance.Get())
        settings->Show();
    else
        engine::Log::Warning("Settings pressed; the scene has no settings popup");
}

void MainPageUI::OnRateClicked() {
    PlayClick();
    RateUs();
}

void MainPageUI::OnStateClicked() {
    PlayClick();
    if (GameStatsUI* popup = statePopup.Get()) popup->Show();
}

void MainPageUI::OnLuckySpinClicked() {
    PlayClick();
    if (LuckySpinUI* wheel = LuckySpinUI::Instance.Get())
        wheel->Show();
    else
        engine::Log::Info("Lucky spin pressed; the scene has no lucky spin popup");
}

void MainPageUI::RateUs() {
    // The running app's own id goes into both links, so the deep link and its web fallback name
    // the same app.
    const std::string id = engine::Platform::ApplicationId();
    UpdatePopup::OpenStore(StoreLinks::DeepLink("comment", id), StoreLinks::WebLink(id),
                           StoreLinks::storePackage);
}

float MainPageUI::UpdateDueIn() const {
    return levelStale ? 0 : BadgePollSeconds;
}

}  // namespace game
