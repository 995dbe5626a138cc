/*
 * Puts a chosen skin on renderers or an image, and turns a stored index into a usable one.
 */
#include "shop/SkinMaterials.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"

namespace skins {

void ApplyMaterial(const Renderers& parts, const Materials& mats, int index) {
    if (index < 0 || index >= static_cast<int>(mats.size())) return;
    for (const auto& r : parts)
        if (engine::MeshRenderer* mr = r.get()) mr->material = mats[index];
}

void ApplySprite(engine::Image* image, const Sprites& sprites, int index) {
    if (!image || index < 0 || index >= static_cast<int>(sprites.size())) return;
    image->sprite = sprites[index];
}

// For a size of 0 the result is still 0, which selects nothing, so callers must rule out an empty
// list first, as UsePlayerCharacter does.
int ValidIndex(int index, size_t size, const std::string& what) {
    if (index >= 0 && index < static_cast<int>(size)) return index;
    engine::Log::Warning("<color=red>Stored " + what + " " + std::to_string(index) + " is not in its list of " +
                         std::to_string(size) + ", using 0</color>");
    return 0;
}

}  // namespace skins
