/*
 * Keeps enabled overlays in the order they were enabled, so a search from the back finds a world's
 * newest one.
 */
#include "engine/render/ScopeOverlay.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"

namespace engine {
namespace {
// Never freed, so overlays destroyed during program exit can still remove themselves.
std::vector<ScopeOverlay*>& registry() {
    static auto* r = new std::vector<ScopeOverlay*>();
    return *r;
}
}  // namespace

ScopeOverlay::~ScopeOverlay() {
    if (registered_) std::erase(registry(), this);
}

void ScopeOverlay::OnEnable() {
    // Enabling again moves the overlay to the end without a duplicate.
    if (registered_) std::erase(registry(), this);
    registry().push_back(this);
    registered_ = true;
}

void ScopeOverlay::OnDisable() {
    if (registered_) std::erase(registry(), this);
    registered_ = false;
}

ScopeOverlay* ScopeOverlay::Visible(const World& world) {
    auto& r = registry();
    for (auto it = r.rbegin(); it != r.rend(); ++it)
        if (&(*it)->world() == &world) return *it;
    return nullptr;
}

}  // namespace engine
