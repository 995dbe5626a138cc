#pragma once
// The animation state machine of an object: runs an AnimatorController's states and
// transitions, fires clip events on the object's components and applies the clip tracks.
// Evaluated once per frame by the AnimationService, after LateUpdate, with the game's frame
// time (or the real one with unscaledTime) × speed × the state's speed.
//
// Per frame: one transition whose conditions hold (Any State first), then time advances; an
// exit-time transition fires at the exact moment its exit point is crossed (the rest of the
// frame's time runs in the new state), or later as soon as its conditions hold while the
// exit point is reached (below 1: for the rest of that lap). Taking a transition consumes the
// triggers it tests. Transitions are instant.
//
// Disabling the component (or deactivating its object) resets states and parameters at the
// next enable, unless keepStateOnDisable.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipBinding.h"
#include "engine/anim/ClipEvents.h"
#include "engine/core/Component.h"

namespace engine {

class AnimationService;

class Animator : public Component {
public:
    std::shared_ptr<const AnimatorController> controller;
    float speed = 1;              // playback speed; negative values play nothing
    bool applyRootMotion = false;  // stored for content; clips carry no root motion
    bool unscaledTime = false;     // advance with real time (keeps running in a paused game)
    bool keepStateOnDisable = false;

    // Parameters by name. An unknown name or the wrong type is logged once and ignored.
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    // Moves the value towards `value`, smoothed over `dampTime` seconds, by one step of `deltaTime`.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name);
    float GetFloat(std::string_view name);
    int GetInteger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // Switches to a state now; Play(name) keeps the time if it is already the current state.
    void Play(std::string_view stateName);
    void Play(std::string_view stateName, float normalizedTime);

    // The current state ("" without a controller), its time in lengths (keeps growing past 1) and length.
    const std::string& currentStateName() const;
    float normalizedTime() const;
    float currentStateLength() const;
    bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }

    void OnEnable() override;
    void OnDisable() override;

    // Called by the AnimationService with this frame's time step.
    void Evaluate(float dt);

    static constexpr int kMaxStepsPerFrame = 16;  // exit-time transitions taken within one frame

private:
    friend class AnimationService;
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
        float velocity = 0;  // damped SetFloat
    };

    bool EnsureReady();
    Value* Find(std::string_view name, AnimatorParameterType type, const char* operation);
    void Warn(const std::string& key, const std::string& text);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitReached(const AnimatorTransition& t) const;
    bool Allowed(const AnimatorTransition& t) const;
    bool TryConditionTransition();
    void Take(int transitionIndex);
    void EnterState(int state, float normalizedTime);
    double StateRate() const;
    void ApplyPose();

    std::shared_ptr<const AnimatorController> ready_;  // controller the runtime state was built for
    std::vector<Value> values_;
    int state_ = -1;
    double stateTime_ = 0;  // seconds of clip time since the state was entered
    bool fresh_ = true;     // entered and not advanced yet: events at the entry time fire
    uint64_t serial_ = 0;   // bumped on every state change
    bool listed_ = false;
    bool resetOnEnable_ = false;
    ClipBinding binding_;
    ClipEvents events_;
    std::vector<std::string> warned_;
};

}  // namespace engine
