#pragma once
// Internal: draws the interface's draw list (images and texts, back to front).
#include <vector>

namespace engine {
struct UIDrawItem;
}

namespace engine::render {

class Painter2D;
class TextureCache;

void DrawInterface(const std::vector<UIDrawItem>& items, Painter2D& painter, TextureCache& textures);

}  // namespace engine::render
