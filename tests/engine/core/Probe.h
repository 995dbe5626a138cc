/*
 * Lets tests observe callback order across objects: the hooks append "name.Callback" to one list,
 * while fixed updates are just counted to keep that list short.
 */
#pragma once
// A component that records its lifecycle calls into a shared journal.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace coretest {

std::vector<std::string>& Journal();
std::string JournalText();  // "a.Awake b.Awake ..." joined by spaces

class Probe : public engine::Component {
public:
    std::string label;
    int updates = 0;
    int fixedUpdates = 0;
    bool disableSelfInAwake = false;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // Just the first update is journaled; later ones raise the counter only.
        if (updates++ == 0) Note("Update");
    }
    void FixedUpdate() override { ++fixedUpdates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Ping() { Note("Ping"); }
    void Count(int n) { Note("Count" + std::to_string(n)); }
    // A label set on the probe wins over the object's name, which is read at the time of the call.
    void Note(const std::string& what) { Journal().push_back((label.empty() ? gameObject()->name() : label) + "." + what); }
};

void RegisterProbe();

}  // namespace coretest
