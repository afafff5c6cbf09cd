/*
 * Checks that a label with a key shows the text of the current language and follows changes of
 * language and key. The texts come from a localization table shared by the whole process, which
 * the fixture fills with two languages. Tests then switch the language on the table and read the
 * label, without stepping the engine in between.
 */
#include <gtest/gtest.h>

#include "platform/locale/Localization.h"
#include "platform/ui/Label.h"
#include "platform/ui/LocalizedLabel.h"
#include "tests/ui/UiFixture.h"

namespace quarnel::ui {
namespace {

class LocalizedLabelTest : public testing::UiFixture {
 protected:
  // Runs for each test, since an earlier one may have left the shared table in another language.
  LocalizedLabelTest() {
    table().Load(R"({"default": "en-US", "languages": [
      {"code": "en-US", "name": "English", "texts": {"Shop": "Shop", "Craft": "Craft"}},
      {"code": "ru-RU", "name": "Русский", "texts": {"Shop": "Магазин", "Craft": "Крафт"}}]})");
  }
  static locale::Localization& table() { return locale::Localization::Shared(); }

  // A label on a canvas with its key.
  std::pair<Label*, LocalizedLabel*> MakeTitle(Canvas& canvas, const char* key) {
    SceneObject& object = MakeRect("Title", canvas.object(), {0, 0}, {200, 50}).object();
    Label& label = object.AddComponent<Label>();
    LocalizedLabel& localized = object.AddComponent<LocalizedLabel>();
    localized.SetKey(key);
    return {&label, &localized};
  }
};

TEST_F(LocalizedLabelTest, LabelsFollowTheLanguageAndTheirKey) {
  Canvas& canvas = MakeCanvas("Menu");
  auto [label, localized] = MakeTitle(canvas, "Shop");
  EXPECT_EQ(label->text(), "Shop");
  table().ChangeLanguage("ru-RU");
  EXPECT_EQ(label->text(), "Магазин");
  // The new key is looked up at once, in the language chosen before it.
  localized->SetKey("Craft");
  EXPECT_EQ(label->text(), "Крафт");
  localized->SetKey("Missing");
  // A key without a text is shown as it is.
  EXPECT_EQ(label->text(), "Missing");
}

TEST_F(LocalizedLabelTest, HiddenLabelsCatchUpWhenShownAndDestroyedOnesAreForgotten) {
  Canvas& canvas = MakeCanvas("Menu");
  auto [label, localized] = MakeTitle(canvas, "Shop");
  label->object().SetActive(false);
  table().ChangeLanguage("ru-RU");
  // While hidden, the label keeps its old text; the new language is picked up when it becomes
  // active.
  EXPECT_EQ(label->text(), "Shop");
  label->object().SetActive(true);
  EXPECT_EQ(label->text(), "Магазин");

  Objects::Destroy(label->object());
  harness.Step();
  table().ChangeLanguage("en-US");  // must not reach the destroyed label (the sanitizer build checks)
}

}  // namespace
}  // namespace quarnel::ui
