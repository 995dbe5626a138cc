/*
 * Keeps the shop's four skin categories running through one shared set of functions, with Info,
 * Settings and InUseIndex picking the strings, widgets and index of a category. IniAllValues must
 * run before tiles are used: it writes the first-run keys, then loads locks, video counts and
 * in-use skins from the store. A click goes to Preview, which makes the tile the selected one; the
 * buttons act on that selection, change store and tile, and call Preview again to redraw the
 * panel. Video rewards take two steps, a request that notes the tile and a payout that finds it
 * again.
 */
#include "shop/ShopHandler.h"

#include <string>

#include "combat/PlayerMovemet.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/MainMenuHnadler.h"
#include "mediation/CustomAdsScript.h"
#include "mission/GameSceneData_Script.h"
#include "mission/SavedProgress.h"
#include "shop/BtnShopDataSet.h"
#include "shop/CameraRotate.h"
#include "frontend/SoundManagerScript.h"

using engine::Prefs::GetInt;
using engine::Prefs::SetInt;

engine::Ref<ShopHandler> ShopHandler::instance;

namespace {

// The interface sound `clip` of the sound service, when there is one.
void PlaySound(SoundManagerScript::Clip SoundManagerScript::*clip) {
    // The clip comes as a pointer to member, so callers can name it without a service object; it
    // is read only once the service is known to exist.
    if (SoundManagerScript* s = SoundManagerScript::I.get()) s->PlaySounds(s->*clip);
}

// What differs between the four categories.
struct CategoryInfo {
    // Held by reference, not copied, so the strings named here must outlive the static records in
    // Info. In all four records the key ending in IndexVal is the tile prefix, and the shorter one
    // stores the equipped tile's number.
    const std::string& tilePrefix;
    const std::string& equippedKey;
    VideoType unlockVideo, tryVideo;
    // The texts carry their own trailing space, so tile 3 of the rifles asks for
    // "OnShopRewardRifleskin 3".
    const char* unlockText;  // + " " + BtnId
    const char* tryText;
    // Sent both after a cash purchase and after the last unlock video, so the event alone does not
    // tell the two apart.
    const char* unlockEvent;
    const char* boughtLog;
    const char* tooPoorLog;
    const char* name;
};

// The records are function statics, so the returned reference stays valid for the whole run and
// callers may keep it.
const CategoryInfo& Info(ShopBtnType type) {
    static const CategoryInfo character{SavedProgress::CharacterSkinIndexVal, SavedProgress::CharacterSkinsVal,
                                        VideoType::OnShopRewardCharacterskin, VideoType::OnShopTryCharacterskin,
                                        "OnShopRewardCharacterskin ", "OnShopTryCharacterskin ", "OnBuyCharacterSkin ",
                                        "<color=green>!! Skin Purchased !!</color>",
                                        "<color=red>!! Not Enough Cash To buy this skin !!</color>", "character"};
    static const CategoryInfo sniper{SavedProgress::SniperIndexVal, SavedProgress::SniperVal,
                                     VideoType::OnShopRewardSniperskin, VideoType::OnShopTrySniperskin,
                                     "OnShopRewardSniperskin ", "OnShopTrySniperskin ", "OnBuySniperSkin ",
                                     "<color=green>!! Sniper Purchased !!</color>",
                                     "<color=red>!! Not Enough Cash To buy this Sniper !!</color>", "sniper"};
    static const CategoryInfo rifle{SavedProgress::RifleIndexVal, SavedProgress::RifleVal,
                                    VideoType::OnShopRewardRifleskin, VideoType::OnShopTryRifleskin,
                                    "OnShopRewardRifleskin ", "OnShopTryRifleskin ", "OnBuyRifleSkin ",
                                    "<color=green>!! Rifle Purchased !!</color>",
                                    "<color=red>!! Not Enough Cash To buy this Rifle !!</color>", "rifle"};
    static const CategoryInfo bazuka{SavedProgress::BazukaIndexVal, SavedProgress::BazukaVal,
                                     VideoType::OnShopRewardBazukaskin, VideoType::OnShopTryBazukaskin,
                                     "OnShopRewardBazukaskin ", "OnShopTryBazukaskin ", "OnBuyBazukaSkin ",
                                     "<color=green>!! Bazuka Purchased !!</color>",
                                     "<color=red>!! Not Enough Cash To buy this Bazuka !!</color>", "bazuka"};
    switch (type) {
        case ShopBtnType::Character: return character;
        case ShopBtnType::Sniper: return sniper;
        case ShopBtnType::Rifle: return rifle;
        case ShopBtnType::Bazuka: return bazuka;
    }
    // Reached only by a value outside the four enumerators, for instance one cast from an int; it
    // is then treated as rifle, as in Settings.
    return rifle;
}

// Loading order of the categories.
constexpr ShopBtnType kOrder[] = {ShopBtnType::Character, ShopBtnType::Sniper, ShopBtnType::Rifle, ShopBtnType::Bazuka};

// Hides the button's whole game object, not just its clickability. Unset references are skipped
// here and in the two helpers below, so a scene may leave widgets out.
void Show(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}
void Show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (o) o->SetActive(on);
}
void Label(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->text = s;
}

