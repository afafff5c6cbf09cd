/*
 * Drives a text field the way a player does, with pointer presses and queued text, and checks its
 * text, focus, tint and submit event. The fixture puts the field mid-screen and a plain panel
 * beside it, so that a press can land on the field, on another graphic or on nothing. Text reaches
 * the field during harness.Step(), and only while the field holds the keyboard focus, so tests
 * press the field before they type.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "tests/ui/UiFixture.h"

namespace quarnel::ui {
namespace {

// The background's colour without focus; Tinted() takes any other colour for the focus tint.
const Color kRest{0.1f, 0.1f, 0.1f, 1};

// A field in the middle of the screen (its background takes the press) and a panel to its left.
class InputFieldTest : public testing::UiFixture {
 protected:
  InputFieldTest() : canvas(MakeCanvas("Console")) {
    Image& background = MakeImage("Entry", canvas.object(), {0, 0}, {200, 50});
    background.SetColor(kRest);
    Label& label = MakeRect("Text", background.object(), {0, 0}, {200, 50}).object().AddComponent<Label>();
    // The label covers the background exactly, so it has to step aside for presses to land on the
    // background.
    label.SetRaycastTarget(false);
    field = &background.object().AddComponent<InputField>();
    field->SetTextComponent(&label);
    field->SetTintGraphic(&background);
    MakeImage("Panel", canvas.object(), {-300, 0}, {100, 100});
    // Lays the elements out before the first press, which is aimed at a screen position.
    ui().Prepare();
  }

  Input& input() { return harness.engine().input(); }
  const std::string& text() const { return field->textComponent()->text(); }
  // Press and release fall in separate frames, so the interface sees both states of the pointer.
  void Press(Vector2 at) {
    harness.PointerDown(0, at);
    harness.Step();
    harness.PointerUp(0, at);
    harness.Step();
  }
  void PressField() { Press({400, 300}); }
  // The whole string arrives in one frame, which lets tests mix text with Backspace, Return or
  // Escape and check their order within it.
  void Type(std::string_view typed) {
    input().QueueText(typed);
    harness.Step();
  }
  bool Tinted() const { return field->tintGraphic()->color() != kRest; }

  Canvas& canvas;
  InputField* field = nullptr;
};

TEST_F(InputFieldTest, TypingAppendsWholeCharactersAndBackspaceErasesThem) {
  struct Case {
    const char* typed;
    const char* text;
  };
  // Some literals are split because a hex escape takes in every hex digit after it: "\x80b" would
  // be read as one escape.
  const Case cases[] = {
      {"hud", "hud"},
      {"hé\b", "h"},                 // two bytes erased as one
      {"a\xF0\x9F\x98\x80\b", "a"},  // four bytes
      {"жд\b\b\b\b", ""},            // more erasing than text
      {"a\x80\x80"
       "b",
       "ab"},  // stray continuation bytes
      {"a\xC3"
       "b",
       "ab"},              // a sequence cut short
      {"a\xE2\x82", "a"},  // cut at the end of the frame
      {"a\tb\x7F"
       "c",
       "abc"},  // control characters are not text
  };
  PressField();
  ASSERT_TRUE(field->isFocused());
  for (const Case& c : cases) {
    // Empties the text but not the focus, so one press serves the whole table.
    field->textComponent()->SetText("");
    Type(c.typed);
    EXPECT_EQ(text(), c.text) << c.typed;
  }
}

TEST_F(InputFieldTest, TheLimitCountsCharactersNotBytes) {
  field->SetCharacterLimit(3);
  PressField();
  // Four characters in eight bytes: three fit, which a limit counted in bytes would not allow.
  Type("жжжж");
  EXPECT_EQ(text(), "жжж");
  // Backspace makes room for one character, so a is taken and b refused.
  Type("\bab");
  EXPECT_EQ(text(), "жжa");
}

TEST_F(InputFieldTest, APressFocusesAndAPressElsewhereOrEscapeOrHidingBlurs) {
  Type("lost");
  EXPECT_EQ(text(), "") << "nothing is typed without the focus";

  PressField();
  EXPECT_EQ(input().textFocus(), field);
  EXPECT_TRUE(Tinted());
  PressField();
  EXPECT_TRUE(field->isFocused()) << "a second press on the field keeps it";

  Press({100, 300});  // the panel
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(Tinted());
  EXPECT_EQ(input().textFocus(), nullptr);

  PressField();
  Press({700, 600});  // over nothing
  EXPECT_FALSE(field->isFocused());

  PressField();
  Type(
      "ab\x1b"
      "cd");
  EXPECT_EQ(text(), "ab") << "Escape ends the typing";
  EXPECT_FALSE(field->isFocused());
  EXPECT_FALSE(Tinted());

  PressField();
  field->object().SetActive(false);
  EXPECT_EQ(input().textFocus(), nullptr) << "a hidden field gives the keyboard back";
  field->object().SetActive(true);
  // Showing the field again does not bring the focus back; it takes a new press.
  EXPECT_FALSE(field->isFocused());

  field->SetInteractable(false);
  PressField();
  EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, AnotherFieldTakingTheKeyboardClearsTheTint) {
  PressField();
  // Used for its address alone, as another owner of the keyboard focus.
  const int other = 0;
  input().SetTextFocus(&other);
  harness.Step();
  EXPECT_FALSE(Tinted());
  Type("x");
  EXPECT_EQ(text(), "");
}

TEST_F(InputFieldTest, ReturnSubmitsWhatWasTypedUpToIt) {
  std::vector<std::string> submitted;
  field->onSubmit().Add([&] { submitted.push_back(text()); });
  PressField();
  // The listener sees "hud" although x was queued in the same frame, so the submit has to fire at
  // the Return and not at the end of the frame.
  Type("hud\nx");
  EXPECT_EQ(submitted, (std::vector<std::string>{"hud"}));
  EXPECT_EQ(text(), "hudx");
  EXPECT_TRUE(field->isFocused()) << "the field stays ready for the next command";

  // A listener that clears the text or hides the field sees the rest of the frame's typing dropped.
  field->onSubmit().Add([&] { field->textComponent()->SetText(""); });
  // Clearing the text leaves the field focused, so y starts a new text.
  Type("\ny");
  EXPECT_EQ(text(), "y");
  field->onSubmit().Add([&] { field->object().SetActive(false); });
  // Here the listener hides the field, which ends its focus in mid-frame, and z is dropped.
  Type("\nz");
  EXPECT_EQ(text(), "");
  EXPECT_EQ(submitted.size(), 3u);
}

}  // namespace
}  // namespace quarnel::ui
