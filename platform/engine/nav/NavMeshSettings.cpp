/*
 * Copies the component's fields into the NavBuildSettings used for a bake; a setting added to both
 * must be copied here.
 */
#include "engine/nav/NavMeshSettings.h"

namespace engine {

NavBuildSettings NavMeshSettings::settings() const {
    NavBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.maxSlope = maxSlope;
    s.stepHeight = stepHeight;
    s.walkableMask = walkableMask;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    return s;
}

}  // namespace engine
