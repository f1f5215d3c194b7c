/*
 * Builds, moves, searches and tears down scene tree nodes, each owned by one unique_ptr held in
 * its parent's `children` or, for a root, by World. Moving a node therefore means passing that
 * pointer on, while `parent` is a plain back pointer kept in step with it. Destroying only marks
 * and queues; World holds the queue. Destroying, activating, re-parenting and attaching a
 * component mark a redraw and bump HierarchyVersion before World queues the object or refreshes
 * its activity.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/HierarchyVersion.h"
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"
#include "engine/core/World.h"

namespace engine {

bool Component::IsActiveInHierarchy() const {
    return gameObject && gameObject->IsActiveInHierarchy();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    // The constructor is private, so std::make_unique could not call it. The raw pointer is taken
    // before the move, which empties `obj`.
    std::unique_ptr<GameObject> obj(new GameObject(std::move(name)));
    GameObject* raw = obj.get();
    Redraw::Mark();
    if (parent) {
        raw->parent = parent;
        parent->children.push_back(std::move(obj));
    } else {
        World::AddRoot(std::move(obj), 0);
    }
    return raw;
}

GameObject::~GameObject() {
    // Children first, then components, so a component never outlives the objects under it.
    children.clear();
    components.clear();
}

void GameObject::Destroy(GameObject* object) {
    // Marking covers the whole subtree, so destroying a child after its parent stops here and does
    // not queue it a second time.
    if (!object || object->IsDestroyed()) return;
    object->MarkTreeDestroyed();
    // Set on the top object only: IsActiveInHierarchy walks up the parents, so everything below
    // reads as inactive too.
    object->pendingDestroy = true;
    Redraw::Mark();
    HierarchyVersion::Bump();
    World::QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (!component || component->IsDestroyed()) return;
    component->MarkDestroyed();
    Redraw::Mark();
    HierarchyVersion::Bump();
    World::QueueDestroy(component);
}

void GameObject::MarkTreeDestroyed() {
    MarkDestroyed();
    for (auto& c : components) c->MarkDestroyed();
    for (auto& ch : children) ch->MarkTreeDestroyed();
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    GameObject* root = object;
    while (root->parent) root = root->parent;
    if (root->sceneSlot == 1) return;
    // World must give up ownership before the root can be added to the other slot; a null result
    // leaves nothing to add.
    auto owned = World::DetachRoot(root);
    if (owned) World::AddRoot(std::move(owned), 1);
}

std::string GameObject::GetPath() const {
    if (!parent) return name;
    return parent->GetPath() + "/" + name;
}

bool GameObject::IsActiveInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent)
        if (!g->activeSelf || g->pendingDestroy) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    Redraw::Mark();
    HierarchyVersion::Bump();
    World::RefreshActive(this);
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent || newParent == this) return;
    // Refuses a cycle, which would leave the branch owning itself. Moving A under C in A/B/C
    // visits C, B, then A, and stops.
    for (GameObject* g = newParent; g; g = g->parent)
        if (g == this) {
            Log::Warning("SetParent: cannot move an object under its own child: " + name);
            return;
        }
    std::unique_ptr<GameObject> self;
    if (parent) {
        auto& sib = parent->children;
        auto it = std::find_if(sib.begin(), sib.end(), [this](auto& p) { return p.get() == this; });
        if (it == sib.end()) return;
        // Ownership is taken out before the erase; erasing a slot that still held the pointer
        // would delete this object in mid-call.
        self = std::move(*it);
        sib.erase(it);
    } else {
        self = World::DetachRoot(this);
        if (!self) return;
    }
    parent = newParent;
    Redraw::Mark();
    HierarchyVersion::Bump();
    if (newParent) {
        newParent->children.push_back(std::move(self));
    } else {
        World::AddRoot(std::move(self), 0);
    }
    // Runs once the new parent is linked, because activity depends on the ancestors.
    World::RefreshActive(this);
}

// A root gives 0, the same as a first child.
int GameObject::GetSiblingIndex() const {
    if (!parent) return 0;
    auto& sib = parent->children;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& sib = parent->children;
    int cur = GetSiblingIndex();
    auto self = std::move(sib[cur]);
    sib.erase(sib.begin() + cur);
    // Clamped after the removal, so `index` is the final position: of four siblings three remain,
    // and 9 becomes 3, the end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    if (index != cur) Redraw::Mark();  // drawing order is sibling order
    sib.insert(sib.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to bring the huge index down to the end.
    SetSiblingIndex(1 << 30);
}
void GameObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Takes one path segment per pass and follows the first live child of that name, without
// backtracking to a later sibling of the same name. An empty path returns this object, and a
// missing segment gives null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& ch : cur->children)
            if (!ch->IsDestroyed() && ch->name == part) {
                next = ch.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The back pointer is set before World hears of the component.
    raw->gameObject = this;
    Redraw::Mark();
    HierarchyVersion::Bump();
    components.push_back(std::move(c));
    World::OnComponentAttached(this, raw);
}

}  // namespace engine
