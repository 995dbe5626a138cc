#pragma once
// Internal: drawing of the scope, the platform overlays and the interface with the 2D painter.
#include <vector>

namespace engine {
class OverlayLayer;
class ScopeOverlay;
class World;
struct UIDrawItem;
}

namespace engine::render {

class Painter2D;
class TextureCache;

void DrawScope(const ScopeOverlay& scope, Painter2D& painter);
void DrawOverlays(const OverlayLayer& layer, Painter2D& painter);

}  // namespace engine::render
