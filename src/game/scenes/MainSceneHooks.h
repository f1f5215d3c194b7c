// The one owner of the hooks the lower layers call (which page is current, opening the shop, the
// back key with no popup, the page background, the update prompt, where the round flow and its
// statistics are): bound when the main scene is built, before anything reads them, and emptied
// with the scene, so nothing of an old scene is ever called.
#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Subscription.h"

namespace game {

class MainSceneHooks : public engine::Behaviour {
public:
    // Adds the owner to `root` and binds every hook at once.
    static MainSceneHooks* Build(engine::GameObject* root);

private:
    void BindAll();

    std::vector<engine::Subscription> bindings;
};

}  // namespace game
