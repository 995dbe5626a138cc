/*
 * Calls the registration function of each module in a fixed order, the engine's before the game's.
 * No state is kept here, so a repeated call runs them all again and relies on each of them to
 * accept that.
 */
#include "app/Registration.h"

#include "analytics/AnalyticsModule.h"
#include "combat/CombatModule.h"
#include "enemies/EnemiesModule.h"
#include "engine/anim/AnimModule.h"
#include "engine/audio/AudioModule.h"
#include "engine/device/DeviceModule.h"
#include "engine/input/InputModule.h"
#include "engine/nav/NavModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UiModule.h"
#include "frontend/FrontendModule.h"
#include "frontend/SplashModule.h"
#include "mediation/ConnectivityModule.h"
#include "mediation/MediationModule.h"
#include "mission/MissionModule.h"
#include "progression/ProgressionModule.h"
#include "shop/ShopModule.h"

namespace app {

// A new module needs its include above and its call here; an engine module goes before
// RegisterMissionTypes, so that the game types can name its types.
void RegisterAllTypes() {
    // Engine first: game types name engine types as their bases and field types.
    engine::RegisterPhysicsTypes();
    engine::RegisterNavTypes();
    engine::RegisterAnimTypes();
    engine::RegisterAudioTypes();
    engine::RegisterUiTypes();
    engine::RegisterInputTypes();
    engine::RegisterDeviceTypes();
    engine::RegisterRenderTypes();
    RegisterMissionTypes();
    RegisterCombatTypes();
    RegisterEnemiesTypes();
    RegisterProgressionTypes();
    RegisterShopTypes();
    RegisterMediationTypes();
    RegisterAnalyticsTypes();
    RegisterFrontendTypes();
    RegisterSplashTypes();
    RegisterConnectivityTypes();
}

}  // namespace app
