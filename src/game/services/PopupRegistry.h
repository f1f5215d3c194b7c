// The popups on screen, oldest first: what the back key closes (the newest that the player may
// close) and what a dump lists. A popup that was destroyed or switched off drops out by itself,
// so no owner has to remember to unregister.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class PopupRegistry {
public:
    // `popup` is on screen now, above all others (again, if it was already) but below those that
    // stay on top; `close` is what the back key runs, empty for a popup that goes away by itself.
    // A popup that `holdsBack` must be answered: the back key stops at it and closes nothing.
    // Anything that holds the screen may register (the score show does, to hold the back key).
    static void Opened(engine::Behaviour* popup, std::function<void()> close, bool holdsBack = false,
                       bool staysOnTop = false);
    static void Closed(engine::Behaviour* popup);

    static std::vector<engine::Behaviour*> Open();
    static bool IsOpen(const engine::Behaviour* popup);
    // Paths of the open popups' objects, oldest first.
    static std::vector<std::string> Paths();
    // Closes the newest popup that has a close action; true also when a popup that holds the
    // back key is above it (then nothing closes); false when the press is not taken.
    static bool CloseTop();

private:
    struct Entry {
        engine::Ref<engine::Behaviour> popup;
        std::function<void()> close;
        bool holdsBack = false;
        bool staysOnTop = false;
    };
    static void Prune();
    static inline std::vector<Entry> entries;
};

}  // namespace game