// Null when there is no ads service, so each caller tests the result; the shop then works without
// banners, events and videos.
CustomAdsScript* Ads() { return CustomAdsScript::Instance.get(); }

void TopBanner() {
    if (auto* ads = Ads()) ads->ShowBanner(BannerType::SimpleBanner, BannerPosition::TopCenter, true);
}
void ShopEvent(const std::string& text) {
    if (auto* ads = Ads()) ads->SendShowEvent(text);
}

}  // namespace

// The first handler to wake claims the instance; a further one leaves it alone.
void ShopHandler::Awake() {
    if (!instance) instance = this;
}

// Connects the buttons of each category and the tabs to their handlers. Listeners are added, not
// replaced, so a second run would make every click act twice.
void ShopHandler::Start() {
    for (ShopBtnType type : kOrder) {
        ShopRefrenceSettings& s = Settings(type);
        const int t = static_cast<int>(type);
        engine::Ref<ShopHandler> self(this);
        // Unset buttons are skipped. The listener holds a Ref to the shop and tests it at click
        // time before calling the member function.
        auto wire = [self](const engine::Ref<engine::Button>& b, auto fn) {
            if (b) b->onClick.AddListener([self, fn] {
                if (self) (self.get()->*fn)();
            });
        };
        using Fn = void (ShopHandler::*)();
        // These four tables are indexed by the number of the ShopBtnType: rifle 0, sniper 1,
        // bazuka 2, character 3. A changed enum order needs the same change here, in
        // ShopPanalChanger and nowhere in kOrder, which holds the types by name.
        static constexpr Fn equip[] = {&ShopHandler::OnEquipRifleskin, &ShopHandler::OnEquipSniperskin,
                                       &ShopHandler::OnEquipBazukaskin, &ShopHandler::OnEquipCharacterskin};
        static constexpr Fn buy[] = {&ShopHandler::OnBtnBuyRifleskin, &ShopHandler::OnBtnBuySniperskin,
                                     &ShopHandler::OnBtnBuyBazukaskin, &ShopHandler::OnBtnBuyCharacterskin};
        static constexpr Fn reward[] = {&ShopHandler::OnRewardRifleskin, &ShopHandler::OnRewardSniperskin,
                                        &ShopHandler::OnRewardBazukaskin, &ShopHandler::OnRewardCharacterskin};
        static constexpr Fn tryIt[] = {&ShopHandler::OnTryRifleskin, &ShopHandler::OnTrySniperskin,
                                       &ShopHandler::OnTryBazukaskin, &ShopHandler::OnTryCharacterskin};
        wire(s.BtnEquip, equip[t]);
        wire(s.BtnBuy, buy[t]);
        wire(s.BtnRewardRewardUnlock, reward[t]);
        // Both unlock buttons run the same request; Preview shows at most one of them, depending
        // on the tile's BuyBtnType.
        wire(s.BtnRewardRewardUnlockOnly, reward[t]);
        wire(s.BtnRewardTry, tryIt[t]);
    }
    // Each entry carries its own type, so the order of this table is free, unlike the tables
    // above.
    const std::pair<engine::Ref<engine::Button>*, ShopBtnType> tabs[] = {{&SniperPanalButton, ShopBtnType::Sniper},
                                                                          {&RiflePanalButton, ShopBtnType::Rifle},
                                                                          {&BazukaPanalButton, ShopBtnType::Bazuka},
                                                                          {&CharacterPanalButton, ShopBtnType::Character}};
    for (auto& [button, type] : tabs) {
        if (!*button) continue;
        engine::Ref<ShopHandler> self(this);
        const int t = static_cast<int>(type);
        (*button)->onClick.AddListener([self, t] {
            if (self) self->ShopPanalChanger(t);
        });
    }
    // Without network the video buttons stay visible where a tile offers them but do nothing.
    if (engine::Device::internetReachability() == engine::NetworkReachability::NotReachable) {
        // Reachability is read once, at Start, and applies to the buttons of all categories, since
        // Preview changes only their visibility and not this state.
        for (ShopBtnType type : kOrder) {
            ShopRefrenceSettings& s = Settings(type);
            for (auto* b : {&s.BtnRewardRewardUnlock, &s.BtnRewardRewardUnlockOnly, &s.BtnRewardTry})
                if (*b) (*b)->interactable = false;
        }
    }
}

