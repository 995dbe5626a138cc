/*
 * Pointer events only set isPressed; LateUpdate then picks the tint from it and from
 * IsInteractable, so a switch or CanvasGroup that changes without any pointer event still shows on
 * the graphic.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/UILayout.h"

namespace engine {

bool Selectable::IsInteractable() const { return IsInteractable(nullptr); }

bool Selectable::IsInteractable(std::string* whyNot) const {
    if (!isActiveAndEnabled()) {
        if (whyNot) *whyNot = "it is inactive or disabled";
        return false;
    }
    if (!interactable) {
        if (whyNot) *whyNot = "its interactable switch is off";
        return false;
    }
    // Reached only when the widget's own state allows input, so whyNot names a single reason.
    return GroupsAbove(gameObject(), whyNot).interactable;
}

void Selectable::OnPointerDown(const PointerEventData&) { isPressed = true; }
void Selectable::OnPointerUp(const PointerEventData&) { isPressed = false; }
// Dragging off the widget clears the pressed look and dragging back restores it without a new
// press.
void Selectable::OnDrag(const PointerEventData& e) { isPressed = e.overTarget; }
void Selectable::OnDisable() { isPressed = false; }

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::LateUpdate() {
    Graphic* g = graphic();
    if (!g) return;
    g->tint = !IsInteractable() ? disabledColor : (isPressed ? pressedColor : normalColor);
}

}  // namespace engine
