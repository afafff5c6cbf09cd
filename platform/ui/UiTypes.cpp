/*
 * Describes the interface components to the global type registry: every type gets a string name,
 * and its fields are listed as pairs of a name and a pointer to member. A type that extends
 * another names it with Base and lists just what it adds, so Image offers color through Graphic
 * beside its own sprite. The texture loader goes in ahead of the components, and it is the one
 * entry that reaches into a running engine, when a path is resolved.
 */
#include "platform/ui/UiTypes.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace quarnel::ui {

void RegisterUiTypes() {
  auto& types = TypeRegistry::global();
  // Sprites are textures by path, from the render layer's cache.
  types.RegisterResource<render::Texture2D>([](std::string_view path) -> render::Texture2D* {
    // The engine is looked up on each call, not at registration, so the one global registry serves
    // whichever engine is current when a path is resolved. The caller gets a bare pointer and no
    // ownership.
    return render::RenderWorld::Of(Engine::current()).loadTexture(path).get();
  });
  // The members are named directly, so this function needs access to those that are not public. A
  // write through such a pointer goes straight to the member and runs no setter of the component.
  types.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_);
  types.Register<Canvas>("Canvas")
      .Field("renderMode", &Canvas::renderMode_)
      .Field("sortingOrder", &Canvas::sortingOrder_)
      .Field("scaleFactor", &Canvas::scaleFactor_)
      .Field("referenceResolution", &Canvas::referenceResolution_)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight_)
      .Field("worldCamera", &Canvas::worldCamera_);
  types.Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha_)
      .Field("interactable", &CanvasGroup::interactable_)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_);
  // No fields: the mask is registered for its name alone.
  types.Register<RectMask>("RectMask");

  // The shared part of Image, RawImage and Label. A field added here reaches all three through
  // Base, while one added to Image stays with Image.
  types.Register<Graphic>("Graphic")
      .Field("color", &Graphic::color_)
      .Field("raycastTarget", &Graphic::raycastTarget_);
  types.Register<Image>("Image")
      .Base<Graphic>()
      .Field("sprite", &Image::sprite_)
      .Field("type", &Image::type_)
      .Field("fillAmount", &Image::fillAmount_);
  types.Register<RawImage>("RawImage").Base<Graphic>().Field("texture", &RawImage::texture_);
  types.Register<Label>("Label")
      .Base<Graphic>()
      .Field("text", &Label::text_)
      .Field("fontSize", &Label::fontSize_)
      .Field("minFontSize", &Label::minFontSize_)
      .Field("alignment", &Label::alignment_)
      .Field("richText", &Label::richText_);
  types.Register<LocalizedLabel>("LocalizedLabel").Field("key", &LocalizedLabel::key_);

  // Holds interactable for Button, InputField and Toggle, which name it as their base and do not
  // list the field again.
  types.Register<Selectable>("Selectable").Field("interactable", &Selectable::interactable_);
  types.Register<Button>("Button").Base<Selectable>();
  types.Register<InputField>("InputField")
      .Base<Selectable>()
      .Field("textComponent", &InputField::textComponent_)
      .Field("tintGraphic", &InputField::tintGraphic_)
      .Field("focusColor", &InputField::focusColor_)
      .Field("characterLimit", &InputField::characterLimit_);
  types.Register<Toggle>("Toggle")
      .Base<Selectable>()
      .Field("isOn", &Toggle::isOn_)
      .Field("group", &Toggle::group_)
      .Field("graphic", &Toggle::graphic_);
  types.Register<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff_);
  // No base is named, so this registration brings in no interactable field, unlike that of Toggle.
  types.Register<Slider>("Slider")
      .Field("value", &Slider::value_)
      .Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("fillRect", &Slider::fillRect_);
  types.Register<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content_)
      .Field("viewport", &ScrollRect::viewport_)
      .Field("horizontal", &ScrollRect::horizontal_)
      .Field("vertical", &ScrollRect::vertical_)
      .Field("inertia", &ScrollRect::inertia_)
      .Field("decelerationRate", &ScrollRect::decelerationRate_)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity_);

  // Padding is a nested struct, not a component. It has its own entry because the padding field of
  // LayoutGroup, registered next, is of this type.
  types.Register<LayoutGroup::Padding>("LayoutPadding")
      .Field("left", &LayoutGroup::Padding::left)
      .Field("right", &LayoutGroup::Padding::right)
      .Field("top", &LayoutGroup::Padding::top)
      .Field("bottom", &LayoutGroup::Padding::bottom);
  // Carries what the three layouts below have in common. Spacing is left out, as each of them
  // keeps its own spacing_ member.
  types.Register<LayoutGroup>("LayoutGroup")
      .Field("padding", &LayoutGroup::padding_)
      .Field("fitContent", &LayoutGroup::fitContent_);
  types.Register<VerticalLayoutGroup>("VerticalLayoutGroup")
      .Base<LayoutGroup>()
      .Field("spacing", &VerticalLayoutGroup::spacing_);
  types.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup")
      .Base<LayoutGroup>()
      .Field("spacing", &HorizontalLayoutGroup::spacing_);
  types.Register<GridLayoutGroup>("GridLayoutGroup")
      .Base<LayoutGroup>()
      .Field("cellSize", &GridLayoutGroup::cellSize_)
      .Field("spacing", &GridLayoutGroup::spacing_)
      .Field("constraintCount", &GridLayoutGroup::constraintCount_);
}

}  // namespace quarnel::ui
