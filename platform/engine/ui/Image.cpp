/*
 * Limits the fill to 0..1, leaving the field itself unchanged.
 */
#include "engine/ui/Image.h"

namespace engine {

float Image::clampedFill() const { return fillAmount < 0 ? 0 : (fillAmount > 1 ? 1 : fillAmount); }

}  // namespace engine
