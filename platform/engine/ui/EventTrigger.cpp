/*
 * Forwards pointer events to authored calls: down and up pass unconditionally, while a click needs
 * the trigger active, enabled and under interactable groups.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/ui/UILayout.h"

namespace engine {

bool EventTrigger::IsInteractable() const { return isActiveAndEnabled() && GroupsAbove(gameObject()).interactable; }

void EventTrigger::OnPointerDown(const PointerEventData&) { onPointerDown.Invoke(); }
void EventTrigger::OnPointerUp(const PointerEventData&) { onPointerUp.Invoke(); }
void EventTrigger::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onPointerClick.Invoke();
}

}  // namespace engine
