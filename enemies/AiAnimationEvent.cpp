/*
 * Passes fire-animation events up to the AiScript that Start caches, and drops them when there is
 * none.
 */
#include "enemies/AiAnimationEvent.h"

#include "enemies/AiScript.h"

void AiAnimationEvent::Start() { aiScript = GetComponentInParent<AiScript>(); }

void AiAnimationEvent::Fire() {
    if (AiScript* s = aiScript.get()) s->AttackPlayer();
}

void AiAnimationEvent::ResetAttack() {
    if (AiScript* s = aiScript.get()) s->ResetAttack();
}
