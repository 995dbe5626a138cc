#pragma once
// An enemy bullet: flies straight to a point fixed on its first frame (the target's position,
// optionally offset once) and always arrives, costing the player PlayerDamage health. Fired by
// soldiers and by armed vehicles.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class AudioClip;
}  // namespace engine

class AiBulletScript : public engine::Component {
public:
    engine::Ref<engine::Transform> targetTransform;  // set by the shooter right after creation
    float speed = 200.0f;  // units per second
    bool Isreached = false;  // latched at arrival: the player is hurt once
    float PlayerDamage = 2.0f;
    bool UseInaccuracy = false;
    float InaccuracyMin = 0.0f;
    float InaccuracyMax = 0.0f;
    engine::Vec3 pos{0.0f};  // the point the bullet flies to; zero until fixed
    engine::Ref<engine::AudioSource> RicSource;  // on a child; detached to play the ricochet
    std::vector<std::shared_ptr<const engine::AudioClip>> ricsounds;

    void Start() override;
    void Update() override;

    void PlayRicSound();
};
