#pragma once
// Layer numbers 0-31 and their names. Layer 2 ("Ignore Raycast") is skipped by ray casts.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using LayerMask = uint32_t;  // bit n = layer n

namespace Layers {
constexpr int kDefault = 0;
constexpr int kIgnoreRaycast = 2;
constexpr LayerMask kAll = 0xFFFFFFFFu;
constexpr LayerMask kDefaultRaycast = kAll & ~(1u << kIgnoreRaycast);

// -1 when no layer has that name.
int NameToLayer(std::string_view name);
const std::string& LayerToName(int layer);  // "" when unnamed
void SetName(int layer, std::string name);
inline LayerMask Bit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
// Mask of the named layers; unknown names are ignored.
LayerMask GetMask(std::initializer_list<std::string_view> names);
// Counts layer changes of objects (process-wide), so that a cache of layers knows when to look again.
uint64_t ChangeCount();
void NoteChange();
}  // namespace Layers

}  // namespace engine
