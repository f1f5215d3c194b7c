// The offer after the sixth wrong guess: try the same answer again for coins or for a rewarded
// video, or accept the loss.
#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/Popup.h"

namespace game {

class RetryPopupUI : public engine::Behaviour {
public:
    static constexpr const char* NotEnoughCoinsMessage = "سکه کافی نیست";
    static constexpr const char* NoVideoMessage = "ویدیویی برای نمایش موجود نیست";
    static constexpr engine::Color AffordableColor{1, 1, 1, 1};
    static constexpr engine::Color ShortColor{1, 0, 0, 1};

    // Set in the scene.
    // The popup's root, inactive while hidden (a Popup on it brings the modal backdrop and the
    // back key's registry), and the panel the show and hide effects scale.
    engine::Ref<engine::GameObject> popupRoot;
    engine::Ref<engine::RectTransform> popupRect;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Button> retryCoinsButton;
    engine::Ref<engine::Button> retryAdButton;
    engine::Ref<engine::Button> noThanksButton;

    // Read from the active configuration before the first frame, once.
    int32_t retryCoin = 0;

    void ShowPopup();
    void HidePopup();
    bool IsShowing() const;
    void OnRetryCoinsClicked();
    void OnRetryAdClicked();
    void OnNoThanksClicked();

protected:
    void Start() override;
    void Update() override;
    // Follows the round, which changes only on frames that already run.
    float UpdateDueIn() const override;
    void OnDestroy() override;

private:
    Popup* RootPopup() const;
    void OpenRoot();
    void CloseRoot();
    void CloseRootNow();
    void updateCoinTextColor();
    void ReviveByVideo();
    void HandleRevived();

    // True while this popup's own button revives: it then hides with its effect instead.
    bool ownRevive = false;

    bool subscribed = false;
};

}  // namespace game
