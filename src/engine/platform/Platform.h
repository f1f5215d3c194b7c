// What the program asks of the operating system: opening links in the browser or store, the app's
// identity, keeping the screen awake, and the part of the screen free of notches and home bars.
#pragma once
#include <string>

#include "engine/platform/PixelRect.h"

namespace engine {

class Platform {
public:
    // Hands a link to the desktop's opener (xdg-open) without waiting for it; in the browser it
    // opens in a new tab. Links come from configuration data, so only http, https and market
    // (store) links are accepted.
    static bool OpenUrl(const std::string& url);
    // True when the link's scheme is one OpenUrl accepts (and it has no control characters).
    static bool IsAllowedUrl(const std::string& url);
    // Adds a scheme (lower case, e.g. a store's own) to those links may use; http, https and
    // market always are.
    static void AllowUrlScheme(const std::string& scheme);
    // Opens the store app itself on a deep link; only Android has one, elsewhere this returns false
    // so the caller falls back to OpenUrl.
    static bool TryOpenStoreIntent(const std::string& deepLink, const std::string& storePackage);
    // Collects openers that have exited; returns how many are still running. OpenUrl calls it too.
    static int ReapChildren();

    static std::string AppVersion();
    static std::string ApplicationId();
    static void SetApplicationId(const std::string& id);

    // Follows SDL right away when its video is running; otherwise remembered (and passed to SDL as
    // a hint, which it reads when video starts).
    static void SetScreenSleep(bool allowSleep);
    static bool ScreenSleepAllowed();

    // The app reports the drawable size on start and on every resize.
    static void SetScreenSize(float width, float height);
    // Pretends the screen has a notch of topPx and a home bar of bottomPx (the --notch option).
    static void SimulateNotch(float topPx, float bottomPx);
    // The insets the system reports (in the browser: CSS env(safe-area-inset-*) in device pixels).
    // The safe area keeps clear of the larger of these and the simulated notch on each side.
    static void SetSystemInsets(float top, float right, float bottom, float left);
    // The part of the screen safe for touch targets and text; the whole screen on desktop.
    static PixelRect SafeArea();
    static PixelRect ScreenArea();
    // Puts text on the system clipboard when video is running; the last text is always kept, so
    // headless runs and tests can read what would have been copied.
    static void SetClipboardText(const std::string& text);
    static std::string ClipboardText();
};

}  // namespace engine
