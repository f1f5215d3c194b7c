// A node of the scene tree: a name, an active flag, components and children, all owned here.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject : public Object {
public:
    // Creates an object under `parent`, or as a root of the current scene. Its behaviours wake
    // when the building code that created it returns (see World::BuildScope), or at once.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // Marks the object (and everything under it) destroyed at once; hooks run and memory is
    // freed at the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Keeps a root object (or the root above it) across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

    const std::string& GetName() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    // "Root/Child/Grandchild" from the scene root.
    std::string GetPath() const;

    GameObject* GetParent() const { return parent; }
    // Moves the object (and its ownership) under another parent, at the end of its children.
    void SetParent(GameObject* newParent);
    size_t GetChildCount() const { return children.size(); }
    GameObject* GetChild(size_t index) const { return children[index].get(); }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A child path relative to this object ("Keyboard/Row1/ب"); skips destroyed objects.
    GameObject* Find(std::string_view path) const;

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const;
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (!c->IsDestroyed())
                if (auto* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components)
            if (!c->IsDestroyed())
                if (auto* t = As<T>(c.get())) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (IsDestroyed() || (!includeInactive && !IsActiveInHierarchy())) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (IsDestroyed() || (!includeInactive && !IsActiveInHierarchy())) return;
        GetComponents(out);
        for (auto& ch : children) ch->GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    ~GameObject() override;

private:
    // A final class is matched on its exact type, far cheaper than a dynamic_cast (buttons look
    // up every group above them).
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T>)
            return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }

    friend class World;
    explicit GameObject(std::string n) : name(std::move(n)) {}
    void Attach(std::unique_ptr<Component> c);
    void MarkTreeDestroyed();

    std::string name;
    bool activeSelf = true;
    bool pendingDestroy = false;  // queued; memory freed at the end of the frame
    // Touched while a build scope was open: it wakes when the scope closes; `wakeBelow` marks the
    // path down to it, so the closing scope skips the untouched rest of the tree.
    bool wakePending = false;
    bool wakeBelow = false;
    GameObject* parent = nullptr;
    int sceneSlot = 0;  // which scene a root belongs to (0 current, 1 kept across loads)
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<GameObject>> children;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject ? gameObject->GetComponent<T>() : nullptr;
}

}  // namespace engine
