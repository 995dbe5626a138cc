#pragma once
#include <functional>

#include "app/Options.h"

namespace engine {
class World;
}

namespace app {

// The exit code of a run stopped by content it cannot go on without (a scene that fails to load).
constexpr int kContentErrorExit = 3;
// The exit code of a --script run whose script clicked a widget path that never existed.
constexpr int kScriptFailedExit = 4;

// Runs the frame loop with a fixed frame time until the frame or time budget is spent, `stop`
// says so, a scene fails to load (kContentErrorExit) or the process is interrupted; forever
// when none applies. `beforeFrame` runs before
// each frame (the bot and the script player drive the controls there).
int RunHeadless(engine::World& world, const Options& options, const std::function<void()>& beforeFrame = {},
                const std::function<bool()>& stop = {});

}  // namespace app