// Returns the record itself, so callers change the shop's state through it, such as the selected
// tile.
ShopRefrenceSettings& ShopHandler::Settings(ShopBtnType type) {
    switch (type) {
        case ShopBtnType::Character: return CharacterSkinShopRefrence;
        case ShopBtnType::Sniper: return SniperSkinShopRefrence;
        case ShopBtnType::Bazuka: return BazukaSkinShopRefrence;
        case ShopBtnType::Rifle: break;
    }
    return RifleSkinShopRefrence;
}

// A reference as well: Equip, LoadCategory and GiveUnlockReward write the new index through it.
int& ShopHandler::InUseIndex(ShopBtnType type) {
    switch (type) {
        case ShopBtnType::Character: return CharacterSkinInUseIndex;
        case ShopBtnType::Sniper: return SniperInUseIndex;
        case ShopBtnType::Bazuka: return BazukaInUseIndex;
        case ShopBtnType::Rifle: break;
    }
    return RifleInUseIndex;
}

// LoadCategory raises this flag when the category starts with a tried skin.
bool& ShopHandler::TryFlag(ShopBtnType type) {
    switch (type) {
        case ShopBtnType::Character: return IsInHasActiveTry_Character;
        case ShopBtnType::Sniper: return IsInHasActiveTry_Sniper;
        case ShopBtnType::Bazuka: return IsInHasActiveTry_Bazuka;
        case ShopBtnType::Rifle: break;
    }
    return IsInHasActiveTry_Rifle;
}

// --- Loading ---------------------------------------------------------------------------------

