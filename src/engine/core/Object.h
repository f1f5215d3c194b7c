// Base of every scene object and component: a slot in a registry with a generation, so that
// weak handles (Ref<T>, tweens, routines) read as missing the moment an object is destroyed.
#pragma once
#include <cstdint>

namespace engine {

class Object;

// Index plus generation: valid while the object lives and is not marked destroyed.
struct ObjectHandle {
    uint32_t index = 0;  // 0 is never used
    uint32_t generation = 0;
    Object* Get() const;
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle Handle() const { return handle; }
    uint32_t GetInstanceID() const { return handle.index; }
    // True from the moment Destroy() is called on it (or an owner); the memory stays until the
    // end of the frame.
    bool IsDestroyed() const { return destroyed; }

    // Live registered objects (for leak checks in tests).
    static uint32_t LiveCount();

protected:
    // Makes every handle to this object read as missing; memory is freed later by the owner.
    void MarkDestroyed();

private:
    ObjectHandle handle;
    bool destroyed = false;
};

}  // namespace engine
