/*
 * Enters the small reusable widgets into the global type registry: the scroller, tab headings,
 * scene and link buttons, text copy and two plain holders. Register names the type and the chained
 * Field calls add public members; none of these chains names a Base. Private run-time state, such
 * as the scroller's velocity, stays out.
 */
#include "meta/types/MetaTypeGroups.h"

#include "meta/widgets/GUISceneLoadButton.h"
#include "meta/widgets/HeadingController.h"
#include "meta/widgets/Holders.h"
#include "meta/widgets/LinkBtn.h"
#include "meta/widgets/Scroll.h"
#include "platform/anim/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

void RegisterWidgetTypes() {
  auto& types = quarnel::TypeRegistry::global();
  // Registration passes no values; the defaults stand in the class itself (offsetsAveraged 4,
  // decelration 0.135, scrollSensitivity 1).
  types.Register<Scroll>("Scroll")
      .Field("viewport", &Scroll::viewport)
      .Field("content", &Scroll::content)
      .Field("offsetsAveraged", &Scroll::offsetsAveraged)
      .Field("decelration", &Scroll::decelration)
      .Field("scrollSensitivity", &Scroll::scrollSensitivity);
  types.Register<HeadingController>("HeadingController")
      .Field("allToggles", &HeadingController::allToggles)
      .Field("objects", &HeadingController::objects)
      .Field("currentContent", &HeadingController::currentContent)
      .Field("offset", &HeadingController::offset)
      .Field("group", &HeadingController::group);
  // Start reads save and btn, so both need their values before it runs; sceneName is read at the
  // press.
  types.Register<GUISceneLoadButton>("GUISceneLoadButton")
      .Field("btn", &GUISceneLoadButton::btn)
      .Field("sceneName", &GUISceneLoadButton::sceneName)
      .Field("save", &GUISceneLoadButton::save);
  // Awake hooks btn once, whereas url is read at each press.
  types.Register<LinkBtn>("LinkBtn").Field("btn", &LinkBtn::btn).Field("url", &LinkBtn::url);
  types.Register<CopyText>("CopyText").Field("text", &CopyText::text);
  types.Register<GUIShowTextField>("GUIShowTextField").Field("text", &GUIShowTextField::text);
  types.Register<GUISliderHandler>("GUISliderHandler")
      .Field("handler", &GUISliderHandler::handler)
      .Field("image", &GUISliderHandler::image)
      .Field("text", &GUISliderHandler::text)
      .Field("btn", &GUISliderHandler::btn)
      .Field("checkMark", &GUISliderHandler::checkMark);
}
