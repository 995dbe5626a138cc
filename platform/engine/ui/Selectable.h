#pragma once
// Base of the widgets the player operates (Button, Toggle, Slider, TouchButton): interactable
// switch, pressed state and the colour tint of their target graphic.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Selectable : public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;    // null: the Graphic on this object, if any
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};

    // True while a pointer that pressed this widget is held over it (the pressed look).
    bool isPressed = false;

    // interactable, active and enabled, and every CanvasGroup above lets it interact.
    bool IsInteractable() const override;
    bool IsInteractable(std::string* whyNot) const;

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnDrag(const PointerEventData& e) override;
    void OnDisable() override;
    void LateUpdate() override;  // applies the colour tint

    Graphic* graphic() const;
};

}  // namespace engine
