// The two popups that close a round, built over the game page:
//   RoundEndPopup                         PopupController; Panel/Message (rich text), Panel/Next,
//                                         Panel/Share
//   RetryPopup                            RetryPopupUI; Panel/Title, Panel/RetryCoins (with
//                                         Price, its PriceTag), Panel/RetryAd, Panel/NoThanks
// Both must be answered: the back key stops at them.
#pragma once

namespace engine {
class GameObject;
}

namespace game {

class RoundEndPopups {
public:
    static constexpr const char* NextLabel = "مرحله بعد";
    static constexpr const char* ShareLabel = "اشتراک نتیجه";
    static constexpr const char* RetryTitle = "یک فرصت دیگر!";
    static constexpr const char* RetryCoinsLabel = "ادامه با سکه";
    static constexpr const char* RetryAdLabel = "ادامه با ویدیو";
    static constexpr const char* NoThanksLabel = "نه، ممنون";

    static void Build(engine::GameObject* page);
};

}  // namespace game
