/*
 * Registers the progression enums, the reward struct and the components with the engine under text
 * names, each tied to a member pointer. RegisterProgressionTypes is the way in and ends by calling
 * the file-local helper for pop-ups, key cards and the level bar. The compiler checks the member
 * pointers but not the strings, so a renamed member can keep its old text name, while a mistyped
 * string still builds.
 */
#include "progression/ProgressionModule.h"

#include "engine/anim/Animation.h"
#include "engine/scene/Register.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/CoinExplosionUIScript.h"
#include "progression/CoinMovementScript.h"
#include "progression/MissionCompleteScript.h"
#include "progression/MissionFailedScript.h"
#include "progression/NeedleScript.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "progression/KeyRewardBtnData.h"
#include "progression/KeyRewardsManager.h"
#include "progression/LevelBarScript.h"
#include "progression/PopShowManager.h"

using namespace engine;

namespace {

// Pop-ups, key cards and the level bar.
void RegisterEconomyProgressionTypes() {
    // Names and numbers are written out by hand and must match RewardType; a value added to the
    // enum does not appear here by itself.
    RegisterEnum<RewardType>({{"Gold", 0}, {"Key", 1}, {"Gun", 2}});
    // The number 2 is left out here as in the enum. PopTypeName keeps a second copy of these
    // names, so a new type has to be added in three places.
    RegisterEnum<PopTypes>({{"None", 0}, {"RateUs", 1}, {"TrySniperOnReward", 3}, {"TryRifleOnReward", 4},
                            {"TryBazukaOnReward", 5}, {"TryChracterOnReward", 6}, {"TryKeepReward", 7},
                            {"NewWeapon", 8}, {"KeysRewards", 9}});
    using D = KeyRewardDataSet;
    // RewardIs decides which of the other fields count: a Gold entry uses GoldAmountToAdd and
    // GoldImage, a Key entry the two key fields, and a Gun entry Guntypeis, GunId and GunImage.
    // Values in the other groups are ignored when the card is turned.
    RegisterStruct<D>("KeyRewardDataSet")
        .Field("RewardIs", &D::RewardIs)
        .Field("GoldAmountToAdd", &D::GoldAmountToAdd)
        .Field("GoldImage", &D::GoldImage)
        .Field("KeyAmountToAdd", &D::KeyAmountToAdd)
        .Field("KeyImage", &D::KeyImage)
        .Field("Guntypeis", &D::Guntypeis)
        .Field("GunId", &D::GunId)
        .Field("GunImage", &D::GunImage);

    using C = KeyRewardBtnData;
    // SetCardDown is offered by name as well as called from code; SetCardUp is not listed, and
    // KeyRewardsManager calls it directly with the reward's text and picture.
    RegisterComponent<C>("KeyRewardBtnData")
        .Field("myButton", &C::myButton)
        .Field("CardRewardType", &C::CardRewardType)
        .Field("CardId", &C::CardId)
        .Field("HiddenSet", &C::HiddenSet)
        .Field("ShowCaseSet", &C::ShowCaseSet)
        .Field("ShowCaseObject", &C::ShowCaseObject)
        .Field("ShowCaseText", &C::ShowCaseText)
        .Method("SetCardDown", &C::SetCardDown);

    using K = KeyRewardsManager;
    // The held and used counts are not listed because Start fills them from the store, and
    // CanGetRewardOnBtn is left out because Start sets it to true. numberOfKeysWant is listed: it
    // supplies the threshold for a first run and the fallback for a bad stored one.
    RegisterComponent<K>("KeyRewardsManager")
        .Field("numberOfKeysWant", &K::numberOfKeysWant)
        .Field("SequnceWiseOpeninings", &K::SequnceWiseOpeninings)
        .Field("RewardCardsButtons", &K::RewardCardsButtons)
        .Field("RewardShowCaseBase", &K::RewardShowCaseBase)
        .Field("BtnCloseRewardShowCaseBase", &K::BtnCloseRewardShowCaseBase)
        .Field("BtnWatchVideoReward", &K::BtnWatchVideoReward)
        .Field("TextNumberOfKeysLeft", &K::TextNumberOfKeysLeft)
        .Field("ToShowPrefixKeys", &K::ToShowPrefixKeys)
        .Field("NumberOfKeysToAdd", &K::NumberOfKeysToAdd)
        .Field("CardDownBoxOpen", &K::CardDownBoxOpen)
        .Field("KeyRewardCounterBase", &K::KeyRewardCounterBase)
        .Field("BlackBase", &K::BlackBase)
        .Field("KeyRewardCounterBaseInAnim", &K::KeyRewardCounterBaseInAnim)
        .Field("KeysShows", &K::KeysShows)
        .Field("KeyAnims", &K::KeyAnims)
        .Field("IsTestMode", &K::IsTestMode)
        .Method("AddKeyOnHit", &K::AddKeyOnHit)
        .Method("IniRewardShowCase", &K::IniRewardShowCase)
        .Method("OnRewardCardsButtons", &K::OnRewardCardsButtons)
        .Method("OnRewardBtn", &K::OnRewardBtn)
        .Method("OnRewardBtnGiveReward", &K::OnRewardBtnGiveReward)
        .Method("OnBtnCloseRewardShowCaseBase", &K::OnBtnCloseRewardShowCaseBase);

    using P = PopShowManager;
    // The methods listed are the ones that finish a pop-up. Choosing and opening one, through
    // CallOnGameEnd and OnStartShowPopUp, is left to code. CurrentPopIs is not a field here, as
    // Awake resets it.
    RegisterComponent<P>("PopShowManager")
        .Field("RateUsValue", &P::RateUsValue)
        .Method("OnEndPopUp", &P::OnEndPopUp)
        .Method("OnEndPopupRateUsExtra", &P::OnEndPopupRateUsExtra)
        .Method("EverythingUnlockedCall", &P::EverythingUnlockedCall);

    using L = LevelBarScript;
    // The three level numbers are absent because Start works them out. BGImages and LevelNumbers
    // are paired by position, and the background list sets how many entries are painted: with 5
    // images and 4 labels, the fifth image is coloured without a number.
    RegisterComponent<L>("LevelBarScript")
        .Field("slider", &L::slider)
        .Field("BGImages", &L::BGImages)
        .Field("LevelNumbers", &L::LevelNumbers)
        .Field("CompleteColour", &L::CompleteColour)
        .Field("InProgressColour", &L::InProgressColour)
        .Field("LockedColour", &L::LockedColour);
}

}  // namespace

