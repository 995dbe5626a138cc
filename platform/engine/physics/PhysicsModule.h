#pragma once
// Registers the physics components (colliders, Rigidbody) and their enums for scene data.
// Idempotent.
namespace engine {
void RegisterPhysicsTypes();
}
