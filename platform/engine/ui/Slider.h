#pragma once
// A value between minValue and maxValue, set by dragging along the widget's rectangle.
// fillRect / handleRect (optional) are moved to show the value, as anchors along the direction.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    UIEvent<float> onValueChanged;  // authored calls without "arg" receive the value

    float value() const { return value_; }
    // Clamps to [minValue, maxValue] (rounded when wholeNumbers); fires onValueChanged when the
    // stored value changes. SetValueWithoutNotify is for code that only shows a stored setting.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void Awake() override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

    // Authored start value (scene field "value"); applied in Awake without notifying.
    float authoredValue = 0;

private:
    void Apply(float v, bool notify);
    void FromPointer(Vec2 screenPos);
    void UpdateVisuals();
    float value_ = 0;
    bool valueSet_ = false;
};

}  // namespace engine
