#pragma once
// One card of the key-card screen: face down until a key turns it, then the reward it gave.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "progression/KeyRewardDataSet.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class KeyRewardBtnData : public engine::Component {
public:
    engine::Ref<engine::Button> myButton;
    RewardType CardRewardType = RewardType::Gold;
    int CardId = 0;  // position on the screen
    engine::Ref<engine::GameObject> HiddenSet, ShowCaseSet;
    engine::Ref<engine::Image> ShowCaseObject;
    engine::Ref<engine::Text> ShowCaseText;

    // Face down and turnable; the card's one click handler turns card CardIndex.
    void SetCardDown(int CardIndex);
    void SetCardUp(RewardType RewardIs, const std::string& CardUpString,
                   const std::shared_ptr<const engine::Sprite>& CardUpSprite);

private:
    int listener_ = 0;  // the click handler added by the last deal
};
