#pragma once
// An explosive barrel, or the charge of a rocket (IsRpg): goes off once, blasts everything within
// Blast_radius, swaps the intact barrel for its broken pieces and is removed after DeathDelay.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/ObjectDesc.h"

namespace engine {
class AudioSource;
}

class Explosive_script : public engine::Component {
public:
    float Blast_radius = 5.0f;
    float Blast_force = 10.0f;
    engine::TemplateRef ExplosionFX;
    engine::Ref<engine::AudioSource> ExplotionSoundSource;
    engine::Ref<engine::GameObject> NormalBarrel, BrokenBarrel;
    std::vector<engine::Ref<engine::GameObject>> BrokenBarrelParts;  // each with a rigid body
    float DeathDelay = 5.0f;
    bool IsRpg = false;

    // Once per object: a rocket sitting at its target must not multiply blasts.
    void ExplodeObject();
    void DestroyBarrel();

private:
    bool exploded_ = false;
};
