#pragma once

namespace engine {

// Registers the interface components (Canvas, RectTransform, CanvasGroup, GraphicRaycaster,
// Image, Text, Button, Toggle, Slider, EventTrigger, TouchButton, TouchPad), their enums and
// the sprite loader (sprites/*.json). Idempotent.
void RegisterUiTypes();

}  // namespace engine
