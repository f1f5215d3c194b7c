/*
 * Switches a behaviour on and off and ties its coroutines to it. Enabling goes through World,
 * which is asked to refresh the object's active state, while coroutines are handed to Scheduler
 * under this object's handle, which is how they can later be stopped together.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) return;
    // The flag changes before RefreshActive, so the refresh sees the new value.
    enabled = value;
    Redraw::Mark();  // a disabled graphic is not drawn
    HierarchyVersion::Bump();
    if (GetGameObject()) World::RefreshActive(GetGameObject());
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled && !IsDestroyed() && IsActiveInHierarchy();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    // The enabled flag isn't tested: a disabled behaviour on an active object can still start a
    // routine.
    if (!IsActiveInHierarchy() || IsDestroyed()) {
        Log::Warning("StartCoroutine on an inactive object: " +
                     (GetGameObject() ? GetGameObject()->GetPath() : std::string("?")));
        return {};
    }
    auto h = routine.Release();
    if (!h) return {};
    return Scheduler::Start(h, &h.promise(), Handle(), true);
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
    Scheduler::Stop(handle);
}
void Behaviour::StopAllCoroutines() {
    Scheduler::StopOwnedBy(Handle());
}

}  // namespace engine
