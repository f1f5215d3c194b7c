/*
 * Copies the sprite's size into the size delta; without a sprite nothing changes.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    if (!sprite) return;
    RectTransform* rt = GetRectTransform();
    rt->SetSizeDelta(sprite->size);
}

}  // namespace engine
