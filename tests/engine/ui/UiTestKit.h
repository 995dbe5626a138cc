#pragma once
// Builds small interfaces in code for the routing tests.
#include <string>

#include "TestWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIService.h"
#include "engine/ui/UiModule.h"

namespace uitest {

inline engine::GameObject* MakeCanvas(engine::World& w, const std::string& name, int order = 0) {
    engine::GameObject* o = w.CreateObject(name);
    o->AddComponent<engine::Canvas>()->sortingOrder = order;
    o->AddComponent<engine::GraphicRaycaster>();
    return o;
}

// A widget centred at canvas point (x, y) (bottom-left origin, canvas units) of size (sx, sy).
inline engine::GameObject* MakeImage(engine::GameObject* parent, const std::string& name, float x, float y,
                                     float sx, float sy) {
    engine::GameObject* o = parent->world().CreateObject(name, parent->transform());
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {sx, sy};
    o->AddComponent<engine::Image>();
    return o;
}

// A button counting its clicks.
struct Clicky {
    engine::GameObject* obj;
    engine::Button* button;
    int clicks = 0;
};

inline void MakeButton(Clicky& c, engine::GameObject* parent, const std::string& name, float x, float y,
                       float sx = 100, float sy = 50) {
    c.obj = MakeImage(parent, name, x, y, sx, sy);
    c.button = c.obj->AddComponent<engine::Button>();
    c.button->onClick.AddListener([&c] { ++c.clicks; });
}

}  // namespace uitest
