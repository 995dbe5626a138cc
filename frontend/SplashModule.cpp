/*
 * Names the fields and button handlers of Splash for scene data and tells the scene manager what
 * the Splash scene cannot do without. The private fill_ and levelRequested_ have no entry and
 * start from their defaults.
 */
#include "frontend/SplashModule.h"

#include "engine/scene/Register.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "frontend/Splash.h"

void RegisterSplashTypes() {
    engine::RegisterComponent<Splash>("Splash")
        .Field("PrivacyPolicyPopUp", &Splash::PrivacyPolicyPopUp)
        .Field("LoadingImage", &Splash::LoadingImage)
        .Field("IsFinishedLoading", &Splash::IsFinishedLoading)
        .Field("LoadingSpeed", &Splash::LoadingSpeed, engine::AtLeast(0.001))  // 0 would never fill
        .Method("Accept", &Splash::Accept)
        .Method("PrivacyPolicyLinkClick", &Splash::PrivacyPolicyLinkClick);
    engine::SceneManager::Require("Splash", "Splash", "nothing would lead on to the level");
}
