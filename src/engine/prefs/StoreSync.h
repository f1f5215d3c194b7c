// Writes the store back to lasting storage after a commit where the file system itself does not
// (the browser's IndexedDB under Emscripten's file system). A write-back takes a while, so at most
// one runs and one waits: any number of commits during a write-back cost a single follow-up.
#pragma once
#include <functional>

namespace engine {

class StoreSync {
public:
    // How a write-back ended.
    enum class Result {
        Saved,
        Failed,       // any other refusal; several in a row are told as saves that keep failing
        StorageFull,  // the browser's quota
        Skipped,      // nothing written: this page no longer owns the store
    };
    // Failed write-backs in a row before the player is told.
    static constexpr int kFailuresBeforeNotice = 3;

    // `start` begins one write-back; whoever runs it calls Finished() when it ends.
    explicit StoreSync(std::function<void()> start);

    // Starts a write-back now, or marks one to follow the running one. Nothing once stopped.
    void Request();
    // The running write-back ended; starts the waiting one if any. A failed one is told through
    // StoreHealth and written again whole at the next request; a saved one clears what it told.
    void Finished(Result result = Result::Saved);
    // No write-back starts any more: the store is held by another tab, or lasting storage is
    // refused. One already running still ends through Finished().
    void Stop();
    bool InFlight() const { return inFlight; }
    bool Queued() const { return queued; }
    bool Stopped() const { return stopped; }
    long long Started() const { return started; }
    int FailuresInARow() const { return failures; }

    // Called by the store after each commit: in the browser it writes the files of the data
    // folder to IndexedDB; natively files are already lasting and it does nothing.
    static void AfterCommit();
    // The page is being hidden or left: save what is pending and sync now.
    static void PageHidden();
    // The player takes the store over from the tab that holds it: in the browser that tab loses
    // it and this page reloads to read the store afresh. Natively there is no other tab.
    static void TakeOver();

private:
    std::function<void()> start;
    bool inFlight = false;
    bool queued = false;
    bool stopped = false;
    bool toldFull = false;
    bool toldFailing = false;
    int failures = 0;
    long long started = 0;
};

}  // namespace engine
