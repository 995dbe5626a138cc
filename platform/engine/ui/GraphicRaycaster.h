#pragma once
// Put on a canvas object: while it is enabled, the canvas's widgets receive touches. A canvas
// without an enabled raycaster is drawn but never touched.
#include "engine/core/Component.h"

namespace engine {

class GraphicRaycaster : public Component {};

}  // namespace engine
