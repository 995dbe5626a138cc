#pragma once
// Anchored rectangle layout of an interface object, relative to its parent's rectangle (or to
// the canvas for a canvas's direct children). The object's Transform carries the result: its
// localPosition is the pivot's place relative to the parent's pivot, in canvas units, so code
// that moves interface objects through the Transform (coins flying to the cash display) works
// and the move is taken back into anchoredPosition at the next layout pass.
// Transform rotation and scale apply about the pivot.
#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RectTransform : public Component {
public:
    // Authored layout (canvas units; y up).
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};  // pivot relative to the anchors' reference point
    Vec2 sizeDelta{100, 100};     // size minus the size the anchors span

    // Written by the layout pass:
    // The rectangle in this object's local space, relative to its pivot (xMin, yMin, w, h; y up).
    Vec2 rectMin{-50, -50};
    Vec2 rectSize{100, 100};
    ScreenQuad screenCorners{};  // see UiTypes.h
    Rect screenRect;             // bounds of screenCorners
    bool laidOut = false;

    void Awake() override;
    Vec2 size() const { return rectSize; }

    // Layout pass: given the anchors' reference point in the parent's space, returns where the
    // pivot goes, first taking a move of the Transform made by code into anchoredPosition.
    Vec2 PlacePivot(Vec2 anchorRef);

private:
    Vec3 spawnLocal_{0, 0, 0};   // localPosition when created: moved before the first layout?
    Vec2 writtenLocal_{0, 0};    // what layout last wrote into localPosition
};

}  // namespace engine
