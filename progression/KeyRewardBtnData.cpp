/*
 * Switches a card between its hidden and revealed sides. SetCardDown stores the index and arms the
 * button; a tap passes that index to KeyRewardsManager, and SetCardUp fills in the reward and
 * disables the button until the next deal. Unset references are skipped.
 */
#include "progression/KeyRewardBtnData.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/KeyRewardsManager.h"

void KeyRewardBtnData::SetCardDown(int CardIndex) {
    CardId = CardIndex;
    if (engine::Button* b = myButton.get()) {
        // Replaced, not added: a card dealt again still turns once per tap.
        if (listener_) b->onClick.RemoveListener(listener_);
        // The handler holds a Ref, not a bare this, so it can test that the card still exists;
        // CardId is read at the tap.
        engine::Ref<KeyRewardBtnData> self(this);
        listener_ = b->onClick.AddListener([self] {
            if (self && KeyRewardsManager::instance) KeyRewardsManager::instance->OnRewardCardsButtons(self->CardId);
        });
        b->interactable = true;
    }
    if (HiddenSet) HiddenSet->SetActive(true);
    if (ShowCaseSet) ShowCaseSet->SetActive(false);
}

void KeyRewardBtnData::SetCardUp(RewardType RewardIs, const std::string& CardUpString,
                                 const std::shared_ptr<const engine::Sprite>& CardUpSprite) {
    if (myButton) myButton->interactable = false;
    CardRewardType = RewardIs;
    if (ShowCaseText) ShowCaseText->text = CardUpString;
    if (ShowCaseObject) ShowCaseObject->sprite = CardUpSprite;
    if (HiddenSet) HiddenSet->SetActive(false);
    if (ShowCaseSet) ShowCaseSet->SetActive(true);
}
