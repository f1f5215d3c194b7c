#include "game/services/HPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/services/HPopupPool.h"
#include "game/services/PopupRegistry.h"

namespace game {

void HPopup::Awake() {
    alphaGroup = GetComponent<engine::CanvasGroup>();
    if (!alphaGroup) alphaGroup = GetGameObject()->AddComponent<engine::CanvasGroup>();
}

void HPopup::Setup(const std::string& utf8Message) {
    engine::RectTransform* rt = engine::RectTransform::Of(GetGameObject());
    if (!alphaGroup) alphaGroup = GetGameObject()->AddComponent<engine::CanvasGroup>();

    // A second Setup before the fade ended would leave two fades running and return the popup
    // to the pool twice; start its life over from the original height instead.
    if (IsAnimating()) {
        riseTween.Kill();
        fadeTween.Kill();
        engine::Vector3 p = rt->GetLocalPosition();
        rt->SetLocalPosition({p.x, startHeight, p.z});
    }

    if (text) text->SetText(utf8Message);
    alphaGroup->SetAlpha(1);
    rt->SetLocalScale({1, 1, 1});
    if (text) {
        engine::Color c = text->GetColor();
        c.a = 1;
        text->SetColor(c);
    }
    startHeight = rt->GetLocalPosition().y;

    engine::Ref<engine::RectTransform> rtRef(rt);
    riseTween = engine::Tweens::To([rtRef] { return rtRef->GetLocalPosition().y; },
                                   [rtRef](float y) {
                                       engine::Vector3 p = rtRef->GetLocalPosition();
                                       rtRef->SetLocalPosition({p.x, y, p.z});
                                   },
                                   startHeight + riseDistance, riseDuration)
                    .SetEase(engine::Ease::OutCubic)
                    .SetTarget(rt, rt->Handle());

    // Listed while on screen (a dump shows it); it goes away by itself, so back passes over it.
    PopupRegistry::Opened(this, {});

    engine::Ref<engine::CanvasGroup> group = alphaGroup;
    engine::Ref<HPopup> self(this);
    fadeTween = engine::Tweens::To([group] { return group->GetAlpha(); },
                                   [group](float a) { group->SetAlpha(a); }, 0.f, fadeDuration)
                    .SetDelay(fadeDelay)
                    .SetTarget(group.Get(), group->Handle())
                    .OnComplete([self] {
                        if (self) self->OnFadeComplete();
                    });
}

void HPopup::OnFadeComplete() {
    PopupRegistry::Closed(this);
    if (HPopupPool::Instance) {
        HPopupPool::Instance->Return(this);
    } else {
        // The pool went away with its scene object; hide instead of leaving a faded popup live.
        engine::Log::Warning("HPopup: no message pool to return to; hiding the popup");
        GetGameObject()->SetActive(false);
    }
    engine::RectTransform* rt = engine::RectTransform::Of(GetGameObject());
    rt->SetLocalPosition({rt->GetLocalPosition().x, startHeight, 0});
}

}  // namespace game
