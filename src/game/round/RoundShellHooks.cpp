#include "game/round/RoundShellHooks.h"

#include "engine/core/Log.h"

namespace game {

bool RoundShellHooks::IsGamePageCurrent() {
    return isGamePageCurrent ? isGamePageCurrent() : true;
}

void RoundShellHooks::OpenShop() {
    if (openShop) {
        openShop();
        return;
    }
    engine::Log::Info("Shop requested; there is no shop page yet");
}

bool RoundShellHooks::ShowProgressPopupIfPending() {
    return showProgressPopupIfPending ? showProgressPopupIfPending() : false;
}

}  // namespace game
