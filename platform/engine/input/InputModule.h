#pragma once

namespace engine {

// Registers the input layer's enums (CursorLockMode). Idempotent.
void RegisterInputTypes();

}  // namespace engine
