/*
 * Builds the plain interface objects of the desktop windows in layers: MakeRect creates and places
 * a child, MakePanel and MakeLabel add one visible component to it, and MakeButton combines a
 * panel with a label. Only MakeOverlayCanvas creates an object without a parent, so a window
 * starts there.
 */
#include "services/DesktopUi.h"

#include "platform/engine/Objects.h"
#include "platform/engine/SceneObject.h"
#include "runtime/audio/PointClickSound.h"

namespace DesktopUi {

using namespace quarnel;
using namespace quarnel::ui;

Canvas& MakeOverlayCanvas(const std::string& name, int sortingOrder) {
  SceneObject& object = Objects::Create(name);
  object.AddComponent<RectTransform>();
  Canvas& canvas = object.AddComponent<Canvas>();
  canvas.SetSortingOrder(sortingOrder);
  canvas.SetReferenceResolution({1280, 720}, 0.5f);
  // Keeps the canvas, and with it the children built under it, when another scene loads.
  Objects::DontDestroyOnLoad(object);
  return canvas;
}

RectTransform& MakeRect(const std::string& name, SceneObject& parent, Vector2 anchorMin, Vector2 anchorMax) {
  SceneObject& object = Objects::Create(name, &parent.transform());
  RectTransform& rect = object.AddComponent<RectTransform>();
  rect.SetAnchors(anchorMin, anchorMax);
  // With no extra size and no offset the rectangle matches its anchors exactly: (0.25, 0.25) to
  // (0.75, 0.75) in a 1280 by 720 parent gives 640 by 360, centred.
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  return rect;
}

Image& MakePanel(const std::string& name, SceneObject& parent, Vector2 anchorMin, Vector2 anchorMax,
                 Color color) {
  Image& image = MakeRect(name, parent, anchorMin, anchorMax).object().AddComponent<Image>();
  image.SetColor(color);
  return image;
}

Label& MakeLabel(const std::string& name, SceneObject& parent, Vector2 anchorMin, Vector2 anchorMax,
                 const std::string& text, int fontSize) {
  Label& label = MakeRect(name, parent, anchorMin, anchorMax).object().AddComponent<Label>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetAlignment(TextAlignment::MiddleCenter);
  return label;
}

Button& MakeButton(const std::string& name, SceneObject& parent, Vector2 anchorMin, Vector2 anchorMax,
                   const std::string& text) {
  // The panel's own object carries the button and the click sound, so the coloured area is what
  // the player presses.
  Image& face = MakePanel(name, parent, anchorMin, anchorMax, Color{0.93f, 0.62f, 0.18f, 1});
  face.object().AddComponent<PointClickSound>();
  Button& button = face.object().AddComponent<Button>();
  // Anchors from 0 to 1 make the text cover the whole face; a button named "Close" gets a child
  // named "CloseText".
  Label& label = MakeLabel(name + "Text", face.object(), {0, 0}, {1, 1}, text, 28);
  label.SetColor(Color{0.1f, 0.1f, 0.12f, 1});
  // The label lies over the face, so it must not take the pointer hits meant for the button
  // beneath.
  label.SetRaycastTarget(false);
  return button;
}

}  // namespace DesktopUi
