#pragma once
// The sphere rules shared by barrels, rockets and electric boxes: everything inside the radius
// is tested by tag, every matching rule applies, neighbouring hazards go off at once (depth
// first). Each object inside is treated once per blast, however many of its colliders the
// sphere touches.
#include "engine/core/MathTypes.h"

namespace engine {
class GameObject;
}

namespace combat {

struct BlastArea {
    engine::Vec3 centre{0.0f};
    float radius = 5.0f;
    float force = 10.0f;
    // Electric boxes: soldiers die a shock death with little force, armed cars are spared.
    bool electric = false;
};

void Blast(const BlastArea& area);

// A shot, bullet or blast reached a hazard: whichever of the two explosives it carries goes off.
void ExplodeHazards(engine::GameObject& obj);

}  // namespace combat
