#pragma once
// Scene-wide physics settings: the layer collision matrix and the contact pairs mode. While
// enabled, the most recently enabled one is applied to the world's physics service; when it is
// switched off the service goes back to the defaults (every layer with every layer).
//
// Scene data: "ignoreLayerCollisions": [["Default", "UI"], [8, 9]] (layer names or numbers),
// "contactPairsMode": "DefaultContactPairs".
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/CollisionMatrix.h"

namespace engine {

class PhysicsSettings : public Component {
public:
    std::vector<std::pair<int, int>> ignoreLayerCollisions;
    ContactPairsMode contactPairsMode = ContactPairsMode::DefaultContactPairs;

    CollisionMatrix matrix() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
