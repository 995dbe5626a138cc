#pragma once
// Internal: the part of a filled image that shows, as a polygon in the image's unit square
// (u right, v up, 0..1). The first point is a hub the polygon can be drawn as a fan around.
// Empty when nothing shows.
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine::render {

std::vector<Vec2> FillPolygon(FillMethod method, int origin, bool clockwise, float amount);

}  // namespace engine::render
