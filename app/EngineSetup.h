#pragma once
// Builds the World's services for a run, in the order the frame loop drives them.
#include "app/Options.h"

namespace engine {
class World;
}

namespace app {

// Input, interface, device, physics, navigation, animation and audio (silent when headless,
// recording to <data-dir>/sound-events.jsonl).
// The renderer is added by the windowed front end.
void AddEngineServices(engine::World& world, const Options& options);

}  // namespace app
