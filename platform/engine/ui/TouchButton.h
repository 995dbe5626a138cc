#pragma once
// An on-screen control that holds a named input button ("Fire", "Aim") while a finger is on it:
// pressed on touch-down, released on touch-up wherever the finger has gone, or when the widget is
// disabled or deactivated. Needs an InputService in the world.
#include <string>

#include "engine/ui/Selectable.h"

namespace engine {

class TouchButton : public Selectable {
public:
    std::string buttonName = "Fire";

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnDisable() override;

private:
    int holders_ = 0;  // pointers holding it (multi-touch)
};

}  // namespace engine
