// The live scene tree and the frame loop: scenes registered by build index, deferred
// destruction, behaviour life cycle, and the order of work within a frame.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace engine {

class World {
public:
    using SceneBuilder = std::function<void()>;
    // Phases that other engine parts hook into, in frame order around the built-in work.
    enum class Phase { Input, LateUpdate, EndOfFrame };

    // While a scope is open, new behaviours wait; when the outermost closes they wake (Awake,
    // OnEnable) in tree order, so builders can set fields first.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

    static void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    // Replaces the current scene at the end of this frame (at once when no frame is running).
    static void LoadScene(int buildIndex);
    static int CurrentSceneIndex();
    static const std::string& CurrentSceneName();

    // Builds a template's tree under `parent` and wakes it before returning.
    static GameObject* Instantiate(const Prefab& prefab, GameObject* parent);

    // One frame: time, input hooks, Start/Update, routines, late hooks, destruction, scene load.
    static void Step(float unscaledDelta);
    // One frame after a loop slept through `unscaledDelta` seconds with nothing due (NextWorkIn):
    // carried whole, where Step clips a stall (nothing moved meanwhile, so nothing jumps), so
    // waits on time and a set clock keep up with the real clock however long the sleep.
    static void CatchUp(float unscaledDelta);
    static void AddHook(Phase phase, std::string name, std::function<void()> fn);
    static bool HasHook(const std::string& name);
    // A part of the engine outside the tree (tweens, the ad network) tells when it next needs
    // a frame, in real seconds (0: the next one; infinity: none); replaces one of the same name.
    static void AddScheduleSource(std::string name, std::function<float()> dueIn);
    // Real seconds until anything in the world next runs on time: a scene load, a behaviour to
    // start, an Update that animates, a routine's wait, a schedule source. Infinity when only
    // input can change what is shown; a window loop sleeps that long on events.
    static float NextWorkIn();

    // Roots of the current scene, then those kept across loads.
    static std::vector<GameObject*> Roots();
    static GameObject* FindByPath(std::string_view path);
    // Every object at the path, where several siblings share a name (pooled popups, say).
    static std::vector<GameObject*> FindAllByPath(std::string_view path);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (GameObject* r : Roots())
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (GameObject* r : Roots()) r->GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }

    // Tells every awoken behaviour, active or not, that the app is closing (OnApplicationQuit),
    // while all of them still exist; the app calls it before its last save.
    static void Quit();
    // Destroys everything (kept objects too), clears scenes, hooks stay. For tests and shutdown.
    static void Reset();
    static void FlushDestroyed();
    static bool InFrame();

private:
    friend class GameObject;
    friend class Behaviour;
    static void StepBy(float unscaledDelta, float longest);
    static void AddRoot(std::unique_ptr<GameObject> obj, int slot);
    static std::unique_ptr<GameObject> DetachRoot(GameObject* obj);
    static void QueueDestroy(GameObject* obj);
    static void QueueDestroy(Component* c);
    static void Wake(GameObject* obj);
    static void MarkForWake(GameObject* obj);
    static void WakeMarked(GameObject* obj);
    static void RefreshActive(GameObject* obj);
    static void OnComponentAttached(GameObject* obj, Component* c);
    static bool Building();
    static void DestroyHooks(GameObject* g, bool disable);
};

}  // namespace engine
