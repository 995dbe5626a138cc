#pragma once
// Replays a play session from a JSON list of timed actions, through the touch-control layer
// and the interface, so that a seeded run with the same script is the same run.
//
//   [{"at": 1.0, "click": "Controller/MainMenu/StartBtn"},
//    {"at": 2.0, "press": "Aim"}, {"at": 2.1, "press": "Fire"},
//    {"at": 2.5, "axis": "Mouse X", "value": 0.4, "for": 0.5},
//    {"at": 3.5, "release": "Fire"}, {"at": 3.6, "release": "Aim"}, {"at": 60, "quit": true}]
//
// "at" is seconds of real (unscaled) time since the start of the run: an action is applied
// before the first frame that starts at or after it. Times and spans are at most kMaxSeconds,
// axis values at most kMaxAxis either way; anything else is refused at load, naming the action.
//
// A click that cannot land is a warning when its widget path exists at some moment of the run
// (the click came too early or too late); a path that no object had during the whole run is a
// mistake in the script, and Finish() reports it as a failure.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace autoplay {

struct ScriptAction {
    double at = 0;
    enum class Kind { Press, Release, Axis, Click, Wait, Quit } kind = Kind::Wait;
    std::string name;   // button, axis or widget path
    float value = 0;    // axis value
    double span = 0;    // axis: how long the value is held
    size_t index = 0;   // 1-based position in the file (messages name it)
};

class ScriptPlayer {
public:
    static constexpr double kMaxSeconds = 1e7;  // about 116 days of run
    static constexpr float kMaxAxis = 1000.0f;  // far past any drag of a finger in one frame

    // Throws std::runtime_error naming the file, the action and the field when the script is
    // malformed or a number is out of range.
    static std::vector<ScriptAction> Load(const std::filesystem::path& file);

    explicit ScriptPlayer(std::vector<ScriptAction> actions);

    // Applies every action that is due; call before each frame.
    void Drive(engine::World& world);
    bool finished() const { return quit_ || (next_ >= actions_.size() && axisEnds_.empty()); }
    bool quitRequested() const { return quit_; }
    // The time of the last action (0 for an empty script).
    double lastActionAt() const { return actions_.empty() ? 0 : actions_.back().at; }

    // Ends the run: logs what became of the clicks that did not land. False when a click named
    // a widget path that never existed during the run.
    bool Finish(engine::World& world);

private:
    struct ClickTarget {
        std::string path;
        double firstSeen = -1;  // run time at which an object first stood at the path
    };
    struct MissedClick {
        size_t action = 0;  // ScriptAction::index
        double at = 0;
        size_t target = 0;
    };
    void Watch(engine::World& world);

    std::vector<ScriptAction> actions_;
    size_t next_ = 0;
    std::vector<std::pair<double, std::string>> axisEnds_;
    std::vector<ClickTarget> targets_;
    std::vector<size_t> targetOf_;  // per action: its click target (clicks only)
    std::vector<MissedClick> missed_;
    bool quit_ = false;
};

}  // namespace autoplay
