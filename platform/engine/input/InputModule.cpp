/*
 * Registers CursorLockMode with names whose numbers must match the enum's declaration.
 */
#include "engine/input/InputModule.h"

#include "engine/input/InputService.h"
#include "engine/scene/Register.h"

namespace engine {

void RegisterInputTypes() {
    RegisterEnum<CursorLockMode>({{"None", 0}, {"Locked", 1}, {"Confined", 2}});
}

}  // namespace engine
