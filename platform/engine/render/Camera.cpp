/*
 * Keeps a process-wide list of enabled cameras and converts points between world, viewport and
 * screen space. Enabling adds a camera to the list, and disabling or destruction takes it out;
 * main() and allCameras() filter that list by world and active state. The point conversions share
 * one model: the tangent of half the clamped field of view gives the half height at distance 1,
 * and the aspect of the clipped pixel rectangle gives the width. The screen variants only map
 * pixels to or from the rectangle and leave the rest to the viewport variants.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {
std::vector<Camera*>& registry() {
    // Never freed, so cameras destroyed during static destruction can still erase themselves from
    // it.
    static auto* r = new std::vector<Camera*>();
    return *r;
}
uint64_t g_nextOrder = 1;
}  // namespace

Camera::~Camera() {
    // Covers a camera destroyed while still enabled, which would otherwise leave a dangling
    // pointer in the list.
    if (registered_) std::erase(registry(), this);
}

void Camera::OnEnable() {
    if (!registered_) registry().push_back(this);
    registered_ = true;
    // Renewed on every enable, so a camera switched off and on again goes behind the others in
    // main() and among cameras of equal depth.
    order_ = g_nextOrder++;
}

void Camera::OnDisable() {
    if (registered_) std::erase(registry(), this);
    registered_ = false;
}

Camera* Camera::main() {
    if (!World::HasCurrent()) return nullptr;
    Camera* best = nullptr;
    const World* w = &World::current();
    for (Camera* c : registry()) {
        if (&c->world() != w || !c->isActiveAndEnabled() || !c->CompareTag("MainCamera")) continue;
        if (!best || c->order_ < best->order_) best = c;
    }
    return best;
}

std::vector<Camera*> Camera::allCameras(const World& world) {
    std::vector<Camera*> out;
    for (Camera* c : registry())
        if (&c->world() == &world && c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->order_ < b->order_;
    });
    return out;
}

Vec2 Camera::screenSize() const {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Vec4 Camera::pixelRect() const { return pixelRect(screenSize()); }

Vec4 Camera::pixelRect(Vec2 screen) const {
    // The rectangle is clipped to the screen, as a viewport is.
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // The far edges are clamped on their own, so only the visible part counts: x = -0.25 with
    // width 0.5 gives 0..0.25, not 0..0.5.
    float x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
    return {x0 * screen.x, y0 * screen.y, std::max(0.0f, x1 - x0) * screen.x, std::max(0.0f, y1 - y0) * screen.y};
}

float Camera::aspect() const { return aspect(screenSize()); }

float Camera::aspect(Vec2 screen) const {
    Vec4 r = pixelRect(screen);
    return r.w > 0 && r.z > 0 ? r.z / r.w : 1.0f;
}

float Camera::clampedFov() const { return std::clamp(fieldOfView, 1e-3f, 179.0f); }

Mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    Mat4 camToWorld = glm::translate(Mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    // Eye space looks down -Z while the camera looks along +Z, so z is negated after the inverse:
    // a point 5 units ahead ends at z = -5. The transform's scale is left out.
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(camToWorld);
}

Mat4 Camera::projectionMatrix() const { return projectionMatrix(aspect()); }

Mat4 Camera::projectionMatrix(float aspectRatio) const {
    float n = std::max(nearClipPlane, 1e-4f);
    // Far is kept beyond near, since equal planes would make the projection divide by zero.
    float f = std::max(farClipPlane, n * 1.001f);
    return glm::perspective(clampedFov() * math::kDeg2Rad, aspectRatio, n, f);
}

Ray Camera::ViewportPointToRay(const Vec3& vp) const {
    float tanHalf = std::tan(clampedFov() * 0.5f * math::kDeg2Rad);
    // A point on the plane at distance 1. With a 60 degree field of view the top edge (vp.y = 1)
    // lies at y = 0.577. vp.z plays no part.
    Vec3 local{(vp.x * 2 - 1) * tanHalf * aspect(), (vp.y * 2 - 1) * tanHalf, 1.0f};
    const Transform* t = transform();
    Quat rot = t->rotation();
    Ray ray;
    // local has z = 1, so scaling it before normalizing puts the origin exactly nearClipPlane
    // ahead of the camera, measured along forward.
    ray.origin = t->position() + rot * (local * nearClipPlane);
    ray.direction = glm::normalize(rot * local);
    return ray;
}

Ray Camera::ScreenPointToRay(const Vec3& sp) const {
    Vec4 r = pixelRect();
    // An empty rectangle yields the viewport centre instead of a division by zero.
    Vec3 vp{r.z > 0 ? (sp.x - r.x) / r.z : 0.5f, r.w > 0 ? (sp.y - r.y) / r.w : 0.5f, sp.z};
    return ViewportPointToRay(vp);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& p) const {
    const Transform* t = transform();
    Vec3 local = glm::inverse(t->rotation()) * (p - t->position());
    float tanHalf = std::tan(clampedFov() * 0.5f * math::kDeg2Rad);
    float z = local.z;
    // On the camera plane the projection is undefined; report the centre rather than infinities.
    if (std::abs(z) < 1e-6f) return {0.5f, 0.5f, z};
    // Behind the camera z is negative, which mirrors x and y, so such a point can still land
    // within 0..1; callers must check the sign of the returned z.
    float nx = local.x / (z * tanHalf * aspect());
    float ny = local.y / (z * tanHalf);
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& p) const {
    Vec3 vp = WorldToViewportPoint(p);
    Vec4 r = pixelRect();
    return {r.x + vp.x * r.z, r.y + vp.y * r.w, vp.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& vp) const {
    float tanHalf = std::tan(clampedFov() * 0.5f * math::kDeg2Rad);
    // Undoes WorldToViewportPoint. The offsets grow with vp.z, so at vp.z = 0 every viewport point
    // gives the camera position.
    Vec3 local{(vp.x * 2 - 1) * tanHalf * aspect() * vp.z, (vp.y * 2 - 1) * tanHalf * vp.z, vp.z};
    const Transform* t = transform();
    return t->position() + t->rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& sp) const {
    Vec4 r = pixelRect();
    return ViewportToWorldPoint({r.z > 0 ? (sp.x - r.x) / r.z : 0.5f, r.w > 0 ? (sp.y - r.y) / r.w : 0.5f, sp.z});
}

}  // namespace engine
