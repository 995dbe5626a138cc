// Shots at the ground, played through the touch controls from a fresh data folder holding the
// save of the mission before: in mission 7 a rocket at the sand beside a car launches, bursts
// there and takes the car with it (the sand is no walkway for the soldiers); in mission 3 a
// sniper shot at the ground ends on it, and its tracer goes no further.
#include <gtest/gtest.h>

#include <cmath>

#include "CampaignGame.h"
#include "TestWorld.h"
#include "combat/Explosive_script.h"
#include "combat/FiringSystem.h"
#include "combat/FollowCam_Script.h"
#include "combat/PlayerCameraRotation.h"
#include "combat/RifleBulletScript.h"
#include "enemies/AiCar.h"
#include "enemies/AiScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UI.h"
#include "mission/GameSceneData_Script.h"

namespace {

using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

class GroundShots : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetPrintLevel(engine::LogLevel::Error);
        dir_ = testing_support::MakeTempDir("e2e-ground-shots");
    }
    void TearDown() override {
        engine::Input::SetButton("Fire", false);
        engine::Input::SetButton("Aim", false);
        world_.reset();
        std::filesystem::remove_all(dir_);
    }

    // The mission from the save of the one before, started from its menu.
    void Start(int mission) {
        world_ = e2e::StartCampaignGame(dir_, mission);
        bool started = false;
        for (int i = 0; i < 60 * 30 && !started; ++i) {
            Run(1);
            started = engine::UI::Click(*world_, "MenuCanvas/MainMenu/Panel/StartButton");
        }
        ASSERT_TRUE(started) << "no START in mission " << mission;
        Run(120);  // the gameplay interface fades in
        auto looks = world_->FindObjectsOfType<PlayerCameraRotation>();
        ASSERT_EQ(looks.size(), 1u);
        look_ = looks[0];
    }

    void Run(int frames, const std::function<void()>& each = {}) {
        for (int i = 0; i < frames; ++i) {
            if (look_ && aiming_) {
                look_->yaw = yaw_;
                look_->pitch = pitch_;
            }
            world_->Frame(kFrame);
            if (each) each();
        }
    }

    Vec3 Eye() const { return look_->transform()->position(); }

    // Turns the view onto a point (the look control's own angles: pitch down is positive).
    void AimAt(const Vec3& point) {
        const Vec3 d = point - Eye();
        // In the look's own winding (its limits may lie around 355 as well as around -5).
        const float turn = std::remainder(glm::degrees(std::atan2(d.x, d.z)) - look_->yaw, 360.0f);
        yaw_ = look_->yaw + turn;
        pitch_ = glm::degrees(std::atan2(-d.y, std::hypot(d.x, d.z)));
        aiming_ = true;
        Run(90);
    }

    // Tap aim, hold fire until the scope is up, hold steady, release: the shot.
    void Shoot(const std::function<void()>& each = {}) {
        engine::Input::SetButton("Aim", true);
        Run(1);
        engine::Input::SetButton("Fire", true);
        FiringSystem* fs = nullptr;
        for (int i = 0; i < 60 * 5 && !(fs && fs->gameObject()->activeInHierarchy()); ++i) {
            Run(1);
            auto found = world_->FindObjectsOfType<FiringSystem>();
            fs = found.empty() ? nullptr : found[0];
        }
        ASSERT_TRUE(fs && fs->gameObject()->activeInHierarchy()) << "the scope never came up";
        firing_ = fs;
        Run(30);
        engine::Input::SetButton("Fire", false);
        engine::Input::SetButton("Aim", false);
        Run(1, each);
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::World> world_;
    PlayerCameraRotation* look_ = nullptr;
    FiringSystem* firing_ = nullptr;
    bool aiming_ = false;
    float yaw_ = 0, pitch_ = 0;
};

