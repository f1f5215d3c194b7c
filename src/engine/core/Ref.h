// A non-owning reference to a scene object or component; reads as null once it is destroyed.
#pragma once
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Holds only a handle, so copying a Ref never extends the target's life.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) handle = static_cast<const Object*>(p)->Handle();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // Looks the handle up on each call, so keep the Ref rather than the pointer across code that
    // may destroy the object.
    T* Get() const {
        Object* o = handle.Get();
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Compares live targets, not handles: two Refs to different destroyed objects are equal, and
    // both equal nullptr.
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }
    ObjectHandle Handle() const { return handle; }

private:
    ObjectHandle handle;
};

}  // namespace engine
