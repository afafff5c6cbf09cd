#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "tests/support/EngineHarness.h"

namespace quarnel::ui::testing {

// A headless engine with the interface installed over an 800 x 600 screen.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    RegisterUiTypes();
    UiSystem::Install(harness.engine());
    ui().SetScreenSize({800, 600});
  }

  UiSystem& ui() { return UiSystem::Of(harness.engine()); }
  EventSystem& events() { return ui().events(); }

  // An overlay root canvas spanning the screen.
  Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0, float scaleFactor = 1) {
    SceneObject& object = Objects::Create(name);
    object.AddComponent<RectTransform>();
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    canvas.SetScaleFactor(scaleFactor);
    ui().Prepare();
    return canvas;
  }

  // A rectangle under a parent, anchored at a point (both anchors the same) unless told otherwise.
  RectTransform& MakeRect(const std::string& name, SceneObject& parent, Vector2 anchoredPosition,
                          Vector2 size, Vector2 anchorMin = {0.5f, 0.5f}, Vector2 anchorMax = {0.5f, 0.5f}) {
    SceneObject& object = Objects::Create(name, &parent.transform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(anchoredPosition);
    return rect;
  }

  // A rectangle with an image that takes the pointer.
  Image& MakeImage(const std::string& name, SceneObject& parent, Vector2 anchoredPosition, Vector2 size) {
    return MakeRect(name, parent, anchoredPosition, size).object().AddComponent<Image>();
  }

  quarnel::testing::EngineHarness harness;
};

}  // namespace quarnel::ui::testing
