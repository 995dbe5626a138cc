#pragma once
// Places copies of one template at a list of points when first active, varying soldiers' and
// cars' fire rates and barrels' blast radius within authored ranges.
#include <vector>

#include "enemies/ObjectType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/ObjectDesc.h"

class ObjectSpawner : public engine::Component {
public:
    engine::TemplateRef ObjectPrefab;
    ObjectType objectType = ObjectType::AiEnemy;  // scene data: "ObjectType"
    std::vector<engine::Ref<engine::Transform>> ObjectSpwanPoints;
    float MinFireRate = 0.25f;
    float MaxFireRate = 1;
    float BarralBlastRadius = 7;
    int CarMinFireRate = 1;
    int CarMaxFireRate = 3;         // excluded
    int CarMinAttackTimeDelay = 1;
    int CarMaxAttackTimeDelay = 3;  // excluded

    void Start() override;
};
