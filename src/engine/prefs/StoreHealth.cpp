/*
 * One list shared by the whole process holds the unresolved problems, and membership in it decides
 * whether a report raises the event.
 */
#include "engine/prefs/StoreHealth.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<StoreProblem>& Reported() {
    static std::vector<StoreProblem> reported;
    return reported;
}
}  // namespace

void StoreHealth::Report(StoreProblem problem) {
    if (IsReported(problem)) return;
    // Recorded before the event goes out, so a listener already finds it in Current() and
    // reporting it again from there stays quiet.
    Reported().push_back(problem);
    OnProblem.Invoke(problem);
}

void StoreHealth::Resolved(StoreProblem problem) {
    auto& r = Reported();
    r.erase(std::remove(r.begin(), r.end(), problem), r.end());
}

bool StoreHealth::IsReported(StoreProblem problem) {
    const auto& r = Reported();
    return std::find(r.begin(), r.end(), problem) != r.end();
}

std::vector<StoreProblem> StoreHealth::Current() {
    return Reported();
}

void StoreHealth::Reset() {
    // Listeners of OnProblem stay subscribed.
    Reported().clear();
}

}  // namespace engine
