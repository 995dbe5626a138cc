#pragma once
// Putting one skin material on every renderer of a weapon's named parts. Skins act on the
// parts' materials only, so they keep working whatever meshes the parts are drawn with.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
class Image;
struct Material;
struct Sprite;
}  // namespace engine

namespace skins {

using Renderers = std::vector<engine::Ref<engine::MeshRenderer>>;
using Materials = std::vector<std::shared_ptr<const engine::Material>>;
using Sprites = std::vector<std::shared_ptr<const engine::Sprite>>;

// Material `index` on every renderer of `parts`; nothing when the index is outside `mats`.
void ApplyMaterial(const Renderers& parts, const Materials& mats, int index);
// Sprite `index` on `image`; nothing when either is missing.
void ApplySprite(engine::Image* image, const Sprites& sprites, int index);

// A store index that selects an element of a list of `size`: the index itself when valid,
// otherwise 0 with a log naming what it selects.
int ValidIndex(int index, size_t size, const std::string& what);

}  // namespace skins
