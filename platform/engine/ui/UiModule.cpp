/*
 * Ties the text names of the interface enums, components and fields to their C++ types and
 * members, and sets up the sprite loader. Enums come first, then the canvas and layout components,
 * then graphics and the widgets that react to touch. Shared fields are listed once on Graphic or
 * Selectable, and derived types refer to them through Base. The strings are separate from the C++
 * identifiers, so renaming a member leaves its registered name unchanged.
 */
#include "engine/ui/UiModule.h"

#include "engine/scene/Assets.h"
#include "engine/scene/Register.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/TouchPad.h"

namespace engine {

void RegisterUiTypes() {
    // The numbers here and below repeat the enumerators in UiTypes.h by hand, so a value added or
    // reordered there must be changed here as well.
    RegisterEnum<RenderMode>({{"ScreenSpaceOverlay", 0}});
    RegisterEnum<CanvasScaleMode>({{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
    RegisterEnum<ImageType>({{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}});
    RegisterEnum<FillMethod>({{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
    // Numbered row by row, three to a row: MiddleRight is row 1, column 2, so 1 * 3 + 2 = 5.
    RegisterEnum<TextAnchor>({{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                              {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7},
                              {"LowerRight", 8}});
    RegisterEnum<SliderDirection>({{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    // The check keeps a Sprite loader that is already in place, so a repeated call does not
    // register a second one.
    if (!Assets::HasLoader<Sprite>()) Assets::RegisterLoader<Sprite>("sprites", ".json", &Sprite::Load);

    RegisterComponent<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::scaleFactor);
    // These values are in canvas units with y up, unlike the screen pixels the router works in.
    RegisterComponent<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    // GroupsAbove combines the groups on and above an object into one alpha, interactable and
    // blocksRaycasts state.
    RegisterComponent<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    // Has no fields of its own to register; the component's presence and its enabled flag are what
    // the router's checks look at.
    RegisterComponent<GraphicRaycaster>("GraphicRaycaster");

    RegisterComponent<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    // The member is called type but is registered as "imageType", so the two names must not be
    // assumed equal.
    RegisterComponent<Image>("Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise);
    RegisterComponent<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("richText", &Text::richText)
        .Field("lineSpacing", &Text::lineSpacing);

    // Button, Toggle, Slider and TouchButton name this as their base, so a field added here
    // belongs to all four.
    RegisterComponent<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
    RegisterComponent<Button>("Button").Base<Selectable>().Field("onClick", &Button::onClick);
    RegisterComponent<Toggle>("Toggle")
        .Base<Selectable>()
        .Field("isOn", &Toggle::isOn)
        .Field("checkmark", &Toggle::checkmark)
        .Field("onValueChanged", &Toggle::onValueChanged);
    // The name "value" is bound to authoredValue, so a value set by that name lands in that
    // member.
    RegisterComponent<Slider>("Slider")
        .Base<Selectable>()
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::authoredValue)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged);
    RegisterComponent<TouchButton>("TouchButton").Base<Selectable>().Field("buttonName", &TouchButton::buttonName);
    // Registered without Selectable as base, so it lists no interactable flag or state colours.
    RegisterComponent<EventTrigger>("EventTrigger")
        .Field("onPointerDown", &EventTrigger::onPointerDown)
        .Field("onPointerUp", &EventTrigger::onPointerUp)
        .Field("onPointerClick", &EventTrigger::onPointerClick);
    // UIService adds each drag step times axisPerPixel to the two named axes: at 0.5, moving 10
    // pixels right adds 5 to horizontalAxis.
    RegisterComponent<TouchPad>("TouchPad")
        .Field("padName", &TouchPad::padName)
        .Field("horizontalAxis", &TouchPad::horizontalAxis)
        .Field("verticalAxis", &TouchPad::verticalAxis)
        .Field("axisPerPixel", &TouchPad::axisPerPixel);
}

}  // namespace engine
