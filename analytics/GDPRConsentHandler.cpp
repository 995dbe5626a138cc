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

void GDPRConsentHandler::SetStatus(InitializationProcess status) {
    if (SDKManager* manager = SDKManager::Instance.get()) manager->GDPRInitialization = status;
}

void GDPRConsentHandler::Fail(const std::string& error) {
    SetStatus(InitializationProcess::Failed);
    engine::Log::Error(error);
}

engine::Routine GDPRConsentHandler::StartUp() {
    co_await engine::WaitUntil{[] {
        SDKManager* manager = SDKManager::Instance.get();
        return manager && IsDone(manager->RemoteValuesFetched);
    }};
    SDKManager* manager = SDKManager::Instance.get();
    if (!manager || manager->RemoteValuesFetched != InitializationProcess::Successfull) {
        SetStatus(InitializationProcess::Failed);
        co_return;
    }
    if (!NetworkReachable()) {
        SetStatus(InitializationProcess::Failed);
        co_return;
    }
    GetGDPRStatus();
}

void GDPRConsentHandler::GetGDPRStatus() {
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
        std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        Print::Message({Print::GDPRTag, "ID", id});
        request.debugSettings = sdk::ump::ConsentDebugSettings{sdk::ump::DebugGeography::EEA, {id}};
    }
    request.tagForUnderAgeOfConsent = false;
    sdk::ump::ConsentInformation* consent = Consent();
    if (!consent) return Fail("consent: no SDK service, no consent request made");
    engine::Ref<GDPRConsentHandler> self(this);
    const int update = ++update_;
    StartCoroutine(UpdateTimeOut(update));
    try {
        consent->Update(request, [self, update](const std::optional<FormError>& error) {
            GDPRConsentHandler* h = self.get();
            if (!h || update != h->update_) return;
            ++h->update_;
            h->OnConsentInfoUpdated(error);
        });
    } catch (const std::exception& e) {
        ++update_;
        Fail(e.what());
    }
}

engine::Routine GDPRConsentHandler::UpdateTimeOut(int update) {
    SDKManager* manager = SDKManager::Instance.get();
    const float limit = manager ? manager->SdkStartTimeOut : 10.0f;
    co_await engine::WaitForSecondsRealtime{limit};
    if (update != update_) co_return;
    ++update_;
    Fail("consent: the consent information update did not answer within " + std::to_string(static_cast<int>(limit)) +
         " s");
}

void GDPRConsentHandler::OnConsentInfoUpdated(const std::optional<FormError>& error) {
    if (error) return Fail(error->message);
    sdk::ump::ConsentInformation* consent = Consent();
    if (!consent) return Fail("consent: the SDK went away during the update");
    if (consent->IsConsentFormAvailable()) LoadConsentForm();
    else SetStatus(InitializationProcess::Successfull);  // nothing to show
}

void GDPRConsentHandler::LoadConsentForm() {
    sdk::ump::ConsentInformation* consent = Consent();
    if (!consent) return Fail("consent: no SDK service, the form cannot load");
    engine::Ref<GDPRConsentHandler> self(this);
    try {
        consent->LoadConsentForm([self](std::shared_ptr<sdk::ump::ConsentForm> form, const std::optional<FormError>& error) {
            if (GDPRConsentHandler* h = self.get()) h->OnLoadConsentForm(std::move(form), error);
        });
    } catch (const std::exception& e) {
        Fail(e.what());
    }
}

void GDPRConsentHandler::OnLoadConsentForm(std::shared_ptr<sdk::ump::ConsentForm> form,
                                           const std::optional<FormError>& error) {
    if (error) return Fail(error->message);
    if (!form) return Fail("consent: the SDK loaded no form");
    consentForm = std::move(form);
    sdk::ump::ConsentInformation* consent = Consent();
    if (!consent || consent->GetConsentStatus() != sdk::ump::ConsentStatus::Required) {
        SetStatus(InitializationProcess::Successfull);
        return;
    }
    engine::Ref<GDPRConsentHandler> self(this);
    try {
        FormShowing = true;
        consentForm->Show([self](const std::optional<FormError>& e) {
            if (GDPRConsentHandler* h = self.get()) h->OnShowForm(e);
        });
    } catch (const std::exception& e) {
        FormShowing = false;
        Fail(e.what());
    }
}

void GDPRConsentHandler::OnShowForm(const std::optional<FormError>& error) {
    FormShowing = false;
    if (error) return Fail(error->message);
    SetStatus(InitializationProcess::Successfull);
    LoadConsentForm();  // a form is ready again; still required, it shows at once
}

void GDPRConsentHandler::ResetConsentInformation() {
    sdk::ump::ConsentInformation* consent = Consent();
    if (!consent) return;
    try {
        consent->Reset();
    } catch (const std::exception& e) {
        Print::Message({Print::ErrorTag, "ResetConsentInformation", e.what()});
    }
}
