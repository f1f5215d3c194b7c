// Creates the economy's process-wide services for the loading scene: the configuration
// (ConfigManager, with the built-in asset and the server address) and the balances (CurrencyManager).
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class EconomyServices {
public:
    // Both services outlive the loading scene, so each is a root object of its own ("ConfigManager",
    // "CurrencyManager"): kept under `parent`, they would keep the caller's whole scene alive.
    // `parent` is therefore not used. A second call leaves the first services in place.
    static void Build(engine::GameObject* parent);
};

}  // namespace game
