/*
 * Creates up to three parentless economy services, each behind its own Instance check, so a partly
 * filled set is completed without touching the services already there; the flights service is also
 * given the function that makes its icons.
 */
#include "game/scenes/EconomyServicesBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/content/ContentLoader.h"
#include "game/economy/ConfigManager.h"
#include "game/economy/CurrencyAnimationManager.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/GameEconomyConfigSO.h"
#include "game/ui/Place.h"
#include "game/ui/Ui.h"

namespace game {

namespace {
// The flying icon: the coin until a flight gives its own picture.
constexpr engine::Vector2 kFlyIconSize{96, 96};
engine::GameObject* MakeFlyIcon(engine::GameObject* parent) {
    return Place::Size(Ui::Icon(parent, "FlyIcon", "icon_coin"), kFlyIconSize)->GetGameObject();
}
}  // namespace

void EconomyServicesBuilder::Build(engine::GameObject* /*parent*/) {
    // Fields are set before the services wake.
    engine::World::BuildScope scope;
    if (!ConfigManager::Instance) {
        auto* config = engine::GameObject::Create("ConfigManager")->AddComponent<ConfigManager>();
        config->defaultConfig = ContentLoader::Economy();
        config->configUrl = ConfigManager::ServerUrl();
    }
    if (!CurrencyManager::Instance)
        engine::GameObject::Create("CurrencyManager")->AddComponent<CurrencyManager>();
    if (!CurrencyAnimationManager::Instance) {
        auto* flights =
            engine::GameObject::Create("CurrencyAnimationManager")->AddComponent<CurrencyAnimationManager>();
        // A function is handed over and not a finished object: no icon exists until something
        // calls it with a parent, and each call makes a new one.
        flights->flyIconTemplate = &MakeFlyIcon;
    }
}

}  // namespace game
