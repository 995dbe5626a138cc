#pragma once
// An animator controller asset (<content>/anim/controllers/NAME.json): parameters, states that
// play clips, and transitions between them.
// A "//" key holds a comment in any object of the file.
//
//   {"parameters": [{"name": "IsFire", "type": "bool"}, {"name": "Move", "type": "float", "default": 0},
//                   {"name": "state", "type": "int"}, {"name": "Snipper", "type": "trigger"}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "soldier_idle"},
//               {"name": "Fire", "clip": "soldier_fire", "speed": 1, "speedParameter": "FireSpeed"}],
//    "transitions": [{"from": "Idle", "to": "Fire", "conditions": [{"parameter": "IsFire", "mode": "If"}]},
//                    {"from": "Any State", "to": "Dead", "conditions": [{"parameter": "IsDead", "mode": "If"}]},
//                    {"from": "Shot", "to": "Idle", "exitTime": 1.0, "duration": 0.1}]}
//
// Transitions are instant (a duration is read and kept, nothing blends). "Any State"
// transitions are tried before the current state's, each list in file order.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;  // bools; triggers always start unset
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = 0;  // index into parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null: an empty state one second long
    float speed = 1;
    int speedParameter = -1;  // float parameter multiplying speed, or -1

    float length() const { return clip ? clip->length : 1.0f; }
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  // state index or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state; below 1 it is tried on every loop
    float duration = 0;  // kept for content; transitions are instant
    float offset = 0;    // normalised start time in the target state
    bool canTransitionToSelf = false;  // Any State transitions only
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;
    // Indices into transitions, in priority order.
    std::vector<int> anyStateTransitions;
    std::vector<std::vector<int>> stateTransitions;  // per state

    int FindParameter(std::string_view n) const;  // -1 when absent
    int FindState(std::string_view n) const;      // -1 when absent

    // Clips are loaded through Assets (anim/clips/NAME.json). Throws SceneError naming `file`.
    static std::shared_ptr<const AnimatorController> Parse(const nlohmann::json& j, const std::string& file,
                                                           const std::string& name);
    static std::shared_ptr<const AnimatorController> LoadFile(const std::filesystem::path& path,
                                                              const std::string& name);

private:
    std::map<std::string, int, std::less<>> parameterIndex_, stateIndex_;
};

}  // namespace engine
