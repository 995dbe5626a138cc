/*
 * Keeps one journal for the whole process and registers the probe so that it can be created and
 * called by name.
 */
#include "Probe.h"

#include "engine/scene/Register.h"

namespace coretest {

std::vector<std::string>& Journal() {
    // Built on first use, so static initialisation order does not matter.
    static std::vector<std::string> j;
    return j;
}

std::string JournalText() {
    std::string s;
    for (auto& e : Journal()) s += (s.empty() ? "" : " ") + e;
    return s;
}

void RegisterProbe() {
    engine::RegisterComponent<Probe>("Probe")
        .Field("label", &Probe::label)
        .Method("Ping", &Probe::Ping)
        .Method("Count", &Probe::Count);
}

}  // namespace coretest
