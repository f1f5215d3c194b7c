#include "app/GameState.h"

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/GameStatsManager.h"
#include "game/economy/WinLevelManager.h"
#include "game/round/GameManager.h"
#include "game/round/RoundController.h"
#include "game/round/WordText.h"
#include "game/services/PopupRegistry.h"

namespace app {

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
    if (auto& level = game::WinLevelManager::Instance) j["level"] = level->Level();
    if (auto& cm = game::CurrencyManager::Instance) {
        j["coins"] = cm->Get(game::CurrencyType::Coin);
        j["hintWord"] = cm->Get(game::CurrencyType::HintWord);
        j["hintKeyboard"] = cm->Get(game::CurrencyType::HintKeyboard);
        j["skip"] = cm->Get(game::CurrencyType::Skip);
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
    // The popups on screen, oldest first: what the back key would close runs from the end.
    std::string popups;
    for (const auto& path : game::PopupRegistry::Paths()) popups += (popups.empty() ? "" : ",") + path;
    j["popups"] = popups;
    return j;
}

}  // namespace app
