/*
 * Keeps a process-wide list of enabled RenderSettings components, oldest first, and finds the one
 * in use by searching it from the back for a matching world. Components add and remove themselves
 * as they are enabled, disabled or destroyed.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"

namespace engine {
namespace {
std::vector<RenderSettings*>& registry() {
    // Never freed, so components destroyed during process exit can still reach it.
    static auto* r = new std::vector<RenderSettings*>();
    return *r;
}
RenderEnvironment& defaults() {
    static auto* d = new RenderEnvironment();
    return *d;
}
}  // namespace

RenderSettings::~RenderSettings() {
    if (registered_) std::erase(registry(), this);
}

void RenderSettings::OnEnable() {
    // Enabling again moves the component to the back instead of listing it twice.
    if (registered_) std::erase(registry(), this);
    registry().push_back(this);  // last enabled wins
    registered_ = true;
}

void RenderSettings::OnDisable() {
    if (registered_) std::erase(registry(), this);
    registered_ = false;
}

RenderEnvironment& RenderSettings::Active(const World& world) {
    auto& r = registry();
    for (auto it = r.rbegin(); it != r.rend(); ++it)
        if (&(*it)->world() == &world) return **it;
    return defaults();
}

// Assigns in place, so references from Active stay valid.
void RenderSettings::ResetDefaults() { defaults() = RenderEnvironment(); }

RenderEnvironment& RenderSettings::Active() {
    if (!World::HasCurrent()) return defaults();
    return Active(World::current());
}

}  // namespace engine
