#pragma once
#include "Options.h"

namespace engine {
class World;
}

namespace app {

// Runs the frame loop with a fixed frame time until the frame or time budget is spent
// (forever when neither is given). Returns the process exit code.
int RunHeadless(engine::World& world, const Options& options);

}  // namespace app
