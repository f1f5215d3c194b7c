/*
 * Creates the configuration and balance services as parentless objects, each behind its own
 * Instance check, so a call that finds one of them still creates the other and leaves the existing
 * one's fields as they are.
 */
#include "game/scenes/EconomyServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/economy/ConfigManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/GameEconomyConfigSO.h"

namespace game {

void EconomyServices::Build(engine::GameObject* /*parent*/) {
    // Fields are set before the services wake.
    engine::World::BuildScope scope;
    if (!ConfigManager::Instance) {
        auto* config = engine::GameObject::Create("ConfigManager")->AddComponent<ConfigManager>();
        config->defaultConfig = GameEconomyConfigSO::LoadAsset();
        config->configUrl = ConfigManager::ServerUrl();
    }
    if (!CurrencyManager::Instance)
        engine::GameObject::Create("CurrencyManager")->AddComponent<CurrencyManager>();
}

}  // namespace game
