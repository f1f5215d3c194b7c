/*
 * Clamps a number to a range and shows it through anchors, the fill reaching from 0 to the
 * normalized value and the handle standing at it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = v < lo ? lo : (v > hi ? hi : v);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::GetNormalizedValue() const {
    if (maxValue == minValue) return 0;
    // Reversed limits work too: min 10, max 0 and value 8 give -2 / -10 = 0.2.
    return (value - minValue) / (maxValue - minValue);
}

void Slider::SetValue(float v) {
    float nv = Clamp(v);
    // An unchanged value stops here, so a listener that sets it again cannot loop.
    if (nv == value) return;
    value = nv;
    UpdateVisuals();
    onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clamp(v);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = GetNormalizedValue();
    if (RectTransform* f = fillRect.Get()) {
        f->SetAnchorMin({0, f->GetAnchorMin().y});
        f->SetAnchorMax({t, f->GetAnchorMax().y});
    }
    if (RectTransform* h = handleRect.Get()) {
        h->SetAnchorMin({t, h->GetAnchorMin().y});
        h->SetAnchorMax({t, h->GetAnchorMax().y});
    }
}

}  // namespace engine
