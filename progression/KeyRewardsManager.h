#pragma once
// Keys and the key-card screen. Scheduled wins (and shot key objects) add keys; with enough
// keys the card screen opens after a mission and each key turns one card, whose reward comes
// from a fixed sequence: the n-th card ever turned gives entry n. Counters live in the saved
// progress store. Reached through KeyRewardsManager::instance and the controller's
// keyRewardsManager.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progression/KeyRewardDataSet.h"

namespace engine {
class Animation;
class AnimationClip;
class Button;
class Text;
struct Sprite;
}  // namespace engine
class KeyRewardBtnData;

class KeyRewardsManager : public engine::Component {
public:
    static engine::Ref<KeyRewardsManager> instance;
    static inline const std::string NumberOfKeys_Have = "NumberOfKeys_Have";
    static inline const std::string NumberOfKeys_Want = "NumberOfKeys_Want";
    static inline const std::string NumberOfKeys_Used = "NumberOfKeys_Used";

    int numberOfKeysHave = 0, numberOfKeysWant = 3, numberOfKeysUsed = 0;
    std::vector<KeyRewardDataSet> SequnceWiseOpeninings;
    std::vector<engine::Ref<KeyRewardBtnData>> RewardCardsButtons;
    engine::Ref<engine::GameObject> RewardShowCaseBase;
    engine::Ref<engine::Button> BtnCloseRewardShowCaseBase, BtnWatchVideoReward;
    engine::Ref<engine::Text> TextNumberOfKeysLeft;
    std::string ToShowPrefixKeys = "KEYS LEFT : ";
    int NumberOfKeysToAdd = 1;
    bool CanGetRewardOnBtn = true;  // the video offer is still to come in this load
    std::shared_ptr<const engine::Sprite> CardDownBoxOpen;
    engine::Ref<engine::GameObject> KeyRewardCounterBase, BlackBase;
    std::shared_ptr<const engine::AnimationClip> KeyRewardCounterBaseInAnim;  // its length: display time
    std::vector<engine::Ref<engine::GameObject>> KeysShows;
    std::vector<engine::Ref<engine::Animation>> KeyAnims;
    bool IsTestMode = true;

    void Awake() override;
    void Start() override;

    void AddKeyOnHit(int NumberOfKeys);
    void AddKey(int keys);
    void SubKey(int keys);
    int CheckKeys() const;
    bool CheckShowKeysPanal() const;
    // The card screen has a card left to give.
    bool CanOpenRewardShowCase() const;
    void IniRewardShowCase();
    void OnRewardCardsButtons(int CardButtonXIndex);
    void OnRewardBtn();
    void OnRewardBtnGiveReward();
    void OnBtnCloseRewardShowCaseBase();

private:
    int KeysWanted() const;   // the stored count, or the scene's when it is below 1
    int CardsTurned() const;  // the stored count, 0 when negative
    void ShowKeysLeft();
    void RewardBtnShowCheck();
    engine::Routine HideCounterAfter(float seconds);
};
