#pragma once
// Fades and switches a subtree of interface: alpha multiplies into every widget below, and
// interactable / blocksRaycasts turn off input for the whole subtree. Groups combine down the
// hierarchy (alphas multiply, switches AND) unless a group ignores its parents.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;           // 0..1
    bool interactable = true;     // false: widgets below take no clicks (they still block touches)
    bool blocksRaycasts = true;   // false: touches pass through to what is under the subtree
    bool ignoreParentGroups = false;
};

}  // namespace engine
