/*
 * Wrecks a car by handing its pieces from animation to physics, then switches on the destruction
 * effects; empty references are skipped.
 */
#include "enemies/EnemyCarParts40.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

void EnemyCarParts40::BoomEffect(float BlastRadius, float BlastForce) {
    for (auto& a : EnemyCarAnimator)
        if (engine::Animator* anim = a.get()) anim->setEnabled(false);
    for (auto& p : Parts) {
        engine::Rigidbody* rb = p.get();
        if (!rb) continue;
        // Must come before the force below, because a kinematic body does not respond to forces.
        rb->setIsKinematic(false);
        if (auto* col = rb->GetComponent<engine::Collider>()) col->setEnabled(true);
        rb->AddExplosionForce(BlastForce, rb->transform()->position(), BlastRadius);
    }
    for (auto& fx : DestroyedParticals)
        if (engine::GameObject* o = fx.get()) o->SetActive(true);
}
