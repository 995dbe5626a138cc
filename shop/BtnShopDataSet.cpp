/*
 * Draws one shop tile from its data and passes presses on to the shop. Start fills in name and
 * picture and adds the press listener. DoLockBtnShop and SelectBtnShop store the new state first,
 * then redraw the price label and background from it. A locked tile keeps its locked look even
 * while selected.
 */
#include "shop/BtnShopDataSet.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/ShopHandler.h"

void BtnShopDataSet::Start() {
    if (BtnNameText) BtnNameText->text = BtnName;
    if (BtnSpriteImage) BtnSpriteImage->sprite = BtnSprite;
    if (auto* button = GetComponent<engine::Button>()) {
        engine::Ref<BtnShopDataSet> self(this);
        button->onClick.AddListener([self] {
            if (self && ShopHandler::instance) ShopHandler::instance->OnClickShopBtn(self.get());
        });
    }
}

void BtnShopDataSet::ShowBackground(const std::shared_ptr<const engine::Sprite>& picture, const engine::Color& tint) {
    engine::Image* base = BtnBaseImage.get();
    if (!base) return;
    // With a picture the colour goes back to white, so an earlier tint does not stain it; without
    // one the sprite stays and the tint alone marks the state.
    if (picture) {
        base->sprite = picture;
        base->color = engine::Color{1, 1, 1, 1};
    } else {
        base->color = tint;
    }
}

void BtnShopDataSet::ShowPrice() {
    engine::Text* label = BtnPriceText.get();
    if (!label || !IsLocked) return;
    switch (BuyBtnType) {
        case ShopBtnBuyCase::CashAndRewardUnlock:
        case ShopBtnBuyCase::CashAndTry: label->text = std::to_string(BtnPrice); break;
        case ShopBtnBuyCase::RewardUnlock:
        case ShopBtnBuyCase::RewardUnlockOnly:
            label->text = std::to_string(RewardUnlockValue) + (RewardUnlockValue == 1 ? " VIDEO" : " VIDEOS");
            break;
        default: label->text = "LOCKED"; break;
    }
}

void BtnShopDataSet::DoLockBtnShop(bool lock) {
    IsLocked = lock;
    if (BtnLockImageBase) BtnLockImageBase->SetActive(lock);
    ShowPrice();
    if (lock) {
        ShowBackground(LockedImage, LockedColor);
    } else {
        // The old price is gone after this: locking the tile again does not bring it back.
        BtnPrice = 0;
        ShowBackground(UnLockedImage, UnLockedColor);
    }
}

void BtnShopDataSet::SelectBtnShop(bool select) {
    IsSelected = select;
    ShowPrice();
    if (BtnGlowImage) BtnGlowImage->SetActive(select);
    if (IsLocked) ShowBackground(LockedImage, LockedColor);
    else if (select) ShowBackground(SelectedImage, SelectedColor);
    else ShowBackground(UnLockedImage, UnLockedColor);
}
