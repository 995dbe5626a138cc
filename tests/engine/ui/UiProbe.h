/*
 * Gives authored UI events a target: each method appends its name, and its argument if it has one,
 * to one list in call order. Registration ties the method names to the methods so that a scene can
 * call them.
 */
#pragma once
// A component whose methods authored UI events call; it records what it received.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/Register.h"

namespace uitest {

struct UiProbe : engine::Component {
    std::vector<std::string> calls;
    void Hit() { calls.push_back("Hit"); }
    void SetInt(int v) { calls.push_back("SetInt " + std::to_string(v)); }
    void SetFloat(float v) { calls.push_back("SetFloat " + std::to_string(v)); }
    void SetText(const std::string& v) { calls.push_back("SetText '" + v + "'"); }
    // The explicit std::string is needed because adding two character pointers does not compile.
    void SetFlag(bool v) { calls.push_back(std::string("SetFlag ") + (v ? "true" : "false")); }
};

inline void RegisterUiProbe() {
    engine::RegisterComponent<UiProbe>("UiProbe")
        .Method("Hit", &UiProbe::Hit)
        .Method("SetInt", &UiProbe::SetInt)
        .Method("SetFloat", &UiProbe::SetFloat)
        .Method("SetText", &UiProbe::SetText)
        .Method("SetFlag", &UiProbe::SetFlag);
}

}  // namespace uitest
