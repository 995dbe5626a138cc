#pragma once
// The drag area of the touch controls. A finger that goes down inside its rectangle presses it
// (unless a Selectable, or a graphic of a higher canvas, is on top there: on-screen buttons and
// pop-ups take their own touches; edge zones and HUD pictures of its canvas do not block it), and
// the finger's movement feeds the look axes. The state is kept in the input layer under
// `padName`, so tests and the bot can also press it without touches (Input::SetTouchPad).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace engine {

class TouchPad : public Component {
public:
    std::string padName = "TouchPad";
    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";
    float axisPerPixel = 0.1f;  // axis units per pixel of drag (y up: dragging up is positive)

    // The input layer's state for padName.
    bool pressed() const;
    Vec2 dragDelta() const;     // pixels this frame, y up

    void OnDisable() override;  // a hidden pad lets go of its finger
};

}  // namespace engine
