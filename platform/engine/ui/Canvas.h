#pragma once
// The root of a piece of interface drawn over the 3D view. Widgets below it (any depth) belong
// to it; a canvas with a parent canvas is part of that canvas unless it overrides sorting.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas : public Component {
public:
    Canvas();
    ~Canvas() override;
    // Every canvas alive (of every world, on any object, active or not), in creation order: the
    // layout pass starts from these instead of looking at every object's components.
    static const std::vector<Canvas*>& All();

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Higher orders draw on top and receive touches first.
    int sortingOrder = 0;
    // A nested canvas with its own sortingOrder; otherwise it draws with its parent canvas.
    bool overrideSorting = false;

    // How canvas units map to pixels (the scaler of the root canvas; ignored on nested ones).
    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    // ScaleWithScreenSize: 0 follows the width, 1 the height, between blends (logarithmically).
    float matchWidthOrHeight = 0.5f;
    // ConstantPixelSize: pixels per canvas unit.
    float scaleFactor = 1.0f;

    // Written by the layout pass (UIService::Layout):
    float pixelsPerUnit = 1.0f;  // effective scale of the root canvas
    Vec2 sizeInUnits{0, 0};      // the root canvas rectangle in canvas units
    int drawIndex = 0;           // position among sorting canvases, for equal sortingOrder

    bool isRootCanvas() const;
    // The canvas whose sortingOrder this one draws with (itself when root or overriding).
    const Canvas* sortingCanvas() const;
    // Pixels per canvas unit for a screen of `screen` pixels.
    float ComputeScale(Vec2 screen) const;
};

}  // namespace engine
