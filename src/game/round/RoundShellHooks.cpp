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
    engine::Log::Info("Shop requested; this scene has no pages to open it on");
}

bool RoundShellHooks::ShowProgressPopupIfPending() {
    return showProgressPopupIfPending ? showProgressPopupIfPending() : false;
}

}  // namespace game
