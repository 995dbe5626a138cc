#pragma once
// Everything a run of the game needs before its first scene: engine services, the SDK
// stand-ins and the launch bookkeeping of the saved progress.
#include "app/Options.h"

namespace engine {
class World;
}
namespace sdk {
class OverlayHost;
}

namespace app {

// `overlays` draws full-screen ads, toasts and dialogs (the window's); null records them headless.
void SetUpGame(engine::World& world, const Options& options, sdk::OverlayHost* overlays = nullptr);

}  // namespace app
