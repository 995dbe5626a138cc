#include "engine/anim/AnimationService.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/LiveList.h"

namespace engine {

template <typename T>
void AnimationService::EvaluateAll(World& world, float dt, float unscaledDt) {
    auto& entries = LiveList<T>::Entries();
    const size_t n = entries.size();  // players listed during the phase wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        T* p = entries[i].get();  // by index: handlers may list new players
        if (!p || &p->world() != &world || !p->isActiveAndEnabled() || p->gameObject()->destroying()) continue;
        p->Evaluate(p->unscaledTime ? unscaledDt : dt);
    }
    // Drop what is gone or no longer running in this world; OnEnable lists it again.
    std::erase_if(entries, [&](const Ref<T>& r) {
        T* p = r.get();
        if (!p) return true;
        if (&p->world() != &world || p->isActiveAndEnabled()) return false;
        p->listed_ = false;
        return true;
    });
}

void AnimationService::OnAnimate(World& world, float dt) {
    float unscaled = world.time().unscaledDeltaTime;
    EvaluateAll<Animator>(world, dt, unscaled);
    EvaluateAll<Animation>(world, dt, unscaled);
}

}  // namespace engine
