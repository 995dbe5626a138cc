#pragma once
// Touches and mouse buttons as the interface sees them.
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/World.h"

namespace engine {

enum class PointerEventType { Down = 0, Move = 1, Up = 2 };

struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    int pointerId = 0;      // a finger id, or 0 for the mouse
    Vec2 position{0, 0};    // screen pixels, top-left origin, y down
};

// Whoever routes pointer events (the UIService). The InputService hands it the events queued
// since the last frame at the input phase, before latching buttons. A Service itself, so the
// input layer finds it with World::GetService<PointerSink>().
class PointerSink : public Service {
public:
    virtual void HandlePointerEvents(World& world, const std::vector<PointerEvent>& events) = 0;
};

}  // namespace engine
