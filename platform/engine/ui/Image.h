#pragma once
// A coloured rectangle or sprite, optionally partly filled (progress bars, counters, loading).
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
public:
    std::shared_ptr<const Sprite> sprite;  // null: a plain rectangle of `color`
    ImageType type = ImageType::Simple;  // scene field "imageType" ("type" names the component)
    bool preserveAspect = false;

    // Filled images only. fillAmount is drawn clamped to 0..1.
    float fillAmount = 1.0f;
    FillMethod fillMethod = FillMethod::Radial360;
    // Where the fill starts, read according to fillMethod:
    //   Horizontal: 0 left, 1 right.   Vertical: 0 bottom, 1 top.
    //   Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (corner it turns about).
    //   Radial180: 0 bottom, 1 left, 2 top, 3 right (edge it turns about).
    //   Radial360: 0 bottom, 1 right, 2 top, 3 left (where the sweep starts).
    int fillOrigin = 0;
    bool fillClockwise = true;

    float clampedFill() const;
};

}  // namespace engine
