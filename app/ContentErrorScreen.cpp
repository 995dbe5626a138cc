#include "app/ContentErrorScreen.h"

#include "engine/core/World.h"
#include "engine/render/Overlays.h"
#include "engine/scene/SceneManager.h"

namespace app {

bool ContentErrorScreen::Update(engine::World& world, engine::OverlayLayer* overlays, const std::function<void()>& quit) {
    if (shown_) return true;
    const std::string& error = world.sceneManager().fatalError();
    if (error.empty()) return false;
    shown_ = true;
    if (overlays) overlays->ShowDialog({"The game cannot start", error, "Quit"}, quit);
    return true;
}

}  // namespace app
