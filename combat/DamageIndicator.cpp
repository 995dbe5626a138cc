/*
 * Runs an arrow's life as one coroutine, Countdown: fade in, wait, fade out, unregister, destroy.
 * Register and Restart both go through StartTimer, which replaces a running countdown. Update
 * meanwhile turns the arrow towards the attacker's last position, relative to the way the player
 * faces, and picks the pointer for the zoomed or unzoomed view.
 */
#include "combat/DamageIndicator.h"

#include <utility>

#include "combat/CombatPeers.h"
#include "combat/PlayerMovemet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {
constexpr float kFullTime = 5.0f;
constexpr float kFadeIn = 4.0f;   // alpha per second
constexpr float kFadeOut = 2.0f;
}  // namespace

CanvasGroup* DamageIndicator::Group() {
    if (!group_) group_ = GetComponent<CanvasGroup>();
    return group_.get();
}

void DamageIndicator::Register(Transform* target, Transform* player, std::function<void()> unRegisterAction) {
    Target = target;
    Player = player;
    unRegister = std::move(unRegisterAction);
    if (target) tPos = target->position();
    registered_ = true;
    StartTimer();
}

void DamageIndicator::StartTimer() {
    // Two countdowns at once would each take seconds off MaxTimer, so the old one stops first.
    if (countdown_) StopCoroutine(std::exchange(countdown_, {}));
    countdown_ = StartCoroutine(Countdown());
}

void DamageIndicator::Restart() {
    MaxTimer = kFullTime;
    StartTimer();
}

Routine DamageIndicator::Countdown() {
    while (CanvasGroup* g = Group()) {
        if (g->alpha >= 1.0f) break;
        g->alpha = std::min(1.0f, g->alpha + kFadeIn * Time::deltaTime());
        co_await NextFrame{};
    }
    // Counts in whole steps: 5 waits five seconds, and so does 4.5. With the fades from and to
    // zero, 5 gives 0.25 + 5 + 0.5 seconds.
    while (MaxTimer > 0) {
        MaxTimer -= 1;
        co_await WaitForSeconds{1.0f};
    }
    while (CanvasGroup* g = Group()) {
        if (g->alpha <= 0.0f) break;
        g->alpha = std::max(0.0f, g->alpha - kFadeOut * Time::deltaTime());
        co_await NextFrame{};
    }
    countdown_ = {};
    // Leaves the map before the object is destroyed, so the next shot spawns a new arrow.
    if (unRegister) std::exchange(unRegister, {})();
    world().Destroy(gameObject());
}

void DamageIndicator::Update() {
    if (registered_) {
        // A destroyed attacker leaves its arrow pointing where it was last seen.
        if (Transform* t = Target.get()) tPos = t->position();
        if (Transform* p = Player.get()) {
            const Vec3 direction = p->position() - tPos;
            if (glm::dot(direction, direction) > 1e-12f) {
                const Quat look = math::LookRotation(direction);
                // Moves the turn about y onto the screen's z axis, reversed; a half turn (w 0, y
                // 1) becomes z -1. Dropping x and z shortens the quaternion, hence normalize.
                tRot = glm::normalize(Quat(look.w, 0.0f, 0.0f, -look.y));
                const Quat north = math::Euler({0.0f, 0.0f, p->eulerAngles().y});
                transform()->setLocalRotation(tRot * north);
            }
        }
    }
    if (combat::peers::TotalEnemies()) {  // a mission controller is loaded
        PlayerMovemet* pm = combat::peers::ControllerPlayer();
        const bool zoomedIn = pm && !pm->CamCheck;
        if (ZoomOut_pointer) ZoomOut_pointer->SetActive(!zoomedIn);
        if (ZoomIn_pointer) ZoomIn_pointer->SetActive(zoomedIn);
    }
}
