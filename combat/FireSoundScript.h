#pragma once
// A looping gunfire sound for scenery battles: plays its object's audio source every FireRate
// seconds for as long as the object lives.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

class FireSoundScript : public engine::Component {
public:
    engine::Ref<engine::AudioSource> Fires;
    float FireRate = 0.2f;

    void Awake() override;
    void Start() override;

private:
    engine::Routine Loop();
};
