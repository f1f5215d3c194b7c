// What the round asks of the pages above it (which page is current, opening the shop, the
// win-streak progress popup) without including them: the shell sets these when it exists.
// Until then the game page is always current, a shop request is only logged and no progress
// popup is ever pending.
#pragma once
#include <functional>

namespace game {

class RoundShellHooks {
public:
    static inline std::function<bool()> isGamePageCurrent;
    static inline std::function<void()> openShop;
    // Shows the win-streak progress popup if one is due (consuming the flag); true when shown.
    static inline std::function<bool()> showProgressPopupIfPending;

    static bool IsGamePageCurrent();
    static void OpenShop();
    static bool ShowProgressPopupIfPending();
    // Back to the defaults (tests).
    static void Reset();
};

}  // namespace game
