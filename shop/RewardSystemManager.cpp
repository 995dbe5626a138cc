/*
 * Offers a locked skin after a mission, lends it for a video and later offers to keep it.
 * OfferLocked finds a skin, and ShowRewardUiOf shows it and saves its index through ChangeMatOf.
 * OnRewardBtn then sets Active_Reward to 1, and InitilizingMatsAndSkins moves that state on: the
 * first call applies the skin, the next one notes it as tried. ShowKeepReward and OnKeepRewardBtn
 * work from those notes. The state lives in Prefs because the manager does not survive the scene
 * reload in between.
 */
#include "shop/RewardSystemManager.h"

#include "combat/PlayerMovemet.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mediation/CustomAdsScript.h"
#include "mediation/SDKManager.h"
#include "mission/GameSceneData_Script.h"
#include "mission/SavedProgress.h"
#include "progression/PopShowManager.h"
#include "shop/BtnShopDataSet.h"
#include "frontend/SoundManagerScript.h"
#include "shop/ShopHandler.h"

using engine::Prefs::GetInt;
using engine::Prefs::SetInt;

engine::Ref<RewardSystemManager> RewardSystemManager::instance;

namespace {

// The interface sound `clip` of the sound service, when there is one.
void PlaySound(SoundManagerScript::Clip SoundManagerScript::*clip) {
    // Callers name the clip by member pointer, so they need no sound service of their own; the
    // clip is read after the service was found.
    if (SoundManagerScript* s = SoundManagerScript::I.get()) s->PlaySounds(s->*clip);
}

const std::string& TilePrefix(ShopBtnType type) {
    switch (type) {
        case ShopBtnType::Sniper: return SavedProgress::SniperIndexVal;
        case ShopBtnType::Rifle: return SavedProgress::RifleIndexVal;
        case ShopBtnType::Bazuka: return SavedProgress::BazukaIndexVal;
        case ShopBtnType::Character: break;
    }
    // Character ends up here as well. The result is a reference, so it has to name a string that
    // outlives the call, as the SavedProgress keys do.
    return SavedProgress::CharacterSkinIndexVal;
}

const char* CategoryName(ShopBtnType type) {
    switch (type) {
        case ShopBtnType::Sniper: return "Sniper";
        case ShopBtnType::Rifle: return "Rifle";
        case ShopBtnType::Bazuka: return "Bazuka";
        case ShopBtnType::Character: break;
    }
    return "Character";
}

void EndPopUp() {
    if (PopShowManager* p = PopShowManager::instance.get()) p->OnEndPopUp();
}

void Show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}

}  // namespace

void CharacterShowCasings::SetValues(const std::string& nameX, const std::shared_ptr<const engine::Sprite>& spriteX) {
    if (NameText) NameText->text = nameX;
    if (ShowCaseImage) ShowCaseImage->sprite = spriteX;
}

void RewardSystemManager::Awake() {
    if (!instance) instance = this;
}

// --- Offering a locked skin ------------------------------------------------------------------

void RewardSystemManager::OfferLocked(ShopBtnType type) {
    size_t n = CharactersToShow.size();
    GunType gun = GunType::Sniper;
    switch (type) {
        case ShopBtnType::Sniper: n = Sniper_Mats.size(); gun = GunType::Sniper; break;
        case ShopBtnType::Rifle: n = Rifle_Mats.size(); gun = GunType::Rifle; break;
        case ShopBtnType::Bazuka: n = Bazuka_Mats.size(); gun = GunType::RPG; break;
        case ShopBtnType::Character: break;
    }
    const std::string name = CategoryName(type);
    const std::string candidateLog =
        type == ShopBtnType::Character ? " >>>> RandValue for Character is : " : " >>>> RandValue for " + name + "  is : ";
    // With no skins or just skin 0, r starts at 0, the loop is skipped and the category is
    // reported as unlocked.
    const int N = static_cast<int>(n);
    // Skin 0 is never offered: a random first candidate, then the scan from the top down.
    int r = N >= 2 ? engine::Random::Range(1, N) : 0;
    bool first = true;
    while (r >= 1) {
        engine::Log::Info(candidateLog + std::to_string(r));
        // A key that was never saved reads as 0 and so counts as locked.
        if (GetInt(SavedProgress::TileKey(TilePrefix(type), r), 0) == 0) {
            if (type == ShopBtnType::Character) ShowRewardUiOf(r);
            else ShowRewardUiOf(gun, r);
            return;
        }
        // With N = 5 and a first pick of 3, the order is 3, then 4, 3, 2, 1. The pick may be
        // tested twice, but no skin from 1 up is missed, and r = 0 ends the loop.
        r = first ? N - 1 : r - 1;
        first = false;
    }
    engine::Log::Info(" <<< All " + name + " are Unlcoked : 0");
    if (PopShowManager* p = PopShowManager::instance.get()) p->EverythingUnlockedCall();
}

