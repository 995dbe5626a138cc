#pragma once
// The damage-direction indicator system of the controller scene: one arrow per attacker around
// the screen centre. While enabled it answers the class-wide CreateIndicator and
// CheckIfObjectInSight that the mission controller calls; while none is enabled they are empty.
#include <functional>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/ObjectDesc.h"

namespace engine {
class Animator;
class Camera;
class CanvasGroup;
}  // namespace engine

class DamageIndicator;

struct ObjectIdLess {
    bool operator()(const engine::ObjectId& a, const engine::ObjectId& b) const {
        return a.index != b.index ? a.index < b.index : a.generation < b.generation;
    }
};

class DI_System : public engine::Component {
public:
    static inline std::function<void(engine::Transform*)> CreateIndicator;
    static inline std::function<bool(engine::Transform*)> CheckIfObjectInSight;

    engine::TemplateRef indicatorPrefab;       // carries a DamageIndicator
    engine::Ref<engine::CanvasGroup> holder;   // parent of the arrows
    engine::Ref<engine::Camera> camera;        // main or scope view, for the in-sight test
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Animator> hurtScreen;  // optional
    std::map<engine::ObjectId, engine::Ref<DamageIndicator>, ObjectIdLess> Indicators;  // by attacker transform

    void OnEnable() override;
    void OnDisable() override;

    bool InSight(engine::Transform* t) const;
    void Create(engine::Transform* target);
    void OnBulletHit();
    // The bullet camera and mission 19's follow camera hide every arrow.
    void FadeHolder(float alpha);

private:
    bool installed_ = false;
};
