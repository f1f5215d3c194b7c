// The offer after the sixth wrong guess: try the same answer again for coins or for a rewarded
// video, or accept the loss. It must be answered: the back key stops at it. Left for the shop
// short of coins, it comes back with the game page while the round is still out of guesses.
#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "game/ui/Popup.h"
#include "game/ui/PriceTag.h"

namespace game {

class RetryPopupUI : public engine::Behaviour {
public:
    static constexpr const char* NotEnoughCoinsMessage = "سکه کافی نیست";
    static constexpr const char* NoVideoMessage = "ویدیویی برای نمایش موجود نیست";

    // Set in the scene: the popup (its root inactive while hidden), the price tag (which
    // colours itself by the balance) and the three buttons, wired to the handlers below when built.
    engine::Ref<Popup> popup;
    engine::Ref<PriceTag> price;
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
    void OnEnable() override;
    void Update() override;
    // Follows the round, which changes only on frames that already run.
    float UpdateDueIn() const override;

private:
    // The price against the balance now.
    void ShowPrice();
    void ReviveByVideo();
    void HandleRevived();
    // The round is out of guesses and the offer was neither taken nor declined.
    bool OfferDue() const;

    // True while this popup's own button revives: it then hides with its effect instead.
    bool ownRevive = false;
    // From the sixth wrong guess until a revive, the accepted loss or a new round.
    bool offered = false;

    engine::Subscription outOfGuesses;
    engine::Subscription revived;
};

}  // namespace game