void ShopHandler::IniAllValues() {
    // The marker key tells a first run from a later one; without it each start would wipe the
    // owned skins.
    if (GetInt(SavedProgress::ValueSet, SavedProgress::ValueSetUnset) == SavedProgress::ValueSetUnset) {
        SetInt(SavedProgress::ValueSet, 1);
        for (ShopBtnType type : kOrder) {
            const CategoryInfo& info = Info(type);
            SetInt(info.equippedKey, 0);
            const auto& tiles = Settings(type).ShopBtns;
            for (size_t i = 0; i < tiles.size(); ++i) {
                SetInt(SavedProgress::TileKey(info.tilePrefix, static_cast<int>(i)), 0);
                // The count set on the tile becomes the stored one. An empty slot gets the
                // default, so every position has its keys.
                const int videos = tiles[i] ? tiles[i]->RewardUnlockValue : SavedProgress::HasRewardUnlockDefault;
                SetInt(SavedProgress::TileVideosKey(info.tilePrefix, static_cast<int>(i)), videos);
            }
        }
        // Tile 0 of each category is owned from the start. This has to follow the loop above,
        // which has just written 0 for all tiles.
        for (ShopBtnType type : kOrder) SetInt(SavedProgress::TileKey(Info(type).tilePrefix, 0), 1);
        SetInt(SavedProgress::HasActiveTry, 0);
    }
    // Runs after the first-run setup because it reads those keys. The order of kOrder decides who
    // is served when several categories hold a try: character first, bazuka last.
    for (ShopBtnType type : kOrder) LoadCategory(type);
    ShopClosingProcess();
    if (GetInt(SavedProgress::HasActiveTry, 0) != 0) {
        // Still set after loading: no category holds a tried skin, so nothing would ever clear
        // it and the shop button would stay hidden for good.
        engine::Log::Warning("<color=red>" + SavedProgress::HasActiveTry + " is set with no tried skin; cleared</color>");
        SetInt(SavedProgress::HasActiveTry, 0);
    }
}

// Brings one category from the store to the screen: locks and counts first, then the skin in use,
// then its preview, which needs both.
void ShopHandler::LoadCategory(ShopBtnType type) {
    const CategoryInfo& info = Info(type);
    ShopRefrenceSettings& s = Settings(type);
    for (size_t i = 0; i < s.ShopBtns.size(); ++i) {
        BtnShopDataSet* tile = s.ShopBtns[i].get();
        if (!tile) continue;
        // Keys are read here by position, while Buy and GiveUnlockReward write them by BtnId, so a
        // tile's BtnId has to equal its place in ShopBtns.
        const int id = static_cast<int>(i);
        if (GetInt(SavedProgress::TileKey(info.tilePrefix, id), 0) != 0) {
            tile->DoLockBtnShop(false);
        } else {
            // The stored count first: locking shows it on the tile.
            tile->RewardUnlockValue =
                GetInt(SavedProgress::TileVideosKey(info.tilePrefix, id), SavedProgress::HasRewardUnlockDefault);
            tile->DoLockBtnShop(true);
        }
    }
    // The equipped key with the try key's name appended; it holds the number of the tried tile. 0
    // reads as no try, which fits tile 0 being owned from the first run.
    const std::string tryKey = info.equippedKey + SavedProgress::HasActiveTry;
    int inUse;
    if (GetInt(SavedProgress::HasActiveTry, 0) != 0 && GetInt(tryKey, 0) != 0) {
        // A try lasts one load, and only the first category holding one is served.
        TryFlag(type) = true;
        // Read before the key is cleared. The equipped key stays untouched, so with skin 2
        // equipped and 5 tried, this load uses 5 and the next one 2 again.
        inUse = GetInt(tryKey, 0);
        SetInt(tryKey, 0);
        // Clearing the shared flag sends the categories still to be loaded to their equipped skin.
        SetInt(SavedProgress::HasActiveTry, 0);
    } else {
        inUse = GetInt(info.equippedKey, 0);
    }
    if (!s.ShopBtns.empty())
        inUse = skins::ValidIndex(inUse, s.ShopBtns.size(), std::string("in-use ") + info.name + " skin");
    // Must be set before Preview, which compares it with the tile to choose between the equip and
    // equipped labels. An empty category keeps the stored number, and the bounds test below skips
    // its preview.
    InUseIndex(type) = inUse;
    if (inUse >= 0 && inUse < static_cast<int>(s.ShopBtns.size())) Preview(type, s.ShopBtns[inUse].get());
}

