#include "game/shell/LoadingManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/economy/ConfigManager.h"
#include "game/economy/CurrencyManager.h"

namespace game {

void LoadingManager::Start() {
    StartCoroutine(StartUp());
}

engine::Routine LoadingManager::StartUp() {
    // A failure ends the sequence in the log; the main scene is not loaded half-ready.
    if (ConfigManager::Instance) {
        auto init = ConfigManager::Instance->InitializeAsync();
        co_await init;
        if (init.Failed()) {
            engine::Log::Error("Start-up failed while initialising the economy configuration");
            co_return;
        }
    } else {
        engine::Log::Error("Start-up failed: no ConfigManager in the loading scene");
        co_return;
    }
    try {
        if (!CurrencyManager::Instance) throw std::runtime_error("no CurrencyManager in the loading scene");
        CurrencyManager::Instance->Initialize();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Start-up failed: ") + e.what());
        co_return;
    }
    engine::World::LoadScene(MainSceneIndex);
}

}  // namespace game
