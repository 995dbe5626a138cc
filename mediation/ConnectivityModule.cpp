/*
 * Makes the two components known to scene data under their class names. The watcher's fields and
 * button method are bound by string, so scene data that uses them depends on the exact spelling
 * here.
 */
#include "mediation/ConnectivityModule.h"

#include "engine/scene/Register.h"
#include "mediation/InternetChecker.h"
#include "mediation/NoActivityAdScript.h"

void RegisterConnectivityTypes() {
    using engine::RegisterComponent;
    RegisterComponent<InternetChecker>("InternetChecker")
        .Field("TimeCheckAterTime", &InternetChecker::TimeCheckAterTime)
        .Field("LastCheckedTime", &InternetChecker::LastCheckedTime)
        .Field("DialogueIsOpened", &InternetChecker::DialogueIsOpened)
        .Method("OnInternetOkButtonClicked", &InternetChecker::OnInternetOkButtonClicked);
    RegisterComponent<NoActivityAdScript>("NoActivityAdScript");
}
