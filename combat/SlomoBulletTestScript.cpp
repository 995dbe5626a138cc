/*
 * Start makes one launch with fixed damage values, provided both references are set.
 */
#include "combat/SlomoBulletTestScript.h"

#include "combat/SlowMotionBulletHandler.h"
#include "engine/core/Transform.h"

void SlomoBulletTestScript::Start() {
    if (slowMotionBulletHandler && target) slowMotionBulletHandler->StartSlomoBullet(Damage(20, 100), target->position());
}
