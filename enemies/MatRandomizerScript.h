#pragma once
// Gives a renderer one material per slot, each drawn from that slot's candidates, when first
// active: a crowd of copies of one model looks varied.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
struct Material;
class MeshRenderer;
}  // namespace engine

// The candidates of one material slot.
struct RandomMaterialSlot {
    std::vector<std::shared_ptr<const engine::Material>> materials;
};

class MatRandomizerScript : public engine::Component {
public:
    engine::Ref<engine::MeshRenderer> myRenderer;  // our renderers have one material slot
    std::vector<RandomMaterialSlot> RandomMaterials;  // one entry per slot
    std::vector<std::shared_ptr<const engine::Material>> NewMats;

    void Start() override;
};
