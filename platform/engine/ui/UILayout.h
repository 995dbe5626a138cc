#pragma once
// Internal to engine_ui: the layout pass over every canvas, and the CanvasGroup rules.
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Graphic;
class TouchPad;
class Canvas;

// Back-to-front rank: canvas sortingOrder, then the sorting canvas's place, then hierarchy order.
using UISortKey = std::tuple<int, int, int>;

struct UINode {
    Ref<Graphic> graphic;  // exactly one of graphic / pad
    Ref<TouchPad> pad;
    UISortKey key;
    ObjectId sortCanvas;   // the canvas this node sorts with
    ScreenQuad corners{};
    bool raycastable = false;  // visible, raycastTarget, groups block raycasts, raycaster on
};

class UILayout {
public:
    // Lays out every enabled canvas for a screen of `screen` pixels; returns the nodes back to
    // front. Graphics outside any visited canvas keep visible = false.
    static std::vector<UINode> Run(World& world, Vec2 screen);
};

// The CanvasGroups above (and on) `obj`: combined alpha, interactable and blocksRaycasts.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupsAbove(const GameObject* obj, std::string* notInteractableBecause = nullptr);

bool QuadContains(const ScreenQuad& q, Vec2 p);
Rect QuadBounds(const ScreenQuad& q);

}  // namespace engine
