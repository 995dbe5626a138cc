#pragma once
// Everything a run of the game needs before its first scene: engine services, the SDK
// stand-ins and the launch bookkeeping of the saved progress.
#include "app/Options.h"

namespace engine {
class World;
}

namespace app {

void SetUpGame(engine::World& world, const Options& options);

}  // namespace app
