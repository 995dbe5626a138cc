#pragma once
// An animation clip asset (<content>/anim/clips/NAME.json): a length, a loop flag, events that
// call a named method at a time, and tracks that move, turn, scale, show/hide child objects or
// set a numeric field of one of their components. Keys are interpolated linearly; booleans step.
// A "//" key holds a comment in any object of the file.
//
//   {"length": 1.0, "loop": true,
//    "events": [{"time": 0.25, "function": "Fire"}, {"time": 0.5, "function": "UpdateMultiplier", "int": 3}],
//    "tracks": [{"path": "Muzzle", "property": "active", "keys": [[0, false], [0.25, true], [0.4, false]]},
//               {"path": "Gun", "property": "position", "keys": [[0, [0, 0, 0]], [0.1, [0, 0, -0.1]]]},
//               {"path": "", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}]},
//               {"path": "Needle", "component": "RectTransform", "field": "anchoredPosition",
//                "keys": [[0, [0, 0]], [1, [120, 0]]]}]}
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/TypeRegistry.h"

namespace engine {

struct AnimationEvent {
    float time = 0;        // clip seconds, within [0, length]
    std::string function;  // method name, called on the animated object's components
    MethodArg arg;         // none, int, float or string
};

enum class TrackProperty { Position, Rotation, Scale, Active, Field };

struct AnimationTrack {
    std::string path;          // child path relative to the animated object; "" is the object itself
    TrackProperty property = TrackProperty::Position;
    std::string component;     // Field tracks: registered component type name
    std::string field;         // Field tracks: registered field name
    int width = 1;             // floats per key: 3 for position/rotation/scale, 1 for active
    bool stepped = false;      // booleans: the value of the last key at or before the time
    bool boolean = false;      // Field tracks whose keys are booleans
    std::vector<float> times;  // ascending
    std::vector<float> values; // width floats per key

    // Writes `width` floats for clip time t (clamped to the first and last key).
    void Sample(float t, float* out) const;
};

class AnimationClip {
public:
    std::string name;
    float length = 1;  // seconds, > 0
    bool loop = false;
    std::vector<AnimationEvent> events;  // sorted by time
    std::vector<AnimationTrack> tracks;

    // Throws SceneError naming `file` and the field.
    static std::shared_ptr<const AnimationClip> Parse(const nlohmann::json& j, const std::string& file,
                                                      const std::string& name);
    static std::shared_ptr<const AnimationClip> LoadFile(const std::filesystem::path& path, const std::string& name);

    // Time within the clip for a state time that may run past the end (loops wrap, others clamp).
    float ClipTime(double stateTime) const;
};

}  // namespace engine