// --- Tiles and previews ----------------------------------------------------------------------

void ShopHandler::OnClickShopBtn(BtnShopDataSet* tile) {
    if (!tile) return;
    // -1 marks a tile without a number; it could index neither the materials nor the keys.
    if (tile->BtnId == -1) {
        engine::Log::Info("Character Btn Shop invalid Id");
        return;
    }
    Preview(tile->BtnType, tile);
    PlaySound(&SoundManagerScript::ShopButtonSoundSkin);
    ResetShowcaseCamera();
}

// Shows skin `id` without storing anything. The weapon parts include the player's own, so a weapon
// preview also changes the weapon in play until OnBtnCloseClick puts the skin in use back.
void ShopHandler::ApplyPreview(ShopBtnType type, int id) {
    switch (type) {
        case ShopBtnType::Character:
            // Exactly the model at `id` is turned on and the rest off; an id without a model
            // leaves the showcase empty.
            for (size_t i = 0; i < CharacterSkins.size(); ++i)
                if (CharacterSkins[i]) CharacterSkins[i]->SetActive(static_cast<int>(i) == id);
            break;
        case ShopBtnType::Sniper:
            // The sniper has two parts to keep in step, the gun's material and the scope picture,
            // both taken at the same index.
            skins::ApplyMaterial(SniperGunParts, SniperMats, id);
            skins::ApplySprite(SniperScopeImage.get(), SniperScopes, id);
            break;
        case ShopBtnType::Rifle: skins::ApplyMaterial(RifleGunParts, RifleMats, id); break;
        case ShopBtnType::Bazuka: skins::ApplyMaterial(BazukaGunParts, BazukaMats, id); break;
    }
}

// Selects a tile and rebuilds the category's buttons from its present state. Callers change the
// lock, count or in-use index first and call this last, or the panel would show the old state.
void ShopHandler::Preview(ShopBtnType type, BtnShopDataSet* tile) {
    if (!tile) return;
    ShopRefrenceSettings& s = Settings(type);
    // The old tile is deselected before the new one is selected. When both are the same tile, as
    // after a purchase, the reverse order would leave it unselected.
    if (BtnShopDataSet* previous = s.SelectedShopBtns.get()) previous->SelectBtnShop(false);
    s.SelectedShopBtns = tile;
    tile->SelectBtnShop(true);
    ApplyPreview(type, tile->BtnId);

    Label(s.BtnBuyText, "0");
    // All action buttons are hidden first, so each case below only has to turn on its own.
    Show(s.BtnBuy, false);
    Show(s.BtnRewardRewardUnlock, false);
    Show(s.BtnRewardTry, false);
    Show(s.BtnRewardRewardUnlockOnly, false);
    if (tile->IsLocked) {
        Show(s.BtnEquip, false);
        switch (tile->BuyBtnType) {
            case ShopBtnBuyCase::CashAndRewardUnlock:
                Show(s.BtnBuy, true);
                Label(s.BtnBuyText, std::to_string(tile->BtnPrice));
                Show(s.BtnRewardRewardUnlock, true);
                Label(s.BtnRewardTextRewardUnlock, std::to_string(tile->RewardUnlockValue));
                break;
            case ShopBtnBuyCase::CashAndTry:
                Show(s.BtnBuy, true);
                Label(s.BtnBuyText, std::to_string(tile->BtnPrice));
                Show(s.BtnRewardTry, true);
                break;
            // Both cases offer videos alone, with no price, and share one button and its counter.
            case ShopBtnBuyCase::RewardUnlock:
            case ShopBtnBuyCase::RewardUnlockOnly:
                Show(s.BtnRewardRewardUnlockOnly, true);
                Label(s.BtnRewardTextRewardUnlockOnly, std::to_string(tile->RewardUnlockValue));
                break;
        }
    } else {
        Show(s.BtnEquip, true);
        Label(s.BtnEquipText, InUseIndex(type) == tile->BtnId ? s.OnEquippedString : s.OnEquipString);
    }
}

