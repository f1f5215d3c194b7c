// A piece of behaviour or data attached to a GameObject, which owns it.
#pragma once
#include "engine/core/Object.h"

namespace engine {

class GameObject;

class Component : public Object {
public:
    GameObject* GetGameObject() const { return gameObject; }
    // Shorthands for the owner's lookups.
    template <class T>
    T* GetComponent() const;
    bool IsActiveInHierarchy() const;
    // Set by Behaviour's constructor, so the frame loop sorts components without a dynamic_cast.
    bool IsBehaviour() const { return isBehaviour; }

protected:
    Component() = default;
    // Called by the engine; a destroyed component still gets it so it can unsubscribe.
    virtual void OnComponentDestroyed() {}

private:
    friend class GameObject;
    friend class World;
    friend class Behaviour;
    GameObject* gameObject = nullptr;
    bool isBehaviour = false;
};

}  // namespace engine
