// Builds the app shell's services into a scene: the audio and rewarded-ad services (roots kept
// across scene loads; a copy from a later scene removes itself) and the message popup pool.
#pragma once
#include "engine/core/GameObject.h"

namespace game {

class ShellServicesBuilder {
public:
    // Creates the roots "AudioManager" (sound table from assets/data/sounds.json) and "AdsManager"
    // (its built-in ids) and, under `parent`, the full-screen layer "MessagePopups" holding the
    // HPopupPool. Call it after the pages so the layer draws on top; a null parent makes the
    // layer a root of the scene.
    static void Build(engine::GameObject* parent);

    // The message popup template: a rounded cream panel centred on its parent, with a Persian
    // label; its alpha group lets presses through.
    static engine::GameObject* MessagePopupPrefab(engine::GameObject* parent);
};

}  // namespace game
