/*
 * Picks at most one interruption after a win and tracks it until it ends. CallOnGameEnd chooses,
 * OnStartShowPopUp records the type in CurrentPopIs and calls the owner, and the owner later calls
 * OnEndPopUp, which clears it. While CurrentPopIs is not None, further game-start and game-end
 * calls are turned away. The static flag and try counter outlast a scene, whereas CurrentPopIs
 * belongs to the object and starts at None.
 */
#include "progression/PopShowManager.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "mediation/CustomAdsScript.h"
#include "mission/GameSceneData_Script.h"
#include "mission/LevelHolder.h"
#include "mission/SavedProgress.h"
#include "progression/KeyRewardsManager.h"
#include "shop/RewardSystemManager.h"

using engine::Prefs::GetInt;
using engine::Prefs::SetInt;

engine::Ref<PopShowManager> PopShowManager::instance;
bool PopShowManager::CanSwitchScenePopUp = false;
int PopShowManager::TryRewardCount = 0;

// The null result doubles as a validity test: opening and ending both use it to spot a number
// outside the enum. A new type needs a case here or it is refused as invalid.
const char* PopTypeName(PopTypes type) {
    switch (type) {
        case PopTypes::None: return "None";
        case PopTypes::RateUs: return "RateUs";
        case PopTypes::TrySniperOnReward: return "TrySniperOnReward";
        case PopTypes::TryRifleOnReward: return "TryRifleOnReward";
        case PopTypes::TryBazukaOnReward: return "TryBazukaOnReward";
        case PopTypes::TryChracterOnReward: return "TryChracterOnReward";
        case PopTypes::TryKeepReward: return "TryKeepReward";
        case PopTypes::NewWeapon: return "NewWeapon";
        case PopTypes::KeysRewards: return "KeysRewards";
    }
    return nullptr;
}

namespace {

GameSceneData_Script* Controller() { return GameSceneData_Script::instance.get(); }
// The controller's own manager comes first; the global instance is the fallback.
KeyRewardsManager* Keys() {
    if (GameSceneData_Script* c = Controller(); c && c->keyRewardsManager) return c->keyRewardsManager.get();
    return KeyRewardsManager::instance.get();
}
RewardSystemManager* Showcase() { return RewardSystemManager::instance.get(); }

void Banner(BannerType type) {
    if (CustomAdsScript* ads = CustomAdsScript::Instance.get()) ads->ShowBanner(type, BannerPosition::BottomCenter, true);
}

void GoToNextMission() {
    if (GameSceneData_Script* c = Controller()) c->NextScenCall();
}

}  // namespace

void PopShowManager::Awake() {
    if (!instance) instance = this;
    CurrentPopIs = PopTypes::None;
}

float PopShowManager::ShouldAddKey(int LevelNumber) {
    // The number is already advanced: 6 means level 5 was just won.
    switch (LevelNumber) {
        case 6: case 9: case 11: case 26: case 29: case 31: case 36: case 39: case 41: break;
        default: return 0.0f;
    }
    KeyRewardsManager* keys = Keys();
    if (!keys) return 0.0f;
    // The wins that count are levels 5, 8, 10, 25, 28, 30, 35, 38 and 40. Counting these keys
    // alone, a threshold of 3 is first met by winning level 10.
    keys->AddKeyOnHit(1);
    engine::Log::Info("<color=yellow><<!! Key Added In KeyRewardsManager !!>></color>");
    // The length is returned even when AddKeyOnHit skipped its show because three keys were
    // already held.
    return keys->KeyRewardCounterBaseInAnim ? keys->KeyRewardCounterBaseInAnim->length : 0.0f;
}

// L is the level just won. The tests run in order of priority, and the first match takes the
// screen: unlock panels, key cards, rate-us, then try offers. False means that nothing was opened.
bool PopShowManager::CallOnGameEnd(int LevelNumber) {
    const int L = LevelNumber - 1;
    engine::Log::Info("Level Number : " + std::to_string(L));
    if (CurrentPopIs != PopTypes::None) {
        engine::Log::Info("!!<color=red>Cannot Call Pop Up On Game End, Another Pop Up Is In porgress!!</color>");
        return false;
    }
    GameSceneData_Script* c = Controller();
    // These panels are switched on directly and leave CurrentPopIs at None; the returned true is
    // what tells the caller that the screen is taken.
    if (L == 3 || L == 6) {
        if (c) {
            auto& panel = L == 3 ? c->RifleUnlockPopUp : c->BazukaUnlockPopUp;
            if (panel) panel->SetActive(true);
        }
        Banner(BannerType::Both);
        return true;
    }
    // Only when the card screen can open: a used-up sequence with keys held would show nothing.
    if (KeyRewardsManager* keys = Keys(); keys && keys->CheckShowKeysPanal() && keys->CanOpenRewardShowCase()) {
        // Set before the opening, because OnEndPopUp reads it to decide whether to go on to the
        // next mission.
        CanSwitchScenePopUp = true;
        OnStartShowPopUp(PopTypes::KeysRewards);
        return true;
    }
    // Asked after level 13 and again after 17, until the player has chosen to rate.
    if (GetInt(SavedProgress::RateUs, 0) == 0 && (L == 13 || L == 17)) {
        CanSwitchScenePopUp = true;
        OnStartShowPopUp(PopTypes::RateUs);
        return true;
    }
    engine::Log::Info("Level Number : " + std::to_string(L) + " < 10");
    if (L <= 9) {
        if (L == 2) {
            OnStartShowPopUp(PopTypes::TryChracterOnReward);
            return true;
        }
        if (L == 5 || L == 8) {
            OnStartShowPopUp(PopTypes::TrySniperOnReward);
            return true;
        }
        return false;
    }
    // Past level 9 only every third win can bring a try offer: 12, 15, 18 and so on.
    if (L % 3 != 0) return false;
    engine::Log::Info("Try Reward Count " + std::to_string(TryRewardCount));
    bool opened = false;
    // Step 0 offers a character; steps 1 and 2 offer the weapon type the next level uses. An RPG
    // level, or a missing LevelHolder, brings no offer.
    if (TryRewardCount == 0) {
        OnStartShowPopUp(PopTypes::TryChracterOnReward);
        opened = true;
    } else if (LevelHolder* holder = LevelHolder::instance.get()) {
        const GunType next = holder->GetNextLevelGunType();
        if (next == GunType::Sniper) {
            OnStartShowPopUp(PopTypes::TrySniperOnReward);
            opened = true;
        } else if (next == GunType::Rifle) {
            OnStartShowPopUp(PopTypes::TryRifleOnReward);
            opened = true;
        }
    }
    // Steps run 0, 1, 2, 0. The step moves on even when no offer opened, so a level without a
    // matching weapon does not hold up the cycle.
    TryRewardCount = TryRewardCount + 1 >= 3 ? 0 : TryRewardCount + 1;
    return opened;
}

