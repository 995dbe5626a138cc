/*
 * Runs the consent flow as a chain of asynchronous steps: wait for the remote settings, update the
 * consent information, load the form, show it if consent is required. The steps that call the
 * consent SDK share a pattern: a flag held by both the SDK's callback and a timer coroutine. The
 * callback sets the flag and goes on to the next step; a timer that finds it unset reports failure
 * but leaves it unset, so a late answer still continues the chain. The outcome goes to the SDK
 * manager's GDPRInitialization, where a later result replaces an earlier one.
 */
#include "analytics/GDPRConsentHandler.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/device/Device.h"
#include "mediation/AdsManager.h"
#include "mediation/Print.h"
#include "mediation/SDKManager.h"
#include "mediation/SdkService.h"
#include "sdk/Network.h"
#include "sdk/ump/ConsentForm.h"
#include "sdk/ump/ConsentInformation.h"

using sdk::ump::FormError;

namespace {

// The consent SDK; null when the SDKs are not running.
sdk::ump::ConsentInformation* Consent() {
    // The steps ask for this again instead of keeping the pointer, because the hub may be gone by
    // the time an answer arrives.
    sdk::SdkHub* hub = SdkService::CurrentHub();
    return hub ? &hub->Consent() : nullptr;
}

// The device's reachability as the layer reads it everywhere: the SDKs' network when they run.
bool NetworkReachable() {
    if (sdk::SdkHub* hub = SdkService::CurrentHub()) return hub->Net().IsReachable();
    return engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
}

}  // namespace

void GDPRConsentHandler::Start() { StartCoroutine(StartUp()); }

// Without an SDK manager the status is dropped. The manager is looked up at each call, so a
// callback that runs late does not use an old pointer.
void GDPRConsentHandler::SetStatus(InitializationProcess status) {
    if (SDKManager* manager = SDKManager::Instance.get()) manager->GDPRInitialization = status;
}

void GDPRConsentHandler::Fail(const std::string& error) {
    SetStatus(InitializationProcess::Failed);
    engine::Log::Error(error);
}

engine::Routine GDPRConsentHandler::StartUp() {
    // The predicate looks the manager up at each poll, so this also waits for a manager that is
    // created after this component.
    co_await engine::WaitUntil{[] {
        SDKManager* manager = SDKManager::Instance.get();
        return manager && IsDone(manager->RemoteValuesFetched);
    }};
    SDKManager* manager = SDKManager::Instance.get();
    if (!manager) {
        SetStatus(InitializationProcess::Failed);
        co_return;
    }
    if (manager->RemoteValuesFetched != InitializationProcess::Successfull) {
        // The start-up goes on without a consent decision; a fetch that completes later
        // (after its time-out or a failed sign-in) still runs the consent flow.
        SetStatus(InitializationProcess::Failed);
        // This wait has no limit: Failed has already been reported, so the start-up does not
        // depend on it. Only Successfull ends it; another failed fetch does not.
        co_await engine::WaitUntil{[] {
            SDKManager* m = SDKManager::Instance.get();
            return m && m->RemoteValuesFetched == InitializationProcess::Successfull;
        }};
        engine::Log::Info("consent: the remote settings arrived late; asking for consent now");
    }
    if (!NetworkReachable()) {
        SetStatus(InitializationProcess::Failed);
        co_return;
    }
    GetGDPRStatus();
}

std::shared_ptr<bool> GDPRConsentHandler::StartStepTimeOut(std::string step, float seconds) {
    auto answered = std::make_shared<bool>(false);
    StartCoroutine(StepTimeOut(answered, std::move(step), seconds));
    return answered;
}

engine::Routine GDPRConsentHandler::StepTimeOut(std::shared_ptr<bool> answered, std::string step, float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    // The flag stays false after a time-out. That is what lets the step's callback pass its own
    // check later and replace the Failed status with the real outcome.
    if (*answered) co_return;
    if (SDKManager* m = SDKManager::Instance.get(); m && m->GDPRInitialization == InitializationProcess::Successfull) {
        // A decision is already known (a reload after the form was answered): keep it.
        engine::Log::Warning("consent: " + step + " did not answer within " + std::to_string(static_cast<int>(seconds)) + " s");
        co_return;
    }
    Fail("consent: " + step + " did not answer within " + std::to_string(static_cast<int>(seconds)) +
         " s; going on without a consent decision until it answers");
}

namespace {

// Limit in seconds for the steps that need no user action; 10 applies when there is no SDK manager
// to ask.
float StepLimit() {
    SDKManager* manager = SDKManager::Instance.get();
    return manager ? manager->SdkStartTimeOut : 10.0f;
}

float FormLimit() {
    SDKManager* manager = SDKManager::Instance.get();
    return manager ? manager->ConsentFormTimeOut : 60.0f;
}

}  // namespace

void GDPRConsentHandler::SetFormShowing(bool showing) {
    FormShowing = showing;
    if (SDKManager* manager = SDKManager::Instance.get()) manager->ConsentFormShowing = showing;
}

