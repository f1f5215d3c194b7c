// A component with a life cycle the engine drives: Awake, OnEnable, Start, Update, OnDisable,
// OnDestroy. The public calls do the bookkeeping; subclasses only override the hooks.
#pragma once
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    Behaviour() { isBehaviour = true; }
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Active in the hierarchy and enabled: Update runs and routines go on.
    bool IsActiveAndEnabled() const;

    // Starts a routine owned by this behaviour. It runs at once up to its first wait and
    // stops when the object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    static constexpr float NoFramesNeeded = std::numeric_limits<float>::infinity();
    // Real seconds until Update must run again for the picture or the timing to stay right, so
    // an idle window can sleep: 0 on every frame (the safe default for an Update of one's own),
    // NoFramesNeeded when only input or another change (which wakes the loop itself) matters.
    virtual float UpdateDueIn() const { return 0; }
    // False once the engine has seen that the class keeps the empty Update of this base.
    bool HasOwnUpdate() const { return ownUpdate; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { ownUpdate = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The app is closing cleanly: every service still exists and the store is saved after.
    virtual void OnApplicationQuit() {}

private:
    friend class World;
    friend class GameObject;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool destroyCalled = false;
    bool ownUpdate = true;
};

}  // namespace engine
