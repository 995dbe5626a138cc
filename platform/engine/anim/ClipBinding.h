#pragma once
// A clip's tracks bound to the objects under one animated object. Binding looks the track
// paths up once; applying writes each track's value at a clip time through handles, so a
// target destroyed since the binding is skipped. Missing targets are logged once per binding.
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class ClipBinding {
public:
    void Bind(const std::shared_ptr<const AnimationClip>& clip, GameObject* root);
    bool IsBound(const AnimationClip* clip, const GameObject* root) const {
        return clip_.get() == clip && root_.get() == root;
    }
    void Clear();
    // Writes every bound track's value at `clipTime` (seconds within the clip).
    void Apply(float clipTime);

private:
    struct Target {
        Ref<Transform> transform;
        Ref<Component> component;  // Field tracks
        const FieldInfo* field = nullptr;
        bool broken = false;        // missing at bind time, or a field that refused its value
    };
    void ApplyField(const AnimationTrack& track, Target& target, const float* v);

    std::shared_ptr<const AnimationClip> clip_;
    Ref<GameObject> root_;
    std::vector<Target> targets_;  // one per clip track
};

}  // namespace engine
