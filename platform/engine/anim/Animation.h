#pragma once
// The named-clip player for interface animations: plays one of its clips (named by their asset
// names) at a time, fires the clip's events on its object's components and applies the tracks.
// A clip that does not loop stops at its end, leaving its last pose. Evaluated by the
// AnimationService with game time, or real time with unscaledTime (for menus in a paused game).
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipBinding.h"
#include "engine/anim/ClipEvents.h"
#include "engine/core/Component.h"

namespace engine {

class AnimationService;

class Animation : public Component {
public:
    std::shared_ptr<const AnimationClip> clip;                // default clip; the first of clips when empty
    std::vector<std::shared_ptr<const AnimationClip>> clips;  // the clips Play(name) can choose
    bool playAutomatically = true;  // play the default clip each time the component becomes enabled
    bool unscaledTime = false;
    float speed = 1;

    // Plays from the start; false (and a warning) when there is no such clip.
    bool Play();
    bool Play(std::string_view name);
    void Stop();                       // the pose stays where it is
    void Stop(std::string_view name);  // only if that clip is playing
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const { return playing_ != nullptr; }
    // Seconds; 0 (and a warning) for an unknown name.
    float GetClipLength(std::string_view name) const;
    std::shared_ptr<const AnimationClip> GetClip(std::string_view name) const;
    // The clip playing now, or null; its time in seconds since Play.
    const AnimationClip* playingClip() const { return playing_.get(); }
    double time() const { return time_; }

    void OnEnable() override;
    void OnDisable() override;

    // Called by the AnimationService with this frame's time step.
    void Evaluate(float dt);

private:
    friend class AnimationService;
    const std::shared_ptr<const AnimationClip>& DefaultClip() const;

    std::shared_ptr<const AnimationClip> playing_;
    double time_ = 0;
    bool fresh_ = false;
    uint64_t serial_ = 0;  // bumped on every Play/Stop
    bool listed_ = false;
    ClipBinding binding_;
    ClipEvents events_;
};

}  // namespace engine
