#include "engine/platform/DisplayLossHandler.h"

#include <SDL.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "engine/core/Log.h"

#if !defined(__EMSCRIPTEN__) && defined(__linux__)
#include <dlfcn.h>
#define WG_HAS_XLIB_LOOKUP 1
#endif

namespace engine {
namespace {

// Xlib's handler types, with Display kept opaque: SDL loads libX11 itself, so the handler is
// set on the library SDL already has, found by name, and we need no X11 headers to build.
using IoErrorHandler = int (*)(void* display);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler handler);

int OnIoError(void* /*display*/) {
    DisplayLossHandler::ExitForLostDisplay();
}

}  // namespace

void DisplayLossHandler::ExitForLostDisplay() {
    Log::Error("Lost the connection to the X display; quitting at once (status " +
               std::to_string(kExitStatus) + ")");
    _exit(kExitStatus);
}

bool DisplayLossHandler::Install() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return false;
#ifdef WG_HAS_XLIB_LOOKUP
    // RTLD_NOLOAD: only the copy SDL opened (or was linked with); never load a second one.
    void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) xlib = dlopen("libX11.so", RTLD_NOW | RTLD_NOLOAD);
    if (!xlib) {
        Log::Warning("X11 video without libX11 loaded; a lost display will end the game the hard way");
        return false;
    }
    auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
    dlclose(xlib);  // only drops our reference: SDL still holds the library
    if (!set) {
        Log::Warning("libX11 has no XSetIOErrorHandler; a lost display will end the game the hard way");
        return false;
    }
    set(&OnIoError);
    return true;
#else
    return false;
#endif
}

}  // namespace engine
