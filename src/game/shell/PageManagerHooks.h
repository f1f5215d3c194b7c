// What the settings popup and tutorial ask of the page manager (the blurred page background),
// reached through a hook so the shell's pieces do not depend on each other's build order. Until
// the page manager sets it, a request is only logged.
#pragma once
#include <functional>

namespace game {

class PageManagerHooks {
public:
    static inline std::function<void(bool)> changeBlurBG;

    static void ChangeBlurBG(bool on);
    // Back to the default (tests).
    static void Reset();
};

}  // namespace game
