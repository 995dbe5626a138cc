/*
 * Keeps the enabled grounds of all worlds in one list, in enabling order, so the earliest enabled
 * active one of a world is drawn; disabling and enabling again moves a ground to the back.
 */
#include "engine/render/HorizonGround.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"

namespace engine {
namespace {
std::vector<HorizonGround*>& registry() {
    // Never freed, so destructors running at exit still find the list.
    static auto* r = new std::vector<HorizonGround*>();
    return *r;
}
}  // namespace

HorizonGround::~HorizonGround() {
    if (registered_) std::erase(registry(), this);
}

void HorizonGround::OnEnable() {
    if (!registered_) registry().push_back(this);
    registered_ = true;
}

void HorizonGround::OnDisable() {
    if (registered_) std::erase(registry(), this);
    registered_ = false;
}

const HorizonGround* HorizonGround::Active(const World& world) {
    for (const HorizonGround* g : registry())
        if (&g->world() == &world && g->isActiveAndEnabled()) return g;
    return nullptr;
}

}  // namespace engine