void RewardSystemManager::ShowRewardUiOf(GunType gunType, int matToUseIndex) {
    // All three models go off first, because the one from an earlier offer may still be showing.
    Show(Sniper_ModelOnUI, false);
    Show(Rifle_ModelOnUI, false);
    Show(Bazuka_ModelOnUI, false);
    switch (gunType) {
        case GunType::Sniper:
            if (GunNameText) GunNameText->text = "SNIPER";
            Show(Sniper_ModelOnUI, true);
            break;
        case GunType::Rifle:
            if (GunNameText) GunNameText->text = "RIFLE";
            Show(Rifle_ModelOnUI, true);
            break;
        case GunType::RPG:
            if (GunNameText) GunNameText->text = "RPG";
            Show(Bazuka_ModelOnUI, true);
            break;
    }
    // This saves the index before the player has answered. If the offer is refused or the video
    // does not pay, Active_Reward is 0 and the next InitilizingMatsAndSkins sets the index back to
    // 0.
    ChangeMatOf(gunType, matToUseIndex);
    Show(RewardScreen, true);
    PlaySound(&SoundManagerScript::RewardScreenPopUpSound);
}

void RewardSystemManager::ShowRewardUiOf(int CharacterIndexToUse) {
    // The shift moves the infos round the slots without using one twice: with a = 2, infos 0, 1
    // and 2 go to slots 2, 0 and 1.
    const int a = engine::Random::Range(0, 3);
    for (int k = 0; k < 3 && k < static_cast<int>(CharactersShowCaseInfos.size()); ++k) {
        const size_t slot = static_cast<size_t>((k + a) % 3);
        if (slot < CharactersShowCases.size())
            CharactersShowCases[slot].SetValues(CharactersShowCaseInfos[k].NameToShow,
                                                CharactersShowCaseInfos[k].SpriteToShow);
    }
    // Hiding them all first leaves one character visible at most, and none when the index is out
    // of range.
    for (auto& o : CharactersToShow) Show(o, false);
    if (CharacterIndexToUse >= 0 && CharacterIndexToUse < static_cast<int>(CharactersToShow.size()))
        Show(CharactersToShow[CharacterIndexToUse], true);
    ChangeMatOf(CharacterIndexToUse);
    Show(RewardScreen_Chracters, true);
    PlaySound(&SoundManagerScript::RewardScreenPopUpSound);
}

// --- Applying skins --------------------------------------------------------------------------

void RewardSystemManager::ChangeMatOf(GunType gunType, int matToUseIndex) {
    // The switch picks the parts, list, index field and save key of one weapon, and the code after
    // it works on these pointers. A new case must set them all; the default returns before any
    // null pointer is used.
    skins::Renderers* parts = nullptr;
    skins::Materials* mats = nullptr;
    int* inUse = nullptr;
    const std::string* key = nullptr;
    const char* name = "";
    switch (gunType) {
        case GunType::Sniper:
            parts = &Sniper_GunParts, mats = &Sniper_Mats, inUse = &Sniper_MatInUseIndex;
            key = &SavedProgress::SniperMatIndexVal, name = "Sniper";
            break;
        case GunType::Rifle:
            parts = &Rifle_GunParts, mats = &Rifle_Mats, inUse = &Rifle_MatInUseIndex;
            key = &SavedProgress::RifleMatIndexVal, name = "Rifle";
            break;
        case GunType::RPG:
            parts = &Bazuka_GunParts, mats = &Bazuka_Mats, inUse = &Bazuka_MatInUseIndex;
            key = &SavedProgress::BazukaMatIndexVal, name = "Bazuka";
            break;
        default: engine::Log::Info("!!!! This Is invalid !!!!"); return;
    }
    int i = matToUseIndex;
    // A negative index is as far out of the list as one past its end.
    if (i < 0 || i >= static_cast<int>(mats->size())) {
        // With 6 materials, index 6 becomes 0. The corrected value is also the one saved below, so
        // a bad stored index does not come back on the next load.
        i = 0;
        engine::Log::Info(std::string("Out of Bound Index ,") + name + " Mat Changed to : 0");
    } else {
        engine::Log::Info(std::string(name) + " Mat Changed to : " + std::to_string(i));
    }
    skins::ApplyMaterial(*parts, *mats, i);
    if (gunType == GunType::Sniper) skins::ApplySprite(Sniper_ScopeImage.get(), Sniper_Scopes, i);
    *inUse = i;
    SetInt(*key, i);
}

