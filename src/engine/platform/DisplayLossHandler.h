// Ends the process at once when the X server goes away under a running window. Xlib's own
// handler calls exit(), whose static destructors then run under a frame still in progress and
// abort; the preferences are durable after each save, so nothing is lost by skipping them.
#pragma once

namespace engine {

class DisplayLossHandler {
public:
    // The process status after a lost display: an error, and told apart from a crash.
    static constexpr int kExitStatus = 3;

    // Call once the window is open. Only under SDL's X11 video driver (elsewhere it does
    // nothing and returns false).
    static bool Install();
    // What the handler does once the display is lost: logs the loss and _exits with kExitStatus.
    [[noreturn]] static void ExitForLostDisplay();
};

}  // namespace engine
