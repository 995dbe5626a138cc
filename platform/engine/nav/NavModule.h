#pragma once
// Registers the navigation components (NavMeshAgent, NavMeshSettings) for scene data.
// Idempotent.
namespace engine {
void RegisterNavTypes();
}
