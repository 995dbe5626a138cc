/*
 * A coroutine begun in Start waits out `delay`, then destroys the object.
 */
#include "combat/SelfDestroy.h"

#include "engine/core/World.h"

void SelfDestroy::Start() { StartCoroutine(DestroyLater()); }

engine::Routine SelfDestroy::DestroyLater() {
    co_await engine::WaitForSeconds{delay};
    world().Destroy(gameObject());
}
