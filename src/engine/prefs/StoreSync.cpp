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

// FS.syncfs(false) first reads what IndexedDB holds, a round trip of tens of milliseconds, and
// a tab closed in that time lost the save (about half, measured with bench/web_closed_tab.js).
// So the files of /data go into the open database in this very task, where the browser finishes
// the write even if the page goes; the syncfs after it then only has deletions left to do. Uses
// the IDBFS of Emscripten 3.1.6 (its cached database and entry format); without them, syncfs only.
EM_JS(void, wg_start_syncfs, (), {
    var finished = false;
    function finish() {
        if (finished) return;
        finished = true;
        try {
            Module['_wordgame_sync_finished']();
        } catch (e) {
            // A script run may have ended the program before the write-back did.
        }
    }
    function fullSync() {
        FS.syncfs(
            false, function(error) {
                if (error) err('wordgame: saving to IndexedDB failed: ' + error);
                finish();
            });
    }
    var db = typeof IDBFS != 'undefined' && IDBFS.dbs && IDBFS.dbs['/data'];
    if (!db) return fullSync();
    try {
        var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        FS.readdir('/data').forEach(function(name) {
            if (name == '.' || name == '..') return;
            var path = '/data/' + name;
            if (!FS.isFile(FS.stat(path).mode)) return;
            IDBFS.loadLocalEntry(
                path, function(error, entry) {
                    if (!error) store.put(entry, path);
                });
        });
        var ran = false;
        var next = function() {
            if (ran) return;
            ran = true;
            fullSync();
        };
        transaction.oncomplete = next;
        transaction.onabort = next;
    } catch (e) {
        err('wordgame: direct save to IndexedDB failed: ' + e);
        fullSync();
    }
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
