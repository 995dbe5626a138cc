#pragma once
// The entry point the ad adapters call when a rewarded video has earned its reward.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class OnRewardedComplete : public engine::Component {
public:
    static engine::Ref<OnRewardedComplete> instance;

    void Awake() override;

    // AdType: "admob" or "max".
    void GiveReward(const std::string& AdType);
};
