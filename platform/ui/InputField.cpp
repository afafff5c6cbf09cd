#include "platform/ui/InputField.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"

namespace quarnel::ui {
namespace {

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// Bytes of the UTF-8 sequence a lead byte opens; 0 for a byte that opens none.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// Bytes of the whole UTF-8 sequence at i; 0 when none starts there or it is cut short.
std::size_t WholeSequence(std::string_view s, std::size_t i) {
  const std::size_t length = SequenceLength(static_cast<unsigned char>(s[i]));
  if (length == 0 || i + length > s.size()) return 0;
  for (std::size_t k = 1; k < length; ++k)
    if (!IsContinuation(static_cast<unsigned char>(s[i + k]))) return 0;
  return length;
}

std::size_t CharacterCount(const std::string& text) {
  std::size_t count = 0;
  for (unsigned char c : text)
    if (!IsContinuation(c)) ++count;
  return count;
}

void EraseLastCharacter(std::string& text) {
  while (!text.empty() && IsContinuation(static_cast<unsigned char>(text.back()))) text.pop_back();
  if (!text.empty()) text.pop_back();
}

}  // namespace

bool InputField::isFocused() const {
  Engine* engine = Engine::currentOrNull();
  return engine && engine->input().textFocus() == this;
}

void InputField::Focus() {
  if (!IsInteractable()) return;
  Engine::current().input().SetTextFocus(this);
  ShowFocus(true);
}

void InputField::Blur() {
  if (Engine* engine = Engine::currentOrNull()) engine->input().ReleaseTextFocus(this);
  ShowFocus(false);
}

void InputField::ShowFocus(bool on) {
  if (!tintGraphic_ || on == tinted_) return;
  if (on) restColor_ = tintGraphic_->color();
  tintGraphic_->SetColor(on ? focusColor_ : restColor_);
  tinted_ = on;
}

void InputField::OnPointerDown(const PointerEventData&) {
  pressedThisFrame_ = true;
  Focus();
}

void InputField::OnDisable() {
  Blur();
}

// Appends one typed character unless it would pass the limit; control characters are not text.
void InputField::Type(std::string& text, std::string_view sequence) const {
  if (static_cast<unsigned char>(sequence.front()) < 0x20 || sequence.front() == 0x7F) return;
  if (characterLimit_ > 0 && CharacterCount(text) >= static_cast<std::size_t>(characterLimit_)) return;
  text.append(sequence);
}

void InputField::Update() {
  const bool pressedHere = pressedThisFrame_;
  pressedThisFrame_ = false;
  const Input& input = Engine::current().input();
  if (!isFocused()) {
    ShowFocus(false);  // another field took the keyboard
    return;
  }
  if (!IsInteractable()) return Blur();
  if (!pressedHere)
    for (const Pointer& p : input.pointers())
      if (p.phase == PointerPhase::Began) return Blur();
  const std::string_view typed = input.inputString();
  if (!textComponent_ || typed.empty()) return;
  std::string text = textComponent_->text();
  for (std::size_t i = 0; i < typed.size();) {
    const char c = typed[i];
    if (c == Input::kCancel) {
      textComponent_->SetText(std::move(text));
      return Blur();
    }
    if (c == Input::kBackspace) {
      EraseLastCharacter(text);
      ++i;
      continue;
    }
    if (c == Input::kSubmit) {
      // Listeners read the label, so it holds what was typed up to here.
      textComponent_->SetText(text);
      onSubmit_.Invoke();
      if (!isFocused()) return;  // a listener closed the field
      text = textComponent_->text();
      ++i;
      continue;
    }
    const std::size_t length = WholeSequence(typed, i);
    if (length == 0) {
      ++i;  // a stray or cut byte is not a character
      continue;
    }
    Type(text, typed.substr(i, length));
    i += length;
  }
  textComponent_->SetText(std::move(text));
}

}  // namespace quarnel::ui
