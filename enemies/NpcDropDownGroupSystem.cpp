/*
 * Relays the first call to CallManager on each listed script and ignores later ones.
 */
#include "enemies/NpcDropDownGroupSystem.h"

#include "enemies/NpcDropScript.h"

void NpcDropDownGroupSystem::CallAllDropScripts() {
    if (IsCalled) return;
    IsCalled = true;
    for (auto& ref : npcDropScripts)
        if (NpcDropScript* s = ref.get()) s->CallManager();
}
