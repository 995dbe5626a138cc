/*
 * Keeps one number within two bounds and shows it through the anchors of the fill and handle. Code
 * and pointer input both end in Apply, which cleans the value, stores it, redraws and then
 * notifies. Pointer positions first become a 0..1 fraction along the slider's direction.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::Awake() {
    // Code may have set a value before the object was first activated; that one wins.
    if (!valueSet_) Apply(authoredValue, false);
    else UpdateVisuals();
}

void Slider::SetValue(float v) { Apply(v, true); }
void Slider::SetValueWithoutNotify(float v) { Apply(v, false); }

float Slider::normalizedValue() const {
    // The bounds may come in either order, and equal bounds give 0 instead of a division by zero.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    return hi > lo ? (value_ - lo) / (hi - lo) : 0.0f;
}

void Slider::SetNormalizedValue(float t) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    SetValue(lo + std::clamp(t, 0.0f, 1.0f) * (hi - lo));
}

void Slider::Apply(float v, bool notify) {
    valueSet_ = true;
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // std::clamp would let NaN through, and NaN differs from itself, so each later call would
    // count as a change.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    // Runs last, so a listener that reads value() gets the new number.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    Selectable::OnDrag(e);
    if (IsInteractable()) FromPointer(e.position);
}

void Slider::FromPointer(Vec2 p) {
    const RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || !rt->laidOut) return;
    // Corners: bottom-left, top-left, top-right, bottom-right (screen pixels).
    const ScreenQuad& q = rt->screenCorners;
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    Vec2 origin = q[0], axis = horizontal ? q[3] - q[0] : q[1] - q[0];
    float len2 = glm::dot(axis, axis);
    if (len2 <= 0) return;
    // Projects the pointer onto the edge that starts at the bottom-left corner, which also works
    // for a rotated slider. On a 200-pixel edge, a pointer 50 pixels along gives 50 * 200 / 40000
    // = 0.25, which the reversed directions turn into 0.75.
    float t = std::clamp(glm::dot(p - origin, axis) / len2, 0.0f, 1.0f);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int k = horizontal ? 0 : 1;
    if (RectTransform* f = fillRect.get()) {
        // At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed; the other axis keeps
        // its anchors.
        f->anchorMin[k] = reversed ? 1 - t : 0;
        f->anchorMax[k] = reversed ? 1 : t;
    }
    if (RectTransform* h = handleRect.get()) {
        float at = reversed ? 1 - t : t;
        h->anchorMin[k] = h->anchorMax[k] = at;
    }
}

}  // namespace engine
