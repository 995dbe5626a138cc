#include "GroundCheck.h"
#include "MissionWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/HorizonGround.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WaterSurface.h"
#include "enemies/NpcBoat.h"
#include "enemies/NpcBoatManager.h"
#include "mission/LevelHolder.h"
#include "mission/LevelStartScript.h"

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kEyeHeight = 1.6f;       // the player rig's Look above its position
constexpr float kShotRange = 150.0f;     // the longest shot: sniper and launcher
constexpr float kYawWindow = 90.0f;      // the look turns this far either side of the start yaw
constexpr float kLowestLook = 45.0f;     // and this far down
constexpr float kColliderDepth = 0.1f;   // a collider this far under the drawn ground still stops a shot where it is seen
constexpr float kShoreOverlap = 3.0f;    // ground may run this far over a water surface's edge
constexpr float kDepthApart = 0.01f;     // two opaque surfaces closer than this fight in the depth test
constexpr float kWaveClearance = 0.03f;  // what lies under or over a water surface keeps clear of its waves by this
constexpr float kOverlapMin = 0.05f;     // surfaces that only touch at an edge do not fight
constexpr float kHorizonDrawnBelow = 0.03f;  // the horizon ground is drawn this far under its object
constexpr float kWaterSample = 2.0f;     // metres between the points a water surface is sampled at
constexpr float kHiddenShare = 0.1f;     // more of the water in range than this under ground hides it
constexpr float kSlabThickness = 1.0f;   // ground is a level slab no thicker than this
constexpr float kSlabWidth = 4.0f;       // and at least this wide both ways (not a kerb or a painted line)

// A level, upward-facing surface: a rectangle in x-z at height y (centre, unit axes, half lengths).
struct Face {
    const engine::GameObject* obj = nullptr;
    const char* field = "MeshRenderer";
    float y = 0;
    Vec2 c{0.0f}, u{1, 0}, v{0, 1};
    float hu = 0, hv = 0;
    bool water = false;
    float wave = 0;
    bool ground = false;
    engine::Color look{1, 1, 1, 1};
    const engine::Material* material = nullptr;

    bool Contains(Vec2 p, float inset = 0) const {
        const Vec2 d = p - c;
        return std::abs(glm::dot(d, u)) <= hu - inset && std::abs(glm::dot(d, v)) <= hv - inset;
    }
};

// How far two rectangles overlap along the axis that separates them best (negative: apart).
float Overlap(const Face& a, const Face& b) {
    float least = std::numeric_limits<float>::max();
    for (Vec2 axis : {a.u, a.v, b.u, b.v}) {
        const float ra = a.hu * std::abs(glm::dot(a.u, axis)) + a.hv * std::abs(glm::dot(a.v, axis));
        const float rb = b.hu * std::abs(glm::dot(b.u, axis)) + b.hv * std::abs(glm::dot(b.v, axis));
        least = std::min(least, ra + rb - std::abs(glm::dot(b.c - a.c, axis)));
    }
    return least;
}

// A drawn mesh as the shot rule sees it: its box in its own space, and whether it is a slab of
// ground (a level box or plane, thin and wide).
struct Drawn {
    const engine::GameObject* obj;
    engine::Mat4 toLocal;
    Vec3 lo, hi;
    bool ground;
};

void LocalBounds(engine::MeshRenderer& r, Vec3& lo, Vec3& hi) {
    using engine::PrimitiveMesh;
    if (!r.model.empty()) {
        const auto& m = r.ModelData();
        lo = m->boundsMin;
        hi = m->boundsMax;
        return;
    }
    switch (r.mesh) {
        case PrimitiveMesh::Capsule:
        case PrimitiveMesh::Cylinder: lo = {-0.5f, -1, -0.5f}; hi = {0.5f, 1, 0.5f}; break;
        case PrimitiveMesh::Plane: lo = {-5, 0, -5}; hi = {5, 0, 5}; break;
        case PrimitiveMesh::Quad: lo = {-0.5f, -0.5f, -0.01f}; hi = {0.5f, 0.5f, 0.01f}; break;
        default: lo = Vec3(-0.5f); hi = Vec3(0.5f); break;
    }
}

