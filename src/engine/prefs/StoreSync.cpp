#include "engine/prefs/StoreSync.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

StoreSync::StoreSync(std::function<void()> start) : start(std::move(start)) {}

void StoreSync::Request() {
    if (inFlight) {
        queued = true;
        return;
    }
    inFlight = true;
    ++started;
    if (start) start();
}

void StoreSync::Finished() {
    if (!inFlight) {
        Log::Warning("prefs: a write-back ended that was never started");
        return;
    }
    inFlight = false;
    if (queued) {
        queued = false;
        Request();
    }
}

#ifdef __EMSCRIPTEN__
namespace {

// FS.syncfs(false) copies every IndexedDB-backed mount (the page mounts /data) out of memory.
EM_JS(void, wg_start_syncfs, (), {
    FS.syncfs(
        false, function(error) {
            if (error) err('wordgame: saving to IndexedDB failed: ' + error);
            // A script run may have ended the program before the write-back did.
            try {
                Module['_wordgame_sync_finished']();
            } catch (e) {
            }
        });
});

StoreSync& BrowserSync() {
    static StoreSync sync([] { wg_start_syncfs(); });
    return sync;
}

}  // namespace

void StoreSync::AfterCommit() {
    BrowserSync().Request();
}

void StoreSync::PageHidden() {
    Preferences::Global().Save();
    // A commit above already asked; a page going away still wants one started now if it did not.
    if (!BrowserSync().InFlight()) BrowserSync().Request();
}

extern "C" EMSCRIPTEN_KEEPALIVE void wordgame_sync_finished() {
    BrowserSync().Finished();
}

extern "C" EMSCRIPTEN_KEEPALIVE void wordgame_page_hidden() {
    StoreSync::PageHidden();
}
#else
void StoreSync::AfterCommit() {}
void StoreSync::PageHidden() {
    Preferences::Global().Save();
}
#endif

}  // namespace engine
