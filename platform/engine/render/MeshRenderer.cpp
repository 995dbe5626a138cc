/*
 * Tracks enabled renderers in one unordered list shared by all worlds and caches the model each
 * one names. Each renderer stores its own index in the list, so removal takes constant time
 * without a search.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"

namespace engine {
namespace {
std::vector<MeshRenderer*>& registry() {
    static auto* r = new std::vector<MeshRenderer*>();
    return *r;
}
}  // namespace

Color MeshRenderer::DrawColor() const {
    if (!material) return color;
    const Color& m = material->color;
    return {m.r * color.r, m.g * color.g, m.b * color.b, m.a * color.a};
}

const std::shared_ptr<const Model>& MeshRenderer::ModelData() {
    if (model.empty()) {
        model_.reset();
        modelName_.clear();
    } else if (!model_ || modelName_ != model) {
        // Reached on the first use or after the name changed; otherwise the cached model is
        // returned without a lookup.
        model_ = Model::Get(model, "object '" + gameObject()->Path() + "' MeshRenderer.model");
        modelName_ = model;
    }
    return model_;
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() { return registry(); }

MeshRenderer::~MeshRenderer() { Unregister(); }

void MeshRenderer::OnEnable() {
    if (!model.empty()) ModelData();
    if (slot_ != kNoSlot) return;
    slot_ = registry().size();
    registry().push_back(this);
}

void MeshRenderer::OnDisable() { Unregister(); }

void MeshRenderer::Unregister() {
    if (slot_ == kNoSlot) return;
    auto& r = registry();
    // Swap-remove: scene unloads disable thousands of renderers at once.
    MeshRenderer* last = r.back();
    // When this renderer is itself the last entry, these writes change nothing, and slot_ must be
    // cleared after them or it would be set again.
    r[slot_] = last;
    last->slot_ = slot_;
    r.pop_back();
    slot_ = kNoSlot;
}

}  // namespace engine
