#pragma once
// Binds touch-down, touch-up and click of an area to authored calls (the look control's edge
// zones). It takes the touch like a button does; it has no interactable switch of its own but
// obeys the CanvasGroups above it.
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class EventTrigger : public PointerHandler {
public:
    UIEvent<> onPointerDown;
    UIEvent<> onPointerUp;
    UIEvent<> onPointerClick;

    bool IsInteractable() const override;
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override;
};

}  // namespace engine