// --- Actions ---------------------------------------------------------------------------------

void ShopHandler::Equip(ShopBtnType type) {
    ShopRefrenceSettings& s = Settings(type);
    BtnShopDataSet* tile = s.SelectedShopBtns.get();
    // A skin on trial is in use but its tile is still locked, so it cannot be equipped for good
    // from here.
    if (!tile || tile->IsLocked) return;
    int& inUse = InUseIndex(type);
    if (type == ShopBtnType::Sniper)
        engine::Log::Info("Shop Error: SniperInUseIndex" + std::to_string(inUse) +
                          " SniperSkinShopRefrence.SelectedShopBtns.BtnId" + std::to_string(tile->BtnId));
    // Pressing the button on the skin already in use closes the shop.
    if (inUse == tile->BtnId) {
        OnBtnCloseClick();
        return;
    }
    // Store and index are both updated before Preview, so the label changes to equipped at once.
    SetInt(Info(type).equippedKey, tile->BtnId);
    inUse = tile->BtnId;
    Preview(type, tile);
    PlaySound(&SoundManagerScript::ShopButtonSoundSelect);
}

// Acts on the selected tile only while it is locked, so an owned skin is not paid for twice. A
// purchase does not equip: the in-use index stays and Preview then offers the equip button.
void ShopHandler::Buy(ShopBtnType type) {
    const CategoryInfo& info = Info(type);
    BtnShopDataSet* tile = Settings(type).SelectedShopBtns.get();
    if (!tile || !tile->IsLocked) return;
    if (TestBuyMode) {
        SetInt(info.equippedKey, tile->BtnId);
        tile->DoLockBtnShop(false);
        Preview(type, tile);
        engine::Log::Info("<<>> Test Purchasing <<>>");
        return;
    }
    const int cash = GetInt(SavedProgress::Cash, 0);
    // Cash equal to the price is enough: 500 against a price of 500 leaves 0 and passes, while 499
    // gives -1 and opens the low-cash panel.
    if (cash - tile->BtnPrice >= 0) {
        SavedProgress::AddCash(-tile->BtnPrice);
        PlaySound(&SoundManagerScript::ShopButtonSoundBuy);
        // The menu keeps its own cash label, which has to be refreshed after the sum has been
        // taken off.
        if (GameSceneData_Script* c = GameSceneData_Script::instance.get(); c && c->mainMenu)
            c->mainMenu->SetCashTextValues();
        SetInt(SavedProgress::TileKey(info.tilePrefix, tile->BtnId), 1);
        tile->DoLockBtnShop(false);
        Preview(type, tile);
        ShopEvent(info.unlockEvent + std::to_string(tile->BtnId));
        engine::Log::Info(info.boughtLog);
    } else {
        engine::Log::Info(info.tooPoorLog);
        if (CashLowBase && !CashLowBase->activeSelf()) CashLowBase->SetActive(true);
    }
}

// Notes the tile's number before asking for the video, so it is in place whenever the payout
// arrives. Unlock and try requests are kept apart, one per category, and a newer request replaces
// the older.
void ShopHandler::RequestVideo(ShopBtnType type, bool tryVideo) {
    const CategoryInfo& info = Info(type);
    BtnShopDataSet* tile = Settings(type).SelectedShopBtns.get();
    if (!tile) return;
    (tryVideo ? pendingTry_ : pendingUnlock_)[static_cast<int>(type)] = tile->BtnId;
    if (auto* ads = Ads())
        ads->ShowRewardedVideo(tryVideo ? info.tryVideo : info.unlockVideo,
                               (tryVideo ? info.tryText : info.unlockText) + std::to_string(tile->BtnId));
}

