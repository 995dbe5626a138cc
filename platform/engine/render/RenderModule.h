#pragma once

namespace engine {

// Registers the render components (Camera, Light, MeshRenderer, RenderSettings, ScopeOverlay),
// their enums and the material loader (materials/*.json). Idempotent.
void RegisterRenderTypes();

}  // namespace engine
