#pragma once
// Decides which pop-up, if any, interrupts the way to the next mission (weapon unlocks, key
// cards, rate-us, try offers; the keep-reward offer at game start), opens it through its owner
// and closes the book on it when the owner reports its end. Also decides which wins earn a key.
// Reached through PopShowManager::instance.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progression/PopTypes.h"

class PopShowManager : public engine::Component {
public:
    static engine::Ref<PopShowManager> instance;
    // Kept for the life of the app.
    static bool CanSwitchScenePopUp;  // a game-end pop-up's end goes on to the next mission
    static int TryRewardCount;        // position in the three-step try cycle
    static inline const std::string GameOnValue = "_#GAME_ON_VALUE_";

    PopTypes CurrentPopIs = PopTypes::None;
    int RateUsValue = 0;  // 1 = rate now

    void Awake() override;

    // After a win, with the already advanced level number: awards a key on the scheduled wins
    // and returns the seconds of its animation, else 0.
    float ShouldAddKey(int LevelNumber);
    // True when a pop-up or unlock panel now owns the screen.
    bool CallOnGameEnd(int LevelNumber);
    void CallOnGameStart(int LevelNumber);
    void OnStartShowPopUp(PopTypes type);
    void OnEndPopUp();
    void OnEndPopupRateUsExtra(int OnOffValue);
    void EverythingUnlockedCall();
    void SetPopUpCall(PopTypes type) { CurrentPopIs = type; }
    void ResetPopCalls() { CurrentPopIs = PopTypes::None; }
};
