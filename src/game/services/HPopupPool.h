// Hands out message popups and takes them back when their fade ends, reusing the one that
// finished first; the pool grows to the most messages ever on screen at once.
#pragma once
#include <cstddef>
#include <deque>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/services/HPopup.h"
#include "game/services/Service.h"

namespace game {

// The last pool created wins; it belongs to its scene.
class HPopupPool : public engine::Behaviour,
                   public Service<HPopupPool, SecondCopy::ReplacesFirst, ServiceLifetime::Scene> {
public:
    // Set by the scene: the popup template (its root carries an HPopup) and the layer popups go under.
    engine::Prefab popupTemplate;
    engine::Ref<engine::RectTransform> parent;

    // A popup ready for Setup: the oldest idle one, or a fresh one from the template. Never null.
    HPopup* Get();
    // Deactivates the popup and queues it for reuse; called by the popup at the end of its fade.
    void Return(HPopup* popup);

    size_t IdleCount() const { return pool.size(); }

    // What every refused action gives the player: the "no more" sound and the message in a
    // popup; either is skipped while its service is missing.
    static void Refuse(const char* message);

protected:
    void Awake() override;

private:
    HPopup* Create();

    std::deque<engine::Ref<HPopup>> pool;
};

}  // namespace game
