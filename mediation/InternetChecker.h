#pragma once
// Watches the network once the layer has started; with no network it puts up the blocking
// no-internet dialog, whose button opens the Wi-Fi settings. Checks at most every
// TimeCheckAterTime seconds. Lives on the layer's persistent object from the splash on: a watcher
// that becomes active after the layer finished starting turns the checks off again.
#include "engine/core/Component.h"

class InternetChecker : public engine::Component {
public:
    float TimeCheckAterTime = 5;  // least game seconds between two checks
    float LastCheckedTime = 0;    // game clock of the last check; 0: none yet
    bool DialogueIsOpened = false;  // the dialog is on screen (set only once it was shown)

    void Start() override;
    void Update() override;

    // The dialog's "OK" button.
    void OnInternetOkButtonClicked();

private:
    void CheckInternet();
};
