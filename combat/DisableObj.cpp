/*
 * Schedules the destruction of its object once, from Start.
 */
#include "combat/DisableObj.h"

#include "engine/core/World.h"

void DisableObj::Start() { world().Destroy(gameObject(), DestoryTime); }
