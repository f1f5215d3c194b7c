/*
 * Forwards a request to blur or clear the background to the function held in the static hook, and
 * only logs it while the hook is empty.
 */
#include "game/shell/PageManagerHooks.h"

#include "engine/core/Log.h"

namespace game {

void PageManagerHooks::ChangeBlurBG(bool on) {
    if (changeBlurBG) {
        changeBlurBG(on);
        return;
    }
    engine::Log::Info(std::string("PageManager not present; blurred background ") + (on ? "on" : "off") +
                      " skipped");
}

void PageManagerHooks::Reset() {
    changeBlurBG = nullptr;
}

}  // namespace game
