/*
 * Counts the pointers on the widget and passes only the first press and the last release to the
 * InputService, so with two fingers down, lifting one keeps the button held.
 */
#include "engine/ui/TouchButton.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"

namespace engine {

namespace {
void SetHeld(const Component& c, const std::string& name, bool held) {
    if (auto* input = c.world().GetService<InputService>()) input->SetButton(name, held);
    else Log::Error("TouchButton '" + c.gameObject()->Path() + "': no InputService to hold '" + name + "'");
}
}  // namespace

void TouchButton::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    if (holders_++ == 0) SetHeld(*this, buttonName, true);
}

void TouchButton::OnPointerUp(const PointerEventData& e) {
    Selectable::OnPointerUp(e);
    if (holders_ == 0) return;  // already let go (disabled while held)
    if (--holders_ == 0) SetHeld(*this, buttonName, false);
}

void TouchButton::OnDisable() {
    Selectable::OnDisable();
    if (holders_ > 0) {
        // Zeroed along with the release, so a pointer-up that arrives afterwards finds no holder
        // and neither releases the button again nor takes the count below zero.
        holders_ = 0;
        SetHeld(*this, buttonName, false);
    }
}

}  // namespace engine
