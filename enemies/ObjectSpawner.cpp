/*
 * Places one copy of ObjectPrefab per filled spawn point in a single pass, then adjusts each copy
 * according to objectType. Empty points and failed copies are skipped, so the others still appear.
 * No reference to the copies is kept here, so all adjusting has to happen inside the loop.
 */
#include "enemies/ObjectSpawner.h"

#include "combat/Explosive_script.h"
#include "enemies/AiCar.h"
#include "enemies/AiScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/scene/ObjectDesc.h"

void ObjectSpawner::Start() {
    if (!ObjectPrefab) {
        engine::Log::Error("ObjectSpawner on '" + gameObject()->Path() + "': ObjectPrefab has no template");
        return;
    }
    for (auto& ref : ObjectSpwanPoints) {
        engine::Transform* point = ref.get();
        if (!point) continue;
        engine::GameObject* copy = world().Instantiate(ObjectPrefab, point->position(), point->rotation());
        if (!copy) continue;
        switch (objectType) {
            case ObjectType::AiEnemy:
                // Each copy draws its own rate, so soldiers from one spawner can differ.
                if (auto* ai = copy->GetComponent<AiScript>()) ai->fireRate = engine::Random::Range(MinFireRate, MaxFireRate);
                break;
            case ObjectType::Barrel:
                if (auto* barrel = copy->GetComponentInChildren<Explosive_script>(true)) barrel->Blast_radius = BarralBlastRadius;
                // Instantiate receives only position and rotation, so the point's scale is copied
                // separately; for barrels the point sets the size.
                copy->transform()->setLocalScale(point->localScale());
                break;
            case ObjectType::AiCar:
                if (auto* car = copy->GetComponent<AiCar>()) {
                    // The upper end is left out: the defaults 1 and 3 give either 1 or 2.
                    car->fireRate = static_cast<float>(engine::Random::Range(CarMinFireRate, CarMaxFireRate));
                    car->AttackTimeDelay =
                        static_cast<float>(engine::Random::Range(CarMinAttackTimeDelay, CarMaxAttackTimeDelay));
                }
                break;
            case ObjectType::AiHeliBoss: break;
            case ObjectType::Key_Reward:
                // Replaces the point's rotation with the template's own, or with zero angles when
                // it has none, so only the position comes from the point.
                copy->transform()->setRotation(engine::math::Euler(ObjectPrefab->rotation.value_or(engine::Vec3(0.0f))));
                break;
        }
    }
}
