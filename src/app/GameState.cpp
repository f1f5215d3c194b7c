#include "app/GameState.h"

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "game/daily/DailyRoundRecord.h"
#include "game/daily/DailyWordManager.h"
#include "game/daily/HardModeRule.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/GameStatsManager.h"
#include "game/economy/WinLevelManager.h"
#include "game/rewards/ChestPopupController.h"
#include "game/rewards/DailyRewardManager.h"
#include "game/rewards/FreeCoinButton.h"
#include "game/rewards/LuckySpinManager.h"
#include "game/rewards/WinStreakManager.h"
#include "game/round/GameManager.h"
#include "game/round/PopupController.h"
#include "game/round/RetryPopupUI.h"
#include "game/round/RoundController.h"
#include "game/round/ScoreAnimator.h"
#include "game/round/WordText.h"
#include "game/services/PopupRegistry.h"
#include "game/shell/LuckySpinUI.h"
#include "game/shell/PageManager.h"
#include "game/shell/PageType.h"

namespace app {

namespace {

// How often music was (re)started: muting must never add one.
int MusicStarts() {
    int n = 0;
    for (const auto& s : engine::Audio::PlayedLog())
        if (s.output == engine::AudioOutput::Music) ++n;
    return n;
}

}  // namespace

nlohmann::json GameState::Snapshot() {
    nlohmann::json j = nlohmann::json::object();
    j["scene"] = engine::World::CurrentSceneName();
    if (auto& rc = game::RoundController::Instance) j["answer"] = game::WordText::ToUtf8(rc->CurrentAnswer());
    if (auto& gm = game::GameManager::Instance) {
        j["row"] = gm->CurrentRow();
        j["column"] = gm->CurrentCol();
        j["gameOver"] = gm->IsGameOver();
        j["typed"] = game::WordText::ToUtf8(gm->GetCurrentWordString());
        // The record as it is stored (the keys come back sorted).
        if (auto& stats = gm->statsManager) j["stats"] = nlohmann::json::parse(stats->GetStats().ToJson());
    }
    j["hardMode"] = game::HardModeRule::IsOn();
    // The kind of round in play, and the word of the day as its button shows it.
    if (auto& rc = game::RoundController::Instance)
        j["mode"] = dynamic_cast<const game::DailyRoundRecord*>(&rc->Record()) ? "Daily" : "Endless";
    if (auto& daily = game::DailyWordManager::Instance) {
        j["dailyNumber"] = daily->ShownDay();
        j["dailyDone"] = daily->IsTodayDone();
        j["dailyStats"] = daily->Stats().ToJson();
    }
    if (auto& level = game::WinLevelManager::Instance) j["level"] = level->Level();
    if (auto& streak = game::WinStreakManager::Instance) {
        j["streakState"] = game::WinStreakStateName(streak->State());
        j["streakProgress"] = streak->Progress();
        j["streakPending"] = streak->HasPendingReward();
    }
    if (auto& cm = game::CurrencyManager::Instance) {
        j["coins"] = cm->Get(game::CurrencyType::Coin);
        j["hintWord"] = cm->Get(game::CurrencyType::HintWord);
        j["hintKeyboard"] = cm->Get(game::CurrencyType::HintKeyboard);
        j["skip"] = cm->Get(game::CurrencyType::Skip);
    }
    if (auto& daily = game::DailyRewardManager::Instance) {
        j["dailyDay"] = daily->CurrentDay();
        j["dailyCanClaim"] = daily->CanClaim();
    }
    if (auto& pc = game::PopupController::Instance) {
        j["roundEndOpen"] = pc->IsShowing();
        // On one line, as a script line can hold it.
        std::string text = pc->popupMessageText ? pc->popupMessageText->GetText() : "";
        for (char& c : text)
            if (c == '\n') c = ' ';
        j["roundEndText"] = text;
    }
    if (auto& chest = game::ChestPopupController::Instance) {
        j["chest"] = game::PopupStateName(chest->State());
        j["chestQueue"] = chest->QueuedCount();
    }
    // The day's count as the store holds it, whether or not the shop was opened.
    j["freeCoinsWatched"] = game::FreeCoinButton::WatchedToday();
    // The kind of the next spin as the wheel shows it, the video spins left, and a turn running.
    if (auto& spin = game::LuckySpinManager::Instance) {
        j["spinState"] = game::SpinStateName(spin->GetCurrentState());
        j["spinAdsLeft"] = spin->GetRemainingAds();
    }
    if (auto& wheel = game::LuckySpinUI::Instance) j["spinning"] = wheel->isSpinning;
    if (auto* retry = engine::World::FindObjectOfType<game::RetryPopupUI>())
        j["retryOpen"] = retry->IsShowing();
    if (auto* show = engine::World::FindObjectOfType<game::ScoreAnimator>())
        j["scoreShow"] = show->IsPlaying();
    // The counts the power-up buttons show.
    for (const char* name : {"HintWord", "HintKeyboard", "Skip"}) {
        const std::string path = std::string("Main/Pages/Game/TopBar/PowerUps/") + name + "/Count/Value";
        if (engine::GameObject* obj = engine::World::FindByPath(path))
            if (auto* text = obj->GetComponent<engine::Text>())
                j[std::string("powerUp") + name] = text->GetText();
    }
    // What the last sounding action played: the effects of the latest frame that had any.
    const auto& log = engine::Audio::PlayedLog();
    int64_t lastFrame = -1;
    std::vector<std::string> names;
    for (auto it = log.rbegin(); it != log.rend(); ++it) {
        if (it->output != engine::AudioOutput::Effects) continue;
        if (!names.empty() && it->frame != lastFrame) break;
        lastFrame = it->frame;
        names.insert(names.begin(), it->clip);
    }
    std::string sounds;
    for (const auto& n : names) sounds += (sounds.empty() ? "" : ",") + n;
    j["sounds"] = sounds;
    // The music as the player would hear it: a track that keeps running while muted.
    const engine::MusicState music = engine::Audio::Music();
    j["music"] = music.clip;
    j["musicPlaying"] = music.playing;
    j["musicMuted"] = music.muted;
    j["musicStarts"] = MusicStarts();
    // On one line, as a script line can hold it.
    std::string clipboard = engine::Platform::ClipboardText();
    for (char& c : clipboard)
        if (c == '\n') c = ' ';
    j["clipboard"] = clipboard;
    // The popups on screen, oldest first: what the back key would close runs from the end.
    std::string popups;
    for (const auto& path : game::PopupRegistry::Paths()) popups += (popups.empty() ? "" : ",") + path;
    j["popups"] = popups;
    // The page on screen and the back stack, oldest first: what Back() returns to runs from the end.
    if (auto& pages = game::PageManager::Instance) {
        j["page"] = game::PageTypeName(pages->GetCurrentPage());
        std::string stack;
        for (game::PageType type : pages->BackStack())
            stack += (stack.empty() ? "" : ",") + std::string(game::PageTypeName(type));
        j["backStack"] = stack;
    }
    return j;
}

}  // namespace app
