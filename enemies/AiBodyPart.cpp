#include "enemies/AiBodyPart.h"

#include "enemies/AiScript.h"

void AiBodyPart::Awake() {
    aiScript = GetComponentInParent<AiScript>();
    isHead = CompareTag("EnemyHead");
}

void AiBodyPart::ApplyDamage(float damage, float force, bool IsShockDeath) {
    AiScript* owner = aiScript.get();
    if (!owner) return;
    if (isHead) {
        // A head shot takes whatever health is left, so it kills for any damage of 0 or more.
        damage = owner->health + damage;
        IsShockDeath = false;
    }
    owner->TakeDamage(damage, force, IsShockDeath);
}
