/*
 * Places a clone of the marker canvas under its object, then in each LateUpdate projects that
 * object's position through the camera in use and moves the clone's first child there.
 * PlayerMovemet supplies both cameras, and its CamCheck picks between them. If either camera is
 * missing, the marker is hidden for that frame.
 */
#include "combat/Indicator.h"

#include "combat/CombatPeers.h"
#include "combat/FiringSystem.h"
#include "combat/PlayerMovemet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
namespace peers = combat::peers;

void Indicator::Start() {
    if (!IndicatorCanvas) return;
    GameObject* c = world().Instantiate(IndicatorCanvas, transform());
    if (!c) return;
    clone = c;
    const auto& children = c->transform()->children();
    if (!children.empty()) marker = children.front();
}

void Indicator::Show(bool on) {
    // SetActive is called only on a change, so LateUpdate can ask for the same state every frame.
    if (GameObject* c = clone.get(); c && c->activeSelf() != on) c->SetActive(on);
}

void Indicator::LateUpdate() {
    if (!peers::TotalEnemies()) return;  // no mission controller yet
    PlayerMovemet* pm = peers::ControllerPlayer();
    PlayerCamera = pm ? pm->PlayerCamera.get() : nullptr;
    FiringSystem* fs = pm ? pm->firingSystem.get() : nullptr;
    GunCamera = fs ? fs->gameObject()->GetComponentInChildren<Camera>(true) : nullptr;
    if (!PlayerCamera || !GunCamera) {
        Show(false);
        return;
    }
    const bool zoomedIn = !pm->CamCheck;
    const Camera* cam = zoomedIn ? GunCamera.get() : PlayerCamera.get();
    const Vec3 screen = cam->WorldToScreenPoint(transform()->position());
    // Behind the camera the projection mirrors: no marker there.
    Show(!zoomedIn && screen.z > 0);
    Transform* m = marker.get();
    if (!m) return;
    const Canvas* canvas = clone ? clone->GetComponent<Canvas>() : nullptr;
    // Converts pixels to canvas units: at 2 pixels per unit, x = 800 becomes 400. The fallback of
    // 1 avoids dividing by zero.
    const float ppu = canvas && canvas->pixelsPerUnit > 0 ? canvas->pixelsPerUnit : 1.0f;
    if (auto* rect = m->gameObject()->GetComponent<RectTransform>()) {
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = {screen.x / ppu, screen.y / ppu};
    }
    const float s = zoomedIn ? GuncameraScale : PlayerCameraScale;
    m->setLocalScale({s, s, s});
}

void Indicator::HideFirst() {
    if (!World::HasCurrent()) return;
    Indicator* first = World::current().FindObjectOfType<Indicator>();
    if (!first) return;
    first->Show(false);
    // Hiding alone would not last, since the next LateUpdate could show the marker again.
    first->setEnabled(false);
}
