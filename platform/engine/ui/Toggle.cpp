/*
 * Copies isOn to the check mark's active state, at Start for the authored value and in Set for
 * later ones, and flips it on clicks while interactable.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::Set(bool on, bool notify) {
    bool changed = on != isOn;
    isOn = on;
    if (GameObject* c = checkmark.get()) c->SetActive(isOn);
    if (changed && notify) onValueChanged.Invoke(isOn);
}

void Toggle::Start() {
    if (GameObject* c = checkmark.get()) c->SetActive(isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) Set(!isOn);
}

}  // namespace engine
