#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"

namespace engine {

void RectTransform::Awake() {
    spawnLocal_ = transform()->localPosition();
    rectSize = sizeDelta;  // until the first layout pass knows the parent
    rectMin = -pivot * rectSize;
}

Vec2 RectTransform::PlacePivot(Vec2 anchorRef) {
    Transform* t = transform();
    Vec3 lp = t->localPosition();
    Vec2 cur{lp.x, lp.y};
    // Code that moved the Transform since the last pass (or before the first) wins.
    bool moved = laidOut ? cur != writtenLocal_ : lp != spawnLocal_;
    if (moved) anchoredPosition = cur - anchorRef;
    Vec2 pivotPos = anchorRef + anchoredPosition;
    if (cur != pivotPos) t->setLocalPosition({pivotPos.x, pivotPos.y, lp.z});
    writtenLocal_ = pivotPos;
    laidOut = true;
    return pivotPos;
}

}  // namespace engine
