#pragma once
// Interface sounds of the shop, the key cards and the reward screens. They go to the sound
// service once it is in the game; until then they play nothing.
namespace economy {

enum class UiSound {
    ShopButtonSound,
    ShopButtonSoundClose,
    ShopButtonSoundCatagory,
    ShopButtonSoundSkin,
    ShopButtonSoundSelect,
    ShopButtonSoundBuy,
    KeyAddingAnimationSound,
    KeyPopUpScreenSound,
    KeyButtonSound,
    RewardScreenPopUpSound,
    KeepRewardScreenPopUpSound,
};

void PlaySound(UiSound clip);

}  // namespace economy
