#include "engine/prefs/StoreSync.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/StoreHealth.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

StoreSync::StoreSync(std::function<void()> start) : start(std::move(start)) {}

void StoreSync::Request() {
    if (stopped) return;
    if (inFlight) {
        queued = true;
        return;
    }
    inFlight = true;
    ++started;
    if (start) start();
}

void StoreSync::Finished(Result result) {
    if (!inFlight) {
        Log::Warning("prefs: a write-back ended that was never started");
        return;
    }
    inFlight = false;
    switch (result) {
        case Result::Saved:
            failures = 0;
            if (toldFull) StoreHealth::Resolved(StoreProblem::StorageFull);
            if (toldFailing) StoreHealth::Resolved(StoreProblem::SavesFailing);
            toldFull = toldFailing = false;
            break;
        case Result::StorageFull:
            // Every write-back writes the whole folder, so the next save carries this one too.
            ++failures;
            toldFull = true;
            StoreHealth::Report(StoreProblem::StorageFull);
            break;
        case Result::Failed:
            if (++failures >= kFailuresBeforeNotice && !toldFull) {
                toldFailing = true;
                StoreHealth::Report(StoreProblem::SavesFailing);
            }
            break;
        case Result::Skipped:
            break;
    }
    // A follow-up after a failure would only fail again at once: the next save retries.
    const bool follow = queued && result == Result::Saved;
    queued = false;
    if (follow) Request();
}

void StoreSync::Stop() {
    stopped = true;
    queued = false;
}

#ifdef __EMSCRIPTEN__
namespace {

// Writes every file and folder of /data into IDBFS's database in this very task, where the
// browser finishes the write even if the page goes (FS.syncfs(false) first reads what IndexedDB
// holds, a round trip in which a closed tab lost about half its saves: bench/web_closed_tab.js);
// a second transaction then deletes what /data no longer has. Each transaction's end reaches
// the engine: completed, or aborted (the quota, a refusal), which FS.syncfs never reports. Uses
// the IDBFS of Emscripten 3.1.6 (its database and entry format). Results as StoreSync::Result.
EM_JS(void, wg_start_syncfs, (), {
    var SAVED = 0, FAILED = 1, FULL = 2, SKIPPED = 3;
    var finished = false;
    function finish(result) {
        if (finished) return;
        finished = true;
        try {
            Module['_wordgame_sync_finished'](result);
        } catch (e) {
            // A script run may have ended the program before the write-back did.
        }
    }
    function failed(error) {
        var name = error && error.name;
        err('wordgame: saving to IndexedDB failed: ' + (name ? name + ': ' + error.message : String(error)));
        finish(name == 'QuotaExceededError' ? FULL : FAILED);
    }
    if (Module['wordgameStorage'] != 'lasting') return finish(SKIPPED);
    function local() {
        var paths = [];
        var check = ['/data'];
        while (check.length) {
            var dir = check.pop();
            FS.readdir(dir).forEach(function(name) {
                if (name == '.' || name == '..') return;
                var path = dir + '/' + name;
                paths.push(path);
                if (FS.isDir(FS.stat(path).mode)) check.push(path);
            });
        }
        return paths;
    }
    function removeStale(db, kept) {
        var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
        transaction.oncomplete = function() {
            finish(SAVED);
        };
        transaction.onabort = function() {
            failed(transaction.error);
        };
        store.getAllKeys().onsuccess = function(event) {
            event.target.result.forEach(function(key) {
                if (!kept[key]) store.delete(key);
            });
        };
    }
    function write(db) {
        var transaction, thrown = null, kept = {};
        try {
            transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        } catch (e) {
            return failed(e);
        }
        transaction.oncomplete = function() {
            try {
                removeStale(db, kept);
            } catch (e) {
                failed(e);
            }
        };
        // The browser's own reason (a quota met at commit) first; an abort of ours has none.
        transaction.onabort = function() {
            failed(transaction.error || thrown);
        };
        try {
            var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
            local().forEach(function(path) {
                IDBFS.loadLocalEntry(
                    path, function(error, entry) {
                        if (error) throw error;
                        kept[path] = true;
                        store.put(entry, path);
                    });
            });
        } catch (e) {
            // A put refused at once (a quota the browser checks early): the abort reports it,
            // as it does when the transaction is already aborting.
            thrown = thrown || e;
            try {
                transaction.abort();
            } catch (ignored) {
                // Already aborting.
            }
        }
    }
    var db = IDBFS.dbs['/data'];
    if (db) return write(db);
    IDBFS.getDB(
        '/data', function(error, opened) {
            if (error || !opened) return failed(error || 'IndexedDB did not open');
            write(opened);
        });
});

// The page's own side (web/wordgame-pre.js) reads the store afresh once the lock is taken.
EM_JS(void, wg_take_over, (), {
    if (typeof Module['wordgameTakeOver'] == 'function') Module['wordgameTakeOver']();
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

void StoreSync::TakeOver() {
    Log::Info("prefs: taking the store over from the other tab");
    wg_take_over();
}

extern "C" EMSCRIPTEN_KEEPALIVE void wordgame_sync_finished(int result) {
    if (result < 0 || result > static_cast<int>(StoreSync::Result::Skipped)) result = 1;
    BrowserSync().Finished(static_cast<StoreSync::Result>(result));
}

extern "C" EMSCRIPTEN_KEEPALIVE void wordgame_page_hidden() {
    StoreSync::PageHidden();
}

// The page found no lasting storage (a throwing indexedDB getter, a refused database): the game
// plays on in memory.
extern "C" EMSCRIPTEN_KEEPALIVE void wordgame_storage_denied() {
    Log::Warning("prefs: the browser refuses lasting storage here; progress stays in this page only");
    BrowserSync().Stop();
    StoreHealth::Report(StoreProblem::StorageDenied);
}

// Another tab holds the store, from the start or since it took it over: this page saves nothing.
extern "C" EMSCRIPTEN_KEEPALIVE void wordgame_store_elsewhere() {
    Log::Warning("prefs: the game is open in another tab, which keeps the progress; this one saves nothing");
    BrowserSync().Stop();
    StoreHealth::Report(StoreProblem::OpenElsewhere);
}

// For the page's tests: bit n set while StoreProblem n is reported.
extern "C" EMSCRIPTEN_KEEPALIVE int wordgame_store_problems() {
    int bits = 0;
    for (StoreProblem p : StoreHealth::Current()) bits |= 1 << static_cast<int>(p);
    return bits;
}
#else
void StoreSync::AfterCommit() {}
void StoreSync::PageHidden() {
    Preferences::Global().Save();
}
void StoreSync::TakeOver() {}
#endif

}  // namespace engine
