// Per-child overrides for layout groups: a preferred size, a share of spare room, or no layout.
#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

class LayoutElement : public Behaviour {
public:
    float preferredWidth = -1, preferredHeight = -1;  // -1: use the child's own size
    float flexibleWidth = -1, flexibleHeight = -1;
    bool ignoreLayout = false;
};

}  // namespace engine
