/*
 * Reads the pad's state from the InputService on every call and stores none itself; without that
 * service the pad reads as not pressed, with no movement.
 */
#include "engine/ui/TouchPad.h"

#include "engine/core/World.h"
#include "engine/input/InputService.h"

namespace engine {

bool TouchPad::pressed() const {
    const auto* input = world().GetService<InputService>();
    return input && input->GetTouchPad(padName).pressed;
}

Vec2 TouchPad::dragDelta() const {
    const auto* input = world().GetService<InputService>();
    return input ? input->GetTouchPad(padName).delta : Vec2{0, 0};
}

void TouchPad::OnDisable() {
    if (auto* input = world().GetService<InputService>()) input->SetTouchPad(padName, false);
}

}  // namespace engine
