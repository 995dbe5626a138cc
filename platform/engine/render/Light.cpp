/*
 * Keeps a process-wide list of enabled lights, from which DrawnLights picks the strongest
 * directional ones of a world.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {
namespace {
std::vector<Light*>& registry() {
    static auto* r = new std::vector<Light*>();
    return *r;
}
// Intensity times perceived brightness, so colour counts too: pure green at intensity 2 scores
// 1.174 and beats pure red at 3, which scores 0.897.
float Strength(const Light* l) {
    return l->intensity * (0.299f * l->color.r + 0.587f * l->color.g + 0.114f * l->color.b);
}
}  // namespace

Light::~Light() {
    if (registered_) std::erase(registry(), this);
}

void Light::OnEnable() {
    if (!registered_) registry().push_back(this);
    registered_ = true;
}

void Light::OnDisable() {
    if (registered_) std::erase(registry(), this);
    registered_ = false;
}

std::vector<Light*> Light::DrawnLights(const World& world) {
    std::vector<Light*> out;
    for (Light* l : registry())
        if (&l->world() == &world && l->type == LightType::Directional && l->intensity > 0 && l->isActiveAndEnabled())
            out.push_back(l);
    // Stable, so equally strong lights keep their enable order and the cut below does not flicker
    // between them.
    std::stable_sort(out.begin(), out.end(), [](const Light* a, const Light* b) { return Strength(a) > Strength(b); });
    if (out.size() > static_cast<size_t>(kMaxDrawn)) out.resize(kMaxDrawn);
    return out;
}

}  // namespace engine
