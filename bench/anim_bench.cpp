// One animation phase of 200 soldiers: a controller with a few states, clips with tracks and
// events. Half of them fire (muzzle shown and hidden, gun moved, a Fire event per lap at twice
// the speed), the rest idle (gun turned); every 20th takes a shot now and then (trigger,
// exit-time transition back).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimModule.h"
#include "engine/anim/AnimationService.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Register.h"

namespace {

class FireCounter : public engine::Component {
public:
    int fired = 0;
    void Fire() { ++fired; }
    void ShotDone() { ++fired; }
};

struct Scene {
    std::unique_ptr<engine::World> world;
    engine::AnimationService* service = nullptr;
    std::vector<engine::Animator*> animators;

    explicit Scene(int count) {
        engine::RegisterAnimTypes();
        engine::RegisterComponent<FireCounter>("BenchFireCounter")
            .Method("Fire", &FireCounter::Fire)
            .Method("ShotDone", &FireCounter::ShotDone);
        engine::World::Config config;
        config.contentDir = SNIPER_CONTENT_DIR;
        config.extraContentDirs = {SNIPER_FIXTURES_DIR};
        world = std::make_unique<engine::World>(config);
        service = world->AddService(std::make_unique<engine::AnimationService>());
        auto controller = engine::Assets::Load<engine::AnimatorController>("anim_soldier");
        for (int i = 0; i < count; ++i) {
            engine::GameObject* model = world->CreateObject("Soldier " + std::to_string(i));
            world->CreateObject("Muzzle", model->transform())->SetActive(false);
            world->CreateObject("Gun", model->transform());
            model->AddComponent<FireCounter>();
            auto* a = model->AddComponent<engine::Animator>();
            a->controller = controller;
            a->SetBool("IsFire", i % 2 == 0);
            a->SetFloat("RifleFireRate", 2.0f);
            animators.push_back(a);
        }
        world->Frame(1.0f / 60.0f);  // bind every clip once
    }
};

void BM_AnimatePhase200(benchmark::State& state) {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    Scene scene(200);
    const float dt = 1.0f / 60.0f;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0)
            for (size_t i = 0; i < scene.animators.size(); i += 20) scene.animators[i]->SetTrigger("Snipper");
        scene.service->OnAnimate(*scene.world, dt);
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_AnimatePhase200);

// The whole headless frame around it, for scale.
void BM_WorldFrame200Animated(benchmark::State& state) {
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    Scene scene(200);
    for (auto _ : state) scene.world->Frame(1.0f / 60.0f);
}
BENCHMARK(BM_WorldFrame200Animated);

}  // namespace

BENCHMARK_MAIN();
