#pragma once
// Internal: drawing of the scope, the platform overlays and the interface with the 2D painter.
#include <vector>

#include "engine/core/MathTypes.h"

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
// The square around the scope's lens on a target of `size` pixels (x, y, w, h; the lens is
// centred, so from either corner): all the 3D view its mask leaves visible.
Vec4 ScopeLensBox(const ScopeOverlay& scope, Vec2 size);
void DrawOverlays(const OverlayLayer& layer, Painter2D& painter);

}  // namespace engine::render
