#pragma once
// An opening cut scene: its camera animation plays when the level starts (when the facade's
// ShowCutScene is on) and raises EndCutScene at its end, which lets the level load its
// controller scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}  // namespace engine

class CutSceneScript_Level02 : public engine::Component {
public:
    engine::Ref<engine::Animator> cutsceneCamera;  // looked up on this object at creation

    void Awake() override;
    void Start() override;

    virtual void EndCutScene();

    // Why the cut scene, once started, could never end ("" when it can): no animator, or no
    // state its controller can reach plays a clip that raises EndCutScene on this object. A level
    // waiting for such a cut scene never starts; the content checker and the start refuse it.
    std::string WhyItNeverEnds() const;

protected:
    virtual void StartCutScene();
    bool ended_ = false;
};
