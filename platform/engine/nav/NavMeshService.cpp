/*
 * Turns the colliders of the loaded scenes into one walkable mesh. A bake picks its settings,
 * gathers world-space triangles, hands them to the Recast builder and keeps the result with the
 * list of rejected colliders. Scene loads only raise a flag that EnsureBuilt tests, so several
 * loads in a row cost a single bake.
 */
#include "engine/nav/NavMeshService.h"

#include <chrono>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/detail/NavGeometry.h"
#include "engine/nav/detail/NavMeshData.h"

namespace engine {

NavMeshService::NavMeshService(NavBuildSettings defaults) : defaults_(defaults), used_(defaults) {}

NavMeshService::~NavMeshService() = default;

void NavMeshService::OnSceneLoaded(World&, int) { stale_ = true; }

bool NavMeshService::EnsureBuilt(World& world) {
    if (stale_) Build(world);
    return data_ != nullptr;
}

void NavMeshService::Build(World& world) {
    // Cleared before the bake, so a failed one is not repeated by every EnsureBuilt call; another
    // load or Invalidate has to ask for it.
    stale_ = false;
    ++version_;
    auto started = std::chrono::steady_clock::now();
    const NavMeshSettings* authored = world.FindObjectOfType<NavMeshSettings>();
    used_ = authored ? authored->settings() : defaults_;
    detail::NavGeometry geo;
    detail::CollectNavGeometry(world, used_.walkableMask, geo);
    leftOut_ = std::move(geo.leftOut);
    for (const std::string& why : leftOut_) Log::Error("navigation mesh: " + why);
    std::string error;
    // Replaces and frees the previous mesh, so a pointer taken from data() must not be kept across
    // a bake.
    data_ = detail::BuildNavMesh(geo, used_, error);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (!data_) {
        Log::Warning("navigation mesh not built: " + error);
        return;
    }
    Log::Debug("navigation mesh: " + std::to_string(data_->polygons) + " polygons from " +
               std::to_string(geo.triangleCount()) + " triangles in " + std::to_string(static_cast<int>(ms)) + " ms");
}

}  // namespace engine
