#include "app/ContentErrorScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Overlays.h"
#include "engine/scene/SceneManager.h"

namespace app {

bool ContentErrorScreen::Update(engine::World& world, engine::OverlayLayer* overlays, const std::function<void()>& quit) {
    if (shown_) return true;
    const std::string& error = world.sceneManager().fatalError();
    if (error.empty()) return false;
    shown_ = true;
    // A camera of its own, so that the screen draws even when no scene is left to show.
    if (!engine::Camera::main()) {
        auto* cam = world.CreateObject("ContentErrorCamera")->AddComponent<engine::Camera>();
        cam->clearFlags = engine::CameraClearFlags::SolidColor;
        cam->backgroundColor = engine::Color{0.12f, 0.13f, 0.16f, 1};
    }
    if (overlays) overlays->ShowDialog({"The game cannot go on", error, "Quit"}, quit);
    return true;
}

}  // namespace app
