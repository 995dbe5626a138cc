#pragma once
// Replays a play session from a JSON list of timed actions, through the touch-control layer
// and the interface, so that a seeded run with the same script is the same run.
//
//   [{"at": 1.0, "click": "Controller/MainMenu/StartBtn"},
//    {"at": 2.0, "press": "Aim"}, {"at": 2.1, "press": "Fire"},
//    {"at": 2.5, "axis": "Mouse X", "value": 0.4, "for": 0.5},
//    {"at": 3.5, "release": "Fire"}, {"at": 3.6, "release": "Aim"}, {"at": 60, "quit": true}]
//
// "at" is seconds of real (unscaled) time since the start of the run.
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
};

class ScriptPlayer {
public:
    // Throws std::runtime_error naming the file and the entry when the script is malformed.
    static std::vector<ScriptAction> Load(const std::filesystem::path& file);

    explicit ScriptPlayer(std::vector<ScriptAction> actions) : actions_(std::move(actions)) {}

    // Applies every action that is due; call before each frame.
    void Drive(engine::World& world);
    bool finished() const { return quit_ || (next_ >= actions_.size() && axisEnds_.empty()); }
    bool quitRequested() const { return quit_; }

private:
    std::vector<ScriptAction> actions_;
    size_t next_ = 0;
    std::vector<std::pair<double, std::string>> axisEnds_;
    bool quit_ = false;
};

}  // namespace autoplay
