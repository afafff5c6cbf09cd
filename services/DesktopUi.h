#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace quarnel {
class SceneObject;
}

// Small builders for the services' own desktop windows (the video stand-in, the achievement list).
namespace DesktopUi {

// An overlay canvas spanning the screen, above the game's interface, kept across scene loads.
quarnel::ui::Canvas& MakeOverlayCanvas(const std::string& name, int sortingOrder);
// A rectangle stretched over the parent between two anchor points (fractions of the parent).
quarnel::ui::RectTransform& MakeRect(const std::string& name, quarnel::SceneObject& parent,
                                     quarnel::Vector2 anchorMin, quarnel::Vector2 anchorMax);
// The rest build on MakeRect: a flat colour, a centred label, a button with a label. Each is a component
// of the new child of `parent`, which owns it.
quarnel::ui::Image& MakePanel(const std::string& name, quarnel::SceneObject& parent,
                              quarnel::Vector2 anchorMin, quarnel::Vector2 anchorMax, quarnel::Color color);
quarnel::ui::Label& MakeLabel(const std::string& name, quarnel::SceneObject& parent,
                              quarnel::Vector2 anchorMin, quarnel::Vector2 anchorMax, const std::string& text,
                              int fontSize);
quarnel::ui::Button& MakeButton(const std::string& name, quarnel::SceneObject& parent,
                                quarnel::Vector2 anchorMin, quarnel::Vector2 anchorMax,
                                const std::string& text);

}  // namespace DesktopUi
