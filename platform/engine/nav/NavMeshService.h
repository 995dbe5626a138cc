#pragma once
// The navigation service (World::AddService). A scene load (single or additive) marks the mesh
// stale; it is baked again from every loaded scene on its next use, so objects switched on by
// the scene's first Start calls are part of it. Baked geometry: enabled, solid colliders on
// active objects, on walkable layers, static or on kinematic rigidbodies, and not part of a
// NavMeshAgent's own object tree.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavMeshSettings.h"

namespace engine {

namespace detail {
struct NavMeshData;
}

class NavMeshService : public Service {
public:
    explicit NavMeshService(NavBuildSettings defaults = {});
    ~NavMeshService() override;

    static NavMeshService* Of(World& world) { return world.GetService<NavMeshService>(); }

    void OnSceneLoaded(World& world, int scene) override;

    // Bakes now if the mesh is stale. False when there is no mesh to walk on.
    bool EnsureBuilt(World& world);
    // Bakes now, whatever the state.
    void Build(World& world);
    // Marks the mesh stale (geometry changed in a way a scene load does not announce).
    void Invalidate() { stale_ = true; }

    bool hasMesh() const { return data_ != nullptr; }
    // Bumped by every bake; agents re-place themselves when it changes.
    uint64_t version() const { return version_; }
    // The settings of the last bake.
    const NavBuildSettings& settings() const { return used_; }
    const NavBuildSettings& defaults() const { return defaults_; }
    // Colliders the last bake left out because they reach past the world bound, each
    // "object 'P': field 'T': why" (also logged as errors).
    const std::vector<std::string>& leftOut() const { return leftOut_; }

    // Detour objects, for the agent and the query functions of this module.
    detail::NavMeshData* data() const { return data_.get(); }

private:
    NavBuildSettings defaults_;
    NavBuildSettings used_;
    std::unique_ptr<detail::NavMeshData> data_;
    std::vector<std::string> leftOut_;
    uint64_t version_ = 0;
    bool stale_ = true;
};

}  // namespace engine
