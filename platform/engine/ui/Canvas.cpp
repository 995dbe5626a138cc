/*
 * Keeps one shared list of live canvases, joined on construction and left on destruction;
 * hierarchy and scale queries are worked out afresh on each call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}
}  // namespace

Canvas::Canvas() { Registry().push_back(this); }

Canvas::~Canvas() { std::erase(Registry(), this); }

// This is the live list, so creating or destroying a canvas while looping over it invalidates the
// loop.
const std::vector<Canvas*>& Canvas::All() { return Registry(); }

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

const Canvas* Canvas::sortingCanvas() const {
    if (overrideSorting) return this;
    // The nearest canvas above answers recursively, so the climb stops at the first overriding
    // canvas or the root.
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>()) return c->sortingCanvas();
    return this;
}

float Canvas::ComputeScale(Vec2 screen) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    // Blend in log space so that doubling one side and halving the other cancel out.
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    float m = matchWidthOrHeight < 0 ? 0 : (matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight);
    // With reference 1280x720, a 2560x720 screen gives lw 1 and lh 0; m 0.5 yields 2^0.5, about
    // 1.41.
    return std::exp2(lw + (lh - lw) * m);
}

}  // namespace engine
