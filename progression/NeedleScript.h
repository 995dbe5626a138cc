#pragma once
// The reward meter's needle state; the meter animation reports the zone under the needle.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class NeedleScript : public engine::Component {
public:
    engine::Ref<engine::Text> AmountText;
    int Amount = 0;      // cash the meter pays; 0 until the first zone
    int Multiplier = 0;  // zone under the needle

    // Zones 2..5 pay 1000, 1500, 2000, 2500; other values change Multiplier only.
    void UpdateMultiplier(int value);
};