// Finds the tile a payout belongs to and uses up the note. With tile 4 noted, the first call
// returns tile 4; another payout without a new request gets the selected tile instead.
BtnShopDataSet* ShopHandler::RequestingTile(ShopBtnType type, std::array<int, 4>& pending) {
    ShopRefrenceSettings& s = Settings(type);
    int& id = pending[static_cast<int>(type)];
    BtnShopDataSet* tile = nullptr;
    // The lower bound also covers -1, the mark for no request. The lookup comes before the reset
    // below because `id` refers to the array element itself.
    if (id >= 0 && id < static_cast<int>(s.ShopBtns.size())) tile = s.ShopBtns[id].get();
    id = -1;
    return tile ? tile : s.SelectedShopBtns.get();
}

// Counts one watched video, or unlocks the tile when it was the last one needed.
void ShopHandler::GiveUnlockReward(ShopBtnType type) {
    const CategoryInfo& info = Info(type);
    BtnShopDataSet* tile = RequestingTile(type, pendingUnlock_);
    if (!tile || tile->BtnId < 0) return;
    const std::string videosKey = SavedProgress::TileVideosKey(info.tilePrefix, tile->BtnId);
    const int n = GetInt(videosKey, SavedProgress::HasRewardUnlockDefault);
    // A stored count of 3 goes to 2, then to 1; the third payout finds 1 and unlocks. A count of 0
    // or less unlocks at once too.
    if (n > 1) {
        SetInt(videosKey, n - 1);
        // The tile's copy follows the store, since Preview prints the number from the tile.
        tile->RewardUnlockValue = n - 1;
    } else {
        // Unlike a cash purchase, the last video also equips the skin, in the store and in the
        // running shop.
        SetInt(info.equippedKey, tile->BtnId);
        SetInt(SavedProgress::TileKey(info.tilePrefix, tile->BtnId), 1);
        InUseIndex(type) = tile->BtnId;
        tile->DoLockBtnShop(false);
        ShopEvent(info.unlockEvent + std::to_string(tile->BtnId));
    }
    // The requesting tile becomes the selected one, so its new state is what the panel shows.
    Preview(type, tile);
}

// Only writes the two keys that LoadCategory looks for, the shared flag and the tile number; the
// skin itself appears when the categories are loaded again.
void ShopHandler::GiveTryReward(ShopBtnType type) {
    BtnShopDataSet* tile = RequestingTile(type, pendingTry_);
    if (!tile || tile->BtnId < 0) return;
    SetInt(SavedProgress::HasActiveTry, 1);
    SetInt(Info(type).equippedKey + SavedProgress::HasActiveTry, tile->BtnId);
    StartCoroutine(ReloadAfterTry());
}

// Suspends for 0.05 real seconds, so the payout call that started it returns first. The scene data
// is looked up after the wait, not held across it.
engine::Routine ShopHandler::ReloadAfterTry() {
    co_await engine::WaitForSecondsRealtime{0.05f};
    if (GameSceneData_Script* c = GameSceneData_Script::instance.get()) c->NS();
}

// --- Opening, closing, tabs ------------------------------------------------------------------

void ShopHandler::ResetShowcaseCamera() {
    if (CameraRotate* cam = CameraRotate::instance.get()) cam->ResetGunShowCamera();
}

// Falls back to the shop's own object, so callers use the result without a null test.
engine::GameObject* ShopHandler::Screen() const { return ShopScreen ? ShopScreen.get() : gameObject(); }

void ShopHandler::CloseCashLow() { Show(CashLowBase, false); }

// Looks at the whole hierarchy: an active screen under an inactive parent counts as closed.
bool ShopHandler::IsOpen() const { return Screen()->activeInHierarchy(); }

void ShopHandler::OnShopBtnClick() {
    Screen()->SetActive(true);
    Show(Shop3DBase, true);
    // A menu intro still running would show the menu again over the shop.
    if (GameSceneData_Script* c = GameSceneData_Script::instance.get(); c && c->mainMenu) c->mainMenu->FinishIntro();
    Show(MainMenuScreen, false);
    Show(PlayerCamera, false);
    Show(ShopCamera, true);
    ResetShowcaseCamera();
    PlaySound(&SoundManagerScript::ShopButtonSound);
    TopBanner();
}

