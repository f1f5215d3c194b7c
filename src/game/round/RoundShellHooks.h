// What the round asks of the pages above it (which page is current, opening the shop, the
// win-streak progress popup) without including them: the main scene binds these.
// Until then the game page is always current, a shop request is only logged and no progress
// popup is ever pending.
#pragma once
#include "engine/core/Hook.h"

namespace game {

class RoundShellHooks {
public:
    static inline engine::Hook<bool()> isGamePageCurrent;
    static inline engine::Hook<void()> openShop;
    // Shows the win-streak progress popup if one is due (consuming the flag); true when shown.
    static inline engine::Hook<bool()> showProgressPopupIfPending;

    static bool IsGamePageCurrent();
    static void OpenShop();
    static bool ShowProgressPopupIfPending();
};

}  // namespace game