void RegisterProgressionTypes() {
    RegisterComponent<CoinMovementScript>("CoinMovementScript")
        .Field("Target", &CoinMovementScript::Target)
        .Field("speed", &CoinMovementScript::speed)
        .Field("isLocal", &CoinMovementScript::isLocal)
        .Field("CanBeDestroyed", &CoinMovementScript::CanBeDestroyed);

    // CoinAmount is the one field registered with a bound, a minimum of 0.
    RegisterComponent<CoinExplosionUIScript>("CoinExplosionUIScript")
        .Field("coin", &CoinExplosionUIScript::coin)
        .Field("FinalTarget", &CoinExplosionUIScript::FinalTarget)
        .Field("CoinAmount", &CoinExplosionUIScript::CoinAmount, AtLeast(0))
        .Field("RandomRangeValue", &CoinExplosionUIScript::RandomRangeValue)
        .Field("ExplosionForce", &CoinExplosionUIScript::ExplosionForce)
        .Field("MoveSpeed", &CoinExplosionUIScript::MoveSpeed)
        .Field("MoveDelay", &CoinExplosionUIScript::MoveDelay)
        .Method("StartCoin", &CoinExplosionUIScript::StartCoin);

    // UpdateMultiplier is registered because the meter animation reports its zones through it.
    // Amount and Multiplier are what GiveMeterReward reads when it pays.
    RegisterComponent<NeedleScript>("NeedleScript")
        .Field("AmountText", &NeedleScript::AmountText)
        .Field("Amount", &NeedleScript::Amount)
        .Field("Multiplier", &NeedleScript::Multiplier)
        .Method("UpdateMultiplier", &NeedleScript::UpdateMultiplier);

    // Registered as a type of its own so that both result screens can name it as their base and
    // need not repeat these fields.
    RegisterComponent<ResultCounters>("ResultCounters")
        .Field("coinExplosion", &ResultCounters::coinExplosion)
        .Field("VideoButton", &ResultCounters::VideoButton)
        .Field("LevelReward", &ResultCounters::LevelReward)
        .Field("HeadShotReward", &ResultCounters::HeadShotReward)
        .Field("LevelRewardText", &ResultCounters::LevelRewardText)
        .Field("HeadShotText", &ResultCounters::HeadShotText)
        .Field("CashText", &ResultCounters::CashText)
        .Field("DampingSpeedLevelReward", &ResultCounters::DampingSpeedLevelReward)
        .Field("DampingSpeedHeadShot", &ResultCounters::DampingSpeedHeadShot)
        .Field("RewardGained", &ResultCounters::RewardGained)
        .Field("TotalHeadShot", &ResultCounters::TotalHeadShot);

    // GotoNextLevel is also passed as a string to Invoke in OnVideoButtonClicked, so keep the two
    // spellings alike when renaming. The paid flag is private and not listed, so it starts false
    // in each new object.
    RegisterComponent<MissionCompleteScript>("MissionCompleteScript")
        .Base<ResultCounters>()
        .Field("needleScript", &MissionCompleteScript::needleScript)
        .Field("RewardImages", &MissionCompleteScript::RewardImages)
        .Field("VideoImage", &MissionCompleteScript::VideoImage)
        .Field("NextButton", &MissionCompleteScript::NextButton)
        .Field("_animation", &MissionCompleteScript::_animation)
        .Field("_MultiplierAnimation", &MissionCompleteScript::_MultiplierAnimation)
        .Field("Needle", &MissionCompleteScript::Needle)
        .Method("StartRewardSystem", &MissionCompleteScript::StartRewardSystem)
        .Method("OnVideoButtonClicked", &MissionCompleteScript::OnVideoButtonClicked)
        .Method("GiveMeterReward", &MissionCompleteScript::GiveMeterReward)
        .Method("GotoNextLevel", &MissionCompleteScript::GotoNextLevel);

    // NextButton is a method here but an object field in MissionCompleteScript, so the same name
    // means different things on the two screens. The skipped flag is left out, being state of the
    // running screen and not authored data.
    RegisterComponent<MissionFailedScript>("MissionFailedScript")
        .Base<ResultCounters>()
        .Field("RestartImage", &MissionFailedScript::RestartImage)
        .Field("NextImage", &MissionFailedScript::NextImage)
        .Method("StartRewardSystem", &MissionFailedScript::StartRewardSystem)
        .Method("OnSkipThisLevelClick", &MissionFailedScript::OnSkipThisLevelClick)
        .Method("SkipThisLevel", &MissionFailedScript::SkipThisLevel)
        .Method("NextButton", &MissionFailedScript::NextButton);

    // Without this call RewardType, PopTypes, KeyRewardDataSet and the four components of the
    // helper would go unregistered, since nothing outside this file can reach it.
    RegisterEconomyProgressionTypes();
}
