// Plays the flights of currency icons: a reward's icon arcs up to its counter, which pulses with
// a sound as it lands (the caller grants the reward in the landing callback), and a power-up's
// icon flies from its place on the game page to the middle of the screen.
#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/economy/CurrencyType.h"
#include "game/services/Service.h"

namespace game {

class CurrencyAnimationManager
    : public engine::Behaviour,
      public Service<CurrencyAnimationManager, SecondCopy::DestroysItself, ServiceLifetime::Process> {
public:
    // The flying icon: a UI element with an Image on its root.
    engine::Prefab flyIconTemplate;
    // Parent of every flying icon; its position is where flights to the centre end.
    engine::Ref<engine::RectTransform> canvasTransform;
    float flyToUIDuration = 0.8f;
    float minCurveHeight = 20;  // canvas units the arc rises above the midpoint, at least
    float maxCurveHeight = 80;  // and at most
    engine::Ease flyEaseType = engine::Ease::InOutSine;
    float flyToCenterDuration = 0.6f;
    // The counter of each currency: where its flights land.
    engine::Ref<engine::RectTransform> shopCoinPos, shopHintWordPos, shopHintKeyboardPos, shopSkipPos;
    // The icon of each currency on the game page: where flights to the centre start.
    engine::Ref<engine::GameObject> gameCoinGO, gameHintWordGO, gameHintKeyboardGO, gameSkipGO;

    // Set by whoever builds the page that carries them; null for an unknown type.
    void SetCounter(CurrencyType type, engine::RectTransform* counter);
    void SetGameIcon(CurrencyType type, engine::GameObject* icon);
    engine::RectTransform* CounterOf(CurrencyType type) const;
    engine::GameObject* GameIconOf(CurrencyType type) const;

    // Flies `icon` (null: the template's own picture) from `startPos` (canvas space) to the
    // counter of `type` (on the page on screen that shows one, CurrencyPage; else the one set
    // here) along an upward arc; on landing the counter beats once, the PowerUp sound
    // plays and `onComplete` runs, once. No counter: nothing flies and the callback never runs.
    void FlyToUI(CurrencyType type, engine::Vector3 startPos, const engine::Sprite* icon,
                 std::function<void()> onComplete);
    // Flies the game-page icon of `type` in a straight line to the canvas centre, then runs
    // `onComplete`. No such icon: nothing flies and the callback never runs.
    void FlyToCenter(CurrencyType type, std::function<void()> onComplete);

protected:
    void Awake() override;

private:
    // The shared flight; false (nothing flies) when the template or the canvas is missing.
    bool Fly(engine::Vector3 start, engine::Vector3 destination, const engine::Sprite* icon, float duration,
             bool arc, std::function<void()> completion);
};

}  // namespace game
