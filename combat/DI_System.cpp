/*
 * Keeps at most one arrow per attacker, keyed by the id of its Transform. The two static functions
 * hold a Ref to the system, so a call after it is destroyed does nothing or answers false. Create
 * reuses a live arrow or spawns one, and the arrow takes itself out of the map through the
 * callback it gets in Register.
 */
#include "combat/DI_System.h"

#include "combat/DamageIndicator.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

void DI_System::OnEnable() {
    CreateIndicator = [self = Ref<DI_System>(this)](Transform* t) {
        if (DI_System* s = self.get()) s->Create(t);
    };
    CheckIfObjectInSight = [self = Ref<DI_System>(this)](Transform* t) {
        DI_System* s = self.get();
        return s && s->InSight(t);
    };
    installed_ = true;
}

void DI_System::OnDisable() {
    if (!installed_) return;
    installed_ = false;
    CreateIndicator = nullptr;
    CheckIfObjectInSight = nullptr;
}

bool DI_System::InSight(Transform* t) const {
    const Camera* cam = camera.get();
    if (!t || !cam) return false;
    const Vec3 v = cam->WorldToViewportPoint(t->position());
    // A point behind the camera can still project inside 0 to 1, so depth is tested too: (0.5,
    // 0.5, -3) is not in sight.
    return v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1 && v.z > 0;
}

void DI_System::Create(Transform* target) {
    if (!target) return;
    const ObjectId key = Ref<Transform>(target).id();
    if (auto it = Indicators.find(key); it != Indicators.end()) {
        if (DamageIndicator* arrow = it->second.get()) {
            arrow->Restart();
            return;
        }
        // The arrow died without calling back; drop its entry and spawn another.
        Indicators.erase(it);
    }
    if (!indicatorPrefab) return;
    Transform* parent = holder ? holder->transform() : transform();
    GameObject* o = world().Instantiate(indicatorPrefab, parent);
    auto* arrow = o ? o->GetComponent<DamageIndicator>() : nullptr;
    if (!arrow) return;
    Indicators[key] = arrow;
    arrow->Register(target, player.get(), [self = Ref<DI_System>(this), key] {
        if (DI_System* s = self.get()) s->Indicators.erase(key);
    });
}

void DI_System::OnBulletHit() {
    if (Animator* a = hurtScreen.get()) a->SetTrigger("bulletHIt");
}

void DI_System::FadeHolder(float alpha) {
    if (CanvasGroup* h = holder.get()) h->alpha = alpha;
}
