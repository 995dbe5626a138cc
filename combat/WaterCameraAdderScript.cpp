#include "combat/WaterCameraAdderScript.h"

#include "combat/CombatPeers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/WaterSurface.h"

void WaterCameraAdderScript::Start() {
    if (!IsTestMode && !combat::peers::WaterMission()) return;
    engine::Log::Info("Adding Water Cameras");
    for (const auto& cam : Cameras) {
        engine::GameObject* o = cam ? cam->gameObject() : nullptr;
        // A camera listed twice, or one that has it already, gets one component.
        if (o && !o->GetComponent<engine::WaterCamera>()) o->AddComponent<engine::WaterCamera>();
    }
}
