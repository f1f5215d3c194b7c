// Writes the store back to lasting storage after a commit where the file system itself does not
// (the browser's IndexedDB under Emscripten's file system). A write-back takes a while, so at most
// one runs and one waits: any number of commits during a write-back cost a single follow-up.
#pragma once
#include <functional>

namespace engine {

class StoreSync {
public:
    // `start` begins one write-back; whoever runs it calls Finished() when it ends.
    explicit StoreSync(std::function<void()> start);

    // Starts a write-back now, or marks one to follow the running one.
    void Request();
    // The running write-back ended (well or not); starts the waiting one if any.
    void Finished();
    bool InFlight() const { return inFlight; }
    bool Queued() const { return queued; }
    long long Started() const { return started; }

    // Called by the store after each commit: in the browser it syncs the file system to
    // IndexedDB (FS.syncfs(false)); natively files are already lasting and it does nothing.
    static void AfterCommit();
    // The page is being hidden or left: save what is pending and sync now.
    static void PageHidden();

private:
    std::function<void()> start;
    bool inFlight = false;
    bool queued = false;
    long long started = 0;
};

}  // namespace engine
