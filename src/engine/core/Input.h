// What the player did this frame: typed characters and pointer presses, fed by the front end
// (window events or the script runner) and read by the game and the UI during the frame.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {

class Input {
public:
    struct PointerEvent {
        enum class Kind { Down, Up } kind;
        Vector2 screen;  // window pixels, origin top-left
    };

    // UTF-16 units typed this frame, in order; Backspace is U+0008 and Enter U+000D.
    static const std::u16string& TypedCharacters() { return typed; }
    static const std::vector<PointerEvent>& PointerEvents() { return pointer; }
    // The back key (Escape, Android's back) was pressed this frame.
    static bool BackPressed() { return back; }

    // Front end: queue input for the next frame.
    static void QueueTyped(const std::u16string& text) { queuedTyped += text; }
    static void QueuePointer(PointerEvent e) { queuedPointer.push_back(e); }
    static void QueueBack() { queuedBack = true; }
    // Frame loop: this frame's input becomes what was queued.
    static void BeginFrame() {
        typed = std::move(queuedTyped);
        queuedTyped.clear();
        pointer = std::move(queuedPointer);
        queuedPointer.clear();
        back = queuedBack;
        queuedBack = false;
    }
    static void Clear() {
        typed.clear();
        queuedTyped.clear();
        pointer.clear();
        queuedPointer.clear();
        back = queuedBack = false;
    }

private:
    static inline std::u16string typed, queuedTyped;
    static inline std::vector<PointerEvent> pointer, queuedPointer;
    static inline bool back = false, queuedBack = false;
};

}  // namespace engine