void RewardSystemManager::ChangeMatOf(int CharacterIndexToUse) {
    Characters_MatInUseIndex = CharacterIndexToUse;
    engine::Log::Info("Characters skin Changed to : " + std::to_string(CharacterIndexToUse));
    // InitilizingMatsAndSkins reads this index back after a reload to dress the player again.
    SetInt(SavedProgress::CharacterMatIndexVal, CharacterIndexToUse);
    UsePlayerCharacter(PlayerChracters, CharacterIndexToUse, playerMovemetScript.get());
}

// --- Try-reward state across loads -----------------------------------------------------------

void RewardSystemManager::InitilizingMatsAndSkins() {
    // Each call moves the try reward one step, so it must run once per scene load. Take sniper
    // skin 4: the call that finds state 1 applies it and stores 2; the next finds 2, copies 4 to
    // SniperTryIndexWas and stores 0; a later one finds 0 and sets the saved index to 0.
    const std::string* skinKeys[] = {&SavedProgress::SniperMatIndexVal, &SavedProgress::RifleMatIndexVal,
                                     &SavedProgress::BazukaMatIndexVal, &SavedProgress::CharacterMatIndexVal};
    // The keep flag is good for one call: it is read, cleared at once and set again just by the
    // state 2 branch below. It must be read before it is cleared, since the test after it uses the
    // old value.
    const int keep = GetInt(SavedProgress::KeepRewardActive, 0);
    SetInt(SavedProgress::KeepRewardActive, 0);
    if (keep <= 0)
        for (const std::string* k : skinKeys) SetInt(*k + SavedProgress::KeepRewardActive, 0);

    const int state = GetInt(SavedProgress::Active_Reward, 0);
    if (state <= 0) {
        SetInt(SavedProgress::KeepRewardActive, 0);
        SetInt(SavedProgress::Active_Reward, 0);
        // With no try reward running, the four saved skins go back to 0, which also drops an index
        // left by an offer that was not taken.
        for (const std::string* k : skinKeys) SetInt(*k, 0);
        return;
    }
    if (state == 1) {
        // The next load then finds 2 and treats the skin as already used, so one video lends it
        // for one load.
        SetInt(SavedProgress::Active_Reward, 2);
        ChangeMatOf(GunType::Sniper, GetInt(SavedProgress::SniperMatIndexVal, 0));
        ChangeMatOf(GunType::Rifle, GetInt(SavedProgress::RifleMatIndexVal, 0));
        ChangeMatOf(GunType::RPG, GetInt(SavedProgress::BazukaMatIndexVal, 0));
        ChangeMatOf(GetInt(SavedProgress::CharacterMatIndexVal, 0));
        if (GameSceneData_Script* c = GameSceneData_Script::instance.get()) c->SetShopBtn(false);
        return;
    }
    if (state == 2) {
        // The loan ends here, but the saved indexes stay until a call that finds state 0. The
        // fields below keep them for the keep-reward screen.
        SetInt(SavedProgress::Active_Reward, 0);
        SetInt(SavedProgress::KeepRewardActive, 1);
        SniperTryIndexWas = GetInt(SavedProgress::SniperMatIndexVal, 0);
        RifleTryIndexWas = GetInt(SavedProgress::RifleMatIndexVal, 0);
        BazukaTryIndexWas = GetInt(SavedProgress::BazukaMatIndexVal, 0);
        CharacterTryIndexWas = GetInt(SavedProgress::CharacterMatIndexVal, 0);
    }
}

// --- Reward screen buttons -------------------------------------------------------------------

void RewardSystemManager::HideRewardScreens() {
    Show(RewardScreen, false);
    Show(RewardScreen_Chracters, false);
}

void RewardSystemManager::OnRewardBtn() {
    // Written before the video starts, because the scene reload after the payout reads it to
    // decide whether to apply the skin.
    SetInt(SavedProgress::Active_Reward, 1);
    // Cleared before the video is requested, so a payout reported during that call would not be
    // wiped out.
    tryRewardPaid_ = false;
    if (CustomAdsScript* ads = CustomAdsScript::Instance.get())
        ads->ShowRewardedVideo(VideoType::OnVictoryTryReward, "OnVictoryTryReward");
    HideRewardScreens();
    EndPopUp();
    // Started even without an ads object; in that case the routine finds nothing paid and takes
    // the state back.
    StartCoroutine(WatchTryRewardVideo());
}

