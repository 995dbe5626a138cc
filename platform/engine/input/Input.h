#pragma once
// Game-facing shorthands for the current world's InputService (see InputService.h). Without an
// InputService every query reads "nothing pressed" and writes are dropped, with one logged error.
#include <string_view>

#include "engine/input/InputService.h"

namespace engine::Input {

InputService* Service();  // of the current world; null when absent

bool GetButton(std::string_view name);
bool GetButtonDown(std::string_view name);
bool GetButtonUp(std::string_view name);
float GetAxis(std::string_view name);
float GetAxisRaw(std::string_view name);
TouchPadState GetTouchPad(std::string_view name);
// Any named button held, any pointer down, or a non-zero raw "Mouse X" / "Mouse Y".
bool AnyInput();
bool anyKey();  // any named button held or any pointer down

void SetButton(std::string_view name, bool held);
void PressFor(std::string_view name, float seconds);
void SetAxis(std::string_view name, float value);
void AddAxisInput(std::string_view name, float delta);
void SetTouchPad(std::string_view name, bool pressed);
void QueuePointer(const PointerEvent& e);

}  // namespace engine::Input

namespace engine::Cursor {
bool visible();
void SetVisible(bool on);
CursorLockMode lockState();
void SetLockState(CursorLockMode mode);
}  // namespace engine::Cursor
