/*
 * Connects the animation types to the asset and component registries, by folder for the two
 * loaders and by string name for the component fields. Just the settings are exposed; playback
 * state such as the current clip or time stays out.
 */
#include "engine/anim/AnimModule.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Register.h"

namespace engine {

void RegisterAnimTypes() {
    // The loader passes the asset name on to the clip, and that is the name Animation::Play
    // matches.
    Assets::RegisterLoader<AnimationClip>("anim/clips", ".json", &AnimationClip::LoadFile);
    Assets::RegisterLoader<AnimatorController>("anim/controllers", ".json", &AnimatorController::LoadFile);

    RegisterComponent<Animator>("Animator")
        .Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Field("unscaledTime", &Animator::unscaledTime)
        .Field("keepStateOnDisable", &Animator::keepStateOnDisable);

    RegisterComponent<Animation>("Animation")
        .Field("clip", &Animation::clip)
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("unscaledTime", &Animation::unscaledTime)
        .Field("speed", &Animation::speed);
}

}  // namespace engine
