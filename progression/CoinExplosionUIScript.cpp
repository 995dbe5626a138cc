/*
 * Runs a coin shower as one coroutine: it copies the template coin, scatters the copies, waits,
 * then sends them off one after another. The coins move themselves in CoinMovementScript::Update;
 * this code only sets their target, space, speed and whether they may vanish. Cash holds a single
 * burst and is cleared at the start and the end.
 */
#include "progression/CoinExplosionUIScript.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "progression/CoinMovementScript.h"

engine::Routine CoinExplosionUIScript::StartCoins() {
    Cash.clear();
    CoinMovementScript* original = coin.get();
    if (!original) {
        engine::Log::Error("<color=red>CoinExplosionUIScript has no coin template</color>");
        co_return;
    }
    for (int i = 0; i < CoinAmount; ++i) {
        engine::GameObject* copy = world().Instantiate(original->gameObject(), transform()->position(),
                                                       engine::Quat{1, 0, 0, 0}, transform());
        if (!copy) continue;
        copy->transform()->setLocalPosition({0, 0, 0});
        copy->transform()->setLocalRotation(engine::Quat{1, 0, 0, 0});
        if (auto* moving = copy->GetComponent<CoinMovementScript>()) Cash.emplace_back(moving);
    }

    for (auto& ref : Cash) {
        CoinMovementScript* c = ref.get();
        if (!c) continue;
        const float z = c->transform()->localPosition().z;
        // A local offset from the shower: with RandomRangeValue 15, x and y each fall between -15
        // and 15.
        c->Target = {engine::Random::Range(-RandomRangeValue, RandomRangeValue),
                     engine::Random::Range(-RandomRangeValue, RandomRangeValue), z};
        c->isLocal = true;
        c->speed = ExplosionForce * 100.0f;
        // Keeps the coins at their scatter points until the second phase.
        c->CanBeDestroyed = false;
        c->gameObject()->SetActive(true);
    }

    co_await engine::WaitForSeconds{MoveDelay};

    // The list is read anew at every step: coins may have gone meanwhile.
    for (size_t i = 0; i < Cash.size(); ++i) {
        CoinMovementScript* c = Cash[i].get();
        if (!c) continue;
        // Read again for each coin, so later coins follow a target that has moved. Without
        // FinalTarget they gather at the shower itself.
        const engine::Vec3 target = FinalTarget ? FinalTarget->position() : transform()->position();
        c->Target = {target.x, target.y, c->transform()->position().z};
        if (engine::Transform* parent = transform()->parent())
            if (auto* canvas = parent->gameObject()->GetComponentInParent<engine::Canvas>())
                c->transform()->SetParent(canvas->transform());
        // Target is now a world position, so the coin must stop reading it as local.
        c->isLocal = false;
        c->speed = MoveSpeed * 100.0f;
        c->CanBeDestroyed = true;
        c->gameObject()->SetActive(true);
        // Spaces the departures: 20 coins need about one second to set off.
        co_await engine::WaitForSeconds{0.05f};
    }
    Cash.clear();
}

void CoinExplosionUIScript::StartCoin() { StartCoroutine(StartCoins()); }
