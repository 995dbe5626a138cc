/*
 * Fires a single blast from the object's position, then shows the wreck if it is a barrel and
 * schedules removal.
 */
#include "combat/Explosive_script.h"

#include "combat/Blast.h"
#include "combat/CombatPeers.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

void Explosive_script::ExplodeObject() {
    if (exploded_) return;
    exploded_ = true;
    // Without the "Explosive" tag, later shots skip the hazard branch of
    // FiringSystem::ShootDamage.
    gameObject()->setTag("Untagged");
    if (ExplotionSoundSource) ExplotionSoundSource->Play();
    const Transform* t = transform();
    if (ExplosionFX) world().Instantiate(ExplosionFX, t->position(), t->rotation());
    // A rocket leaves no tracer: its blast is the shot the level hears first.
    if (IsRpg) combat::peers::AlertLevelOnce();
    combat::Blast({t->position(), Blast_radius, Blast_force, false});
    DestroyBarrel();
}

void Explosive_script::DestroyBarrel() {
    if (!IsRpg) {
        if (NormalBarrel) NormalBarrel->SetActive(false);
        // The pieces are switched on before the loop pushes them outward, with the blast's own
        // force and radius.
        if (BrokenBarrel) BrokenBarrel->SetActive(true);
        const Vec3 centre = transform()->position();
        for (const auto& part : BrokenBarrelParts) {
            Rigidbody* rb = part ? part->GetComponent<Rigidbody>() : nullptr;
            if (rb) rb->AddExplosionForce(Blast_force, centre, Blast_radius);
        }
    }
    world().Destroy(gameObject(), DeathDelay);
}
