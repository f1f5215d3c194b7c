// A counter that moves whenever something a button's tint hangs on may have changed: activation,
// enabling, parenting, components coming or going, a group's switches. A button compares it with
// the value it last tinted at instead of walking up the tree every frame.
#pragma once
#include <cstdint>

namespace engine {

class HierarchyVersion {
public:
    static uint64_t Current() { return value; }
    static void Bump() { ++value; }

private:
    static inline uint64_t value = 1;  // 0 is "never seen" for a cache
};

}  // namespace engine
