#include "game/shell/LoadingManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/economy/ConfigManager.h"
#include "game/economy/CurrencyManager.h"

namespace game {

void LoadingManager::Start() {
    if (engine::GameObject* panel = errorPanel.Get()) panel->SetActive(false);
    StartCoroutine(StartUp());
}

void LoadingManager::Update() {
    // Eased towards the target on every frame, so a slow server still shows movement.
    const float step = std::min(1.0f, CatchUpRate * engine::Time::UnscaledDeltaTime());
    // The cap at 1 keeps a long frame from overshooting: a 0.5 s frame would give a step of 3, but
    // lands exactly on the target. A frame of 1/60 s covers a tenth of the gap.
    shown += (target - shown) * step;
    if (engine::Image* fill = progressFill.Get()) fill->SetFillAmount(shown);
}

void LoadingManager::SetStatus(const char* text, float reached, float nextTarget) {
    // The bar jumps up to what has been reached but never moves backwards.
    shown = std::max(shown, reached);
    target = nextTarget;
    if (engine::RtlText* label = statusText.Get()) label->SetText(text);
}

engine::Routine LoadingManager::StartUp() {
    // A failure ends the sequence in the log and on screen; the main scene never loads half-ready.
    try {
        // The target is 0.7 x 0.9 = 0.63, so the bar stops short of the configuration's mark until
        // that step is really done.
        SetStatus(ConfigStatus, 0, ConfigDone * 0.9f);
        if (!ConfigManager::Instance) throw std::runtime_error("no ConfigManager in the loading scene");
        auto init = ConfigManager::Instance->InitializeAsync();
        const bool ready = co_await init;
        // A false result is thrown so that it takes the same path as an exception: message, retry
        // button, no main scene.
        if (!ready) throw std::runtime_error("the economy configuration stopped before it was ready");

        SetStatus(BalancesStatus, ConfigDone, BalancesDone);
        if (!CurrencyManager::Instance) throw std::runtime_error("no CurrencyManager in the loading scene");
        CurrencyManager::Instance->Initialize();
    } catch (const std::exception& e) {
        Fail(e.what());
        co_return;
    } catch (...) {
        Fail("unknown error");
        co_return;
    }
    // Setting both values skips the easing, so the bar's value is full before the scene change is
    // requested.
    shown = target = BalancesDone;
    engine::World::LoadScene(MainSceneIndex);
}

void LoadingManager::Fail(const std::string& why) {
    failed = true;
    engine::Log::Error("Start-up failed: " + engine::Log::Escape(why));
    if (engine::RtlText* label = errorText.Get()) label->SetText(FailedMessage);
    if (engine::GameObject* panel = errorPanel.Get()) panel->SetActive(true);
}

// The loading scene is built afresh: a service that went missing is made again by it.
void LoadingManager::Retry() {
    engine::Log::Info("Start-up: retrying");
    engine::World::LoadScene(LoadingSceneIndex);
}

// Frames stop once the bar has settled; the next SetStatus that raises the target opens the gap
// and asks for them again.
float LoadingManager::UpdateDueIn() const {
    return std::abs(target - shown) > VisibleProgress ? 0.f : NoFramesNeeded;
}

}  // namespace game