void ShopHandler::OpenShopEvent() { ShopEvent("open"); }

// Returns to the menu and drops whatever was only being looked at. Also reached from Equip when
// the selected skin is already in use.
void ShopHandler::OnBtnCloseClick() {
    Show(MainMenuScreen, true);
    Screen()->SetActive(false);
    Show(Shop3DBase, false);
    ShopClosingProcess();
    // Undo previews of skins that are not in use.
    for (ShopBtnType type : kOrder) {
        ShopRefrenceSettings& s = Settings(type);
        const int inUse = InUseIndex(type);
        // Besides restoring the weapon materials, this selects the in-use tile again, so the next
        // opening starts from it.
        if (inUse >= 0 && inUse < static_cast<int>(s.ShopBtns.size())) Preview(type, s.ShopBtns[inUse].get());
    }
    Show(PlayerCamera, true);
    Show(ShopCamera, false);
    PlaySound(&SoundManagerScript::ShopButtonSoundClose);
    TopBanner();
    ShopEvent("close");
}

// Shows the panel and model of one category; `type` is the number of a ShopBtnType, and both
// tables below follow that order.
void ShopHandler::ShopPanalChanger(int type) {
    const std::pair<engine::Ref<engine::Button>*, engine::Ref<engine::GameObject>*> panels[] = {
        {&RiflePanalButton, &RiflePanal}, {&SniperPanalButton, &SniperPanal},
        {&BazukaPanalButton, &BazukaPanal}, {&CharacterPanalButton, &CharacterPanal}};
    engine::Ref<engine::GameObject>* models[] = {&RifleModel, &SniperModel, &BazukaModel, &CharacterModel};
    // Everything is reset before one category is opened, so a number outside 0 to 3 leaves all
    // panels closed and all tabs clickable.
    for (int i = 0; i < 4; ++i) {
        if (*panels[i].first) (*panels[i].first)->interactable = true;
        Show(*panels[i].second, false);
        Show(*models[i], false);
    }
    if (type >= 0 && type < 4) {
        // The open tab cannot be clicked again until another one is chosen.
        if (*panels[type].first) (*panels[type].first)->interactable = false;
        Show(*panels[type].second, true);
        Show(*models[type], true);
        if (CameraRotate* cam = CameraRotate::instance.get())
            cam->simplerotate = static_cast<ShopBtnType>(type) == ShopBtnType::Character ? 0.0f : 50.0f;
    }
    PlaySound(&SoundManagerScript::ShopButtonSoundCatagory);
    ResetShowcaseCamera();
}

// Opens the shop on one given skin. The preview comes last because it works on the opened
// category; it only selects the tile and leaves ownership and the equipped skin unchanged.
void ShopHandler::KeepItemInShop(ShopBtnType ItemType, int ItemSkinIndex) {
    OnShopBtnClick();
    ShopPanalChanger(static_cast<int>(ItemType));
    ShopRefrenceSettings& s = Settings(ItemType);
    const int id = skins::ValidIndex(ItemSkinIndex, s.ShopBtns.size(), "kept skin");
    // Still needed for an empty category, where even index 0 names no tile.
    if (id < static_cast<int>(s.ShopBtns.size())) Preview(ItemType, s.ShopBtns[id].get());
}

void ShopHandler::ApplyCharacter(int index) { UsePlayerCharacter(PlayerChracters, index, playerMovemetScript.get()); }

// Puts the character in use on the player, after loading and on each close. Preview switches only
// the showcase models, so a newly equipped character reaches the player here.
void ShopHandler::ShopClosingProcess() { ApplyCharacter(CharacterSkinInUseIndex); }
