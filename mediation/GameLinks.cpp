#include "mediation/GameLinks.h"

#include "engine/device/Device.h"

engine::Ref<GameLinks> GameLinks::Instance;

void GameLinks::Awake() {
    if (!Instance) Instance = this;
}

// The device refuses anything but authored http/https links, with a logged error.
void GameLinks::OpenLink_RateUs() { engine::Device::OpenURL(RateUs); }
void GameLinks::OpenLink_MoreGames() { engine::Device::OpenURL(MoreGames); }
void GameLinks::OpenLink_PrivacyPolicy() { engine::Device::OpenURL(PrivacyPolicy); }
