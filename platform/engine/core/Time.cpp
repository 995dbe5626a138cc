/*
 * Reaches the current world's clocks and refuses bad time scales.
 */
#include "engine/core/Time.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::Time {

TimeState& State() { return World::current().time(); }

void setTimeScale(float scale) {
    // Written as a negation so NaN is refused too.
    if (!(scale >= 0)) {
        Log::Error("time scale must be zero or more");
        return;
    }
    State().timeScale = scale;
}

}  // namespace engine::Time
