#pragma once
// Base of components that take touches (buttons, sliders, toggles, event triggers, touch buttons).
// A press goes to the first handler found from the touched graphic's object up its parents; every
// later event of that pointer (drag, release) goes to the same handler.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0, 0};       // screen pixels, top-left origin
    Vec2 pressPosition{0, 0};
    Vec2 delta{0, 0};          // since the previous event of this pointer
    bool overTarget = false;   // the release/drag is over the handler that took the press
};

class PointerHandler : public Component {
public:
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Release over the handler that took the press.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    // False: the handler still takes (and so blocks) the press but ignores it (a disabled button).
    virtual bool IsInteractable() const { return isActiveAndEnabled(); }
};

}  // namespace engine
