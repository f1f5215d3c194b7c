// What the player must be told about lasting storage: saves that keep failing, storage that is
// full or refused, the store held by another tab. The store reports, the game shows; each
// problem is raised once per run, and one that came before anyone listened stays readable.
#pragma once
#include <vector>

#include "engine/core/Event.h"

namespace engine {

enum class StoreProblem {
    SavesFailing,   // commits keep failing (a read-only file, a lock, a damaged side file)
    StorageFull,    // the disk or the browser's quota is full
    StorageDenied,  // the browser refuses lasting storage (cookies blocked, a sandboxed frame)
    OpenElsewhere,  // another tab of the browser owns the store
};

class StoreHealth {
public:
    // Raises OnProblem the first time `problem` is reported in this run; later reports are quiet.
    static void Report(StoreProblem problem);
    // The problem went away (space freed, the tab took the store back): it may be reported again.
    static void Resolved(StoreProblem problem);
    static bool IsReported(StoreProblem problem);
    // Every problem reported and not resolved, oldest first: for a listener that came late.
    static std::vector<StoreProblem> Current();
    // Tests start from a clean slate.
    static void Reset();

    static inline Event<StoreProblem> OnProblem;
};

}  // namespace engine
