#pragma once
// Registers the animation module: the clip and controller loaders (anim/clips/NAME.json,
// anim/controllers/NAME.json) and the Animator and Animation components. Idempotent.
namespace engine {
void RegisterAnimTypes();
}
