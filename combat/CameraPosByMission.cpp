/*
 * Copies the marker's position and rotation to its own transform at Start, provided a marker is
 * set.
 */
#include "combat/CameraPosByMission.h"

#include "combat/CombatPeers.h"
#include "engine/core/Transform.h"

void CameraPosByMission::Start() {
    engine::Transform* to = HeliCameraPos_Level17.get();
    if (!to || (combat::peers::MissionLevel() != 17 && !TestMode)) return;
    transform()->SetPositionAndRotation(to->position(), to->rotation());
}
