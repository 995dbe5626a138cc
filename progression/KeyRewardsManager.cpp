/*
 * Stores the player's keys and spends them on reward cards. The counts live in Prefs, and the
 * numberOfKeys fields are copies that Start loads and that must be refreshed after a write,
 * because the key label and the close check read the copies. PopShowManager opens the card screen
 * through IniRewardShowCase; each turned card then goes through OnRewardCardsButtons, which takes
 * a key, pays the next sequence entry and lets RewardBtnShowCheck decide whether the screen may
 * end. Closing reports back to PopShowManager.
 */
#include "progression/KeyRewardsManager.h"

#include <algorithm>
#include <climits>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "mediation/CustomAdsScript.h"
#include "mission/SavedProgress.h"
#include "progression/KeyRewardBtnData.h"
#include "progression/PopShowManager.h"
#include "frontend/SoundManagerScript.h"

using engine::Prefs::GetInt;
using engine::Prefs::SetInt;

// Set by the first component to awake and kept by later ones; PopShowManager falls back on it when
// the controller has no manager of its own.
engine::Ref<KeyRewardsManager> KeyRewardsManager::instance;

namespace {

// The interface sound `clip` of the sound service, when there is one.
void PlaySound(SoundManagerScript::Clip SoundManagerScript::*clip) {
    if (SoundManagerScript* s = SoundManagerScript::I.get()) s->PlaySounds(s->*clip);
}
void Show(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}
}  // namespace

void KeyRewardsManager::Awake() {
    if (!instance) instance = this;
}

// Both the opening test and the screen itself take the threshold from here, so they agree on bad
// data. A stored 0 gives the scene's 3; with a scene value of 0 as well it gives 1.
int KeyRewardsManager::KeysWanted() const {
    const int want = GetInt(NumberOfKeys_Want, SavedProgress::NumberOfKeys_WantUnset);
    // Zero or fewer would open the screen with no key to turn a card and no way out.
    return want >= 1 ? want : std::max(numberOfKeysWant, 1);
}

int KeyRewardsManager::CardsTurned() const {
    // A negative count would read before the sequence: start it over.
    return std::max(GetInt(NumberOfKeys_Used, 0), 0);
}

void KeyRewardsManager::Start() {
    const int storedWant = GetInt(NumberOfKeys_Want, SavedProgress::NumberOfKeys_WantUnset);
    // The unset marker is let through so that the first-run branch below can recognise it; only a
    // real stored value below 1 is replaced.
    if (storedWant != SavedProgress::NumberOfKeys_WantUnset && storedWant < 1) {
        engine::Log::Warning("<color=red>Stored " + NumberOfKeys_Want + " " + std::to_string(storedWant) +
                             " is below 1, using " + std::to_string(std::max(numberOfKeysWant, 1)) + "</color>");
        SetInt(NumberOfKeys_Want, std::max(numberOfKeysWant, 1));
    }
    if (const int used = GetInt(NumberOfKeys_Used, 0); used < 0) {
        engine::Log::Warning("<color=red>Stored " + NumberOfKeys_Used + " " + std::to_string(used) +
                             " is negative, using 0</color>");
        SetInt(NumberOfKeys_Used, 0);
    }
    // No stored threshold means a first run, so all three counters are written, and a held count
    // stored earlier goes back to 0. On later runs the stored threshold replaces the scene's, so a
    // changed scene value does not reach a save that already holds a valid one.
    if (GetInt(NumberOfKeys_Want, SavedProgress::NumberOfKeys_WantUnset) == SavedProgress::NumberOfKeys_WantUnset) {
        SetInt(NumberOfKeys_Have, 0);
        SetInt(NumberOfKeys_Want, numberOfKeysWant);
        SetInt(NumberOfKeys_Used, 0);
        numberOfKeysHave = 0;
        numberOfKeysUsed = 0;
    } else {
        numberOfKeysHave = GetInt(NumberOfKeys_Have, 0);
        numberOfKeysWant = KeysWanted();
        numberOfKeysUsed = CardsTurned();
    }
    CanGetRewardOnBtn = true;
    // Has to follow the counters and the offer flag, since opening the screen prints the first and
    // may use up the second.
    if (IsTestMode) IniRewardShowCase();
    // The handlers capture a Ref and test it on each click, so a click that finds it empty does
    // nothing.
    engine::Ref<KeyRewardsManager> self(this);
    if (BtnCloseRewardShowCaseBase)
        BtnCloseRewardShowCaseBase->onClick.AddListener([self] {
            if (self) self->OnBtnCloseRewardShowCaseBase();
        });
    if (BtnWatchVideoReward)
        BtnWatchVideoReward->onClick.AddListener([self] {
            if (self) self->OnRewardBtn();
        });
}

// --- Keys ------------------------------------------------------------------------------------

