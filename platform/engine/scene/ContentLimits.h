#pragma once
// What one piece of scene data may hold. Content far past these is a mangled export or a runaway
// generator, not a level: a coordinate of 4e9 overflows the navigation grid, and an object of
// 200,000 components costs the builder quadratic time. The loader refuses it with an error that
// names the file, the object, the field and the limit. The game's own content stays well inside:
// at most 470 m from the origin, a scale of 900, 112 children, 10 components and 814 objects a file.
#include <cstddef>

namespace engine::limits {

// Metres from the origin for any position, and the largest collider size, radius or height.
inline constexpr double kWorldBound = 10000;
// The largest scale factor on any axis.
inline constexpr double kMaxScale = 10000;
// Children written under one object.
inline constexpr std::size_t kMaxChildren = 4096;
// Components on one object.
inline constexpr std::size_t kMaxComponents = 64;
// Objects one scene or template file builds, counting what its template instances build.
inline constexpr std::size_t kMaxObjectsPerFile = 50000;
// Entries of one list field of a component, and objects one template instance overrides.
inline constexpr std::size_t kMaxListEntries = 10000;

}  // namespace engine::limits
