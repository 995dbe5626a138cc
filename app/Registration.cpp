#include "app/Registration.h"

// Modules register themselves through one function each; a module that is not part of this
// build is simply absent.
#if __has_include("engine/physics/PhysicsModule.h")
#include "engine/physics/PhysicsModule.h"
#define HAS_PHYSICS 1
#endif
#if __has_include("engine/nav/NavModule.h")
#include "engine/nav/NavModule.h"
#define HAS_NAV 1
#endif
#if __has_include("engine/anim/AnimModule.h")
#include "engine/anim/AnimModule.h"
#define HAS_ANIM 1
#endif
#if __has_include("engine/audio/AudioModule.h")
#include "engine/audio/AudioModule.h"
#define HAS_AUDIO 1
#endif
#if __has_include("engine/ui/UiModule.h")
#include "engine/ui/UiModule.h"
#define HAS_UI 1
#endif
#if __has_include("engine/input/InputModule.h")
#include "engine/input/InputModule.h"
#define HAS_INPUT 1
#endif
#if __has_include("engine/device/DeviceModule.h")
#include "engine/device/DeviceModule.h"
#define HAS_DEVICE 1
#endif
#if __has_include("engine/render/RenderModule.h")
#include "engine/render/RenderModule.h"
#define HAS_RENDER 1
#endif
#if __has_include("mission/MissionModule.h")
#include "mission/MissionModule.h"
#define HAS_MISSION 1
#endif
#if __has_include("combat/CombatModule.h")
#include "combat/CombatModule.h"
#define HAS_COMBAT 1
#endif
#if __has_include("enemies/EnemiesModule.h")
#include "enemies/EnemiesModule.h"
#define HAS_ENEMIES 1
#endif
#if __has_include("progression/ProgressionModule.h")
#include "progression/ProgressionModule.h"
#define HAS_PROGRESSION 1
#endif
#if __has_include("shop/ShopModule.h")
#include "shop/ShopModule.h"
#define HAS_SHOP 1
#endif
#if __has_include("mediation/MediationModule.h")
#include "mediation/MediationModule.h"
#define HAS_MEDIATION 1
#endif
#if __has_include("analytics/AnalyticsModule.h")
#include "analytics/AnalyticsModule.h"
#define HAS_ANALYTICS 1
#endif
#if __has_include("frontend/SplashModule.h")
#include "frontend/SplashModule.h"
#define HAS_SPLASH 1
#endif
#if __has_include("mediation/ConnectivityModule.h")
#include "mediation/ConnectivityModule.h"
#define HAS_CONNECTIVITY 1
#endif
#if __has_include("frontend/FrontendModule.h")
#include "frontend/FrontendModule.h"
#define HAS_FRONTEND 1
#endif

namespace app {

void RegisterAllTypes() {
    // Engine first: game types name engine types as their bases and field types.
#ifdef HAS_PHYSICS
    engine::RegisterPhysicsTypes();
#endif
#ifdef HAS_NAV
    engine::RegisterNavTypes();
#endif
#ifdef HAS_ANIM
    engine::RegisterAnimTypes();
#endif
#ifdef HAS_AUDIO
    engine::RegisterAudioTypes();
#endif
#ifdef HAS_UI
    engine::RegisterUiTypes();
#endif
#ifdef HAS_INPUT
    engine::RegisterInputTypes();
#endif
#ifdef HAS_DEVICE
    engine::RegisterDeviceTypes();
#endif
#ifdef HAS_RENDER
    engine::RegisterRenderTypes();
#endif
#ifdef HAS_MISSION
    RegisterMissionTypes();
#endif
#ifdef HAS_COMBAT
    RegisterCombatTypes();
#endif
#ifdef HAS_ENEMIES
    RegisterEnemiesTypes();
#endif
#ifdef HAS_PROGRESSION
    RegisterProgressionTypes();
#endif
#ifdef HAS_SHOP
    RegisterShopTypes();
#endif
#ifdef HAS_MEDIATION
    RegisterMediationTypes();
#endif
#ifdef HAS_ANALYTICS
    RegisterAnalyticsTypes();
#endif
#ifdef HAS_FRONTEND
    RegisterFrontendTypes();
#endif
#ifdef HAS_SPLASH
    RegisterSplashTypes();
#endif
#ifdef HAS_CONNECTIVITY
    RegisterConnectivityTypes();
#endif
}

}  // namespace app
