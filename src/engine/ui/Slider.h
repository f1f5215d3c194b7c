// A value between min and max shown by a fill rect (progress bars) and optionally a handle.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Slider : public Behaviour {
public:
    Event<float> onValueChanged;
    float GetValue() const { return value; }
    void SetValue(float v);
    // Sets without raising onValueChanged.
    void SetValueWithoutNotify(float v);
    float GetNormalizedValue() const;
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

protected:
    void Awake() override { UpdateVisuals(); }

private:
    float Clamp(float v) const;
    void UpdateVisuals();
    float value = 0;
};

}  // namespace engine
