/*
 * Reports a hit to the linked trap with this collider's part type, then hides AlertObj, whether or
 * not a trap is linked.
 */
#include "enemies/NpcDropScript.h"

#include "enemies/EnemyShared.h"
#include "enemies/NpcDropManager.h"

void NpcDropScript::Update() {
    if (!TestMode || !TestKill) return;
    TestKill = false;
    CallManager();
}

void NpcDropScript::CallManager() {
    if (NpcDropManager* trap = npcDropManager.get()) trap->ObjectHitIs(dropObjecttype);
    enemies::SetActive(AlertObj, false);
}