void GDPRConsentHandler::GetGDPRStatus() {
    // Also replaces the Failed that StartUp reported when the remote settings came late, so the
    // status shows that a decision is pending again.
    SetStatus(InitializationProcess::InProgress);
    SDKManager* manager = SDKManager::Instance.get();
    if (!manager || !manager->UseGDPR) {
        SetStatus(InitializationProcess::Failed);  // switched off remotely
        return;
    }
    sdk::ump::ConsentRequestParameters request;
    AdsManager* ads = AdsManager::Instance.get();
    if (ads && ads->UseTestAds) {
        std::string id = engine::Device::deviceUniqueIdentifier();
        // The device id is passed on in upper case, so "a3f0" becomes "A3F0". The lambda takes
        // unsigned char because toupper is undefined for negative char values.
        std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        Print::Message({Print::GDPRTag, "ID", id});
        request.debugSettings = sdk::ump::ConsentDebugSettings{sdk::ump::DebugGeography::EEA, {id}};
    }
    request.tagForUnderAgeOfConsent = false;
    sdk::ump::ConsentInformation* consent = Consent();
    if (!consent) return Fail("consent: no SDK service, no consent request made");
    // The SDK may answer after this component is destroyed. The callback therefore holds a Ref,
    // which then reads empty, and not a bare this.
    engine::Ref<GDPRConsentHandler> self(this);
    // The flag and its timer exist before the request is made, so an answer given from inside
    // Update itself is already counted.
    auto answered = StartStepTimeOut("the consent information update", StepLimit());
    try {
        consent->Update(request, [self, answered](const std::optional<FormError>& error) {
            GDPRConsentHandler* h = self.get();
            // A set flag means the step is finished, so a second answer, or one that follows an
            // exception, is ignored.
            if (!h || *answered) return;
            *answered = true;
            h->OnConsentInfoUpdated(error);
        });
    } catch (const std::exception& e) {
        *answered = true;
        // With the flag set above, the timer still running for this step ends quietly and the
        // failure is reported once.
        Fail(e.what());
    }
}

void GDPRConsentHandler::OnConsentInfoUpdated(const std::optional<FormError>& error) {
    if (error) return Fail(error->message);
    sdk::ump::ConsentInformation* consent = Consent();
    if (!consent) return Fail("consent: the SDK went away during the update");
    // No available form counts as success, since there is nothing to ask the user.
    if (consent->IsConsentFormAvailable()) LoadConsentForm();
    else SetStatus(InitializationProcess::Successfull);  // nothing to show
}

void GDPRConsentHandler::LoadConsentForm() {
    sdk::ump::ConsentInformation* consent = Consent();
    if (!consent) return Fail("consent: no SDK service, the form cannot load");
    engine::Ref<GDPRConsentHandler> self(this);
    auto answered = StartStepTimeOut("the consent form load", StepLimit());
    try {
        consent->LoadConsentForm(
            [self, answered](std::shared_ptr<sdk::ump::ConsentForm> form, const std::optional<FormError>& error) {
                GDPRConsentHandler* h = self.get();
                if (!h || *answered) return;
                *answered = true;
                h->OnLoadConsentForm(std::move(form), error);
            });
    } catch (const std::exception& e) {
        *answered = true;
        Fail(e.what());
    }
}

void GDPRConsentHandler::OnLoadConsentForm(std::shared_ptr<sdk::ump::ConsentForm> form,
                                           const std::optional<FormError>& error) {
    if (error) return Fail(error->message);
    if (!form) return Fail("consent: the SDK loaded no form");
    // The member shares ownership, so the form lives on after this call returns, while the user
    // reads it.
    consentForm = std::move(form);
    sdk::ump::ConsentInformation* consent = Consent();
    // A form that is not required is kept but not shown. The reload started by OnShowForm normally
    // ends here, once the user's answer has changed the status from Required.
    if (!consent || consent->GetConsentStatus() != sdk::ump::ConsentStatus::Required) {
        SetStatus(InitializationProcess::Successfull);
        return;
    }
    engine::Ref<GDPRConsentHandler> self(this);
    // The user reads the form: a longer limit. Past it the form stays up and ads wait for it.
    auto answered = StartStepTimeOut("the consent form", FormLimit());
    try {
        // Set before Show, so that if the callback runs inside Show, its clearing of the flag
        // comes last.
        SetFormShowing(true);
        consentForm->Show([self, answered](const std::optional<FormError>& e) {
            GDPRConsentHandler* h = self.get();
            if (!h || *answered) return;
            *answered = true;
            h->OnShowForm(e);
        });
    } catch (const std::exception& e) {
        *answered = true;
        SetFormShowing(false);
        Fail(e.what());
    }
}

void GDPRConsentHandler::OnShowForm(const std::optional<FormError>& error) {
    SetFormShowing(false);
    if (error) return Fail(error->message);
    SetStatus(InitializationProcess::Successfull);
    LoadConsentForm();  // a form is ready again; still required, it shows at once
}

void GDPRConsentHandler::ResetConsentInformation() {
    // Clears only what the SDK has stored: GDPRInitialization and consentForm stay as they are,
    // and no new request is made.
    sdk::ump::ConsentInformation* consent = Consent();
    if (!consent) return;
    try {
        consent->Reset();
    } catch (const std::exception& e) {
        Print::Message({Print::ErrorTag, "ResetConsentInformation", e.what()});
    }
}
