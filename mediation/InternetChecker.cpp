#include "mediation/InternetChecker.h"

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "mediation/SDKManager.h"
#include "mediation/SdkService.h"
#include "sdk/Network.h"

namespace {

// The same reading the rest of the layer uses: the SDKs' network when they run.
bool NetworkReachable() {
    if (sdk::SdkHub* hub = SdkService::CurrentHub()) return hub->Net().IsReachable();
    return engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
}

}  // namespace

void InternetChecker::Start() {
    if (SDKManager* m = SDKManager::Instance.get()) m->StartCheckingInternetConnection = false;
    LastCheckedTime = static_cast<float>(engine::Time::time());
    DialogueIsOpened = false;
}

void InternetChecker::Update() {
    SDKManager* m = SDKManager::Instance.get();
    if (!m) return;
    if (!m->StartCheckingInternetConnection || !m->InternetDialogue || NetworkReachable()) return;
    const float now = static_cast<float>(engine::Time::time());
    if (LastCheckedTime == 0 || now - LastCheckedTime >= TimeCheckAterTime) {
        CheckInternet();
        LastCheckedTime = now;
    }
}

void InternetChecker::CheckInternet() {
    if (NetworkReachable() || DialogueIsOpened) return;
    SDKManager* m = SDKManager::Instance.get();
    if (!m) return;
    engine::Ref<InternetChecker> self(this);
    // A dialog that could not be shown does not count as open, so the next check tries again.
    DialogueIsOpened = m->ShowDialog([self] {
        if (InternetChecker* c = self.get()) c->OnInternetOkButtonClicked();
    });
}

void InternetChecker::OnInternetOkButtonClicked() {
    if (SDKManager* m = SDKManager::Instance.get()) m->OpenInternetSettings();
    DialogueIsOpened = false;
}
