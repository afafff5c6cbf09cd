#pragma once

#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/ui/Listeners.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace quarnel::ui {

class Graphic;
class Label;

// A one-line text entry over a label. A press on it gives it the keyboard; a press anywhere else,
// Escape or switching it off takes the keyboard back. While it has the keyboard, typed text is
// appended to the label, Backspace erases the last character (a whole UTF-8 sequence), Return submits,
// and its tint graphic shows the focus colour.
class InputField final : public Selectable, public IPointerDownHandler {
 public:
  // Not owned, like the tint graphic: both must outlive the field or be set again; null for none.
  Label* textComponent() const { return textComponent_; }
  void SetTextComponent(Label* label) { textComponent_ = label; }
  Graphic* tintGraphic() const { return tintGraphic_; }
  void SetTintGraphic(Graphic* graphic) { tintGraphic_ = graphic; }
  // Characters (not bytes) the text may hold; 0 for no limit.
  void SetCharacterLimit(int limit) { characterLimit_ = limit; }

  Listeners<>& onSubmit() { return onSubmit_; }

  bool isFocused() const;
  void Focus();
  void Blur();

  void OnPointerDown(const PointerEventData& data) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  friend void RegisterUiTypes();
  void ShowFocus(bool on);
  void Type(std::string& text, std::string_view sequence) const;

  Label* textComponent_ = nullptr;
  Graphic* tintGraphic_ = nullptr;
  Color focusColor_{0.25f, 0.3f, 0.45f, 1};
  int characterLimit_ = 0;
  Listeners<> onSubmit_;
  Color restColor_;
  bool tinted_ = false;
  bool pressedThisFrame_ = false;
};

}  // namespace quarnel::ui
