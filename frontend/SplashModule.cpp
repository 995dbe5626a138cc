/*
 * Binds fields and methods of Splash to string names under the component name "Splash", so scene
 * data can fill the fields and call the methods by name.
 */
#include "frontend/SplashModule.h"

#include "engine/scene/Register.h"
#include "engine/ui/Image.h"
#include "frontend/Splash.h"

void RegisterSplashTypes() {
    engine::RegisterComponent<Splash>("Splash")
        .Field("PrivacyPolicyPopUp", &Splash::PrivacyPolicyPopUp)
        .Field("LoadingImage", &Splash::LoadingImage)
        .Field("IsFinishedLoading", &Splash::IsFinishedLoading)
        .Field("LoadingSpeed", &Splash::LoadingSpeed)
        .Method("Accept", &Splash::Accept)
        .Method("PrivacyPolicyLinkClick", &Splash::PrivacyPolicyLinkClick);
}
