/*
 * Opens libcurl at run time on a background thread, so a missing library makes requests fail
 * instead of keeping the program from starting. Poll, WaitUntil and Wait each start the load if
 * needed and differ only in how long they block; whichever first sees the result calls Finish,
 * which settles the outcome for good. Get hands out the function table only after that.
 */
#ifndef __EMSCRIPTEN__
#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <chrono>
#include <future>
#include <memory>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kLibraryName = "libcurl.so.4";

struct Loader {
    // Declared before `result` on purpose: members are destroyed in reverse order and a std::async
    // future waits for its task, so the library outlives the thread that fills it.
    std::unique_ptr<CurlLibrary> library = std::make_unique<CurlLibrary>();
    std::future<std::string> result;
    bool started = false;
    bool finished = false;
    bool ready = false;
};

Loader& TheLoader() {
    static Loader loader;
    return loader;
}

// The loader thread only writes the library, and the main thread reads it only after the future is
// ready, so the future's hand-over is the only synchronisation needed. The warning is logged here,
// on the main thread, because the log is not thread-safe.
void Finish(Loader& loader) {
    // An empty string means success. get() empties the future, so this runs once and callers test
    // `finished` before touching `result` again.
    const std::string problem = loader.result.get();
    loader.finished = true;
    loader.ready = problem.empty();
    if (!loader.ready) {
        Log::Warning("Network library unavailable (" + problem + "); network requests will fail");
    } else if (!loader.library->asyncResolver) {
        Log::Warning("libcurl has no asynchronous resolver; name lookups may stall frames");
    }
}

void Start(Loader& loader) {
    if (loader.started) return;
    loader.started = true;
    CurlLibrary* library = loader.library.get();
    // The async policy forces a real thread; a deferred task would never report ready to Poll.
    loader.result = std::async(std::launch::async, [library] { return library->Load(kLibraryName); });
}

template <typename Function>
bool Find(void* handle, const char* name, Function& out, std::string& missing) {
    out = reinterpret_cast<Function>(dlsym(handle, name));
    // Keeps just the first missing name for the message, though the remaining lookups still run.
    if (!out && missing.empty()) missing = name;
    return out != nullptr;
}

}  // namespace

std::string CurlLibrary::Load(const char* name) {
    // Kept open for the rest of the process: the resolver threads libcurl leaves behind run its code.
    void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        return std::string("cannot open ") + name + ": " + (why ? why : "unknown reason");
    }
    std::string missing;
    Find(handle, "curl_global_init", globalInit, missing);
    Find(handle, "curl_version_info", versionInfo, missing);
    Find(handle, "curl_url", urlNew, missing);
    Find(handle, "curl_url_set", urlSet, missing);
    Find(handle, "curl_url_cleanup", urlCleanup, missing);
    Find(handle, "curl_url_strerror", urlStrerror, missing);
    Find(handle, "curl_easy_init", easyInit, missing);
    Find(handle, "curl_easy_setopt", easySetopt, missing);
    Find(handle, "curl_easy_getinfo", easyGetinfo, missing);
    Find(handle, "curl_easy_strerror", easyStrerror, missing);
    Find(handle, "curl_easy_cleanup", easyCleanup, missing);
    Find(handle, "curl_multi_init", multiInit, missing);
    Find(handle, "curl_multi_add_handle", multiAddHandle, missing);
    Find(handle, "curl_multi_remove_handle", multiRemoveHandle, missing);
    Find(handle, "curl_multi_perform", multiPerform, missing);
    Find(handle, "curl_multi_info_read", multiInfoRead, missing);
    Find(handle, "curl_multi_strerror", multiStrerror, missing);
    Find(handle, "curl_multi_cleanup", multiCleanup, missing);
    // Closing is possible here because no libcurl code has run yet. The pointers already filled in
    // are dead afterwards, but `ready` stays false and Get() returns null.
    if (!missing.empty()) {
        dlclose(handle);
        return std::string(name) + " lacks " + missing;
    }
    // No curl_global_cleanup: resolver threads we stopped waiting for may still be finishing at exit.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return "curl_global_init failed";
    const curl_version_info_data* info = versionInfo(CURLVERSION_NOW);
    asyncResolver = info && (info->features & CURL_VERSION_ASYNCHDNS);
    return {};
}

CurlLibrary::State CurlLibrary::Poll() {
    Loader& loader = TheLoader();
    Start(loader);
    // A zero wait only asks whether the thread is done, so a frame loop can call this without
    // stalling.
    if (!loader.finished && loader.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        Finish(loader);
    if (!loader.finished) return State::Loading;
    return loader.ready ? State::Ready : State::Missing;
}

CurlLibrary::State CurlLibrary::WaitUntil(std::chrono::steady_clock::time_point deadline) {
    Loader& loader = TheLoader();
    Start(loader);
    if (!loader.finished && loader.result.wait_until(deadline) == std::future_status::ready) Finish(loader);
    if (!loader.finished) return State::Loading;
    return loader.ready ? State::Ready : State::Missing;
}

// Does not start the load, and stays null even after the thread is done until Poll, WaitUntil or
// Wait has collected the result.
const CurlLibrary* CurlLibrary::Get() {
    const Loader& loader = TheLoader();
    return loader.ready ? loader.library.get() : nullptr;
}

// Blocks without a time limit; false means the library could not be loaded or initialised.
bool CurlLibrary::Wait() {
    Loader& loader = TheLoader();
    Start(loader);
    if (!loader.finished) {
        loader.result.wait();
        Finish(loader);
    }
    return loader.ready;
}

}  // namespace engine
#endif
