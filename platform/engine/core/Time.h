#pragma once
// Game and real clocks of the current world. Game time is scaled by the time scale;
// real time is not. Headless runs advance both by a fixed frame time, so runs repeat.
#include <cstdint>

namespace engine {

struct TimeState {
    float timeScale = 1.0f;
    float deltaTime = 0;          // scaled; the fixed step inside FixedUpdate
    float unscaledDeltaTime = 0;
    double time = 0;              // game clock
    double unscaledTime = 0;      // real clock since start
    double fixedTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

namespace Time {
TimeState& State();  // of the current world
inline float timeScale() { return State().timeScale; }
void setTimeScale(float scale);  // negative values are refused
inline float deltaTime() { return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime; }
inline float unscaledDeltaTime() { return State().unscaledDeltaTime; }
inline float fixedDeltaTime() { return State().fixedDeltaTime; }
inline double time() { return State().inFixedStep ? State().fixedTime : State().time; }
inline double unscaledTime() { return State().unscaledTime; }
inline double realtimeSinceStartup() { return State().unscaledTime; }
inline uint64_t frameCount() { return State().frameCount; }
}  // namespace Time

}  // namespace engine
