/*
 * Moves an icon across the canvas with a path tween and runs the caller's callback when it
 * arrives. FlyToUI and FlyToCenter work out the two end points and the picture, then share Fly,
 * which makes the icon, builds the path and destroys the icon after landing. Counters and page
 * icons have to be registered before a flight can use them, though a page on screen may offer its
 * own counter instead. They are held as references checked at use, because they may go away while
 * the manager stays. A flight that never starts never runs its callback.
 */
#include "game/economy/CurrencyAnimationManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/economy/CurrencyPage.h"
#include "game/services/AudioManager.h"
#include "game/services/TweenEffects.h"

namespace game {

void CurrencyAnimationManager::Awake() {
    ClaimInstance();
}

// A later call replaces the counter set before; flights already under way keep the one they
// started with.
void CurrencyAnimationManager::SetCounter(CurrencyType type, engine::RectTransform* counter) {
    switch (type) {
        case CurrencyType::Coin:
            shopCoinPos = counter;
            break;
        case CurrencyType::HintWord:
            shopHintWordPos = counter;
            break;
        case CurrencyType::HintKeyboard:
            shopHintKeyboardPos = counter;
            break;
        case CurrencyType::Skip:
            shopSkipPos = counter;
            break;
    }
}

void CurrencyAnimationManager::SetGameIcon(CurrencyType type, engine::GameObject* icon) {
    switch (type) {
        case CurrencyType::Coin:
            gameCoinGO = icon;
            break;
        case CurrencyType::HintWord:
            gameHintWordGO = icon;
            break;
        case CurrencyType::HintKeyboard:
            gameHintKeyboardGO = icon;
            break;
        case CurrencyType::Skip:
            gameSkipGO = icon;
            break;
    }
}

engine::RectTransform* CurrencyAnimationManager::CounterOf(CurrencyType type) const {
    switch (type) {
        case CurrencyType::Coin:
            return shopCoinPos.Get();
        case CurrencyType::HintWord:
            return shopHintWordPos.Get();
        case CurrencyType::HintKeyboard:
            return shopHintKeyboardPos.Get();
        case CurrencyType::Skip:
            return shopSkipPos.Get();
    }
    // Reached only when no case matches; the callers here take null as a reason not to fly.
    return nullptr;
}

engine::GameObject* CurrencyAnimationManager::GameIconOf(CurrencyType type) const {
    switch (type) {
        case CurrencyType::Coin:
            return gameCoinGO.Get();
        case CurrencyType::HintWord:
            return gameHintWordGO.Get();
        case CurrencyType::HintKeyboard:
            return gameHintKeyboardGO.Get();
        case CurrencyType::Skip:
            return gameSkipGO.Get();
    }
    return nullptr;
}

void CurrencyAnimationManager::FlyToUI(CurrencyType type, engine::Vector3 startPos,
                                       const engine::Sprite* icon, std::function<void()> onComplete) {
    // A page showing its own counters takes the flight; else the game page's bar.
    engine::RectTransform* counter = CurrencyPage::LandingFor(type);
    if (!counter) counter = CounterOf(type);
    if (!counter) return;
    engine::Ref<engine::RectTransform> target(counter);
    auto land = [target, onComplete = std::move(onComplete)] {
        // A counter gone meanwhile still gets its reward: only the pulse is skipped.
        if (engine::RectTransform* c = target.Get()) {
            // Tweens still running on the counter are ended first, so two landings close together
            // do not overlap their beats.
            engine::Tweens::Kill(c, true);
            TweenEffects::PlayHeartbeat(c, 1, 1.2f, 0.5f);
        }
        if (AudioManager* audio = AudioManager::Instance.Get()) audio->Play(GameAudioType::PowerUp);
        // Runs whether or not the counter and the audio manager still exist, so the reward depends
        // on neither.
        if (onComplete) onComplete();
    };
    // The destination is read once, at take-off: a counter that moves during the flight is not
    // followed, though the pulse still plays on it.
    Fly(startPos, counter->GetPosition(), icon, flyToUIDuration, true, std::move(land));
}

void CurrencyAnimationManager::FlyToCenter(CurrencyType type, std::function<void()> onComplete) {
    engine::GameObject* from = GameIconOf(type);
    if (!from) return;
    const engine::Image* image = from->GetComponent<engine::Image>();
    // Without an Image the icon is null, and Fly then keeps the template's own picture.
    const engine::Sprite* icon = image ? image->GetSprite() : nullptr;
    const engine::RectTransform* fromRect = from->GetComponent<engine::RectTransform>();
    const engine::Vector3 start = fromRect ? fromRect->GetPosition() : engine::Vector3{};
    // The zero fallback for a missing canvas is never flown to, since Fly refuses to start without
    // one.
    const engine::Vector3 centre = canvasTransform ? canvasTransform->GetPosition() : engine::Vector3{};
    Fly(start, centre, icon, flyToCenterDuration, false, std::move(onComplete));
}

bool CurrencyAnimationManager::Fly(engine::Vector3 start, engine::Vector3 destination,
                                   const engine::Sprite* icon, float duration, bool arc,
                                   std::function<void()> completion) {
    engine::RectTransform* canvas = canvasTransform.Get();
    if (!flyIconTemplate || !canvas) {
        engine::Log::Warning(
            "CurrencyAnimationManager: the fly icon template or the canvas transform is missing; nothing "
            "flies");
        return false;
    }
    engine::GameObject* obj = flyIconTemplate(canvas->GetGameObject());
    if (!obj) {
        engine::Log::Warning("CurrencyAnimationManager: the fly icon template made no object; nothing flies");
        return false;
    }
    engine::RectTransform* rt = engine::RectTransform::Of(obj);
    rt->SetPosition(start);
    if (auto* image = obj->GetComponent<engine::Image>(); image && icon) image->SetSprite(icon);

    std::vector<engine::Vector3> waypoints;
    if (arc) {
        // Ordering the two limits lets them be set either way round: 80 and 20 give the same range
        // as 20 and 80.
        const float lo = std::min(minCurveHeight, maxCurveHeight),
                    hi = std::max(minCurveHeight, maxCurveHeight);
        const float height = engine::Random::Range(lo, hi);
        // For a start at (0, 0), a destination at (200, 400) and a height of 50, the icon passes
        // through (100, 250). Without the arc the destination is the only waypoint, which makes
        // the path a straight line.
        waypoints.push_back((start + destination) * 0.5f + engine::Vector3{0, height, 0});
    }
    waypoints.push_back(destination);

    // Held as a checked reference because the icon may already be gone by the last step, for
    // instance if the completion tears down the canvas it stands on.
    engine::Ref<engine::GameObject> flying(obj);
    // The path tween starts from where the icon stands, so the start is not repeated.
    engine::Tweens::Path(rt, std::move(waypoints), duration, engine::PathType::CatmullRom, 10)
        .SetEase(flyEaseType)
        .OnComplete([flying, completion = std::move(completion)] {
            // The completion comes before the destroy, so the icon still stands at its destination
            // when the completion starts.
            if (completion) completion();
            if (engine::GameObject* o = flying.Get()) engine::GameObject::Destroy(o);
        });
    // True means the flight has been set up, not that it has landed; the completion comes from the
    // tween.
    return true;
}

}  // namespace game
