#pragma once
// Firing a clip's events over a span of state time. Each event calls its method on every
// component of the animated object that has it (disabled components too, as a message would);
// an event nobody receives is logged once per player.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class GameObject;

class ClipEvents {
public:
    // Fires, in time order, the events whose state time lies in (from, to] — [from, to] when
    // `includeStart` (a state just entered) — looping clips repeating each lap. Before every
    // call `stillValid` is asked whether the player survived the previous handler; once it says
    // no, firing stops and Fire returns false.
    bool Fire(const AnimationClip& clip, double from, double to, bool includeStart, GameObject* target,
              const std::function<bool()>& stillValid);

    // At most this many laps of a looping clip fire per span (a huge time step on a tiny clip).
    static constexpr int kMaxLaps = 64;

private:
    void Dispatch(const AnimationClip& clip, const AnimationEvent& ev, GameObject* target,
                  const std::function<bool()>& stillValid);
    std::vector<std::string> reportedMissing_;
};

}  // namespace engine
