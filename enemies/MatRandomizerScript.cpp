/*
 * Draws one material for the renderer at start and keeps the choice in NewMats; a setup it cannot
 * use is logged and leaves the renderer's material unchanged.
 */
#include "enemies/MatRandomizerScript.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"

namespace {
constexpr size_t kRendererSlots = 1;
}  // namespace

void MatRandomizerScript::Start() {
    engine::MeshRenderer* r = myRenderer.get();
    if (!r || RandomMaterials.size() != kRendererSlots) {
        engine::Log::Info("<color=red>## Cannot Randmize ##</color>");
        return;
    }
    for (const RandomMaterialSlot& slot : RandomMaterials) {
        if (slot.materials.empty()) {
            engine::Log::Info("<color=red>## Cannot Randmize ##</color>");
            return;
        }
        // The upper bound has to be exclusive: three candidates give an index from 0 to 2.
        NewMats.push_back(slot.materials[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(slot.materials.size())))]);
    }
    r->material = NewMats.front();
}
