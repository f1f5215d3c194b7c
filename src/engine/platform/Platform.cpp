/*
 * Carries the game's dealings with the operating system: opening links, the sleep setting, the
 * usable screen area and the clipboard. One process-wide PlatformState holds what the setters
 * report, and the getters compute from it on demand. A link passes the scheme allow-list before it
 * reaches SDL, the browser or a spawned opener, depending on the build. Each spawned opener leaves
 * a process id behind, collected later by ReapChildren without blocking. Sizes and insets are
 * cleaned as they are stored, so SafeArea can rely on finite, non-negative numbers.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

#ifdef __ANDROID__
#include <SDL_system.h>
#include <jni.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#ifndef WG_APP_VERSION
// Used only when the build does not define the value itself; the same goes for the id below.
#define WG_APP_VERSION "0.0.0"
#endif
#ifndef WG_APP_ID
#define WG_APP_ID "app.unknown"
#endif

// POSIX leaves this declaration to the program; OpenUrl passes it on so the opener gets the game's
// own environment.
extern char** environ;

namespace engine {
namespace {

struct PlatformState {
    // Openers started by OpenUrl and not yet reaped; an id leaves the list once waitpid has
    // settled it.
    std::vector<pid_t> children;
    // Kept in lower case and without duplicates by AllowUrlScheme; IsAllowedUrl compares against
    // them directly.
    std::vector<std::string> extraSchemes;
    std::string applicationId = WG_APP_ID;
    // Tells "never chosen" from "chosen as false", which allowSleep alone cannot.
    bool sleepChosen = false;
    bool allowSleep = false;
    float width = 0, height = 0;
    // Simulated insets are kept apart from the reported ones, so neither setter overwrites the
    // other; SafeArea takes the larger of the two.
    float notchTop = 0, notchBottom = 0;
    float insetTop = 0, insetRight = 0, insetBottom = 0, insetLeft = 0;
};

// Built on first use, so a call made while other files' statics are still being constructed finds
// it ready.
PlatformState& State() {
    static PlatformState s;
    return s;
}

// Changes ASCII letters only, so the result does not depend on the locale.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A bad value becomes 0 rather than leaving the earlier one in place: -5, NaN and infinity all
// give 0 and a warning. The finite check is what stops infinity, which would pass the comparison
// with 0.
float NonNegative(float value, const char* what) {
    if (std::isfinite(value) && value >= 0) return value;
    Log::Warning(std::string("Platform: ignoring bad ") + what + " " + std::to_string(value));
    return 0;
}

#ifdef __EMSCRIPTEN__
// A new tab without a handle back to the game's page. The call runs within a frame of the tap,
// inside the browser's user-activation window, so pop-up blockers let it through.
EM_JS(int, wg_open_in_new_tab, (const char* url), {
    if (typeof window == 'undefined') return 0;
    try {
        window.open(UTF8ToString(url), '_blank', 'noopener');
        // With noopener the call returns null even when a tab opens, so 1 means only that nothing
        // was thrown.
        return 1;
    } catch (e) {
        return 0;
    }
});

// web/wordgame-pre.js keeps Module.wordgameInsets up to date (device pixels) on resize.
EM_JS(double, wg_inset, (int side), {
    var insets = Module['wordgameInsets'];
    if (!insets) return 0;
    var value = [ insets.top, insets.right, insets.bottom, insets.left ][side];
    return typeof value == 'number' && isFinite(value) ? value : 0;
});
#endif

#ifdef __ANDROID__
// Intent(ACTION_VIEW, Uri.parse(link)).setPackage(store), started from SDL's activity. Any Java
// exception (no such store installed, bad link) just means false.
bool StartStoreActivity(const std::string& link, const std::string& storePackage) {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!env || !activity) return false;
    bool ok = false;
    // Local references made from here on belong to this frame and are freed together by
    // PopLocalFrame, whichever step ends the attempt.
    env->PushLocalFrame(16);
    // Runs once; the loop exists so that a break skips to the shared clean-up below. Most JNI
    // calls are not allowed while an exception is pending, hence the checks between steps.
    do {
        jclass uriClass = env->FindClass("android/net/Uri");
        if (env->ExceptionCheck()) break;
        jmethodID parse = env->GetStaticMethodID(uriClass, "parse", "(Ljava/lang/String;)Landroid/net/Uri;");
        jobject uri = env->CallStaticObjectMethod(uriClass, parse, env->NewStringUTF(link.c_str()));
        if (env->ExceptionCheck() || !uri) break;
        jclass intentClass = env->FindClass("android/content/Intent");
        jmethodID make = env->GetMethodID(intentClass, "<init>", "(Ljava/lang/String;Landroid/net/Uri;)V");
        jobject intent =
            env->NewObject(intentClass, make, env->NewStringUTF("android.intent.action.VIEW"), uri);
        if (env->ExceptionCheck() || !intent) break;
        // With a package set, only that app may take the intent; with an empty one, Android picks
        // among the apps that handle the link.
        if (!storePackage.empty()) {
            jmethodID setPackage =
                env->GetMethodID(intentClass, "setPackage", "(Ljava/lang/String;)Landroid/content/Intent;");
            env->CallObjectMethod(intent, setPackage, env->NewStringUTF(storePackage.c_str()));
            if (env->ExceptionCheck()) break;
        }
        jmethodID addFlags = env->GetMethodID(intentClass, "addFlags", "(I)Landroid/content/Intent;");
        env->CallObjectMethod(intent, addFlags, static_cast<jint>(0x10000000));  // FLAG_ACTIVITY_NEW_TASK
        if (env->ExceptionCheck()) break;
        jmethodID start =
            env->GetMethodID(env->GetObjectClass(activity), "startActivity", "(Landroid/content/Intent;)V");
        env->CallVoidMethod(activity, start, intent);
        ok = !env->ExceptionCheck();
    } while (false);
    // Left pending, the exception would surface in later JNI calls or on return to Java.
    if (env->ExceptionCheck()) env->ExceptionClear();
    env->PopLocalFrame(nullptr);
    // This reference was obtained before the frame was pushed, so popping the frame does not free
    // it.
    env->DeleteLocalRef(activity);
    return ok;
}
#endif

}  // namespace

bool Platform::IsAllowedUrl(const std::string& url) {
    // Read as unsigned so that UTF-8 bytes from 0x80 up pass; as signed chars they would be
    // negative and count as control characters.
    for (unsigned char c : url)
        if (c < 0x20 || c == 0x7f) return false;
    const auto colon = url.find(':');
    if (colon == std::string::npos) return false;
    const std::string scheme = Lower(url.substr(0, colon));
    const auto& extra = State().extraSchemes;
    if (scheme != "http" && scheme != "https" && scheme != "market" &&
        std::find(extra.begin(), extra.end(), scheme) == extra.end())
        return false;
    // scheme://something; "https:" alone or with nothing after the slashes is not a link.
    return url.compare(colon + 1, 2, "//") == 0 && url.size() > colon + 3;
}

// Stores the lower-case form, so "MyApp" is kept as "myapp" and matches links in any case. Adding
// a scheme twice has no further effect.
void Platform::AllowUrlScheme(const std::string& scheme) {
    const std::string lower = Lower(scheme);
    const bool plain = !lower.empty() && std::all_of(lower.begin(), lower.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    });
    if (!plain) {
        Log::Warning("Platform: ignoring bad link scheme '" + Log::Escape(scheme) + "'");
        return;
    }
    auto& extra = State().extraSchemes;
    if (std::find(extra.begin(), extra.end(), lower) == extra.end()) extra.push_back(lower);
}

// True means the link was handed over, not that a page appeared: on the desktop it is returned as
// soon as the opener process has started.
bool Platform::OpenUrl(const std::string& url) {
    // Collects openers that have finished since the last link, so they do not pile up as zombies.
    ReapChildren();
    if (!IsAllowedUrl(url)) {
        Log::Warning("Platform: refusing to open link '" + url + "' (only http, https and market links)");
        return false;
    }
#ifdef __ANDROID__
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning(std::string("Platform: cannot open link (") + SDL_GetError() + ")");
        return false;
    }
    return true;
#elif defined(__EMSCRIPTEN__)
    if (!wg_open_in_new_tab(url.c_str())) {
        Log::Warning("Platform: the browser would not open the link");
        return false;
    }
    return true;
#else
    // The link is a single argument to the opener: no shell ever sees it.
    std::string program = "xdg-open";
    // A copy, because argv takes pointers to non-const char.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The opener reads end-of-file instead of sharing the game's standard input.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The opener should not inherit our blocked or ignored signals.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // The mask and the default set above take effect only with these flags.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    // Returns the error number itself, so the message is built from rc and not from errno.
    const int rc = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Warning(std::string("Platform: cannot start xdg-open: ") + std::strerror(rc));
        return false;
    }
    State().children.push_back(pid);
    return true;
#endif
}

// Never blocks, and returns how many openers are still held.
int Platform::ReapChildren() {
#ifdef __EMSCRIPTEN__
    return 0;  // no processes in the browser
#else
    auto& children = State().children;
    // With WNOHANG, waitpid gives 0 for a child still running, which stays in the list; an
    // interrupted call also keeps it, to be tried again next time.
    std::erase_if(children, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // ECHILD: someone else (or SIGCHLD set to ignore) already reaped it.
        return r == pid || (r < 0 && errno != EINTR);
    });
    return static_cast<int>(children.size());
#endif
}

bool Platform::TryOpenStoreIntent(const std::string& deepLink, const std::string& storePackage) {
#ifdef __ANDROID__
    if (!IsAllowedUrl(deepLink)) {
        Log::Warning("Platform: refusing store link '" + deepLink + "'");
        return false;
    }
    return StartStoreActivity(deepLink, storePackage);
#else
    (void)deepLink;
    (void)storePackage;
    return false;
#endif
}

std::string Platform::AppVersion() {
    return WG_APP_VERSION;
}
std::string Platform::ApplicationId() {
    return State().applicationId;
}

void Platform::SetApplicationId(const std::string& id) {
    if (id.empty()) {
        Log::Warning("Platform: empty application id ignored");
        return;
    }
    State().applicationId = id;
}

void Platform::SetScreenSleep(bool allowSleep) {
    auto& s = State();
    s.sleepChosen = true;
    s.allowSleep = allowSleep;
    // SDL reads the hint when video starts, so this covers a choice made before then; with video
    // already running, the direct calls below apply it.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, allowSleep ? "1" : "0");
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (allowSleep)
            SDL_EnableScreenSaver();
        else
            SDL_DisableScreenSaver();
    }
}

bool Platform::ScreenSleepAllowed() {
    // Once video runs, SDL's actual state is the answer, not the stored choice.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return SDL_IsScreenSaverEnabled() == SDL_TRUE;
    auto& s = State();
    // Until chosen, report what SDL will do when video starts (it keeps the screen awake by default).
    if (s.sleepChosen) return s.allowSleep;
    return SDL_GetHintBoolean(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, SDL_FALSE) == SDL_TRUE;
}

// In the browser build each call also replaces all four insets, so values given to SetSystemInsets
// last only until the next call.
void Platform::SetScreenSize(float width, float height) {
    State().width = NonNegative(width, "screen width");
    State().height = NonNegative(height, "screen height");
#ifdef __EMSCRIPTEN__
    // The app reports the size every frame, so the browser's insets follow rotations too.
    SetSystemInsets(static_cast<float>(wg_inset(0)), static_cast<float>(wg_inset(1)),
                    static_cast<float>(wg_inset(2)), static_cast<float>(wg_inset(3)));
#endif
}

void Platform::SetSystemInsets(float top, float right, float bottom, float left) {
    auto& s = State();
    s.insetTop = NonNegative(top, "top inset");
    s.insetRight = NonNegative(right, "right inset");
    s.insetBottom = NonNegative(bottom, "bottom inset");
    s.insetLeft = NonNegative(left, "left inset");
}

void Platform::SimulateNotch(float topPx, float bottomPx) {
    State().notchTop = NonNegative(topPx, "notch height");
    State().notchBottom = NonNegative(bottomPx, "home bar height");
}

PixelRect Platform::ScreenArea() {
    return {0, 0, State().width, State().height};
}

// Takes the larger of simulated and reported inset, not their sum. With height 800, notchTop 50,
// insetTop 30 and a bottom inset of 20, top is 50 and the area is 730 high.
PixelRect Platform::SafeArea() {
    const auto& s = State();
    // Insets bigger than the screen leave an empty strip rather than a negative size.
    const float top = std::min(std::max(s.notchTop, s.insetTop), s.height);
    // Limited to what the top inset left over: with height 100, top 80 and a bottom inset of 40,
    // bottom becomes 20 and the height 0.
    const float bottom = std::min(std::max(s.notchBottom, s.insetBottom), s.height - top);
    const float left = std::min(s.insetLeft, s.width);
    const float right = std::min(s.insetRight, s.width - left);
    return {left, top, s.width - left - right, s.height - top - bottom};
}

namespace {
std::string lastClipboardText;
}

void Platform::SetClipboardText(const std::string& text) {
    // Stored before SDL is tried, so ClipboardText returns it even without video or when SDL
    // fails.
    lastClipboardText = text;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (SDL_SetClipboardText(text.c_str()) != 0)
        Log::Warning(std::string("Platform: cannot set the clipboard (") + SDL_GetError() + ")");
}

// Gives back the last text set through SetClipboardText; text copied in other programs does not
// show up here.
std::string Platform::ClipboardText() {
    return lastClipboardText;
}

}  // namespace engine
