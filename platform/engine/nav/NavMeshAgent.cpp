/*
 * Walks an object along corners planned on the navigation mesh. Update first calls Place, which
 * ties the object to a mesh polygon and re-plans a walk when the object or the mesh has changed;
 * then MoveAlongPath advances position_ and Turn rotates towards the resulting velocity_. Plan and
 * MoveAlongPath use the mesh data and poly_ unchecked, so they need a successful Place beforehand.
 * While hasPath_ is true, the corners from nextCorner_ on are still to be walked.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshService.h"
#include "engine/nav/detail/NavMeshData.h"

namespace engine {
namespace {
using detail::F;
constexpr float kArrived = 1e-4f;
constexpr float kPlaceReach = 2.0f;  // how far off the mesh an agent may stand and still be put on it
}  // namespace

NavMeshService* NavMeshAgent::Service() { return NavMeshService::Of(world()); }

void NavMeshAgent::LogOnce(const char* what) {
    // warned_ is not reset, so an agent logs one warning in its lifetime, for whichever cause came
    // first.
    if (warned_) return;
    warned_ = true;
    Log::Warning("NavMeshAgent on '" + gameObject()->Path() + "' " + what + "; it stays where it is");
}

bool NavMeshAgent::Place() {
    NavMeshService* nav = Service();
    if (!nav || !nav->EnsureBuilt(world())) {
        placed_ = false;
        LogOnce("has no navigation mesh to walk on");
        return false;
    }
    Vec3 here = transform()->position();
    bool sameMesh = meshVersion_ == nav->version();
    // Small differences are tolerated as rounding; a larger gap means that other code moved the
    // object.
    if (placed_ && sameMesh && glm::distance(here, position_) < 1e-3f) return true;
    // Moved by someone else, or a new mesh: find the polygon again and re-plan a walk in progress.
    bool replan = hasPath_;
    dtPolyRef ref;
    Vec3 point;
    if (!nav->data()->Nearest(here, Vec3(1, std::max(height, 1.0f), 1), kPlaceReach, ref, point)) {
        placed_ = false;
        hasPath_ = false;
        LogOnce("is not close enough to the navigation mesh");
        return false;
    }
    poly_ = ref;
    placed_ = true;
    meshVersion_ = nav->version();
    position_ = point;
    transform()->setPosition(point);
    // Plans for the point first asked for, not destination_, which may have been cut back to what
    // was reachable before.
    if (replan) Plan(requested_);
    return true;
}

bool NavMeshAgent::Plan(const Vec3& target) {
    requested_ = target;
    hasDestination_ = true;
    Vec3 end;
    std::vector<Vec3> corners;
    if (!Service()->data()->Path(static_cast<dtPolyRef>(poly_), position_, target, end, corners)) {
        hasPath_ = false;
        corners_.clear();
        return false;
    }
    corners_ = std::move(corners);
    nextCorner_ = std::min<size_t>(1, corners_.size());  // the first corner is where we stand
    destination_ = end;
    // A path of one corner or none leaves nothing to walk, so hasPath_ is false although Plan
    // still returns true.
    hasPath_ = nextCorner_ < corners_.size();
    return true;
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    // Set before Place, which may re-plan a running walk from requested_ and must then find the
    // new target there.
    requested_ = target;
    hasDestination_ = true;
    if (!Place()) return false;
    return Plan(target);
}

Vec3 NavMeshAgent::destination() const { return hasDestination_ ? destination_ : transform()->position(); }

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    hasDestination_ = false;
    corners_.clear();
    nextCorner_ = 0;
    currentSpeed_ = 0;
    velocity_ = Vec3(0.0f);
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_) return 0;
    float d = 0;
    Vec3 from = position_;
    for (size_t i = nextCorner_; i < corners_.size(); ++i) {
        d += glm::distance(from, corners_[i]);
        from = corners_[i];
    }
    return d;
}

std::vector<Vec3> NavMeshAgent::pathCorners() const {
    if (!hasPath_) return {};
    return {corners_.begin() + static_cast<std::ptrdiff_t>(nextCorner_), corners_.end()};
}

bool NavMeshAgent::Warp(const Vec3& p) {
    NavMeshService* nav = Service();
    dtPolyRef ref;
    Vec3 point;
    if (!nav || !nav->EnsureBuilt(world()) ||
        !nav->data()->Nearest(p, Vec3(1, std::max(height, 1.0f), 1), kPlaceReach, ref, point))
        return false;
    // Reached only once a mesh point is found, so a failed warp leaves the agent's position and
    // path as they were.
    ResetPath();
    poly_ = ref;
    placed_ = true;
    meshVersion_ = nav->version();
    position_ = point;
    transform()->setPosition(point);
    return true;
}

void NavMeshAgent::OnEnable() { placed_ = false; }

void NavMeshAgent::OnDisable() { ResetPath(); }

void NavMeshAgent::Update() {
    if (!Place()) {
        velocity_ = Vec3(0.0f);
        return;
    }
    float dt = Time::deltaTime();
    // MoveAlongPath divides by dt, so a frame without game time must stop here.
    if (dt <= 0) return;
    if (!hasPath_ || isStopped_) {
        currentSpeed_ = 0;
        velocity_ = Vec3(0.0f);
        return;
    }
    MoveAlongPath(dt);
    Turn(dt);
}

void NavMeshAgent::MoveAlongPath(float dt) {
    float left = remainingDistance() - stoppingDistance;
    if (left <= kArrived) {
        hasPath_ = false;
        currentSpeed_ = 0;
        velocity_ = Vec3(0.0f);
        return;
    }
    float top = std::max(speed, 0.0f);
    // The cap is the speed from which constant braking stops within the distance left: with
    // acceleration 8 and 0.25 to go, sqrt(2 * 8 * 0.25) = 2.
    if (autoBraking) top = std::min(top, std::sqrt(2 * std::max(acceleration, 0.0f) * left));
    // Clamped before MoveTowards so that a lowered speed takes effect at once instead of being
    // eased in by acceleration.
    currentSpeed_ = std::min(currentSpeed_, std::max(speed, 0.0f));
    currentSpeed_ = math::MoveTowards(currentSpeed_, top, std::max(acceleration, 0.0f) * dt);
    float step = std::min(currentSpeed_ * dt, left);

    Vec3 p = position_;
    // A step of 0.5 with the next corner 0.3 away spends 0.3 reaching it and the other 0.2 towards
    // the corner after it, so passing a corner costs no distance.
    while (step > 1e-6f && nextCorner_ < corners_.size()) {
        Vec3 to = corners_[nextCorner_];
        float d = glm::distance(p, to);
        if (d <= step) {
            p = to;
            step -= d;
            ++nextCorner_;
        } else {
            p += (to - p) * (step / d);
            step = 0;
        }
    }
    // Stay on the surface and keep track of the polygon underfoot.
    detail::NavMeshData* m = Service()->data();
    Vec3 result = p;
    dtPolyRef visited[32];
    int count = 0;
    if (dtStatusSucceed(m->query->moveAlongSurface(static_cast<dtPolyRef>(poly_), F(position_), F(p), &m->filter,
                                                   &result.x, visited, &count, 32)) &&
        count > 0) {
        // The last polygon visited is the one now underfoot, and the next move must start from it.
        poly_ = visited[count - 1];
        float h;
        // moveAlongSurface does not project its result onto the surface height, so y is taken from
        // the polygon.
        if (dtStatusSucceed(m->query->getPolyHeight(visited[count - 1], F(result), &h))) result.y = h;
    }
    // Derived from the distance really covered, so an agent held back by the mesh edge reports its
    // true motion.
    velocity_ = (result - position_) / dt;
    position_ = result;
    transform()->setPosition(result);
    if (nextCorner_ >= corners_.size() || remainingDistance() - stoppingDistance <= kArrived) {
        hasPath_ = false;
        currentSpeed_ = 0;
    }
}

void NavMeshAgent::Turn(float dt) {
    if (!updateRotation) return;
    Vec3 flat(velocity_.x, 0, velocity_.z);
    // Without horizontal motion there is no heading to turn to, so the rotation is kept.
    if (glm::dot(flat, flat) < 1e-8f) return;
    Quat want = math::LookRotation(flat);
    transform()->setRotation(math::RotateTowards(transform()->rotation(), want, angularSpeed * dt));
}

}  // namespace engine
