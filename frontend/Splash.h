#pragma once
// The start scene: fills the loading bar while the mediation layer starts, writes the first-launch
// values and counts the launch, then waits for the layer, asks once for acceptance of the privacy
// policy and loads the level scene. It has no time limit of its own: a layer that never reports
// its start-up keeps it waiting after the bar is full.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

class Splash : public engine::Component {
public:
    engine::Ref<engine::GameObject> PrivacyPolicyPopUp;  // the acceptance panel, hidden until asked
    engine::Ref<engine::Image> LoadingImage;             // its fill amount is the loading bar
    bool IsFinishedLoading = false;
    float LoadingSpeed = 1;  // fill per second

    void Start() override;
    void Update() override;

    // The acceptance panel's accept button.
    void Accept();
    void OnDestroy() override;
    // The panel's link to the privacy policy page.
    void PrivacyPolicyLinkClick();

private:
    engine::Routine StartUp();
    void LoadLevelScene();

    float fill_ = 0;             // the bar, kept here too so it fills with no image set
    bool levelRequested_ = false;  // one load, however often Accept is pressed
};
