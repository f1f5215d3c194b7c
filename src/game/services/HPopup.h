// One message popup: a line of text that rises, fades out and puts itself back in the pool.
#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

class HPopup : public engine::Behaviour {
public:
    // Set by the template.
    engine::Ref<engine::Text> text;
    float riseDistance = 120;
    float riseDuration = 2;
    float fadeDelay = 0.3f;
    float fadeDuration = 3;

    // Shows the message and runs the popup's whole life; returns at once.
    void Setup(const std::string& utf8Message);

    bool IsAnimating() const { return riseTween.IsActive() || fadeTween.IsActive(); }
    engine::CanvasGroup* GetAlphaGroup() const { return alphaGroup.Get(); }

protected:
    void Awake() override;

private:
    void OnFadeComplete();

    engine::Ref<engine::CanvasGroup> alphaGroup;
    float startHeight = 0;
    engine::Tween riseTween;
    engine::Tween fadeTween;
};

}  // namespace game