// The payout reloads the level scene, which ends this routine with the manager. A video that
// never pays (closed early, failed, no fill) leaves the scene running: the state written before
// it is taken back, so the next mission is not played with a skin nobody paid for.
engine::Routine RewardSystemManager::WatchTryRewardVideo() {
    // Gives the video time to open; without the wait the busy check could pass before it is on
    // screen.
    co_await engine::WaitForSecondsRealtime{0.1f};
    co_await engine::WaitUntil{[] {
        SDKManager* m = SDKManager::Instance.get();
        // A missing SDKManager counts as not busy, so the routine cannot hang here.
        return !m || !m->FullscreenShowBusy();
    }};
    // The payout may arrive a little after the video has closed, so the verdict waits for this
    // grace time.
    co_await engine::WaitForSecondsRealtime{UnpaidVideoGrace};
    if (tryRewardPaid_) co_return;
    // Another value than 1 means the state has been changed since OnRewardBtn, and it is left
    // alone.
    if (GetInt(SavedProgress::Active_Reward, 0) == 1) {
        engine::Log::Info("Try reward video did not pay, try reward cleared");
        SetInt(SavedProgress::Active_Reward, 0);
    }
}

void RewardSystemManager::OnCloseBtn() {
    // Both flags are cleared before NextScenCall, so the next load finds no try reward to apply or
    // to offer for keeping.
    SetInt(SavedProgress::KeepRewardActive, 0);
    SetInt(SavedProgress::Active_Reward, 0);
    HideRewardScreens();
    EndPopUp();
    if (GameSceneData_Script* c = GameSceneData_Script::instance.get()) c->NextScenCall();
}

// --- Keep-reward screen ----------------------------------------------------------------------

void RewardSystemManager::ShowKeepReward() {
    // The order decides when more than one index is set: with sniper 4 and rifle 2, the sniper
    // skin is offered. 0 means not tried, which works because OfferLocked never offers skin 0.
    const std::pair<ShopBtnType, int> tried[] = {{ShopBtnType::Sniper, SniperTryIndexWas},
                                                 {ShopBtnType::Rifle, RifleTryIndexWas},
                                                 {ShopBtnType::Bazuka, BazukaTryIndexWas},
                                                 {ShopBtnType::Character, CharacterTryIndexWas}};
    bool found = false;
    for (auto [type, index] : tried) {
        if (index == 0) continue;
        found = true;
        // OnKeepRewardBtn reads this to know which of the four indexes to hand to the shop.
        TryItemWas = type;
        BtnShopDataSet* tile = nullptr;
        if (ShopHandler* shop = ShopHandler::instance.get()) {
            auto& tiles = shop->Settings(type).ShopBtns;
            // An index outside the tiles leaves tile null. The screen still opens, with an empty
            // name and no picture.
            if (index > 0 && index < static_cast<int>(tiles.size())) tile = tiles[index].get();
        }
        if (RewardTypeText) RewardTypeText->text = tile ? tile->BtnName : std::string();
        if (ShowRewardImage) ShowRewardImage->sprite = tile ? tile->BtnSprite : nullptr;
        break;
    }
    if (!found) {
        if (RewardTypeText) RewardTypeText->text = "?? How was the item ??";
        if (ShowRewardImage) ShowRewardImage->sprite = nullptr;
    }
    Show(KeepRewardScreen, true);
    PlaySound(&SoundManagerScript::KeepRewardScreenPopUpSound);
}

void RewardSystemManager::HideKeepReward() {
    // With the flag at 0, the next InitilizingMatsAndSkins also clears the separate keep flags of
    // the four skins.
    SetInt(SavedProgress::KeepRewardActive, 0);
    Show(KeepRewardScreen, false);
}

void RewardSystemManager::OnKeepRewardBtn() {
    int index = -1;
    switch (TryItemWas) {
        case ShopBtnType::Rifle: index = RifleTryIndexWas; break;
        case ShopBtnType::Sniper: index = SniperTryIndexWas; break;
        case ShopBtnType::Bazuka: index = BazukaTryIndexWas; break;
        case ShopBtnType::Character: index = CharacterTryIndexWas; break;
    }
    // Unlocking is left to the shop; without one nothing is kept, but the pop-up still ends so the
    // flow can go on.
    if (index >= 0)
        if (ShopHandler* shop = ShopHandler::instance.get()) shop->KeepItemInShop(TryItemWas, index);
    EndPopUp();
}

// Refusing saves nothing. Active_Reward is already 0 from the load that noted the tried skin, so
// the next load clears the saved index unless a new try reward was started.
void RewardSystemManager::OnCloseKeepRewardBtn() { EndPopUp(); }
