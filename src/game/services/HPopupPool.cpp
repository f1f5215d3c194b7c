/*
 * Lends out message popups from a first-in, first-out queue of idle ones and builds a new one when
 * the queue is empty. A popup on loan is not tracked here: it is simply absent from the queue
 * until its fade ends and it hands itself to Return.
 */
#include "game/services/HPopupPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RtlText.h"
#include "game/services/AudioManager.h"
#include "game/services/GameAudioType.h"

namespace game {

void HPopupPool::Awake() {
    ClaimInstance();
}

HPopup* HPopupPool::Get() {
    while (!pool.empty()) {
        engine::Ref<HPopup> popup = pool.front();
        pool.pop_front();
        if (!popup) continue;  // destroyed with its parent meanwhile
        popup->GetGameObject()->SetActive(true);
        return popup.Get();
    }
    return Create();
}

// Builds a popup under `parent`, or under the pool's own object when no parent is set. The new
// popup is not queued; it joins the queue at its first Return.
HPopup* HPopupPool::Create() {
    engine::GameObject* layer = parent ? parent->GetGameObject() : GetGameObject();
    engine::GameObject* root = popupTemplate ? engine::World::Instantiate(popupTemplate, layer) : nullptr;
    if (!root) {
        // Callers never check for null, so a missing template still gives a plain label.
        engine::Log::Warning("HPopupPool: no popup template; using a bare label");
        root = engine::World::Instantiate(
            [](engine::GameObject* p) {
                engine::GameObject* g = engine::GameObject::Create("MessagePopup", p);
                engine::RectTransform::Of(g)->SetSizeDelta({840, 180});
                engine::GameObject* label = engine::GameObject::Create("Text", g);
                engine::RectTransform::Of(label)->Stretch();
                auto* popup = g->AddComponent<HPopup>();
                popup->text = label->AddComponent<engine::RtlText>();
                return g;
            },
            layer);
    }
    HPopup* popup = root->GetComponent<HPopup>();
    if (!popup) {
        engine::Log::Warning("HPopupPool: the popup template's root has no HPopup; adding one");
        popup = root->AddComponent<HPopup>();
        // Setup copes with a null text, so a template without a label still rises, fades and
        // returns.
        popup->text = root->GetComponentInChildren<engine::Text>(true);
    }
    return popup;
}

void HPopupPool::Return(HPopup* popup) {
    if (!popup) return;
    engine::Ref<HPopup> ref(popup);
    // A popup queued twice would be lent to two callers at once, the second message cutting off
    // the first.
    if (std::find(pool.begin(), pool.end(), ref) != pool.end()) {
        engine::Log::Warning("HPopupPool: a popup was returned twice; ignored");
        return;
    }
    popup->GetGameObject()->SetActive(false);
    pool.push_back(ref);
}

// The sound goes through Play, so the effects switch can silence it while the message still shows.
void HPopupPool::Refuse(const char* message) {
    if (AudioManager::Instance) AudioManager::Instance->Play(GameAudioType::NoMore);
    if (Instance)
        if (HPopup* p = Instance->Get()) p->Setup(message);
}

}  // namespace game
