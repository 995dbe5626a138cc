#pragma once
// Everything a run of the game needs before its first scene: engine services, the SDK
// stand-ins and the launch bookkeeping of the saved progress.
#include <memory>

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

// Registers every type, builds the World the options describe (content, data folder, seed) and
// sets it up. `overlays` must outlive the World.
std::unique_ptr<engine::World> CreateGame(const Options& options, sdk::OverlayHost* overlays = nullptr);

}  // namespace app
