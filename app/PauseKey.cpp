/*
 * Tries the button paths in order and stops at the first that UI::Click accepts; a path with no
 * active object, no Button or a button that is not interactable falls through to the next.
 */
#include "app/PauseKey.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UI.h"

namespace app {

bool PressPauseKey(engine::World& world) {
    for (const char* path : {"MenuCanvas/MainMenu/Settings/Card/ResumeButton", "MenuCanvas/MainMenu/Settings/Card/SaveButton",
                             "ControlsCanvas/PauseButton", "MenuCanvas/MainMenu/Panel/SettingsButton"}) {
        engine::GameObject* obj = world.Find(path);  // active objects only
        auto* button = obj ? obj->GetComponent<engine::Button>() : nullptr;
        if (button && button->IsInteractable() && engine::UI::Click(world, path)) return true;
    }
    return false;
}

}  // namespace app
