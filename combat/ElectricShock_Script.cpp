/*
 * Fires one blast from the box's position, then keeps the object for DeathDelay seconds.
 */
#include "combat/ElectricShock_Script.h"

#include "combat/Blast.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

using namespace engine;

void ElectricShock_Script::ElectricShockExplode() {
    if (exploded_) return;
    // Set before the blast, so a call that comes back here during it returns at once.
    exploded_ = true;
    gameObject()->setTag("Untagged");
    if (ExplotionSoundSource) ExplotionSoundSource->Play();
    if (ExplosionFX) ExplosionFX->SetActive(true);
    combat::Blast({transform()->position(), Blast_radius, Blast_force, true});
    world().Destroy(gameObject(), DeathDelay);
}
