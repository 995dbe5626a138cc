#pragma once
// A push button: clicks on release over itself while interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable {
public:
    UIEvent<> onClick;  // authored: "onClick": [{"target":..., "method":..., "arg":...}]

    void OnPointerClick(const PointerEventData&) override;
};

}  // namespace engine
