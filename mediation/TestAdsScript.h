#pragma once
// A developer screen for driving the mediation layer by hand (scene "AdsTest", which the game
// never loads): starts the layer itself, shows every start-up and load status as live text, and
// offers one button per kind of request. The buttons stay hidden until the layer has started.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class TestAdsScript : public engine::Component {
public:
    static float CheckingPing;  // ms of the last connectivity probe (-1: none answered yet)

    engine::Ref<engine::GameObject> AdsButtonObject;
    engine::Ref<engine::Text> InitializationText, AdsStatus, PingText, TimeText;

    void Start() override;
    void Update() override;

    void ShowAppOpen();
    void ShowBanner();
    void ShowSqaureBanner();
    void ShowBothBanner();
    void HideBanner();
    void AdmobIntersitial();
    void MAXIntersitial();
    void GAValueIntersitiaModeTest();
    void GAValueIntersitialTimeTest();
    void AdmobVideo();
    void MAXVideo();
    void ShowRewarded();
    void ResetConsentParameters();

private:
    engine::Routine StartUp();
};
