/*
 * Forwards each call to the InputService of the current world, looked up afresh so that nothing
 * goes stale when the world changes. The Input reads and writes go through Require, which reports
 * a missing service once and lets reads fall back to false, zero or a default TouchPadState. The
 * Cursor functions use Service directly, so they stay silent when there is none.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"

namespace engine::Input {

namespace {
InputService* Require() {
    InputService* s = Service();
    if (!s) {
        // The flag is static, so the error is logged once per process, even if a later world also
        // lacks the service.
        static bool told = false;
        if (!told) Log::Error("Input: the world has no InputService; input reads as idle");
        told = true;
    }
    return s;
}
}  // namespace

InputService* Service() { return World::HasCurrent() ? World::current().GetService<InputService>() : nullptr; }

bool GetButton(std::string_view name) { auto* s = Require(); return s && s->GetButton(name); }
bool GetButtonDown(std::string_view name) { auto* s = Require(); return s && s->GetButtonDown(name); }
bool GetButtonUp(std::string_view name) { auto* s = Require(); return s && s->GetButtonUp(name); }
float GetAxis(std::string_view name) { auto* s = Require(); return s ? s->GetAxis(name) : 0.0f; }
float GetAxisRaw(std::string_view name) { auto* s = Require(); return s ? s->GetAxisRaw(name) : 0.0f; }
TouchPadState GetTouchPad(std::string_view name) { auto* s = Require(); return s ? s->GetTouchPad(name) : TouchPadState{}; }

bool anyKey() {
    auto* s = Require();
    return s && (s->AnyButtonHeld() || s->touchCount() > 0);
}

bool AnyInput() {
    auto* s = Require();
    // Raw axes are used because the smoothed value would still report input while it decays to 0
    // after the movement has ended.
    return s && (anyKey() || s->GetAxisRaw("Mouse X") != 0 || s->GetAxisRaw("Mouse Y") != 0);
}

void SetButton(std::string_view name, bool held) { if (auto* s = Require()) s->SetButton(name, held); }
void PressFor(std::string_view name, float seconds) { if (auto* s = Require()) s->PressFor(name, seconds); }
void SetAxis(std::string_view name, float value) { if (auto* s = Require()) s->SetAxis(name, value); }
void AddAxisInput(std::string_view name, float delta) { if (auto* s = Require()) s->AddAxisInput(name, delta); }
void SetTouchPad(std::string_view name, bool pressed) { if (auto* s = Require()) s->SetTouchPad(name, pressed); }
void QueuePointer(const PointerEvent& e) { if (auto* s = Require()) s->QueuePointer(e); }

}  // namespace engine::Input

namespace engine::Cursor {

// Without a service the cursor reads as visible, and lockState below as None, the same values
// InputService starts with.
bool visible() { auto* s = Input::Service(); return !s || s->cursorVisible; }
void SetVisible(bool on) { if (auto* s = Input::Service()) s->cursorVisible = on; }
CursorLockMode lockState() { auto* s = Input::Service(); return s ? s->cursorLock : CursorLockMode::None; }
void SetLockState(CursorLockMode mode) { if (auto* s = Input::Service()) s->cursorLock = mode; }

}  // namespace engine::Cursor
