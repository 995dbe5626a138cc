#pragma once
// Class-wide slots: an occupant whose object is being torn down (a scene reload tears the old
// scene down just before the new one wakes) counts as absent, so the new scene takes the slot.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

template <typename T>
bool SlotTaken(const engine::Ref<T>& slot) {
    const T* occupant = slot.get();
    return occupant && !occupant->gameObject()->destroying();
}
