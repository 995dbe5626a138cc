/*
 * Each activation starts a coroutine that waits, then deactivates the object.
 */
#include "combat/DisableThisObject.h"

#include "engine/core/GameObject.h"

void DisableThisObject::OnEnable() { StartCoroutine(SwitchOffLater()); }

engine::Routine DisableThisObject::SwitchOffLater() {
    co_await engine::WaitForSeconds{delay};
    gameObject()->SetActive(false);
}