void KeyRewardsManager::AddKeyOnHit(int NumberOfKeys) {
    // The counter animation has room for three keys, so from the third held key on a new one is
    // added without a show. With 1 key held, slot 0 is shown as owned and slot 1 plays its
    // animation. AddKey comes last because the slot is picked from the count before the addition.
    if (numberOfKeysHave <= 2) {
        if (KeyRewardCounterBase) KeyRewardCounterBase->SetActive(true);
        PlaySound(&SoundManagerScript::KeyAddingAnimationSound);
        if (BlackBase) BlackBase->SetActive(true);
        const int held = std::max(numberOfKeysHave, 0);
        for (int i = 0; i < held && i < static_cast<int>(KeysShows.size()); ++i)
            if (KeysShows[i]) KeysShows[i]->SetActive(true);
        if (held < static_cast<int>(KeyAnims.size()) && KeyAnims[held]) {
            KeyAnims[held]->setEnabled(true);
            KeyAnims[held]->Play();
        }
        if (held < static_cast<int>(KeysShows.size()) && KeysShows[held]) KeysShows[held]->SetActive(true);
        // Without a clip the wait is 0 seconds. PopShowManager::ShouldAddKey returns the same clip
        // length to its caller.
        StartCoroutine(HideCounterAfter(KeyRewardCounterBaseInAnim ? KeyRewardCounterBaseInAnim->length : 0.0f));
    }
    AddKey(NumberOfKeys);
}

engine::Routine KeyRewardsManager::HideCounterAfter(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    if (KeyRewardCounterBase) KeyRewardCounterBase->SetActive(false);
    if (BlackBase) BlackBase->SetActive(false);
}

void KeyRewardsManager::AddKey(int keys) {
    // Saturates: a count past the int range must not wrap to a negative one.
    SetInt(NumberOfKeys_Have, SavedProgress::SaturatingAdd(GetInt(NumberOfKeys_Have, 0), keys));
    // Read back from the store, not added up separately, so the copy also follows a saturated sum.
    numberOfKeysHave = GetInt(NumberOfKeys_Have, 0);
}

// Negating INT_MIN would overflow, so INT_MAX stands in for it. Whether enough keys are held is
// not checked here; OnRewardCardsButtons does that before it takes one.
void KeyRewardsManager::SubKey(int keys) {
    SetInt(NumberOfKeys_Have, SavedProgress::SaturatingAdd(GetInt(NumberOfKeys_Have, 0), keys == INT_MIN ? INT_MAX : -keys));
    numberOfKeysHave = GetInt(NumberOfKeys_Have, 0);
}

int KeyRewardsManager::CheckKeys() const { return GetInt(NumberOfKeys_Have, 0); }

bool KeyRewardsManager::CheckShowKeysPanal() const {
    return GetInt(NumberOfKeys_Have, 0) >= KeysWanted();
}

// Tests the same two conditions that IniRewardShowCase refuses on. Keep them in step, or
// PopShowManager would start a pop-up whose screen stays hidden.
bool KeyRewardsManager::CanOpenRewardShowCase() const {
    return CheckShowKeysPanal() && CardsTurned() < static_cast<int>(SequnceWiseOpeninings.size());
}

// --- The card screen -------------------------------------------------------------------------

void KeyRewardsManager::IniRewardShowCase() {
    // The threshold only guards the opening. Once the screen is up each single key turns a card:
    // with a threshold of 3 and 5 keys held, up to five cards can be turned.
    if (GetInt(NumberOfKeys_Have, 0) < KeysWanted()) {
        if (RewardShowCaseBase) RewardShowCaseBase->SetActive(false);
        engine::Log::Info("Can not show rewards, not enough keys");
        return;
    }
    if (CardsTurned() >= static_cast<int>(SequnceWiseOpeninings.size())) {
        if (RewardShowCaseBase) RewardShowCaseBase->SetActive(false);
        engine::Log::Info("Can not show rewards, All Rewards Are Given");
        return;
    }
    if (RewardShowCaseBase) RewardShowCaseBase->SetActive(true);
    PlaySound(&SoundManagerScript::KeyPopUpScreenSound);
    Show(BtnCloseRewardShowCaseBase, false);
    Show(BtnWatchVideoReward, false);
    ShowKeysLeft();
    // The cards are laid before the check below, which reads their buttons to see whether one can
    // still be turned.
    for (size_t i = 0; i < RewardCardsButtons.size(); ++i)
        if (KeyRewardBtnData* card = RewardCardsButtons[i].get()) card->SetCardDown(static_cast<int>(i));
    // No card to turn (none authored) ends the screen at once instead of trapping the player.
    RewardBtnShowCheck();
}

