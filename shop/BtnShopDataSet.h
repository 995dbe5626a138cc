#pragma once
// One skin tile of the shop: its category, number, price, video count and looks. Pressing it
// previews the skin through the shop.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "shop/ShopTypes.h"

namespace engine {
class Image;
class Text;
struct Sprite;
}  // namespace engine

class BtnShopDataSet : public engine::Component {
public:
    ShopBtnType BtnType = ShopBtnType::Rifle;
    int BtnId = -1;  // position in its category; -1: not set up
    std::string BtnName = "BtnName";
    std::shared_ptr<const engine::Sprite> BtnSprite;
    int BtnPrice = 999;          // 0 once unlocked
    int RewardUnlockValue = 3;   // videos still needed
    ShopBtnBuyCase BuyBtnType = ShopBtnBuyCase::CashAndRewardUnlock;
    engine::Ref<engine::Text> BtnNameText;
    engine::Ref<engine::Image> BtnSpriteImage, BtnBaseImage;
    engine::Ref<engine::GameObject> BtnLockImageBase, BtnGlowImage;
    // Optional label on the lock overlay: what the locked skin costs, so it shows before a tap.
    engine::Ref<engine::Text> BtnPriceText;
    std::shared_ptr<const engine::Sprite> SelectedImage, UnLockedImage, LockedImage;
    engine::Color SelectedColor{1.0f, 0.8f, 0.2f, 1}, UnLockedColor{0.35f, 0.55f, 0.35f, 1},
        LockedColor{0.3f, 0.3f, 0.33f, 1};
    bool IsSelected = false;
    bool IsLocked = true;

    void Start() override;

    void DoLockBtnShop(bool lock);
    void SelectBtnShop(bool select);
    // The lock overlay's label from the price or the videos still needed.
    void ShowPrice();

private:
    void ShowBackground(const std::shared_ptr<const engine::Sprite>& picture, const engine::Color& tint);
};