// Where the ray enters the box (false: it misses it, or starts inside it, where its faces are
// not seen); `top`: through the box's upper face.
bool Enter(const Drawn& d, Vec3 eye, Vec3 dir, float& t, bool& top) {
    const Vec3 o = Vec3(d.toLocal * engine::Vec4(eye, 1)), l = Vec3(d.toLocal * engine::Vec4(dir, 0));
    float t0 = -1e30f, t1 = 1e30f;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(l[i]) < 1e-9f) {
            if (o[i] < d.lo[i] || o[i] > d.hi[i]) return false;
            continue;
        }
        float a = (d.lo[i] - o[i]) / l[i], b = (d.hi[i] - o[i]) / l[i];
        if (a > b) std::swap(a, b);
        if (a > t0) {
            t0 = a;
            axis = i;
        }
        t1 = std::min(t1, b);
    }
    if (t0 < 0 || t0 > t1) return false;
    t = t0;  // the affine inverse keeps the ray's parameter: world metres
    top = axis == 1 && l[1] < 0;
    return true;
}

std::string Metres(float v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.2f", v);
    return s;
}

std::string Point(Vec3 p) {
    char s[64];
    std::snprintf(s, sizeof s, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return s;
}

class MissionGround {
public:
    MissionGround(engine::World& world, std::string prefix, std::vector<std::string>& errors)
        : world_(world), prefix_(std::move(prefix)), errors_(errors) {
        Gather();
    }

    void ShotsStop(const LevelStartScript& start);
    void WaterInSight(const LevelStartScript& start);
    void NoFightingSurfaces();

private:
    void Gather();
    void Fail(const engine::GameObject* at, const char* field, const std::string& what) {
        errors_.push_back(prefix_ + "object '" + at->Path() + "': field '" + field + "': " + what);
    }

    engine::World& world_;
    std::string prefix_;
    std::vector<std::string>& errors_;
    std::vector<Drawn> drawn_;
    std::vector<Face> faces_;  // level tops of the drawn meshes, then the water surfaces
    const engine::HorizonGround* horizon_ = nullptr;
};

void MissionGround::Gather() {
    for (engine::MeshRenderer* r : engine::MeshRenderer::Enabled()) {
        const engine::GameObject* o = r->gameObject();
        if (&r->world() != &world_ || !o->activeInHierarchy()) continue;
        // Shots pass through layer 2 by design; blended and additive meshes are seen through.
        if (o->layer() == engine::Layers::kIgnoreRaycast || o->layer() == engine::Layers::NameToLayer("UI")) continue;
        if (r->DrawColor().a < 1.0f || (r->material && r->material->additive)) continue;
        Drawn d{o, glm::inverse(r->transform()->localToWorld()), {}, {}, false};
        LocalBounds(*r, d.lo, d.hi);
        const bool flat = r->model.empty() && (r->mesh == engine::PrimitiveMesh::Box || r->mesh == engine::PrimitiveMesh::Plane);
        const bool level = flat && glm::dot(r->transform()->up(), Vec3(0, 1, 0)) > 0.999f;
        const engine::Mat4 m = r->transform()->localToWorld();
        const float thickness = glm::length(Vec3(m * engine::Vec4(0, d.hi.y - d.lo.y, 0, 0)));
        if (!level) {
            drawn_.push_back(d);
            continue;
        }
        const Vec3 mid = (d.lo + d.hi) * 0.5f;
        const Vec3 c = Vec3(m * engine::Vec4(mid.x, d.hi.y, mid.z, 1));
        const Vec3 ex = Vec3(m * engine::Vec4(d.hi.x, d.hi.y, mid.z, 1)) - c;
        const Vec3 ez = Vec3(m * engine::Vec4(mid.x, d.hi.y, d.hi.z, 1)) - c;
        Face f;
        f.obj = o;
        f.y = c.y;
        f.c = {c.x, c.z};
        f.hu = glm::length(Vec2(ex.x, ex.z));
        f.hv = glm::length(Vec2(ez.x, ez.z));
        if (f.hu < 1e-4f || f.hv < 1e-4f) {
            drawn_.push_back(d);
            continue;
        }
        f.u = Vec2(ex.x, ex.z) / f.hu;
        f.v = Vec2(ez.x, ez.z) / f.hv;
        f.ground = thickness <= kSlabThickness && std::min(f.hu, f.hv) * 2 >= kSlabWidth;
        f.look = r->DrawColor();
        f.material = r->material.get();
        d.ground = f.ground;
        drawn_.push_back(d);
        faces_.push_back(f);
    }
    for (engine::WaterSurface* w : world_.FindObjectsOfType<engine::WaterSurface>()) {
        if (!w->isActiveAndEnabled()) continue;
        const Vec3 p = w->transform()->position();
        Face f;
        f.obj = w->gameObject();
        f.field = "WaterSurface";
        f.y = p.y;
        f.c = {p.x, p.z};
        f.hu = std::abs(w->size.x) * 0.5f;
        f.hv = std::abs(w->size.y) * 0.5f;
        f.water = true;
        f.wave = std::abs(w->waveHeight);
        faces_.push_back(f);
    }
    horizon_ = engine::HorizonGround::Active(world_);
    if (horizon_ && !horizon_->gameObject()->activeInHierarchy()) horizon_ = nullptr;
}

// Rays over the whole look window, each to the first thing drawn along it; where that is level
// ground within range, a collider must stop the ray there.
void MissionGround::ShotsStop(const LevelStartScript& start) {
    const engine::Transform* pos = start.PlayerPosition.get();
    if (!pos) return;
    const Vec3 eye = pos->position() + pos->rotation() * Vec3(0, kEyeHeight, 0);
    const Vec3 ahead = pos->forward();
    const float yaw0 = std::atan2(ahead.x, ahead.z);
    std::vector<float> pitches;  // finer near the horizon, where a step covers more ground
    for (float p = 0.25f; p <= 10.0f; p += 0.25f) pitches.push_back(p);
    for (float p = 11.0f; p <= kLowestLook; p += 1.0f) pitches.push_back(p);

    struct Passed {
        const engine::GameObject* obj;
        const char* field;
        Vec3 first;
        int spots;
    };
    std::vector<Passed> passed;
    engine::Physics::SyncTransforms();
    for (float yawDeg = -kYawWindow; yawDeg <= kYawWindow; yawDeg += 1.0f) {
        const float yaw = yaw0 + glm::radians(yawDeg);
        for (float pitchDeg : pitches) {
            const float pitch = glm::radians(pitchDeg);
            const Vec3 dir(std::cos(pitch) * std::sin(yaw), -std::sin(pitch), std::cos(pitch) * std::cos(yaw));
            float nearest = kShotRange;
            const engine::GameObject* seen = nullptr;
            const char* field = "MeshRenderer";
            float slack = kColliderDepth;
            for (const Drawn& d : drawn_) {
                float t = 0;
                bool top = false;
                if (!Enter(d, eye, dir, t, top) || t >= nearest) continue;
                nearest = t;
                seen = top && d.ground ? d.obj : nullptr;
                field = "MeshRenderer";
                slack = kColliderDepth;
            }
            for (const Face& f : faces_) {
                if (!f.water) continue;
                const float t = (f.y - eye.y) / dir.y;
                if (t < 0 || t >= nearest || !f.Contains({eye.x + dir.x * t, eye.z + dir.z * t})) continue;
                nearest = t;
                seen = f.obj;
                field = f.field;
                slack = kColliderDepth + f.wave;
            }
            if (horizon_) {
                const float t = (horizon_->transform()->position().y - kHorizonDrawnBelow - eye.y) / dir.y;
                if (t >= 0 && t < nearest) {
                    nearest = t;
                    seen = horizon_->gameObject();
                    field = "HorizonGround";
                    slack = kColliderDepth;
                }
            }
            if (!seen) continue;
            engine::RaycastHit hit;
            const float reach = nearest + slack / std::abs(dir.y);
            if (engine::Physics::Raycast(eye, dir, hit, reach, engine::Layers::kDefaultRaycast,
                                         engine::QueryTriggers::Ignore))
                continue;
            auto it = std::find_if(passed.begin(), passed.end(), [&](const Passed& p) { return p.obj == seen; });
            if (it == passed.end()) passed.push_back({seen, field, eye + dir * nearest, 1});
            else ++it->spots;
        }
    }
    for (const Passed& p : passed)
        Fail(p.obj, p.field,
             "a shot from the player's start at the ground here " + Point(p.first) +
                 " passes through it: no collider within " + Metres(kColliderDepth) + " m under it (" +
                 std::to_string(p.spots) + (p.spots == 1 ? " spot" : " spots") + " of the look window)");
}

// Water is there to be seen: ground over more than its shoreline hides it, and boats sail on
// the water, not on the ground over it.
void MissionGround::WaterInSight(const LevelStartScript& start) {
    const engine::Transform* pos = start.PlayerPosition.get();
    const Vec2 player = pos ? Vec2(pos->position().x, pos->position().z) : Vec2(0.0f);
    auto groundOver = [&](Vec2 p, float level, float inset) -> const engine::GameObject* {
        if (horizon_ && horizon_->transform()->position().y - kHorizonDrawnBelow > level) return horizon_->gameObject();
        for (const Face& g : faces_)
            if (g.ground && g.y > level && g.Contains(p, inset)) return g.obj;
        return nullptr;
    };
    std::vector<NpcBoatManager*> lanes;
    std::vector<NpcBoat*> placed;
    start.gameObject()->GetComponentsInChildren<NpcBoatManager>(lanes, true);
    start.gameObject()->GetComponentsInChildren<NpcBoat>(placed, true);
    std::vector<const engine::GameObject*> boats;
    for (auto* l : lanes) boats.push_back(l->gameObject());
    for (auto* b : placed) boats.push_back(b->gameObject());
    for (const engine::GameObject* boat : boats) {
        const Vec3 at = boat->transform()->position();
        const Vec2 p(at.x, at.z);
        const Face* water = nullptr;
        for (const Face& w : faces_)
            if (w.water && w.Contains(p)) water = &w;
        if (!water) continue;  // boats without a water surface are the campaign rules' concern
        if (const engine::GameObject* by = groundOver(p, water->y, 0))
            Fail(boat, boat->GetComponent<NpcBoatManager>() ? "NpcBoatManager" : "NpcBoat",
                 "its boats sail under '" + by->Path() + "', on the ground over the water at " + Point(at));
    }
    for (const Face& w : faces_) {
        if (!w.water) continue;
        int samples = 0;
        std::vector<std::pair<const engine::GameObject*, int>> hidden;
        auto hide = [&](const engine::GameObject* by) {
            auto it = std::find_if(hidden.begin(), hidden.end(), [&](const auto& h) { return h.first == by; });
            if (it == hidden.end()) hidden.emplace_back(by, 1);
            else ++it->second;
        };
        for (float a = -w.hu + kWaterSample * 0.5f; a < w.hu; a += kWaterSample)
            for (float b = -w.hv + kWaterSample * 0.5f; b < w.hv; b += kWaterSample) {
                const Vec2 p = w.c + w.u * a + w.v * b;
                if (glm::length(p - player) > kShotRange) continue;
                ++samples;
                if (const engine::GameObject* by = groundOver(p, w.y, kShoreOverlap)) hide(by);
            }
        int under = 0;
        const engine::GameObject* most = nullptr;
        int mostSamples = 0;
        for (const auto& [by, n] : hidden) {
            under += n;
            if (n > mostSamples) {
                most = by;
                mostSamples = n;
            }
        }
        if (most && under > kHiddenShare * static_cast<float>(samples))
            Fail(w.obj, w.field,
                 "the ground hides " + std::to_string(under * 100 / samples) + "% of the water in range (most of it under '" +
                     most->Path() + "'): what sails there sails on the ground");
    }
}

// Overlapping level surfaces at nearly one height draw in stripes that change from frame to frame.
void MissionGround::NoFightingSurfaces() {
    for (size_t i = 0; i < faces_.size(); ++i)
        for (size_t j = i + 1; j < faces_.size(); ++j) {
            const Face& a = faces_[i];
            const Face& b = faces_[j];
            if (a.water && b.water) continue;
            const float gap = std::abs(a.y - b.y);
            const Face& water = a.water ? a : b;
            const Face& other = a.water ? b : a;
            const float apart = water.water ? water.wave + kWaveClearance : kDepthApart;
            if (gap >= apart || Overlap(a, b) < kOverlapMin) continue;
            // Alike surfaces draw alike whichever wins the depth test.
            if (!water.water && a.material == b.material && a.look.r == b.look.r && a.look.g == b.look.g &&
                a.look.b == b.look.b)
                continue;
            std::string what = water.water ? "its waves reach the top of '" + other.obj->Path() + "' " + Metres(gap) +
                                                 " m away (they rise and fall " + Metres(water.wave) + " m)"
                                           : "its top lies " + Metres(gap) + " m from the top of '" + b.obj->Path() + "'";
            Fail(water.water ? water.obj : a.obj, water.water ? water.field : a.field,
                 what + " where the two overlap: the surfaces fight in the depth test and flicker in stripes");
        }
}

}  // namespace

std::vector<std::string> GroundErrors(engine::World& world, const std::string& file, const std::string& scene) {
    std::vector<std::string> errors;
    if (!world.LoadSceneNow(scene)) return errors;
    ForEachMissionShown(world, [&](LevelStartScript& start, const std::string& label) {
        MissionGround ground(world, file + ": " + label + ": ", errors);
        ground.ShotsStop(start);
        ground.WaterInSight(start);
        ground.NoFightingSurfaces();
    });
    return errors;
}
