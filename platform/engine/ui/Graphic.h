#pragma once
// Base of everything the interface draws (Image, Text). Besides the authored look it holds what
// the layout pass computed for the renderer and the router.
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;

class Graphic : public Component {
public:
    Color color;                 // authored colour; its alpha multiplies with the groups' alpha
    bool raycastTarget = true;   // false: touches pass through this graphic

    // Set by a Selectable's colour transition (normal/pressed/disabled); white otherwise.
    Color tint;

    // Written by the layout pass (UIService::Layout), valid until the next pass:
    ScreenQuad screenCorners{};  // this object's rectangle on screen (see UiTypes.h)
    Rect screenRect;             // bounds of screenCorners
    float groupAlpha = 1.0f;     // product of the CanvasGroup alphas above (and on) this object
    float pixelsPerUnit = 1.0f;  // screen pixels per canvas unit here (canvas scale x transform scale)
    int sortingOrder = 0;        // of the canvas it draws with
    bool visible = false;        // active, enabled, under an enabled canvas and laid out this pass

    // What the renderer draws with: color x tint, alpha x groupAlpha.
    Color DrawColor() const;
    // The canvas this graphic belongs to (nearest above); null outside any canvas.
    Canvas* canvas() const;
};

}  // namespace engine