TEST_F(GroundShots, ARocketAtTheSandBesideACarBurstsThereAndTakesTheCar) {
    ASSERT_NO_FATAL_FAILURE(Start(7));
    AiCar* car = nullptr;
    for (AiCar* c : world_->FindObjectsOfType<AiCar>())
        if (c->gameObject()->name() == "Car 5") car = c;
    ASSERT_NE(car, nullptr);
    // Sand 2.5 m short of the car and to its side, well off the road.
    const Vec3 carAt = car->transform()->position();
    const Vec3 sand = carAt + Vec3(2.5f, 0, -2.5f);
    ASSERT_GT(std::abs(sand.x), 6.0f) << "the road runs along x = 0";
    // The sand stops shots but is not walked on: the soldiers keep to their patrol zones.
    engine::NavMeshHit walk;
    EXPECT_FALSE(engine::NavMesh::SamplePosition(sand, walk, 1.0f)) << "the sand is on the navigation mesh";
    for (AiScript* soldier : world_->FindObjectsOfType<AiScript>())
        EXPECT_TRUE(engine::NavMesh::SamplePosition(soldier->transform()->position(), walk, 1.0f))
            << soldier->gameObject()->Path() << " stands off the navigation mesh";
    const int enemies = GameSceneData_Script::instance->TotalEnemies;
    AimAt(sand);

    FollowCam_Script* rocket = nullptr;
    auto findRocket = [&] {
        if (rocket) return;
        for (FollowCam_Script* f : world_->FindObjectsOfType<FollowCam_Script>())
            if (f->GetComponent<Explosive_script>()) rocket = f;
    };
    ASSERT_NO_FATAL_FAILURE(Shoot(findRocket));
    Run(5, findRocket);
    ASSERT_NE(rocket, nullptr) << "the rocket was not launched";
    EXPECT_LT(glm::length(rocket->target - sand), 1.0f) << "aimed at the sand, not at (" << rocket->target.x << ", "
                                                       << rocket->target.y << ", " << rocket->target.z << ")";
    EXPECT_NEAR(rocket->target.y, 0.0f, 0.15f);
    Run(60 * 3);
    EXPECT_TRUE(car->IsDead) << "the blast beside the car left it standing";
    EXPECT_EQ(GameSceneData_Script::instance->TotalEnemies, enemies - 1);
}

TEST_F(GroundShots, ASniperShotAtTheGroundEndsThereWithItsTracer) {
    ASSERT_NO_FATAL_FAILURE(Start(3));
    // Open field to the left of the bell tower, 30 degrees down.
    const float yaw = glm::radians(look_->transform()->eulerAngles().y - 25.0f), down = glm::radians(30.0f);
    const Vec3 dir(std::cos(down) * std::sin(yaw), -std::sin(down), std::cos(down) * std::cos(yaw));
    engine::RaycastHit ground;
    ASSERT_TRUE(engine::Physics::Raycast(Eye(), dir, ground, 150.0f)) << "no ground under the shot";
    ASSERT_EQ(ground.gameObject->layer(), engine::Layers::NameToLayer("Ground")) << ground.gameObject->Path();
    const Vec3 spot = ground.point;
    AimAt(spot);

    float farthest = 0;  // of any tracer from the eye
    bool tracer = false;
    const Vec3 eye = Eye();
    auto watch = [&] {
        for (RifleBulletScript* t : world_->FindObjectsOfType<RifleBulletScript>()) {
            tracer = true;
            farthest = std::max(farthest, glm::length(t->transform()->position() - eye));
        }
    };
    ASSERT_NO_FATAL_FAILURE(Shoot(watch));
    Run(60 * 2, watch);
    EXPECT_LT(glm::length(firing_->sniperbulletTarget - spot), 1.0f)
        << "the shot went on to (" << firing_->sniperbulletTarget.x << ", " << firing_->sniperbulletTarget.y << ", "
        << firing_->sniperbulletTarget.z << ")";
    EXPECT_TRUE(tracer);
    EXPECT_LT(farthest, glm::length(spot - eye) + 1.0f) << "the tracer flew on through the ground";
}

}  // namespace