// The reward depends on how many cards were ever turned, not on which card was pressed: with 4
// turned before, any card gives entry 4 and the stored count becomes 5. The index only picks the
// card that shows the result.
void KeyRewardsManager::OnRewardCardsButtons(int CardButtonXIndex) {
    const int used = CardsTurned();
    if (used >= static_cast<int>(SequnceWiseOpeninings.size())) {
        engine::Log::Info("All Rewards Are Given");
        return;
    }
    if (GetInt(NumberOfKeys_Have, 0) <= 0) {
        engine::Log::Info("You Are Out Of Keys");
        return;
    }
    // The key is taken before the payout, so a key reward adds to what is left: 1 held key and an
    // entry of 2 keys end at 2.
    SubKey(1);
    PlaySound(&SoundManagerScript::KeyButtonSound);
    const KeyRewardDataSet entry = SequnceWiseOpeninings[static_cast<size_t>(used)];
    SetInt(NumberOfKeys_Used, used + 1);
    numberOfKeysUsed = used + 1;

    std::string text;
    std::shared_ptr<const engine::Sprite> picture;
    switch (entry.RewardIs) {
        case RewardType::Gold:
            text = "+ " + std::to_string(entry.GoldAmountToAdd);
            picture = entry.GoldImage;
            engine::Log::Info(">> Add Gold Code Here <<");
            SavedProgress::AddCash(entry.GoldAmountToAdd);
            break;
        case RewardType::Key:
            text = "+ " + std::to_string(entry.KeyAmountToAdd);
            picture = entry.KeyImage;
            AddKey(entry.KeyAmountToAdd);
            break;
        // A skin takes two writes: its own tile key is set to 1, and the weapon's current skin
        // becomes GunId. A weapon type outside the three cases leaves prefix null, and nothing is
        // stored.
        case RewardType::Gun: {
            picture = entry.GunImage;
            engine::Log::Info(">> Add Gun Code Here <<");
            const std::string* prefix = nullptr;
            const std::string* equipped = nullptr;
            switch (entry.Guntypeis) {
                case GunType::Sniper: text = "+ Sniper", prefix = &SavedProgress::SniperIndexVal, equipped = &SavedProgress::SniperVal; break;
                case GunType::Rifle: text = "+ Rifle", prefix = &SavedProgress::RifleIndexVal, equipped = &SavedProgress::RifleVal; break;
                case GunType::RPG: text = "+ RPG", prefix = &SavedProgress::BazukaIndexVal, equipped = &SavedProgress::BazukaVal; break;
            }
            if (prefix) {
                SetInt(SavedProgress::TileKey(*prefix, entry.GunId), 1);
                SetInt(*equipped, entry.GunId);
            }
            break;
        }
        // An unknown reward type pays nothing and shows the plain open-box picture without text,
        // though the key and the sequence entry are used up.
        default: picture = CardDownBoxOpen; break;
    }
    // By now the reward is already stored; an index outside the list only skips the card's
    // display.
    if (CardButtonXIndex >= 0 && CardButtonXIndex < static_cast<int>(RewardCardsButtons.size()))
        if (KeyRewardBtnData* card = RewardCardsButtons[CardButtonXIndex].get())
            card->SetCardUp(entry.RewardIs, text, picture);
    ShowKeysLeft();
    RewardBtnShowCheck();
}

void KeyRewardsManager::ShowKeysLeft() {
    if (TextNumberOfKeysLeft) TextNumberOfKeysLeft->text = ToShowPrefixKeys + std::to_string(numberOfKeysHave);
}

// Runs after every change a turned card makes. While a key, an entry and a turnable card all
// remain it returns early and leaves both buttons as they are; otherwise the close button appears.
void KeyRewardsManager::RewardBtnShowCheck() {
    const bool usedUp = CardsTurned() >= static_cast<int>(SequnceWiseOpeninings.size());
    bool cardLeft = false;
    for (auto& c : RewardCardsButtons)
        if (KeyRewardBtnData* card = c.get(); card && card->myButton && card->myButton->interactable) cardLeft = true;
    // Keys that no card can take (sequence used up, every card turned) stay for later and end the
    // screen as running out does.
    if (numberOfKeysHave > 0 && !usedUp && cardLeft) return;
    Show(BtnCloseRewardShowCaseBase, true);
    // More keys are only worth a video while a card can take them.
    if (!usedUp && cardLeft && engine::Device::internetReachability() != engine::NetworkReachability::NotReachable &&
        CanGetRewardOnBtn) {
        // Used up when the offer is shown, not when the video is watched. Only Start sets it
        // again, so running out of keys a second time leaves just the close button.
        CanGetRewardOnBtn = false;
        Show(BtnWatchVideoReward, true);
    } else {
        Show(BtnWatchVideoReward, false);
    }
}

void KeyRewardsManager::OnRewardBtn() {
    if (CustomAdsScript* ads = CustomAdsScript::Instance.get())
        ads->ShowRewardedVideo(VideoType::OneMoreKey, "OnMoreKeys");
}

// Hides both buttons again so that the player goes on to turn a card with the new key; that turn
// runs RewardBtnShowCheck, which brings the close button back when nothing more can be turned.
void KeyRewardsManager::OnRewardBtnGiveReward() {
    AddKey(NumberOfKeysToAdd);
    Show(BtnCloseRewardShowCaseBase, false);
    Show(BtnWatchVideoReward, false);
    ShowKeysLeft();
}

void KeyRewardsManager::OnBtnCloseRewardShowCaseBase() {
    if (RewardShowCaseBase) RewardShowCaseBase->SetActive(false);
    // OnEndPopUp goes on to the next mission if the screen was opened at a mission's end.
    if (PopShowManager* p = PopShowManager::instance.get()) p->OnEndPopUp();
}
