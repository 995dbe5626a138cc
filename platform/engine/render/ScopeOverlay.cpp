/*
 * Keeps one process-wide list of enabled scope overlays, oldest first, and searches it from the
 * back for the one to draw in a world. OnEnable appends, while OnDisable and the destructor erase,
 * so a destroyed overlay leaves no pointer behind.
 */
#include "engine/render/ScopeOverlay.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {
std::vector<ScopeOverlay*>& registry() {
    // Never freed, so an overlay destroyed during program exit can still erase itself from the
    // list.
    static auto* r = new std::vector<ScopeOverlay*>();
    return *r;
}
}  // namespace

ScopeOverlay::~ScopeOverlay() {
    if (registered_) std::erase(registry(), this);
}

void ScopeOverlay::OnEnable() {
    // Enabling again moves the overlay to the back instead of listing it twice.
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
    for (auto it = r.rbegin(); it != r.rend(); ++it) {
        if (&(*it)->world() != &world) continue;
        // A full-screen camera drawn after the scope's own (a bullet camera) covers the scope view.
        const Camera* own = (*it)->gameObject()->GetComponentInParent<Camera>();
        if (!own) own = (*it)->gameObject()->GetComponentInChildren<Camera>();
        if (own) {
            const auto cameras = Camera::allCameras(world);
            const Vec4 full{0, 0, 1, 1};
            for (auto c = std::find(cameras.begin(), cameras.end(), own); c != cameras.end(); ++c)
                if (*c != own && (*c)->rect == full) return nullptr;
        }
        return *it;
    }
    return nullptr;
}

}  // namespace engine