void PopShowManager::CallOnGameStart(int) {
    if (CurrentPopIs != PopTypes::None) {
        engine::Log::Info("!!<color=red>Cannot Call Pop Up On Game Start, Another Pop Up Is In porgress!!</color>");
        return;
    }
    if (GetInt(SavedProgress::KeepRewardActive, 0) == 1) {
        // Cleared before the offer opens, so one stored request leads to one offer.
        SetInt(SavedProgress::KeepRewardActive, 0);
        OnStartShowPopUp(PopTypes::TryKeepReward);
    }
}

void PopShowManager::OnStartShowPopUp(PopTypes type) {
    // Recorded before the owner is called, so an end reported during the opening already finds the
    // right type.
    CurrentPopIs = type;
    const char* name = PopTypeName(type);
    if (!name || type == PopTypes::None) {
        engine::Log::Info("<color=red>Invalid System Call Made</color>");
        return;
    }
    engine::Log::Info(std::string("<color=green>PopTypes.") + name + " CALL MADE</color>");
    switch (type) {
        case PopTypes::RateUs:
            if (GameSceneData_Script* c = Controller()) c->SetRateUsPopUp(true);
            break;
        case PopTypes::TrySniperOnReward:
            if (auto* s = Showcase()) s->ShowUi_Sniper();
            break;
        case PopTypes::TryRifleOnReward:
            if (auto* s = Showcase()) s->ShowUi_Rifle();
            break;
        case PopTypes::TryBazukaOnReward:
            if (auto* s = Showcase()) s->ShowUi_Bazuka();
            break;
        case PopTypes::TryChracterOnReward:
            if (auto* s = Showcase()) s->ShowUi_Character();
            break;
        case PopTypes::TryKeepReward:
            if (auto* s = Showcase()) s->ShowKeepReward();
            break;
        case PopTypes::KeysRewards:
            if (KeyRewardsManager* keys = Keys()) keys->IniRewardShowCase();
            break;
        case PopTypes::NewWeapon:
        case PopTypes::None: break;
    }
    // Five types change the banner; the character offer and the key cards leave it as it is.
    switch (type) {
        case PopTypes::RateUs:
        case PopTypes::TrySniperOnReward:
        case PopTypes::TryRifleOnReward:
        case PopTypes::TryBazukaOnReward:
        case PopTypes::TryKeepReward: Banner(BannerType::Both); break;
        default: break;
    }
}

void PopShowManager::OnEndPopUp() {
    const PopTypes ending = CurrentPopIs;
    const char* name = PopTypeName(ending);
    if (!name || ending == PopTypes::None) engine::Log::Info("<color=red>Invalid System Call Made</color>");
    else engine::Log::Info(std::string("<color=yellow>PopTypes.") + name + " CALL MADE</color>");
    switch (ending) {
        case PopTypes::RateUs:
            if (GameSceneData_Script* c = Controller()) c->SetRateUsPopUp(false);
            // The flag and the type are cleared before moving on, so the next mission does not
            // inherit them. The rating answer below is still handled after that call.
            if (CanSwitchScenePopUp) {
                CanSwitchScenePopUp = false;
                CurrentPopIs = PopTypes::None;
                GoToNextMission();
            }
            // Only the answer 1 is stored, which stops later requests; any other value leaves the
            // level 17 request open.
            if (RateUsValue == 1) {
                SetInt(SavedProgress::RateUs, 1);
                if (CustomAdsScript* ads = CustomAdsScript::Instance.get()) ads->OpenLink_RateUs();
            }
            break;
        case PopTypes::TryKeepReward:
            if (auto* s = Showcase()) s->HideKeepReward();
            break;
        case PopTypes::KeysRewards:
            if (CanSwitchScenePopUp) {
                CanSwitchScenePopUp = false;
                CurrentPopIs = PopTypes::None;
                GoToNextMission();
            }
            break;
        default: break;
    }
    CurrentPopIs = PopTypes::None;
    Banner(BannerType::SimpleBanner);
}

void PopShowManager::OnEndPopupRateUsExtra(int OnOffValue) {
    // The answer must be in place before OnEndPopUp, which reads it in the RateUs case.
    RateUsValue = OnOffValue;
    OnEndPopUp();
}

// Moves on without OnEndPopUp, so the switch back to the simple banner does not happen here.
void PopShowManager::EverythingUnlockedCall() {
    CurrentPopIs = PopTypes::None;
    GoToNextMission();
}
