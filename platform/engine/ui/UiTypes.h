#pragma once
// Small value types shared by the interface widgets, the router and the renderer.
//
// Coordinates. Screen pixels have their origin at the top-left corner, x right, y down (as SDL
// reports pointers). Layout (RectTransform) works in canvas units with y UP, origin at the
// parent's pivot, as content is authored; a screen-space canvas places its root so that world
// x/y of interface objects are pixels measured from the bottom-left corner.
#include <array>

#include "engine/core/MathTypes.h"

namespace engine {

// Axis-aligned rectangle in screen pixels (top-left origin, y down).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// The four corners of a (possibly rotated) widget in screen pixels: bottom-left, top-left,
// top-right, bottom-right of the widget's own rectangle.
using ScreenQuad = std::array<Vec2, 4>;

enum class RenderMode { ScreenSpaceOverlay = 0 };

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

enum class TextAnchor {
    UpperLeft = 0, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

enum class SliderDirection { LeftToRight = 0, RightToLeft, BottomToTop, TopToBottom };

}  // namespace engine
