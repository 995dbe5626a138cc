#pragma once
// An electric box: goes off once, shocks everything within Blast_radius (soldiers die a shock
// death, armed cars are spared), lights its effect and is removed after DeathDelay.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

class ElectricShock_Script : public engine::Component {
public:
    float Blast_radius = 5.0f;
    float Blast_force = 10.0f;
    engine::Ref<engine::GameObject> ExplosionFX;  // switched on at the explosion
    engine::Ref<engine::AudioSource> ExplotionSoundSource;
    float DeathDelay = 5.0f;

    void ElectricShockExplode();

private:
    bool exploded_ = false;
};
