/*
 * Pointer events on a panel look up a CameraRotate at each call and switch its turning; without
 * one, nothing happens.
 */
#include "shop/WeaponRotate_blocker_script.h"

#include "engine/core/World.h"
#include "shop/CameraRotate.h"

void WeaponRotate_blocker_script::IsIntriggered() {
    if (CameraRotate* cam = world().FindObjectOfType<CameraRotate>()) cam->ToSetCanRotate(false);
}

void WeaponRotate_blocker_script::IsOuttriggered() {
    if (CameraRotate* cam = world().FindObjectOfType<CameraRotate>()) cam->ToSetCanRotate(true);
}
