/*
 * Registers the two navigation components under string names, together with their public tunable
 * fields and, for the agent, a few methods. The strings repeat the member names.
 */
#include "engine/nav/NavModule.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/scene/Register.h"

namespace engine {

void RegisterNavTypes() {
    // Runtime state such as the current path is not registered. The methods listed take no
    // arguments; SetDestination and Warp, which need a point, are not among them.
    RegisterComponent<NavMeshAgent>("NavMeshAgent")
        .Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("updateRotation", &NavMeshAgent::updateRotation)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Method("Stop", &NavMeshAgent::Stop)
        .Method("Resume", &NavMeshAgent::Resume)
        .Method("ResetPath", &NavMeshAgent::ResetPath);
    // These are the same fields that NavMeshSettings::settings() copies, so a new setting needs an
    // entry in both places.
    RegisterComponent<NavMeshSettings>("NavMeshSettings")
        .Field("agentRadius", &NavMeshSettings::agentRadius)
        .Field("agentHeight", &NavMeshSettings::agentHeight)
        .Field("maxSlope", &NavMeshSettings::maxSlope)
        .Field("stepHeight", &NavMeshSettings::stepHeight)
        .Field("walkableMask", &NavMeshSettings::walkableMask)
        .Field("cellSize", &NavMeshSettings::cellSize)
        .Field("cellHeight", &NavMeshSettings::cellHeight);
}

}  // namespace engine
