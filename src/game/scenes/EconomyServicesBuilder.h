// Creates the economy's process-wide services for the loading scene: the configuration
// (ConfigManager, with the built-in asset and the server address), the balances (CurrencyManager)
// and the currency flights (CurrencyAnimationManager, with its icon template; the pages that
// carry counters give it their scene references).
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class EconomyServicesBuilder {
public:
    // The services outlive the loading scene, so each is a root object of its own ("ConfigManager",
    // "CurrencyManager", "CurrencyAnimationManager"): kept under `parent`, they would keep the
    // caller's whole scene alive.
    // `parent` is therefore not used. A second call leaves the first services in place.
    static void Build(engine::GameObject* parent);
};

}  // namespace game
