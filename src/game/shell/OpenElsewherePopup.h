// Says the game is open in another tab of the browser, which keeps the progress, while this tab
// saves nothing; its one button takes the store over here (the other tab then shows the same).
// It must be answered: the back key stops at it and closes nothing.
#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "game/ui/Popup.h"

namespace game {

class OpenElsewherePopup : public Popup {
public:
    static constexpr const char* TitleText = "بازی در زبانهٔ دیگری باز است";
    static constexpr const char* TakeOverText = "ادامه در این زبانه";

    engine::Ref<engine::Button> takeOverButton;

    // Opens it unless it is open already.
    void Show();
    // The button: asks the store for this tab once; the page then reloads with it.
    void TakeOver();

    // The popup at `parent`/`name`, closed, opening whenever the store reports it is held
    // elsewhere (at once if that was reported before the scene).
    static OpenElsewherePopup* Build(engine::GameObject* parent, const char* name);

private:
    engine::Subscription onProblem;
};

}  // namespace game
