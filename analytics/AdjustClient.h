#pragma once
// The Adjust attribution client (the SDK's settings component): starts Adjust with the app token
// of its settings file when created. The SDK manager sets its log level. A second client removes
// itself.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AdjustClient : public engine::Component {
public:
    static engine::Ref<AdjustClient> Instance;

    std::string SettingsFile = "settings";  // sdk/<SettingsFile>.json holds "adjust": {"appToken"}
    bool Sandbox = false;                   // the Adjust sandbox instead of production

    void Awake() override;
    void OnDestroy() override;
};
