/*
 * Keeps one shared instance and passes a finished rewarded video on to CustomAdsScript and
 * analytics.
 */
#include "mediation/OnRewardedComplete.h"

#include "engine/core/World.h"
#include "mediation/AnalyticsHooks.h"
#include "mediation/CustomAdsScript.h"

engine::Ref<OnRewardedComplete> OnRewardedComplete::instance;

void OnRewardedComplete::Awake() {
    if (!instance) {
        instance = this;
        return;
    }
    if (instance.get() != this) engine::Destroy(gameObject());
}

void OnRewardedComplete::GiveReward(const std::string& AdType) {
    CustomAdsScript* ads = CustomAdsScript::Instance.get();
    if (!ads) return;
    bool paid = false;
    ads->RewardFunction(paid);
    // RewardFunction reports through paid whether to send the event; the timer is reset either
    // way.
    if (paid) analytics_hooks::SendRewardedVideoEvent(AdType, ads->EventTextToSend);
    ads->ResetTimer();
}
