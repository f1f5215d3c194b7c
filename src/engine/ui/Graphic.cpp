/*
 * Ensures that a graphic's object has a RectTransform, adding one in Awake or when asked.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
    return RectTransform::Of(GetGameObject());
}

void Graphic::Awake() {
    RectTransform::Of(GetGameObject());
}

}  // namespace engine
