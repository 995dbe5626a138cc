#pragma once
// An on/off switch: a click flips isOn; `graphic` (the check mark) is shown while on.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Toggle : public Selectable {
public:
    bool isOn = true;
    Ref<GameObject> checkmark;    // shown exactly while isOn
    UIEvent<bool> onValueChanged; // authored calls without "arg" receive 1/0

    // Sets isOn; fires onValueChanged when it changes (unless `notify` is false).
    void Set(bool on, bool notify = true);
    void Start() override;
    void OnPointerClick(const PointerEventData&) override;
};

}  // namespace engine
