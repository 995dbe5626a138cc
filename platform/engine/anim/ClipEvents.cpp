/*
 * Turns a span of state time into method calls on an animated object. Fire picks the events inside
 * the span, lap by lap for a looping clip, and Dispatch passes each one to the components that
 * have its method. Handlers run arbitrary code in between, so stillValid is asked again before
 * each further call.
 */
#include "engine/anim/ClipEvents.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// The open start keeps adjoining spans from firing an event twice: at 0.5 it belongs to (0, 0.5]
// and not to (0.5, 1].
bool InSpan(double t, double from, double to, bool includeStart) {
    return (t > from || (includeStart && t >= from)) && t <= to;
}
}  // namespace

bool ClipEvents::Fire(const AnimationClip& clip, double from, double to, bool includeStart, GameObject* target,
                      const std::function<bool()>& stillValid) {
    if (clip.events.empty() || to < from) return true;
    const double len = clip.length;
    if (!clip.loop) {
        if (from > len) return true;
        for (const AnimationEvent& ev : clip.events) {
            if (!InSpan(ev.time, from, to, includeStart)) continue;
            if (!stillValid()) return false;
            Dispatch(clip, ev, target, stillValid);
        }
        return stillValid();
    }
    // With length 2 and span (3, 5], laps 1 and 2 are walked; an event at 0.5 lands on 2.5 and
    // 4.5, and only 4.5 fires.
    double firstLap = std::floor(from / len);
    double lastLap = std::floor(to / len);
    if (lastLap - firstLap >= kMaxLaps) {
        // Keeps the newest laps: a span over laps 0 to 100 starts at lap 37 instead. The start
        // becomes inclusive so that an event at time 0 of that lap still fires.
        firstLap = lastLap - (kMaxLaps - 1);
        from = firstLap * len;
        includeStart = true;
    }
    for (double lap = firstLap; lap <= lastLap; lap += 1) {
        for (const AnimationEvent& ev : clip.events) {
            double t = lap * len + ev.time;
            if (!InSpan(t, from, to, includeStart)) continue;
            if (!stillValid()) return false;
            Dispatch(clip, ev, target, stillValid);
        }
    }
    return stillValid();
}

void ClipEvents::Dispatch(const AnimationClip& clip, const AnimationEvent& ev, GameObject* target,
                          const std::function<bool()>& stillValid) {
    // Collect first: a handler may add or remove components.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->components())
        if (c->typeInfo() && c->typeInfo()->FindMethod(ev.function)) receivers.emplace_back(c.get());
    if (receivers.empty()) {
        std::string key = clip.name + "/" + ev.function;
        if (std::find(reportedMissing_.begin(), reportedMissing_.end(), key) == reportedMissing_.end()) {
            reportedMissing_.push_back(key);
            Log::Warning("animation event '" + ev.function + "' of clip '" + clip.name + "': no component of '" +
                         target->Path() + "' has that method");
        }
        return;
    }
    for (size_t i = 0; i < receivers.size(); ++i) {
        // Fire has already asked before the first receiver. A component destroyed by an earlier
        // handler reads as null below and is skipped.
        if (i > 0 && !stillValid()) return;
        Component* c = receivers[i].get();
        if (!c) continue;
        c->CallMethod(ev.function, ev.arg);
    }
}

}  // namespace engine
