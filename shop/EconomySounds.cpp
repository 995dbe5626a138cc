#include "shop/EconomySounds.h"

namespace economy {

// Hook: the sound service (SoundManagerScript.PlaySounds with the clip of the same name).
void PlaySound(UiSound) {}

}  // namespace economy
