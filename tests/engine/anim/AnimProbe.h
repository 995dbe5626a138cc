#pragma once
// Receives animation events and records them with the game time they arrived at.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace animtest {

struct Heard {
    std::string what;
    int arg = 0;
    double time = 0;
};

class AnimProbe : public engine::Component {
public:
    std::vector<Heard> heard;
    std::string deactivateOn;  // event name that deactivates the object
    std::string destroyOn;     // event name that destroys the object
    std::string restartOn;     // event name that restarts the object's Animator in state "Loop"
    std::shared_ptr<const engine::AnimatorController> swapTo;  // given to the Animator by the next event

    void Beat(int n) { Record("Beat", n); }
    void Fire() { Record("Fire", 0); }
    void ShotDone() { Record("ShotDone", 0); }
    void Note(const std::string& text) { Record(text, 0); }
    int Count(const std::string& what) const;

private:
    void Record(const std::string& what, int arg);
};

void RegisterAnimProbe();

}  // namespace animtest
