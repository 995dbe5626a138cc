#pragma once
// Registers the audio module: the clip loader (sounds/NAME.json: a recipe, or a WAV file named
// by it) and the AudioSource and AudioListener components. Idempotent.
namespace engine {
void RegisterAudioTypes();
}
